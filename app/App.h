#pragma once
// The program: reads the command line, sets up a world and a back end, boots a scene and runs frames.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
class Backend;
class World;
} // namespace engine

namespace app {

// The whole program; returns the exit status (0 fine, 1 cannot run, 2 bad command line).
int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The folder of assets: $BLADEBAND_ASSETS_DIR, else beside the executable, else the source tree's.
std::string findAssetsDir(const std::string& argv0);

// The windowed back end, or null with a reason (no display).
std::unique_ptr<engine::Backend> makeWindowBackend(const Options& options, std::string& error);
// Readies the world for its first scene to load on another thread while makeWindowBackend opens the
// window on this one (the load's pictures decode meanwhile); the back end's attach takes them over.
void prefetchWindowWorld(engine::World& world);
// Where the window back end keeps the player's files on this device (empty: nowhere of its own).
std::filesystem::path windowDeviceDataDir();
// The headless back end; it draws off screen when the command line asks for screenshots.
std::unique_ptr<engine::Backend> makeHeadlessBackend(const Options& options);

} // namespace app
