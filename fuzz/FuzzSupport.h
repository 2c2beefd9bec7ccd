#pragma once
// What every fuzz harness shares: a private resource folder for the file under test, a world that
// reads from it, and the errors a reader may throw on purpose. Any other exception, a crash or a
// sanitizer report is a finding.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/App.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/setup/GameTypes.h"

#ifndef BLADEBAND_ASSETS_DIR
#define BLADEBAND_ASSETS_DIR "assets"
#endif

namespace fuzzing {

namespace fs = std::filesystem;

// A folder of its own for this process (parallel fuzzers do not share), emptied when it ends.
inline const fs::path& scratch() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("bladeband-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d / "resources");
        fs::create_directories(d / "data");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("bladeband-fuzz-" + std::to_string(::getpid())), ec);
        });
        return d;
    }();
    return dir;
}
inline fs::path resources() {
    return scratch() / "resources";
}
inline fs::path dataDir() {
    return scratch() / "data";
}
inline fs::path shippedResources() {
    return fs::path(BLADEBAND_ASSETS_DIR) / "resources";
}

inline void writeFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A quiet world over the scratch resources, with every engine and game type registered.
inline std::unique_ptr<engine::World> makeWorld() {
    engine::WorldDef def;
    def.resourceRoot = resources();
    def.seed = 1;
    auto world = std::make_unique<engine::World>(def);
    world->log().setLevel(engine::LogLevel::Off);
    world->platform().setDataDir(dataDir());
    game::registerAllTypes(*world);
    return world;
}

// Runs `read`; the errors readers report on purpose end the case quietly.
template <class F> void expectingReaderErrors(F&& read) {
    try {
        read();
    } catch (const engine::LoadError&) {
    } catch (const engine::ResourceError&) {
    }
}

} // namespace fuzzing
