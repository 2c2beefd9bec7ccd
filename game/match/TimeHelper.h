#pragma once
// The bout's countdown. It shows the time left in "bg/time", counts down once a second of game time
// while the bout runs (not during the opening, not after the result, not while the time scale is 0),
// drops a supply whenever the seconds left are a multiple of 30 (00:00 included), and ends the bout as
// a loss on the second after 00:00. A restart reloads the scene, so it is never restarted itself.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class TimeHelper : public engine::Component {
public:
    // The shared instance; null once the scene is gone.
    static inline engine::Handle<TimeHelper> share;

    int time = 240; // the length of a bout, seconds
    int timer = 0;  // seconds left; the result screen reads it
    engine::Handle<engine::Text> time_text;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The once-a-second step, called by name on a repeating timer.
    void CountTime();

    // Seconds as two-digit minutes and seconds ("04:00"). Whole hours are dropped, as on a clock
    // face: 3725 seconds read "02:05".
    static std::string ParseToTime(int time);

    static void reflect(engine::TypeBuilder<TimeHelper>& t) {
        t.field("time", &TimeHelper::time);
        t.field("timer", &TimeHelper::timer);
        t.field("time_text", &TimeHelper::time_text);
        t.method("CountTime", &TimeHelper::CountTime);
    }

private:
    void show();
};

} // namespace game
