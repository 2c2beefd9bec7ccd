#pragma once
// The brute's blows: a side swing, an overhead smash, and a leaping slam whose ground wave (an effect
// inside the template, shown and moved by the skill clip) hits with skill 1's damage.

#include "engine/scene/FieldCodec.h"
#include "game/opponents/BossAttack.h"
#include "game/opponents/SkillEffect.h"

namespace game {

class BossAttack_2001 : public BossAttack {
public:
    engine::Handle<SkillEffect> skill1Effect;

    void start() override;

    static void reflect(engine::TypeBuilder<BossAttack_2001>& t) {
        t.inherit<BossAttack>();
        t.field("skill1Effect", &BossAttack_2001::skill1Effect);
    }
};

} // namespace game
