#pragma once
// The knife thrower's blows: a slash (with its own swish on a hit), a high kick, and a spinning blade
// thrown from "atkPos" that flies straight ahead with skill 1's damage.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldCodec.h"
#include "game/opponents/BossAttack.h"

namespace game {

class BossAttack_2002 : public BossAttack {
public:
    std::shared_ptr<const engine::AudioClip> sound_atk_00;
    std::shared_ptr<const engine::Template> skill1EffectTemplate;

    void start() override;
    void SpawnSkill1Effect();

    static void reflect(engine::TypeBuilder<BossAttack_2002>& t) {
        t.inherit<BossAttack>();
        t.field("sound_atk_00", &BossAttack_2002::sound_atk_00);
        t.field("skill1EffectTemplate", &BossAttack_2002::skill1EffectTemplate);
        t.method("SpawnSkill1Effect", &BossAttack_2002::SpawnSkill1Effect);
    }

protected:
    void OnHiOn() override;
};

} // namespace game
