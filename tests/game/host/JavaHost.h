#pragma once
// One Java VM for the whole test program (JNI allows one per process), started before the first test
// with the stand-in host activity on its class path, and helpers to drive that stand-in.

#include <jni.h>

#include <string>

namespace game_test {

class JavaHost {
public:
    static JavaVM* vm();
    static JNIEnv* env();

    // BladebandActivity.install(number): a fresh current activity.
    static void installActivity(int number);
    static void uninstallActivity();
    // The calls the activities received since the last take, "1:pause:0,1:resume:0".
    static std::string takeReceived();
    // The host asks the game to quit, from a Java thread of its own.
    static void requestExit(const std::string& objectName);
};

} // namespace game_test
