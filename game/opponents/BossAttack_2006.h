#pragma once
// The dark swordsman's blows, each with its own sounds: a three-cut combo whose heavy cut reaches 1.0
// in depth, a dash cut that blacks the arena out, and a leaping rend reaching 2.0 further than his
// other blows.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/opponents/BossAttack.h"

namespace game {

class BossAttack_2006 : public BossAttack {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    Clip atk_hit;
    Clip atk_hit_heavy;
    Clip atk_hitOn;
    Clip skill1_air;
    Clip skill1_burst;
    Clip skill1_hit_air;
    Clip skill1_hitOn;
    Clip skill2_air;
    Clip skill2_burst;
    Clip skill2_bomb;

    void MakeBigAttack() override;
    void Event_Atk_Sound(int i);
    void Event_Skill1_0();
    void Event_Skill1_1();
    void Skill1Attack();
    void Event_Skill2_0();
    void Skill2Attack();
    void Event_Skill2_1();

    static void reflect(engine::TypeBuilder<BossAttack_2006>& t);

protected:
    void OnHiOn() override;

private:
    void play(const Clip& clip);
};

} // namespace game
