#pragma once
// Flips a sprite renderer through a list of frames at a fixed rate on the physics tick, for effects
// that need no animator (the hit sparks). With useDestroy the object goes once the last frame has
// shown `loop` physics ticks; OnComepele is raised on every physics tick that ends on the last frame
// (several per pass, since a frame lasts 1/speed seconds), also while stopped there.
//
// The pace is engine::FrameClock's (at most one frame a step, strictly past a frame's time; a speed
// of 0 or less holds the frame). A frame list left empty plays nothing: one warning names the object,
// and the object stays.

#include <memory>
#include <vector>

#include "engine/core/CallList.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodec.h"

namespace game {

class VemboAnimation : public engine::Component {
public:
    using Frames = std::vector<std::shared_ptr<const engine::Sprite>>;

    engine::Handle<engine::SpriteRenderer> sr; // null: the renderer on this object
    float timer = 0;                           // seconds accumulated towards the next frame
    int index = 0;                             // the frame shown
    int loop = 1; // physics ticks on the last frame before useDestroy removes the object
    Frames sprites;
    float speed = 10; // frames per second
    bool useDestroy = true;
    bool useDeatroyParent = false;
    bool isStop = false;
    engine::CallList OnComepele;

    // One step of the animation with these frames and rate (the physics tick's step uses the
    // component's own).
    void Play(const Frames& frames, float rate);
    void Stop() { isStop = true; }
    void OnStart() { isStop = false; }
    void DestroyThis();

    void awake() override;
    // On an object a pool keeps (ObjectKeeper): starts afresh from the state it woke with, so an
    // instance handed back and spawned again plays like a new one.
    void onEnable() override;
    void fixedUpdate() override;

    static void reflect(engine::TypeBuilder<VemboAnimation>& t) {
        t.field("sr", &VemboAnimation::sr);
        t.field("timer", &VemboAnimation::timer);
        t.field("index", &VemboAnimation::index);
        t.field("loop", &VemboAnimation::loop);
        t.field("sprites", &VemboAnimation::sprites);
        t.field("speed", &VemboAnimation::speed);
        t.field("useDestroy", &VemboAnimation::useDestroy);
        t.field("useDeatroyParent", &VemboAnimation::useDeatroyParent);
        t.field("isStop", &VemboAnimation::isStop);
        t.field("OnComepele", &VemboAnimation::OnComepele);
        t.method("Stop", &VemboAnimation::Stop);
        t.method("OnStart", &VemboAnimation::OnStart);
        t.method("DestroyThis", &VemboAnimation::DestroyThis);
    }

private:
    // False (with one warning) when there is nothing to show.
    bool hasFrames();
    bool warnedEmpty_ = false;
    struct Start {
        float timer = 0;
        int index = 0;
        int loop = 1;
        bool isStop = false;
        std::shared_ptr<const engine::Sprite> sprite;
    };
    Start start_; // what it woke with
};

} // namespace game
