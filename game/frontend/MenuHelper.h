#pragma once
// The main menu: the music switch (the music volume's quick toggle), the settings (a gear button
// beside it, SettingsScreen), start (the level selection, directly), more games and exit. The
// last two only tell the host; the host decides, and quits the game through OnExitFromJava (on the
// desktop the stand-in host does the same). The back key asks to exit the way the exit button does.

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Button.h"

namespace game {

class MenuHelper : public engine::Component {
public:
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::Button> button_music;
    std::shared_ptr<const engine::Sprite> music_open;
    std::shared_ptr<const engine::Sprite> music_close;

    void awake() override;
    void start() override;
    void update() override;

    void OnClick_Music();
    void OnClick_Start();
    void OnClick_More();
    void OnClick_Exit();
    void OnExitFromJava(const std::string& str);

    static void reflect(engine::TypeBuilder<MenuHelper>& t) {
        t.field("button_music", &MenuHelper::button_music);
        t.field("music_open", &MenuHelper::music_open);
        t.field("music_close", &MenuHelper::music_close);
        t.method("OnClick_Music", &MenuHelper::OnClick_Music);
        t.method("OnClick_Start", &MenuHelper::OnClick_Start);
        t.method("OnClick_More", &MenuHelper::OnClick_More);
        t.method("OnClick_Exit", &MenuHelper::OnClick_Exit);
        t.method("OnExitFromJava", &MenuHelper::OnExitFromJava);
    }

private:
    // The switch's picture for the current setting, at its native size.
    void showMusicState();

    bool shownMusic_ = true; // the switch's picture shows this
};

} // namespace game
