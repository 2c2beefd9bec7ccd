#pragma once
// The front end's component types (splash, menu, loading screen, both selection screens, the boss
// preview), and the choice of selection screen the selection scene index opens.

#include <string>

namespace engine {
class World;
}

namespace game {

void installFrontend(engine::World& world);

// Scene files of the two selection screens.
inline constexpr const char* kDiscSelectionScene = "selection";
inline constexpr const char* kListSelectionScene = "stagelist";

// Makes the selection index (GameSetting::level_select) open the disc ("disc") or the stage list
// ("list"). Call after the build list is read. An unknown choice keeps the build list's and says so.
bool chooseSelectionScreen(engine::World& world, const std::string& choice);

} // namespace game
