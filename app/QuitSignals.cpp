/*
 * Polls for blocked quit signals: the constructor saves the old mask in before_, take() removes
 * one pending signal per call, and the destructor restores the mask.
 */
#include "app/QuitSignals.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace app {

QuitSignals::QuitSignals() {
    sigemptyset(&quitting_);
    sigaddset(&quitting_, SIGTERM);
    sigaddset(&quitting_, SIGINT);
    sigaddset(&quitting_, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &quitting_, &before_);
}

QuitSignals::~QuitSignals() {
    // A signal still pending is delivered once the restored mask unblocks it.
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

int QuitSignals::take() {
    // A zero timeout makes sigtimedwait return at once; EINTR means an unrelated handler ran, so
    // the loop asks again.
    const timespec now{0, 0};
    for (;;) {
        int signal = sigtimedwait(&quitting_, nullptr, &now);
        if (signal > 0)
            return signal;
        if (errno != EINTR)
            return 0; // EAGAIN: none pending
    }
}

const char* QuitSignals::name(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

} // namespace app
