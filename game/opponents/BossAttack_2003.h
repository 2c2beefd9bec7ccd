#pragma once
// The giant's blows: a punch, an uppercut, a stomp, a two-fisted slam that hits on both sides and
// shakes the screen, and a heavy hammer blow in front.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldCodec.h"
#include "game/opponents/BossAttack.h"

namespace game {

class BossAttack_2003 : public BossAttack {
public:
    std::shared_ptr<const engine::AudioClip> sound_skill1;

    void Skill1Attack();
    void Skill2Attack();

    static void reflect(engine::TypeBuilder<BossAttack_2003>& t) {
        t.inherit<BossAttack>();
        t.field("sound_skill1", &BossAttack_2003::sound_skill1);
        t.method("Skill1Attack", &BossAttack_2003::Skill1Attack);
        t.method("Skill2Attack", &BossAttack_2003::Skill2Attack);
    }
};

} // namespace game
