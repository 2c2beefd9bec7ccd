#pragma once
// The naginata dancer's blows: a thrust, a sweep, a spinning cut, a twirl raising a petal storm (an
// effect inside the template) with skill 1's damage, and a leaping plunge.

#include "engine/scene/FieldCodec.h"
#include "game/opponents/BossAttack.h"
#include "game/opponents/SkillEffect.h"

namespace game {

class BossAttack_2004 : public BossAttack {
public:
    engine::Handle<SkillEffect> skill1Effect;

    void start() override;

    static void reflect(engine::TypeBuilder<BossAttack_2004>& t) {
        t.inherit<BossAttack>();
        t.field("skill1Effect", &BossAttack_2004::skill1Effect);
    }
};

} // namespace game
