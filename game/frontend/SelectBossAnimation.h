#pragma once
// Loops a boss's frames in the preview image of the selection screen, at `speed` frames a second
// (the engine's flip-book pace: a frame stays a little over 1 / speed, one frame a tick at most).
// An inactive preview gets no ticks, so it resumes where it stopped when shown again.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Image.h"

namespace game {

class SelectBossAnimation : public engine::Component {
public:
    engine::Handle<engine::Image> body;
    std::vector<std::shared_ptr<const engine::Sprite>> skill;
    int32_t index = 0;
    float timer = 0;
    float speed = 10;

    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<SelectBossAnimation>& t) {
        t.field("skill", &SelectBossAnimation::skill);
        t.field("speed", &SelectBossAnimation::speed);
    }

private:
    void PlayAnimation(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites);

    bool warned_ = false;
};

} // namespace game
