#pragma once
// A decoration that stays where it is while its parent turns (the versus images on the disc).

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace game {

class SelectVS : public engine::Component {
public:
    engine::Quat orignalRotaion{};
    engine::Vec2 orignalPos{};

    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<SelectVS>&) {}
};

} // namespace game
