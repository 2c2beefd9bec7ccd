#include "game/match/PauseHelper.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/ShownLater.h"
#include "game/data/GameSetting.h"
#include "game/data/KeyBindings.h"
#include "game/data/PlayerSettings.h"
#include "game/host/MessageToJava.h"
#include "game/match/GameManager.h"

namespace game {

void PauseHelper::awake() {
    share = this;
}

void PauseHelper::onEnable() {
    focusHandler_ = world().platform().focusLost.add([this] { onFocusLost(); });
}

void PauseHelper::onDisable() {
    if (focusHandler_)
        world().platform().focusLost.remove(focusHandler_);
    focusHandler_ = 0;
}

void PauseHelper::start() {
    showSwitches();
}

void PauseHelper::update() {
    // The settings screen over the panel takes the back key itself.
    if (covered_)
        return;
    const engine::Input& in = world().input();
    using engine::Key;
    // The back key, the pause binding (P, a controller's Start) and a controller's Back toggle: they
    // open the panel during a bout and close it again. B closes it too, but never opens it: in the
    // fight B is the pad's dodge.
    bool toggle = in.backPressed() || KeyBindings::Pressed(in, GameAction::Pause) ||
                  in.getKeyDown(Key::GamepadStart) || in.getKeyDown(Key::GamepadBack);
    if (paused_ && (toggle || in.getKeyDown(Key::GamepadB)))
        OnClick_Resume();
    else if (!paused_ && toggle)
        OnClick_Pause();
}

void PauseHelper::showKeys(bool on) {
    if (keys)
        keys->setEnabled(on);
}

void PauseHelper::onFocusLost() {
    // A bout the player cannot see must not run on; an open panel stays as it is.
    if (paused_ || GameSetting::gameState == GameState::GameResult)
        return;
    log().info("the player looked away (focus lost or app in the background): the bout pauses");
    OnClick_Pause();
}

void PauseHelper::OnClick_Pause() {
    if (GameSetting::gameState == GameState::GameResult)
        return;
    paused_ = true;
    // The panel's pictures are decoded now, on the workers; its first frame on screen waits for
    // them (a few milliseconds, while the bout stands still).
    engine::ShownLater::prepareFor(gameObject());
    showKeys(true);
    if (tween)
        tween->PlayForward();
    world().time().setTimeScale(0);
    MessageToJava::PauseToJava(world());
}

void PauseHelper::OnClick_Resume() {
    paused_ = false;
    showKeys(false);
    if (tween)
        tween->PlayBackwards();
    world().time().setTimeScale(1);
    MessageToJava::ResumeToJava(world());
}

void PauseHelper::OnClick_Restart() {
    world().scenes().load(GameSetting::level_play);
    world().time().setTimeScale(1);
    MessageToJava::RestartToJava(world());
}

void PauseHelper::OoClick_Menu() {
    world().scenes().load(GameSetting::level_loading);
    GameSetting::nextLevelId = GameSetting::level_menu;
    world().time().setTimeScale(1);
}

void PauseHelper::OnClick_Sound() {
    PlayerSettings::SetSoundOn(world(), !GameSetting::isSound);
    showSwitches();
}

void PauseHelper::OnClick_Music() {
    PlayerSettings::SetMusicOn(world(), !GameSetting::isMusic);
    showSwitches();
    if (!GameManager::share)
        return;
    if (GameSetting::isMusic)
        GameManager::share->StartMusic();
    else
        GameManager::share->StopMusic();
}

void PauseHelper::SetPause(int i) {
    world().time().setTimeScale(static_cast<float>(i));
}

void PauseHelper::showSwitches() {
    const auto& musicOn = _musicTrue ? _musicTrue : _true;
    const auto& musicOff = _musicFalse ? _musicFalse : _false;
    if (toggle_sound)
        toggle_sound->setSprite(GameSetting::isSound ? _true : _false);
    if (toggle_music)
        toggle_music->setSprite(GameSetting::isMusic ? musicOn : musicOff);
}

void PauseHelper::onDestroy() {
    if (share == this)
        share.reset();
}

} // namespace game
