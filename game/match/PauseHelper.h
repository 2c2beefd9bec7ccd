#pragma once
// The pause menu of the fight. Pausing sets the time scale to 0 (the game state is left alone), so
// everything on game time stands still while the panel's own tween, on real time, brings it in. From
// the panel the player resumes, restarts the fight, leaves for the menu, or switches sound effects
// and music. The pause button, the back key (Escape on a desktop), a controller's Start or Back and
// the window losing focus or the app going to the background all pause; the back key, Start, Back
// and B resume. While the panel is open its buttons answer the arrows and Enter or A (`keys`, off
// while the panel is away); nothing pauses once the bout has its result.
//
// Sound and music may have pictures of their own (_musicTrue / _musicFalse); without them both
// switches show _true and _false.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/FocusMenu.h"
#include "engine/ui/Image.h"

namespace game {

class PauseHelper : public engine::Component {
public:
    // The shared instance; null once the scene is gone.
    static inline engine::Handle<PauseHelper> share;

    engine::Handle<engine::TweenPlayer> tween; // forward shows the panel, backwards hides it
    engine::Handle<engine::Image> toggle_sound;
    engine::Handle<engine::Image> toggle_music;
    engine::Handle<engine::FocusMenu> keys; // the panel's buttons by keyboard and controller
    std::shared_ptr<const engine::Sprite> _true;
    std::shared_ptr<const engine::Sprite> _false;
    std::shared_ptr<const engine::Sprite> _musicTrue;
    std::shared_ptr<const engine::Sprite> _musicFalse;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    void OnClick_Pause();
    void OnClick_Resume();
    void OnClick_Restart();
    void OoClick_Menu();
    void OnClick_Sound();
    void OnClick_Music();
    void SetPause(int i);

    // The panel is open (between a pause and the resume or exit that ends it).
    bool paused() const { return paused_; }
    // While a screen covers the panel (the settings), the back and pause keys are that screen's, and
    // so are the arrows and Enter: the panel's own buttons stop answering them until it is uncovered.
    void setCovered(bool on) {
        covered_ = on;
        showKeys(paused_ && !on);
    }
    // The switches' pictures again, after the settings changed the volumes.
    void refreshSwitches() { showSwitches(); }

    static void reflect(engine::TypeBuilder<PauseHelper>& t) {
        t.field("tween", &PauseHelper::tween);
        t.field("toggle_sound", &PauseHelper::toggle_sound);
        t.field("toggle_music", &PauseHelper::toggle_music);
        t.field("keys", &PauseHelper::keys);
        t.field("_true", &PauseHelper::_true);
        t.field("_false", &PauseHelper::_false);
        t.field("_musicTrue", &PauseHelper::_musicTrue);
        t.field("_musicFalse", &PauseHelper::_musicFalse);
        t.method("OnClick_Pause", &PauseHelper::OnClick_Pause);
        t.method("OnClick_Resume", &PauseHelper::OnClick_Resume);
        t.method("OnClick_Restart", &PauseHelper::OnClick_Restart);
        t.method("OoClick_Menu", &PauseHelper::OoClick_Menu);
        t.method("OnClick_Sound", &PauseHelper::OnClick_Sound);
        t.method("OnClick_Music", &PauseHelper::OnClick_Music);
        t.method("SetPause", &PauseHelper::SetPause);
    }

private:
    void onFocusLost();
    void showSwitches();
    void showKeys(bool on);

    bool paused_ = false;
    bool covered_ = false;
    int focusHandler_ = 0;
};

} // namespace game
