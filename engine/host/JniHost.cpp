/*
 * Carries calls both ways between the engine and a Java class named by a HostBridgeDef. Outward,
 * callActivity resolves class, field, object and method by name, and a step that fails ends the
 * call with its reason in `error`. Inward, registerCallback binds onHostCall, which copies its
 * strings into the open inboxes and returns. Both outward entry points begin with envFor, because
 * a JNIEnv belongs to one thread and cannot be stored for another.
 */
#include "engine/host/JniHost.h"

#include <type_traits>

#include "engine/host/HostBridge.h"
#include "engine/host/HostInbox.h"

namespace engine {

static_assert(std::is_same_v<JavaVm, JavaVM>, "HostBridge.h declares a JavaVM that is not jni.h's");

namespace {

// Deletes a JNI local reference when it goes out of scope, so a failed step leaks nothing.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    // DeleteLocalRef is one of the few JNI calls allowed while an exception is pending, so early
    // returns may run this at any point.
    ~LocalRef() {
        if (ref_)
            env_->DeleteLocalRef(ref_);
    }
    // A copy would delete the same reference a second time.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    jobject ref_;
};

// A null string, or one whose characters cannot be fetched, becomes empty text. The bytes are
// JNI's modified UTF-8, which writes a zero character as two bytes, so the copy does not stop
// early at one.
std::string toString(JNIEnv* env, jstring text) {
    if (!text)
        return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars)
        return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

} // namespace

JNIEnv* JniHost::envFor(JavaVM* vm, std::string& error) {
    void* env = nullptr;
    // A thread the VM already knows gets its env here. A detached one is attached next, and that
    // overwrites `status`, so the single check below covers both routes.
    jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_EDETACHED)
        status = vm->AttachCurrentThread(&env, nullptr);
    if (status != JNI_OK || !env) {
        error = "the main thread cannot reach the Java VM (status " + std::to_string(status) + ")";
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

std::string JniHost::takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown)
        return "no Java exception";
    // The exception must be cleared before FindClass and the lookups after it, which JNI forbids
    // while one is pending. `thrown` is a local reference of its own and stays valid after the
    // clear.
    env->ExceptionClear();
    LocalRef held(env, thrown);
    std::string text = "a Java exception";
    // The call dispatches virtually, so the method id found on Object still runs the exception
    // class's own toString.
    LocalRef type(env, env->FindClass("java/lang/Object"));
    if (type) {
        jmethodID toStringId =
            env->GetMethodID(static_cast<jclass>(type.get()), "toString", "()Ljava/lang/String;");
        if (toStringId) {
            LocalRef message(env, env->CallObjectMethod(thrown, toStringId));
            if (!env->ExceptionCheck() && message)
                text = toString(env, static_cast<jstring>(message.get()));
        }
    }
    // The lookups or toString may have thrown in turn; this drops that exception, and the caller
    // gets the general text instead.
    env->ExceptionClear();
    return text;
}

bool JniHost::callActivity(JavaVM* vm, const HostBridgeDef& def, std::string_view method, int arg,
                           std::string& error) {
    JNIEnv* env = envFor(vm, error);
    if (!env)
        return false;
    LocalRef hostClass(env, env->FindClass(def.hostClass.c_str()));
    if (!hostClass) {
        error = "no host class " + def.hostClass + ": " + takeException(env);
        return false;
    }
    auto cls = static_cast<jclass>(hostClass.get());
    // JNI wants the field's type as a descriptor, for example "Landroid/app/Activity;" with its
    // leading L and closing semicolon.
    jfieldID field = env->GetStaticFieldID(cls, def.activityField.c_str(), def.activityType.c_str());
    if (!field) {
        error = "no static field " + def.activityField + " of type " + def.activityType + " in " +
                def.hostClass + ": " + takeException(env);
        return false;
    }
    LocalRef activity(env, env->GetStaticObjectField(cls, field));
    // A null field is not a Java error, so there is no exception to take for this message.
    if (!activity) {
        error = def.hostClass + "." + def.activityField + " holds no activity";
        return false;
    }
    // Looking in the object's actual class finds methods that a subclass of the field's declared
    // type adds.
    LocalRef activityClass(env, env->GetObjectClass(activity.get()));
    // A string_view need not end in a zero byte, which GetMethodID relies on.
    std::string name(method);
    jmethodID target = env->GetMethodID(static_cast<jclass>(activityClass.get()), name.c_str(), "(I)V");
    if (!target) {
        error = "the host activity has no method void " + name + "(int): " + takeException(env);
        return false;
    }
    env->CallVoidMethod(activity.get(), target, static_cast<jint>(arg));
    if (env->ExceptionCheck()) {
        error = "the host's " + name + " threw " + takeException(env);
        return false;
    }
    return true;
}

bool JniHost::registerCallback(JavaVM* vm, const HostBridgeDef& def, std::string& error) {
    JNIEnv* env = envFor(vm, error);
    if (!env)
        return false;
    LocalRef hostClass(env, env->FindClass(def.hostClass.c_str()));
    if (!hostClass) {
        error = "no host class " + def.hostClass + ": " + takeException(env);
        return false;
    }
    // The JDK's jni.h declares the name and signature members as plain char*, hence two modifiable
    // local strings.
    std::string name = def.callbackMethod;
    std::string signature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    // The cast hides onHostCall's type from the compiler: its three jstring parameters and void
    // result must be kept matching the signature above by hand.
    JNINativeMethod native{name.data(), signature.data(), reinterpret_cast<void*>(&JniHost::onHostCall)};
    if (env->RegisterNatives(static_cast<jclass>(hostClass.get()), &native, 1) != JNI_OK) {
        error = "cannot bind " + def.hostClass + "." + name + signature + ": " + takeException(env);
        return false;
    }
    return true;
}

// Runs on whichever Java thread the host calls from: it only queues the call.
void JNICALL JniHost::onHostCall(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
    // The strings are copied here because the jstring references end with this call. A null
    // argument is queued as empty text.
    HostInbox::postToOpen({toString(env, object), toString(env, method), toString(env, text)});
}

} // namespace engine
