#pragma once
// Calls from the host activity into the game, waiting for the main thread. The host may call from any
// of its threads; the bridge takes the calls on the main thread and delivers them there.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// "Call `method` with `text` on the scene object named `object`."
struct HostCall {
    std::string object;
    std::string method;
    std::string text;
};

class HostInbox {
public:
    // Thread safe.
    void push(HostCall call);
    // Everything queued so far, oldest first; the inbox is empty afterwards. Thread safe.
    std::vector<HostCall> take();

    // JNI native methods carry no user data, so the host's entry point reaches the bridges through
    // this one process-wide list of open inboxes. A bridge opens its inbox when it is attached to the
    // Java VM and closes it when it goes.
    static void open(const std::shared_ptr<HostInbox>& inbox);
    static void close(const HostInbox& inbox);
    // Queues the call in every open inbox; returns how many took it.
    static int postToOpen(const HostCall& call);

private:
    std::mutex mutex_;
    std::vector<HostCall> calls_;
};

} // namespace engine
