/*
 * Picks the data directory from the environment, where the first match wins and a variable set to
 * an empty string counts as unset.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>

namespace engine {

std::filesystem::path Platform::defaultDataDir() {
    if (const char* dir = std::getenv("BLADEBAND_DATA_DIR"); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "bladeband";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "bladeband";
    // The last resort depends on the directory the process runs in.
    return std::filesystem::current_path() / "bladeband-data";
}

} // namespace engine
