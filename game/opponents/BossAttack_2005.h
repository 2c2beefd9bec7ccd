#pragma once
// The monk's blows: a thrust, an overhead strike, a spinning sweep, a pillar of light in front of him
// (an effect inside the template) with skill 1's damage, and a whirling staff that strikes all round.

#include "engine/scene/FieldCodec.h"
#include "game/opponents/BossAttack.h"
#include "game/opponents/SkillEffect.h"

namespace game {

class BossAttack_2005 : public BossAttack {
public:
    engine::Handle<SkillEffect> skill1Effect;

    void start() override;

    static void reflect(engine::TypeBuilder<BossAttack_2005>& t) {
        t.inherit<BossAttack>();
        t.field("skill1Effect", &BossAttack_2005::skill1Effect);
    }
};

} // namespace game
