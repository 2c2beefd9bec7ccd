#pragma once
// The JNI side of the host bridge. Only the bridge's own sources include this header (it needs the
// JDK's or the NDK's jni.h, which the rest of the engine never sees).

#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

struct HostBridgeDef;

class JniHost {
public:
    // Looks the host class up by name, reads its static current-activity field and calls the
    // activity's void method `method` with one int. Nothing is cached between calls. On failure
    // returns false with the reason in `error` (a pending Java exception is cleared).
    static bool callActivity(JavaVM* vm, const HostBridgeDef& def, std::string_view method, int arg,
                             std::string& error);
    // Binds the host class's static native callback method to the engine's entry point.
    static bool registerCallback(JavaVM* vm, const HostBridgeDef& def, std::string& error);

private:
    static JNIEnv* envFor(JavaVM* vm, std::string& error);
    static std::string takeException(JNIEnv* env);
    static void JNICALL onHostCall(JNIEnv* env, jclass, jstring object, jstring method, jstring text);
};

} // namespace engine
