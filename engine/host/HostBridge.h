#pragma once
// The bridge to the Android activity that hosts the game.
//
// Out: callActivity("pause", 0) looks up the host class by name, reads its static field holding the
// current activity and calls the activity's method `void pause(int)`, synchronously, with a fresh
// lookup every time. In: the host calls its static native method
//
//     static native void sendToEngine(String object, String method, String text);
//
// which queues the call; the bridge delivers it on the main thread at the start of the next frame's
// update phase, to every component of the scene object named `object` that declares `method`
// (world.find(object), then sendMessage(method, text)). Calls to "SafeArea" go to the platform's
// safe area instead (engine/platform/SafeArea.h), on every screen.
//
// The Java VM comes from outside: SDL gives it on Android, a test creates its own.
//
//   auto& host = engine::HostBridge::of(world);   // at set-up, not from inside a frame
//   host.setJavaVM(vm);
//   host.callActivity("start", 0);

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/System.h"
#include "engine/host/HostInbox.h"

// jni.h's JavaVM, declared without including jni.h; the JDK and the NDK name its struct differently.
#if defined(__ANDROID__)
struct _JavaVM;
#else
struct JavaVM_;
#endif

namespace engine {

#if defined(__ANDROID__)
using JavaVm = ::_JavaVM;
#else
using JavaVm = ::JavaVM_;
#endif

class World;

struct HostBridgeDef {
    // The Android-side class that hosts the engine, in JNI form.
    std::string hostClass = "org/bladeband/app/BladebandActivity";
    // Its static field that holds the current activity, and the field's JNI type.
    std::string activityField = "currentActivity";
    std::string activityType = "Landroid/app/Activity;";
    // Its static native method through which the host calls into the game:
    // (String object, String method, String text) -> void.
    std::string callbackMethod = "sendToEngine";
};

class HostBridge : public System {
public:
    explicit HostBridge(World& world, HostBridgeDef def = {});
    ~HostBridge() override;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // The world's bridge, made on first use. Making it adds a system, so call it at set-up (install,
    // back end start, tests), never from a system's phase; find() is safe anywhere.
    static HostBridge& of(World& world);
    static HostBridge* find(World& world);

    const HostBridgeDef& def() const { return def_; }
    // Takes effect for the callback binding at the next setJavaVM.
    void setDef(HostBridgeDef def) { def_ = std::move(def); }

    // The Java VM to talk through; null detaches. Attaching binds the host's callback method and
    // opens the inbox for it.
    void setJavaVM(JavaVm* vm);
    JavaVm* javaVM() const { return vm_; }

    // Calls the host activity's void method `method` with one int. Failures (no VM, no class, no
    // activity, no such method, a Java exception) are logged errors; returns whether the call ran.
    bool callActivity(std::string_view method, int arg);

    // Queues a host call; safe from any thread.
    void post(HostCall call) { inbox_->push(std::move(call)); }
    // Delivers the queued calls in order; main thread. Returns how many found their object.
    int deliverPending();

    void earlyUpdate() override { deliverPending(); }

private:
    World& world_;
    HostBridgeDef def_;
    JavaVm* vm_ = nullptr;
    std::shared_ptr<HostInbox> inbox_ = std::make_shared<HostInbox>();
};

} // namespace engine
