#include "game/frontend/MenuHelper.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/data/GameSetting.h"
#include "game/data/PlayerSettings.h"
#include "game/frontend/SettingsScreen.h"
#include "game/host/MessageToJava.h"
#include "game/visual/PlayEffectSound.h"

namespace game {

void MenuHelper::awake() {
    audioSource = getComponent<engine::AudioSource>();
    showMusicState();
    // Music switched off elsewhere (the pause menu) stays off here too: the source's PlayEffectSound
    // mutes it as it shows.
    if (!audioSource)
        log().warn("MenuHelper on ", gameObject().path(), " has no audio source for the menu music");
    else if (!getComponent<PlayEffectSound>())
        log().warn("the menu music on ", gameObject().path(),
                   " has no PlayEffectSound: it ignores the switch");
}

void MenuHelper::start() {
    MessageToJava::StartToJava(world());
}

void MenuHelper::update() {
    // The settings may have taken the music to 0 or back: the switch shows it (the source follows
    // through its PlayEffectSound).
    if (shownMusic_ != GameSetting::isMusic)
        showMusicState();
    // The back key, or a controller's B, as EXIT; over the settings, the back key is theirs.
    if (world().input().cancelPressed() && !SettingsScreen::covering())
        OnClick_Exit();
}

void MenuHelper::OnClick_Music() {
    PlayerSettings::SetMusicOn(world(), !GameSetting::isMusic);
    if (PlayEffectSound* follower = getComponent<PlayEffectSound>())
        follower->follow();
    showMusicState();
}

void MenuHelper::OnClick_Start() {
    world().scenes().load(GameSetting::level_select);
}

void MenuHelper::OnClick_More() {
    MessageToJava::MoreGameToJava(world());
}

void MenuHelper::OnClick_Exit() {
    MessageToJava::ExitToJava(world());
}

void MenuHelper::OnExitFromJava(const std::string& /*str*/) {
    log().info("the host asked the game to quit");
    world().platform().requestQuit();
}

void MenuHelper::showMusicState() {
    shownMusic_ = GameSetting::isMusic;
    if (!button_music)
        return;
    auto* image = button_music->getComponent<engine::Image>();
    if (!image)
        return;
    const auto& sprite = GameSetting::isMusic ? music_open : music_close;
    if (!sprite)
        return;
    image->setSprite(sprite);
    image->setNativeSize();
}

} // namespace game
