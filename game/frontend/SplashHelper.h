#pragma once
// The boot splash: the logo fades in, holds, fades out, then the main menu opens. A click, a touch
// or a key skips straight to the menu (a player who has seen it once need not wait).

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

namespace game {

class SplashHelper : public engine::Component {
public:
    engine::Handle<engine::Image> splash;

    void start() override;
    void update() override;
    void LoadMenu();

    static void reflect(engine::TypeBuilder<SplashHelper>& t) {
        t.field("splash", &SplashHelper::splash);
        t.method("LoadMenu", &SplashHelper::LoadMenu);
    }

private:
    engine::Sequence sequence_;
    bool leaving_ = false;
};

} // namespace game
