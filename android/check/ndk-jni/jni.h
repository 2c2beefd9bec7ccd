/* A stand-in for the NDK's jni.h with the names the NDK uses (struct _JavaVM, struct _JNIEnv) and
 * only what the Android-only paths of the SDL back end call, so `make android-check` can compile
 * those paths on a machine without the NDK. Never used for a real build. */
#pragma once
typedef int jint;
#define JNI_OK 0
struct _JavaVM;
typedef struct _JavaVM JavaVM;
struct _JNIEnv {
    jint GetJavaVM(JavaVM** vm);
};
typedef struct _JNIEnv JNIEnv;
