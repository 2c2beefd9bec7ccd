/*
 * Links a world to its Java host in both directions. Outgoing calls run at once through JniHost on
 * the caller's thread, while incoming ones wait in a shared inbox until earlyUpdate drains it
 * through deliverPending. Attaching a VM with setJavaVM puts that inbox on the open list;
 * detaching or destruction takes it off.
 */
#include "engine/host/HostBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/host/JniHost.h"
#include "engine/platform/Platform.h"

namespace engine {

HostBridge::HostBridge(World& world, HostBridgeDef def) : world_(world), def_(std::move(def)) {}

HostBridge::~HostBridge() {
    HostInbox::close(*inbox_);
}

HostBridge& HostBridge::of(World& world) {
    if (auto* bridge = world.system<HostBridge>())
        return *bridge;
    return world.addSystem<HostBridge>(world);
}

HostBridge* HostBridge::find(World& world) {
    return world.system<HostBridge>();
}

void HostBridge::setJavaVM(JavaVm* vm) {
    if (vm == vm_)
        return;
    vm_ = vm;
    if (!vm_) {
        // Calls queued before the detach stay in the inbox and are still delivered.
        HostInbox::close(*inbox_);
        return;
    }
    // A failed registration below only warns: the VM stays set, so callActivity can still be
    // tried.
    HostInbox::open(inbox_);
    std::string error;
    if (!JniHost::registerCallback(vm_, def_, error))
        world_.log().warn("host bridge: the host cannot call the game: ", error);
}

bool HostBridge::callActivity(std::string_view method, int arg) {
    if (!vm_) {
        world_.log().error("host bridge: no Java VM; \"", method, "\" is not sent");
        return false;
    }
    std::string error;
    if (!JniHost::callActivity(vm_, def_, method, arg, error)) {
        world_.log().error("host bridge: \"", method, "\" failed: ", error);
        return false;
    }
    return true;
}

int HostBridge::deliverPending() {
    int delivered = 0;
    // take() empties the inbox first, so a call posted by a receiver during this loop waits for
    // the next delivery.
    for (HostCall& call : inbox_->take()) {
        // The safe area is the engine's own, on every screen: no scene object need carry it.
        if (call.object == SafeArea::kHostObject) {
            world_.platform().safeArea().receive(call.method, call.text, world_.log());
            ++delivered;
            continue;
        }
        GameObject* target = world_.find(call.object);
        if (!target) {
            world_.log().warn("host bridge: no scene object \"", call.object, "\" for ", call.method);
            // Dropped, not queued again: three calls with one unknown object return 2.
            continue;
        }
        target->sendMessage(call.method, call.text);
        ++delivered;
    }
    return delivered;
}

} // namespace engine
