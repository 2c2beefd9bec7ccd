#include "game/match/TimeHelper.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "game/data/GameSetting.h"
#include "game/match/GameManager.h"
#include "game/match/SupplyHelper.h"

namespace game {

namespace {
// A supply drops whenever the seconds left are a multiple of this.
constexpr int kSupplyEvery = 30;
// The supply's pictures are decoded this many seconds before each drop (on the renderer's workers:
// far longer than they take), so a bout that ends before its first drop never holds them.
constexpr int kSupplyPrepareLead = 5;
// The countdown's step, seconds of game time: the first one second after the bout's first frame.
constexpr float kTick = 1.0f;
// A pulse of the countdown in its last seconds, seconds of game time: it grows at once and settles
// well inside its second, so each second reads as one beat (a pause freezes it with the clock).
constexpr float kPulseScale = 1.25f;
constexpr float kPulseSeconds = 0.3f;
// The time-over banner, seconds of game time: it pops in, stands, and fades as the Defeat panel
// arrives two seconds after the result.
constexpr float kBannerPopIn = 0.2f;
constexpr float kBannerFrom = 1.6f; // its size as it lands, shrinking to 1
constexpr float kBannerHold = 1.4f;
constexpr float kBannerFade = 0.35f;
} // namespace

void TimeHelper::awake() {
    share = this;
}

void TimeHelper::start() {
    timer = time;
    if (engine::GameObject* label = gameObject().find("bg/time"))
        time_text = label->getComponent<engine::Text>();
    if (!time_text)
        log().warn("TimeHelper on ", gameObject().path(),
                   ": no text at \"bg/time\"; the countdown runs unseen");
    if (!timesUp_text)
        if (engine::GameObject* b = gameObject().find("timesUp"))
            timesUp_text = b->getComponent<engine::Text>();
    if (timesUp_text)
        timesUp_text->gameObject().setActive(false);
    else
        log().warn("TimeHelper on ", gameObject().path(),
                   ": no text at \"timesUp\"; a time-over shows no banner");
    if (!audioSource)
        audioSource = getComponent<engine::AudioSource>();
    show();
    invokeRepeating("CountTime", kTick, kTick);
}

void TimeHelper::CountTime() {
    if (GameSetting::gameState != GameState::Game)
        return;
    if (timer <= 0) {
        timeOver();
        if (GameManager::share)
            GameManager::share->ResultWithTimeOver();
        else
            log().warn("TimeHelper: time is up but there is no GameManager to end the bout");
        return;
    }
    --timer;
    show();
    if (timer <= kWarnFrom)
        markLastSeconds();
    if (timer % kSupplyEvery == kSupplyPrepareLead && SupplyHelper::share)
        SupplyHelper::share->PrepareSupplies();
    if (timer % kSupplyEvery == 0) {
        if (SupplyHelper::share)
            SupplyHelper::share->Spawn(1);
        else
            log().warn("TimeHelper: a supply is due at ", ParseToTime(timer),
                       " but there is no SupplyHelper");
    }
}

std::string TimeHelper::ParseToTime(int time) {
    // A clock face from 1970-01-01 00:00:00 on: minutes and seconds of the hour, before that moment
    // too (-1 second reads 59:59).
    constexpr int kHour = 3600;
    int ofHour = ((time % kHour) + kHour) % kHour;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", ofHour / 60, ofHour % 60);
    return text;
}

void TimeHelper::show() {
    if (time_text)
        time_text->setText(ParseToTime(timer));
}

void TimeHelper::markLastSeconds() {
    if (time_text && !warning_)
        time_text->setColor(warnColor);
    warning_ = true;
    if (engine::GameObject* bg = gameObject().find("bg"))
        startRoutine(pulse(engine::Handle<engine::GameObject>(bg)));
    if (audioSource && tickClip && GameSetting::isSound)
        audioSource->playOneShot(tickClip);
}

engine::Routine TimeHelper::pulse(engine::Handle<engine::GameObject> target) {
    float t = 0;
    while (target && t < kPulseSeconds) {
        float s = kPulseScale + (1 - kPulseScale) * (t / kPulseSeconds);
        target->transform().setLocalScale({s, s, 1});
        co_await engine::NextFrame{};
        t += world().time().deltaTime();
    }
    if (target)
        target->transform().setLocalScale({1, 1, 1});
}

void TimeHelper::timeOver() {
    // Only for the bout's own result: a death decided first keeps its own panel.
    if (timeOverShown_ || !timesUp_text || (GameManager::share && GameManager::share->resultDecidedYet()))
        return;
    timeOverShown_ = true;
    timesUp_text->setText(kTimesUp);
    timesUp_text->gameObject().setActive(true);
    startRoutine(banner(timesUp_text));
}

engine::Routine TimeHelper::banner(engine::Handle<engine::Text> text) {
    engine::Color c = text->color;
    engine::Color outline = text->outlineColor;
    float t = 0;
    while (text && t < kBannerPopIn) {
        float s = kBannerFrom + (1 - kBannerFrom) * (t / kBannerPopIn);
        text->transform().setLocalScale({s, s, 1});
        co_await engine::NextFrame{};
        t += world().time().deltaTime();
    }
    if (!text)
        co_return;
    text->transform().setLocalScale({1, 1, 1});
    co_await engine::WaitSeconds{kBannerHold};
    for (t = 0; text && t < kBannerFade; t += world().time().deltaTime()) {
        float k = 1 - t / kBannerFade;
        text->setColor({c.r, c.g, c.b, c.a * k});
        text->outlineColor = {outline.r, outline.g, outline.b, outline.a * k};
        co_await engine::NextFrame{};
    }
    if (text)
        text->gameObject().setActive(false);
}

void TimeHelper::onDestroy() {
    if (share == this)
        share.reset();
}

} // namespace game
