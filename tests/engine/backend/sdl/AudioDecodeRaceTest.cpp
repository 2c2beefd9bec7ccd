// The sound effects decoded while the pictures' workers decode their sheets. SDL fills its CPU
// feature table and its audio converters on first use without a lock; a WAV decoded on the main
// thread while a worker made the first surface of the process failed now and then with "No conversion
// from source format to float available", and stayed silent (see SdlLazyState.h).
//
// The race happens once a process, so every round is a fresh one (forked): it opens the sound device
// as the game does, starts the workers, and decodes every effect at the same moment.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// Rounds: without the settling this harness failed about one round in ten (19 of 200), so 200 fresh
// processes all passing by chance is out of the question; a round takes some 15 ms.
constexpr int kRounds = 200;
// As many workers as the renderer deals pictures to.
constexpr size_t kWorkers = 4;
// The first surface a worker makes fills the table, whatever the picture: small files keep a round
// short (the hero's sheet alone takes longer than a round).
constexpr uintmax_t kMaxBytes = 100'000;

// The largest files of a kind under `below` bytes (the names break ties), at most `most`.
std::vector<fs::path> filesUnder(const fs::path& dir, const std::string& extension, size_t most,
                                 uintmax_t below) {
    std::vector<fs::path> found;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == extension && e.file_size() < below)
            found.push_back(e.path());
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        auto sa = fs::file_size(a), sb = fs::file_size(b);
        return sa != sb ? sa > sb : a < b;
    });
    if (found.size() > most)
        found.resize(most);
    return found;
}

// One round in this (fresh) process, which it ends with the number of effects that could not be
// decoded as its status; it leaves without closing the sound device (that waits for the device's
// thread, longer than the round takes).
[[noreturn]] void round(const std::vector<fs::path>& effects, const std::vector<fs::path>& pictures) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::World world(engine::WorldDef{});
    world.log().setStderr(false);
    int failed = 0;
    world.log().addSink([&](engine::LogLevel, const std::string& line) {
        failed += line.find("cannot decode") != std::string::npos;
    });
    if (!engine::installSdlAudio(world))
        ::_exit(100); // no dummy device: the round proves nothing
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (size_t w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            while (!go.load())
                std::this_thread::yield();
            for (size_t i = w; i < pictures.size(); i += kWorkers) {
                SDL_Surface* raw = IMG_Load(pictures[i].c_str());
                if (!raw)
                    continue;
                SDL_FreeSurface(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0));
                SDL_FreeSurface(raw);
            }
        });
    go = true;
    engine::AudioOutput& out = engine::AudioSystem::of(world).output();
    engine::VoiceId id = 0;
    for (const fs::path& file : effects) {
        engine::VoiceDef voice;
        voice.id = ++id;
        voice.clip = engine::AudioClip::load(file);
        voice.muted = true;
        out.start(voice);
        out.stop(voice.id);
    }
    for (auto& t : workers)
        t.join();
    ::_exit(std::min(failed, 99));
}

TEST(AudioDecodeRaceTest, EffectsDecodeWhilePicturesDecodeOnWorkers) {
    const fs::path res = fs::path(testing_support::assetsDir()) / "resources";
    const std::vector<fs::path> effects = filesUnder(res / "Sound", ".wav", 12, kMaxBytes);
    const std::vector<fs::path> pictures = filesUnder(res / "Sprites", ".png", 2 * kWorkers, kMaxBytes);
    ASSERT_GE(effects.size(), 8u);
    ASSERT_GE(pictures.size(), kWorkers);
    int silentRounds = 0;
    for (int r = 0; r < kRounds; ++r) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            round(effects, pictures);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "round " << r << " crashed";
        ASSERT_NE(WEXITSTATUS(status), 100) << "no dummy sound device";
        silentRounds += WEXITSTATUS(status) > 0;
    }
    EXPECT_EQ(silentRounds, 0) << "rounds of " << kRounds << " with an effect that did not decode";
}

} // namespace
