#pragma once
// The fight's action pad as the hero sees it: five press events (attack, dodge, three skills) and the
// three skill buttons, to which the hero's data hands the skill records. `ButtonControl` implements it
// and publishes itself in `share` on creation; the hero's attack subscribes to the events when it
// starts and removes itself when destroyed.

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "game/fighters/SkillSlot.h"

namespace game {

class ActionButtons : public engine::Component {
public:
    // The fight's action pad; reads null when the scene has none or once it is gone.
    static inline engine::Handle<ActionButtons> share;

    // Weak handles: a button destroyed before the pad reads null.
    engine::Handle<SkillSlot> btn_skill1;
    engine::Handle<SkillSlot> btn_skill2;
    engine::Handle<SkillSlot> btn_skill3;

    engine::Event<> EventAttackHandle;
    engine::Event<> EventDodgeHandle;
    engine::Event<> EventSkill_1Handle;
    engine::Event<> EventSkill_2Handle;
    engine::Event<> EventSkill_3Handle;

    // Skill button 1, 2 or 3; null for another number or a button that is gone.
    SkillSlot* skillButton(int number) const {
        switch (number) {
        case 1:
            return btn_skill1.get();
        case 2:
            return btn_skill2.get();
        case 3:
            return btn_skill3.get();
        default:
            return nullptr;
        }
    }

protected:
    // Publishes this pad; an implementation calls these from its creation and destruction hooks.
    void publish() { share = this; }
    void withdraw() {
        if (share == this)
            share.reset();
    }
};

} // namespace game
