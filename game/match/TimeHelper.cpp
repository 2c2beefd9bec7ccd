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
// The countdown's step, seconds of game time: the first one second after the bout's first frame.
constexpr float kTick = 1.0f;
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
    show();
    invokeRepeating("CountTime", kTick, kTick);
}

void TimeHelper::CountTime() {
    if (GameSetting::gameState != GameState::Game)
        return;
    if (timer <= 0) {
        if (GameManager::share)
            GameManager::share->ResultWithTimeOver();
        else
            log().warn("TimeHelper: time is up but there is no GameManager to end the bout");
        return;
    }
    --timer;
    show();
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

void TimeHelper::onDestroy() {
    if (share == this)
        share.reset();
}

} // namespace game
