#include "game/match/ReadyGo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/data/GameSetting.h"

namespace game {

namespace {
// The opening's beats, seconds of game time. A "Ready" a player can read, a short "Go", and the
// whole under two seconds so the fight starts briskly.
constexpr float kPopIn = 0.25f;        // a picture grows to full size
constexpr float kReadyHold = 0.6f;     // "Ready" stays
constexpr float kPopOut = 0.15f;       // "Ready" shrinks away
constexpr float kGoHold = 0.45f;       // "Go" stays before the bout begins
constexpr float kGoFade = 0.3f;        // "Go" fades while the fighters already move
constexpr float kPopOvershoot = 1.15f; // a pop grows a little past full size and settles
constexpr float kPopPeakAt = 0.66f;    // ... reaching its peak two thirds of the way through
} // namespace

void ReadyGo::awake() {
    engine::GameObject* go = gameObject().find("Go");
    img_go = go ? go->getComponent<engine::Image>() : nullptr;
    if (img_go)
        img_go->setEnabled(true);
    else
        log().warn("ReadyGo on ", gameObject().path(), " has no \"Go\" picture");
    engine::GameObject* ready = gameObject().find("Ready");
    img_ready = ready ? ready->getComponent<engine::Image>() : nullptr;
    GameSetting::gameState = GameState::Pause;
    opening_ = true;
}

void ReadyGo::start() {
    startRoutine(Opening());
}

engine::Routine ReadyGo::Pop(engine::Image* image, float from, float to, float seconds) {
    engine::Handle<engine::Image> target(image);
    float t = 0;
    while (target && t < seconds) {
        float k = t / seconds;
        // Out and back: past `to` by the overshoot at the peak, then settled.
        float peak = to > from ? to * kPopOvershoot : to;
        float s = k < kPopPeakAt ? from + (peak - from) * (k / kPopPeakAt)
                                 : peak + (to - peak) * ((k - kPopPeakAt) / (1 - kPopPeakAt));
        target->transform().setLocalScale({s, s, 1});
        co_await engine::NextFrame{};
        t += world().time().deltaTime();
    }
    if (target)
        target->transform().setLocalScale({to, to, 1});
}

engine::Routine ReadyGo::Opening() {
    engine::Handle<engine::Image> ready = img_ready;
    engine::Handle<engine::Image> go = img_go;
    if (go)
        go->transform().setLocalScale({0, 0, 1});
    if (ready) {
        ready->gameObject().setActive(true);
        ready->transform().setLocalScale({0, 0, 1});
        startRoutine(Pop(ready.get(), 0, 1, kPopIn));
        co_await engine::WaitSeconds{kPopIn + kReadyHold};
        if (ready)
            startRoutine(Pop(ready.get(), 1, 0, kPopOut));
        co_await engine::WaitSeconds{kPopOut};
        if (ready)
            ready->gameObject().setActive(false);
    }
    if (go) {
        go->gameObject().setActive(true);
        startRoutine(Pop(go.get(), 0, 1, kPopIn));
        if (audioSource && goClip && GameSetting::isSound)
            audioSource->playOneShot(goClip);
    }
    co_await engine::WaitSeconds{kPopIn + kGoHold};
    StartGame();
    if (go) {
        float t = 0;
        while (go && t < kGoFade) {
            engine::Color c = go->color;
            c.a = 1 - t / kGoFade;
            go->setColor(c);
            co_await engine::NextFrame{};
            t += world().time().deltaTime();
        }
    }
    if (go)
        go->gameObject().setActive(false);
}

void ReadyGo::StartGame() {
    opening_ = false;
    // A bout decided during the opening (a test key, a killing blow) keeps its result.
    if (GameSetting::gameState == GameState::GameResult)
        return;
    GameSetting::gameState = GameState::Game;
}

} // namespace game
