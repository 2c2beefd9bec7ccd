#pragma once
// The desktop's stand-in for the Android host activity. Off Android the host messages come here
// instead of going nowhere, and it answers the way the activity does: "exit" is answered with the
// host's exit call, OnExitFromJava on the main menu's object, delivered through the host bridge's
// inbox at the start of the next frame, exactly as a call from Java would be. So the game quits by
// the same path on both platforms. "moreGame" and "moreGame2" have no store page to open here and are
// only logged; every other message is logged at debug level.
//
//   game::DesktopHost::of(world);            // at set-up, in the desktop build only
//   MessageToJava::ExitToJava(world);        // -> Menu.OnExitFromJava("") next frame -> quit

#include <string>

#include "engine/core/System.h"

namespace engine {
class World;
}

namespace game {

class DesktopHost : public engine::System {
public:
    // The scene object that carries the host's callbacks (MenuHelper).
    static constexpr const char* kCallbackObject = "Menu";

    explicit DesktopHost(engine::World& world) : world_(world) {}

    // The world's stand-in, made on first use (also makes the host bridge it posts through).
    static DesktopHost& of(engine::World& world);
    static DesktopHost* find(engine::World& world);

    // One message the game sent to its host.
    void receive(const std::string& message);

private:
    engine::World& world_;
};

} // namespace game
