#pragma once
// Flips a UI image through a list of frames at a fixed rate on the frame tick. With isUpdate each
// tick counts as 0.02 s whatever the time scale, so it also plays while the game is paused.
// The pace is engine::FrameClock's, as VemboAnimation's. A frame list left empty plays nothing, with
// one warning naming the object.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Image.h"

namespace game {

class UIVemboAnimation : public engine::Component {
public:
    using Frames = std::vector<std::shared_ptr<const engine::Sprite>>;

    engine::Handle<engine::Image> UIAniamtionImage; // null: the image on this object
    float timer = 0;
    int index = 0;
    int loop = 1;
    bool isUpdate = false;
    bool setNativeSize = true;
    Frames sprites;
    float speed = 10;
    bool useDestroy = false;
    bool useDeatroyParent = false;
    bool isStop = false;

    void Play(const Frames& frames, float rate);
    void Stop() { isStop = true; }
    void StartPlay() { isStop = false; }

    void awake() override;
    void update() override;

    static void reflect(engine::TypeBuilder<UIVemboAnimation>& t) {
        t.field("UIAniamtionImage", &UIVemboAnimation::UIAniamtionImage);
        t.field("timer", &UIVemboAnimation::timer);
        t.field("index", &UIVemboAnimation::index);
        t.field("loop", &UIVemboAnimation::loop);
        t.field("isUpdate", &UIVemboAnimation::isUpdate);
        t.field("setNativeSize", &UIVemboAnimation::setNativeSize);
        t.field("sprites", &UIVemboAnimation::sprites);
        t.field("speed", &UIVemboAnimation::speed);
        t.field("useDestroy", &UIVemboAnimation::useDestroy);
        t.field("useDeatroyParent", &UIVemboAnimation::useDeatroyParent);
        t.field("isStop", &UIVemboAnimation::isStop);
        t.method("Stop", &UIVemboAnimation::Stop);
        t.method("StartPlay", &UIVemboAnimation::StartPlay);
    }

private:
    bool hasFrames();
    bool warnedEmpty_ = false;
};

} // namespace game
