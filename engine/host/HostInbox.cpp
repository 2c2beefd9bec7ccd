/*
 * Holds host calls until their owner takes them, and keeps one process-wide list of open inboxes.
 * postToOpen copies a call into each inbox on that list; the list and each inbox have their own
 * mutex.
 */
#include "engine/host/HostInbox.h"

#include <algorithm>

namespace engine {

namespace {

struct OpenInboxes {
    std::mutex mutex;
    std::vector<std::weak_ptr<HostInbox>> inboxes;
};

OpenInboxes& openInboxes() {
    static OpenInboxes open;
    return open;
}

} // namespace

void HostInbox::push(HostCall call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<HostCall> HostInbox::take() {
    std::lock_guard lock(mutex_);
    std::vector<HostCall> out;
    // Swapping keeps the lock short and leaves the queue empty, so pushes need not wait while the
    // calls are handled.
    out.swap(calls_);
    return out;
}

void HostInbox::open(const std::shared_ptr<HostInbox>& inbox) {
    auto& open = openInboxes();
    std::lock_guard lock(open.mutex);
    for (auto& weak : open.inboxes)
        if (weak.lock() == inbox)
            return;
    open.inboxes.push_back(inbox);
}

void HostInbox::close(const HostInbox& inbox) {
    auto& open = openInboxes();
    std::lock_guard lock(open.mutex);
    std::erase_if(open.inboxes, [&](const std::weak_ptr<HostInbox>& weak) {
        auto strong = weak.lock();
        // Entries whose inbox has already died are swept out too.
        return !strong || strong.get() == &inbox;
    });
}

int HostInbox::postToOpen(const HostCall& call) {
    // Strong references keep each inbox alive once the list lock is released, even if its owner
    // closes it before the push.
    std::vector<std::shared_ptr<HostInbox>> targets;
    {
        auto& open = openInboxes();
        std::lock_guard lock(open.mutex);
        for (auto& weak : open.inboxes)
            if (auto strong = weak.lock())
                targets.push_back(std::move(strong));
    }
    for (auto& inbox : targets)
        inbox->push(call);
    return static_cast<int>(targets.size());
}

} // namespace engine
