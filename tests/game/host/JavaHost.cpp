#include "JavaHost.h"

#include <gtest/gtest.h>

// The Java VM keeps its own allocations until the process ends. In the sanitizer build the leak
// checker leaves those to it; leaks of the game's code are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libnio.so\n";
}

namespace game_test {

namespace {

constexpr const char* kHostClass = "org/bladeband/app/BladebandActivity";

class JavaVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The options hold a bare pointer into this string, so it has to live until
        // JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + BLADEBAND_HOST_JAVA_CLASSES;
        JavaVMOption options[] = {
            {classPath.data(), nullptr},
            // Leave the process's signals to the test program.
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        // An option the VM does not know makes the start fail instead of being passed over.
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        jint status = JNI_CreateJavaVM(&vm_, &env, &args);
        ASSERT_EQ(status, JNI_OK) << "the Java VM did not start";
        env_ = static_cast<JNIEnv*>(env);
    }
    void TearDown() override {
        if (vm_)
            vm_->DestroyJavaVM();
        vm_ = nullptr;
    }

    static inline JavaVM* vm_ = nullptr;
    static inline JNIEnv* env_ = nullptr;
};

// Runs during static initialization, so the environment is registered before the tests start. The
// framework takes ownership of it and deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

// The class comes back as a local reference, which the caller deletes.
jclass hostClass() {
    jclass cls = JavaHost::env()->FindClass(kHostClass);
    EXPECT_NE(cls, nullptr) << "the stand-in host class is not on the class path";
    return cls;
}

// Has to follow a call into Java directly, because most JNI functions must not be called while an
// exception is pending. Clearing it lets the next helper work after a failure.
void checkNoException() {
    JNIEnv* env = JavaHost::env();
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "the Java side threw";
    }
}

} // namespace

JavaVM* JavaHost::vm() {
    return JavaVmEnvironment::vm_;
}

JNIEnv* JavaHost::env() {
    return JavaVmEnvironment::env_;
}

void JavaHost::installActivity(int number) {
    JNIEnv* e = env();
    jclass cls = hostClass();
    e->CallStaticVoidMethod(cls, e->GetStaticMethodID(cls, "install", "(I)V"), static_cast<jint>(number));
    checkNoException();
    e->DeleteLocalRef(cls);
}

void JavaHost::uninstallActivity() {
    JNIEnv* e = env();
    jclass cls = hostClass();
    e->CallStaticVoidMethod(cls, e->GetStaticMethodID(cls, "uninstall", "()V"));
    checkNoException();
    e->DeleteLocalRef(cls);
}

// Copies the Java string before its characters are released, and the characters go before the
// reference that owns them. A null result gives an empty string.
std::string JavaHost::takeReceived() {
    JNIEnv* e = env();
    jclass cls = hostClass();
    auto text = static_cast<jstring>(
        e->CallStaticObjectMethod(cls, e->GetStaticMethodID(cls, "takeReceived", "()Ljava/lang/String;")));
    checkNoException();
    std::string out;
    if (text) {
        const char* chars = e->GetStringUTFChars(text, nullptr);
        out = chars;
        e->ReleaseStringUTFChars(text, chars);
        e->DeleteLocalRef(text);
    }
    e->DeleteLocalRef(cls);
    return out;
}

void JavaHost::requestExit(const std::string& objectName) {
    JNIEnv* e = env();
    jclass cls = hostClass();
    jstring name = e->NewStringUTF(objectName.c_str());
    e->CallStaticVoidMethod(cls, e->GetStaticMethodID(cls, "requestExit", "(Ljava/lang/String;)V"), name);
    checkNoException();
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(cls);
}

} // namespace game_test
