#pragma once
// A fighter's shadow (the child "shadow"): it rests under the fighter and, while the fighter is
// thrown, stays on the ground line where the throw began, following the fighter across.

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace game {

class MyShadow : public engine::Component {
public:
    engine::Transform* mTransform = nullptr;
    engine::Vec3 startPos{};
    engine::Vec2 orignalPos{};

    void start() override;

    void SetOrignalPos(engine::Vec2 pos) { orignalPos = pos; }
    void SetPosOnFly(float posX);
    void ResetPos();
    void SetPos(engine::Vec2 pos);

    static void reflect(engine::TypeBuilder<MyShadow>& t) {
        t.field("startPos", &MyShadow::startPos);
        t.field("orignalPos", &MyShadow::orignalPos);
    }

private:
    // The transform, also before start() ran (a throw in the first frame).
    engine::Transform& own();
};

} // namespace game
