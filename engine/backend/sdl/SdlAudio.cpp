#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixLimiter.h"
#include "engine/audio/MusicDucking.h"
#include "engine/backend/sdl/SdlAudioCloser.h"
#include "engine/backend/sdl/SdlFileReader.h"
#include "engine/backend/sdl/SdlLazyState.h"
#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr const char* kOutputName = "SDL_mixer";
constexpr int kChannels = 32;
constexpr int kMusicChannel = -2; // a voice heard on the mixer's one music stream

struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct MusicFree {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};

// A music change fades the old track out, then the new one in: the screens follow each other
// without a cut. The mixer has one music stream, so the two never overlap; both fades together stay
// under a second, about what a scene switch takes anyway.
constexpr int kMusicFadeOutMs = 350;
constexpr int kMusicFadeInMs = 600;

// Every voice goes into the mix at the limiter's headroom; the limiter gives the level back.
int mixerVolume(float volume, bool muted, float gain = 1) {
    float v = std::clamp(volume, 0.0f, 1.0f) * gain * MixLimiter::kHeadroom;
    return muted ? 0 : static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

void limitFinalMix(void* limiter, Uint8* stream, int bytes) {
    auto* l = static_cast<MixLimiter*>(limiter);
    int frames = bytes / static_cast<int>(sizeof(int16_t)) / l->channels();
    l->process(reinterpret_cast<int16_t*>(stream), frames);
}

// Short clips are decoded whole into chunks on mixer channels; a long clip streams on the music
// stream (there is one: a second long clip at the same time is decoded as a chunk instead).
class SdlMixerOutput : public AudioOutput {
public:
    explicit SdlMixerOutput(Log& log) : log_(log) {
        channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
        channelLoops_.assign(channelVoice_.size(), false);
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS) {
            limiter_ = std::make_unique<MixLimiter>(rate, channels);
            Mix_SetPostMix(limitFinalMix, limiter_.get());
        } else {
            log_.warn("audio: the device took a sample format other than 16-bit; the mix is not limited");
        }
    }
    ~SdlMixerOutput() override {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        chunks_.clear();
        music_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return kOutputName; }

    void start(const VoiceDef& v) override {
        if (!v.clip)
            return;
        int volume = mixerVolume(v.volume, v.muted);
        if (v.clip->streamed() && musicVoice_ == 0) {
            if (Mix_Music* m = music(*v.clip)) {
                musicVoice_ = v.id;
                voiceChannel_[v.id] = kMusicChannel;
                musicVolume_ = v.volume;
                musicMuted_ = v.muted;
                pendingMusic_ = m;
                pendingLoops_ = v.loop ? -1 : 1;
                // The last track may still be fading out: the new one fades in once it is quiet
                // (the mixer would otherwise wait for the fade on this thread).
                startPendingMusic();
                return;
            }
        }
        Mix_Chunk* c = chunk(*v.clip);
        if (!c)
            return;
        int channel = Mix_PlayChannel(-1, c, v.loop ? -1 : 0);
        if (channel < 0) { // every channel busy: make room for more
            channelVoice_.resize(
                static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2)), 0);
            channelLoops_.resize(channelVoice_.size(), false);
            channel = Mix_PlayChannel(-1, c, v.loop ? -1 : 0);
        }
        if (channel < 0) {
            log_.warn("audio: cannot play ", v.clip->file().string(), ": ", Mix_GetError());
            return;
        }
        Mix_Volume(channel, volume);
        // A channel that finished on its own may still name an older voice: this one owns it now.
        if (VoiceId old = channelVoice_[static_cast<size_t>(channel)])
            voiceChannel_.erase(old);
        channelVoice_[static_cast<size_t>(channel)] = v.id;
        channelLoops_[static_cast<size_t>(channel)] = v.loop;
        voiceChannel_[v.id] = channel;
    }

    void stop(VoiceId id) override {
        auto it = voiceChannel_.find(id);
        if (it == voiceChannel_.end())
            return;
        int channel = it->second;
        voiceChannel_.erase(it);
        if (channel == kMusicChannel) {
            if (musicVoice_ == id) {
                if (pendingMusic_)
                    pendingMusic_ = nullptr; // never started: nothing to fade
                else if (Mix_FadingMusic() != MIX_FADING_OUT)
                    Mix_FadeOutMusic(kMusicFadeOutMs);
                musicVoice_ = 0;
            }
            return;
        }
        if (channelVoice_[static_cast<size_t>(channel)] == id) {
            Mix_HaltChannel(channel);
            channelVoice_[static_cast<size_t>(channel)] = 0;
        }
    }

    void setGain(VoiceId id, float volume, bool muted) override {
        auto it = voiceChannel_.find(id);
        if (it == voiceChannel_.end())
            return;
        if (it->second == kMusicChannel) {
            musicVolume_ = volume;
            musicMuted_ = muted;
            applyMusicVolume();
        } else
            Mix_Volume(it->second, mixerVolume(volume, muted));
    }

    void pauseAll() override {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
    void resumeAll() override {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }

    void update(float realSeconds) override {
        startPendingMusic();
        float before = ducking_.gain();
        ducking_.update(effectsSounding(), realSeconds);
        if (ducking_.gain() != before && musicVoice_ != 0)
            applyMusicVolume();
    }

    void keepOnly(const std::vector<std::shared_ptr<const AudioClip>>& clips) override {
        // A few dozen clips: a sorted list of the paths kept is plenty.
        std::vector<std::string> kept;
        kept.reserve(clips.size());
        for (auto& c : clips)
            if (c)
                kept.push_back(c->file().string());
        std::sort(kept.begin(), kept.end());
        auto keep = [&](const std::string& path) {
            return std::binary_search(kept.begin(), kept.end(), path);
        };
        // Freeing a chunk halts the channels playing it: a sound still heard keeps its chunk.
        std::erase_if(chunks_, [&](const auto& entry) {
            return !keep(entry.first) && !(entry.second.chunk && heard(entry.second.chunk.get()));
        });
        // A track playing, fading out or waiting for its turn keeps its stream open.
        std::erase_if(music_, [&](const auto& entry) {
            Mix_Music* m = entry.second.get();
            return !keep(entry.first) && m != startedMusic_ && m != pendingMusic_;
        });
    }

private:
    // Whether any mixer channel plays (or holds, paused) the chunk.
    bool heard(Mix_Chunk* chunk) const {
        for (size_t c = 0; c < channelVoice_.size(); ++c)
            if (Mix_Playing(static_cast<int>(c)) && Mix_GetChunk(static_cast<int>(c)) == chunk)
                return true;
        return false;
    }
    void startPendingMusic() {
        if (!pendingMusic_ || Mix_PlayingMusic())
            return;
        Mix_Music* m = pendingMusic_;
        pendingMusic_ = nullptr;
        applyMusicVolume();
        if (Mix_FadeInMusic(m, pendingLoops_, kMusicFadeInMs) != 0)
            log_.warn("audio: cannot stream music: ", Mix_GetError());
        else
            startedMusic_ = m;
    }
    void applyMusicVolume() { Mix_VolumeMusic(mixerVolume(musicVolume_, musicMuted_, ducking_.gain())); }
    // Any effect voice on a channel that is heard. A muted one does not duck the music, nor does a
    // looping one: an ambience bed (the arena's wind) is part of the backdrop, not a blow.
    bool effectsSounding() const {
        for (size_t c = 0; c < channelVoice_.size(); ++c)
            if (channelVoice_[c] != 0 && !channelLoops_[c] && Mix_Playing(static_cast<int>(c)) &&
                Mix_Volume(static_cast<int>(c), -1) > 0)
                return true;
        return false;
    }

    // Decoded once and kept. A file that fails is tried again at its next plays, kDecodeTries in all
    // (a failure need not be the file's: a device or memory may be short for a moment), then stays
    // silent; it is reported the first time and when given up.
    Mix_Chunk* chunk(const AudioClip& clip) {
        std::string path = clip.file().string();
        Decoded& d = chunks_[path];
        if (d.chunk || d.tries >= kDecodeTries)
            return d.chunk.get();
        ++d.tries;
        std::string why;
        if (SdlRWopsPtr rw = SdlFileReader::open(path, why)) {
            d.chunk.reset(Mix_LoadWAV_RW(rw.release(), 1));
            why = d.chunk ? "" : Mix_GetError();
        }
        if (!d.chunk && d.tries == 1)
            log_.warn("audio: cannot decode ", path, ": ", why, " (tried again at its next plays)");
        else if (!d.chunk && d.tries == kDecodeTries)
            log_.warn("audio: cannot decode ", path, " after ", kDecodeTries, " tries: ", why,
                      "; it stays silent");
        return d.chunk.get();
    }
    Mix_Music* music(const AudioClip& clip) {
        std::string path = clip.file().string();
        auto it = music_.find(path);
        if (it == music_.end()) {
            std::string why;
            std::unique_ptr<Mix_Music, MusicFree> m;
            // The music keeps the stream open while it plays (freed with it).
            if (SdlRWopsPtr rw = SdlFileReader::open(path, why)) {
                m.reset(Mix_LoadMUS_RW(rw.release(), 1));
                why = m ? "" : Mix_GetError();
            }
            if (!m)
                log_.warn("audio: cannot open ", path, " for streaming: ", why);
            it = music_.emplace(path, std::move(m)).first;
        }
        return it->second.get();
    }

    Log& log_;
    struct Decoded {
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
        int tries = 0;
    };
    // Three plays: enough to get past a passing failure, few enough that a broken file costs nothing.
    static constexpr int kDecodeTries = 3;
    std::unordered_map<std::string, Decoded> chunks_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Music, MusicFree>> music_;
    std::vector<VoiceId> channelVoice_;
    std::vector<bool> channelLoops_; // the voice on each channel loops
    std::unordered_map<VoiceId, int> voiceChannel_;
    VoiceId musicVoice_ = 0;
    // The music voice's own volume, before the ducking.
    float musicVolume_ = 1;
    bool musicMuted_ = false;
    // A track waiting for the last one's fade-out to end, and its loop count.
    Mix_Music* pendingMusic_ = nullptr;
    int pendingLoops_ = 1;
    Mix_Music* startedMusic_ = nullptr; // the last track started (it may still play or fade out)
    MusicDucking ducking_;
    std::unique_ptr<MixLimiter> limiter_; // read by the audio thread through the post-mix hook
};

} // namespace

bool installSdlAudio(World& world, SdlAudioCloser* closer) {
    AudioSystem& audio = AudioSystem::of(world);
    if (std::string(audio.output().name()) == kOutputName)
        return true;
    if (closer)
        closer->join(); // an earlier failed start may still be closing the subsystem
    // The same silent game as without a device, and said as plainly, when the library is missing.
    if (SdlLibrary& mixer = SdlLibrary::mixer(); !mixer.open()) {
        world.log().warn("audio: ", mixer.label(), " cannot be loaded (", mixer.error(),
                         "); the game runs silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        world.log().warn("audio: no sound device (", SDL_GetError(), "); the game runs silent");
        return false;
    }
    // Before the first effect is decoded and before any picture worker starts (see SdlLazyState.h).
    if (std::string why; !settleSdlLazyState(why))
        world.log().warn("audio: SDL cannot convert sound formats (", why, "); effects may stay silent");
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        world.log().warn("audio: no sound device (", Mix_GetError(), "); the game runs silent");
        Mix_Quit();
        if (closer)
            closer->closeLater();
        else
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audio.setOutput(std::make_unique<SdlMixerOutput>(world.log()));
    world.log().info("audio: SDL_mixer output open");
    return true;
}

void pauseSdlAudio(World& world) {
    AudioSystem::of(world).pauseAll();
}

void resumeSdlAudio(World& world) {
    AudioSystem::of(world).resumeAll();
}

void shutdownSdlAudio(World& world) {
    AudioSystem* audio = world.system<AudioSystem>();
    if (audio && std::string(audio->output().name()) == kOutputName)
        audio->setOutput(nullptr);
}

} // namespace engine
