#pragma once
// The named messages the game sends to its Android host activity. Each name is also the name of the
// activity's method that receives it, called with one int: 0, or for "vibrate" the pulse's length in
// milliseconds. The game expects nothing back.
//
//   MessageToJava::PauseToJava(world);   // the host's pause(0) runs, on Android only
//
// Nothing is sent while GameSetting::isTest is set. Off Android the message goes to the desktop's
// stand-in host (DesktopHost) when the world has one, and nowhere otherwise.

#include <string>

namespace engine {
class World;
}

namespace game {

class MessageToJava {
public:
    MessageToJava() = delete;

    static void StartToJava(engine::World& world) { CallToJava(world, "start"); }
    static void MoreGameToJava(engine::World& world) { CallToJava(world, "moreGame"); }
    static void ExitToJava(engine::World& world) { CallToJava(world, "exit"); }
    static void StartButtonToJava(engine::World& world) { CallToJava(world, "startbutton"); }
    static void LevelStartToJava(engine::World& world) { CallToJava(world, "levelStart"); }
    static void MoreGame2ToJava(engine::World& world) { CallToJava(world, "moreGame2"); }
    static void PauseToJava(engine::World& world) { CallToJava(world, "pause"); }
    static void ResumeToJava(engine::World& world) { CallToJava(world, "resume"); }
    static void RestartToJava(engine::World& world) { CallToJava(world, "restart"); }
    static void GamePassToJava(engine::World& world) { CallToJava(world, "pass"); }
    static void GameOverToJava(engine::World& world) { CallToJava(world, "gameOver"); }
    static void VedioToJava(engine::World& world) { CallToJava(world, "playVedio"); }
    static void VedioAgainToJava(engine::World& world) { CallToJava(world, "playVedio2"); }
    static void ShopToJava(engine::World& world) { CallToJava(world, "shop"); }
    // A pulse of `milliseconds` (Vibration decides whether the player wants it).
    static void VibrateToJava(engine::World& world, int milliseconds) {
        CallToJava(world, "vibrate", milliseconds);
    }

    // Sends one message: the host activity's method `_name` runs with the argument `arg`. A host
    // without that method is an error in the log; the game goes on.
    static void CallToJava(engine::World& world, const std::string& _name, int arg = 0);
};

} // namespace game
