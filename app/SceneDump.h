#pragma once
// The live scene tree as data: every object's path, name, tag, active flags, world position and
// scale, and each component's type with its reflected fields' values.

#include <cstdint>
#include <string>

#include "engine/base/Value.h"

namespace engine {
class World;
}

namespace app {

engine::Value dumpScene(engine::World& world, int64_t frame);
// Writes the dump as JSON; false with a logged error when the file cannot be written.
bool writeSceneDump(engine::World& world, int64_t frame, const std::string& file);

} // namespace app
