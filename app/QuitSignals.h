#pragma once
// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP), taken as a request to quit through
// the game's clean path instead of ending the process where it stands. A window gets them from SDL as
// a quit event; a headless run holds them here: while an instance lives they are blocked in the
// thread that made it (and in every thread it starts later, which inherit the mask), stay pending,
// and are taken once a frame with take(). No handler runs, so nothing is shared with one.
//
//   app::QuitSignals signals;                 // before any worker thread starts
//   ... each frame: if (int s = signals.take()) { finish the frame, save, quit }
//
// The mask the thread had before comes back when the instance goes; a signal taken is consumed.

#include <csignal>

namespace app {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The number of a pending quit signal (consumed), or 0 when none came. Never waits.
    int take();
    // "SIGTERM", "SIGINT", "SIGHUP", or "a signal".
    static const char* name(int signal);

private:
    sigset_t quitting_;
    sigset_t before_;
};

} // namespace app
