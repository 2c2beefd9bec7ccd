#pragma once
// The bout's countdown. It shows the time left in "bg/time", counts down once a second of game time
// while the bout runs (not during the opening, not after the result, not while the time scale is 0),
// drops a supply whenever the seconds left are a multiple of 30 (00:00 included), and ends the bout as
// a loss on the second after 00:00. A restart reloads the scene, so it is never restarted itself.
//
// The last ten seconds are marked: the time turns red and the countdown pulses with a tick each
// second. When the time runs out, "Time's up" shows across the middle of the screen before the
// Defeat panel comes in, so a loss on time never reads like a death.
//
//   { "type": "AudioSource" }, { "type": "TimeHelper", "audioSource": "Canvas/UI/Countdown",
//     "tickClip": "Sound/ui/tick" }       with children "bg/time" (a Text) and "timesUp" (a Text)

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Text.h"

namespace game {

class TimeHelper : public engine::Component {
public:
    // The shared instance; null once the scene is gone.
    static inline engine::Handle<TimeHelper> share;

    // From this many seconds left the countdown is marked.
    static constexpr int kWarnFrom = 10;
    // The words of the time-over banner.
    static constexpr const char* kTimesUp = "Time's up";

    int time = 240; // the length of a bout, seconds
    int timer = 0;  // seconds left; the result screen reads it
    engine::Handle<engine::Text> time_text;
    // The time's colour in the last seconds: a warning red that reads on the dark frame.
    engine::Color warnColor{1.0f, 0.25f, 0.2f, 1};
    engine::Handle<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> tickClip;
    // The banner shown when the time runs out (found at "timesUp" when not set).
    engine::Handle<engine::Text> timesUp_text;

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
        t.field("warnColor", &TimeHelper::warnColor);
        t.field("audioSource", &TimeHelper::audioSource);
        t.field("tickClip", &TimeHelper::tickClip);
        t.field("timesUp_text", &TimeHelper::timesUp_text);
        t.method("CountTime", &TimeHelper::CountTime);
    }

    // The last seconds are being marked (the time shows red).
    bool warning() const { return warning_; }

private:
    void show();
    void markLastSeconds();
    void timeOver();
    engine::Routine pulse(engine::Handle<engine::GameObject> target);
    engine::Routine banner(engine::Handle<engine::Text> text);
    bool warning_ = false;
    bool timeOverShown_ = false;
};

} // namespace game
