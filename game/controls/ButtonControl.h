#pragma once
// The fight's action pad: finds its five buttons by child name ("btn_attack", "btn_dodge",
// "btn_skill1".."btn_skill3") and turns their presses into the five events the hero's attack listens
// to. A game controller presses the same buttons: A attack, B dodge, X, Y and the right shoulder the
// three skills (through the skill buttons, so their cooldowns and refusals hold).

#include "engine/core/Component.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "game/controls/SkillButton.h"
#include "game/fighters/ActionButtons.h"

namespace game {

class ButtonControl : public ActionButtons {
public:
    // The fight's action pad; reads null once its scene is gone.
    static inline engine::Handle<ButtonControl> share;

    static constexpr engine::Key kPadAttack = engine::Key::GamepadA;
    static constexpr engine::Key kPadDodge = engine::Key::GamepadB;
    static constexpr engine::Key kPadSkill1 = engine::Key::GamepadX;
    static constexpr engine::Key kPadSkill2 = engine::Key::GamepadY;
    static constexpr engine::Key kPadSkill3 = engine::Key::GamepadRightShoulder;

    engine::Handle<engine::Button> btn_attack;
    engine::Handle<engine::Button> btn_dodge;
    // btn_skill1..3 (the SkillSlot handles) are inherited; these are the same buttons.
    SkillButton* skill(int number) const { return static_cast<SkillButton*>(skillButton(number)); }

    void OnAttack() { EventAttackHandle.raise(); }
    void OnDodge() { EventDodgeHandle.raise(); }
    void OnSkill1() { EventSkill_1Handle.raise(); }
    void OnSkill2() { EventSkill_2Handle.raise(); }
    void OnSkill3() { EventSkill_3Handle.raise(); }

    void awake() override;
    void update() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<ButtonControl>& t) {
        t.method("OnAttack", &ButtonControl::OnAttack);
        t.method("OnDodge", &ButtonControl::OnDodge);
    }

private:
    engine::Button* findButton(const char* name);
    SkillButton* findSkill(const char* name);
    int attackListener_ = 0;
    int dodgeListener_ = 0;
};

} // namespace game
