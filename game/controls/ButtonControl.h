#pragma once
// The fight's action pad: finds its five buttons by child name ("btn_attack", "btn_dodge",
// "btn_skill1".."btn_skill3") and turns their presses into the five events the hero's attack listens
// to. The player's keys and a game controller press the same buttons, as KeyBindings has them (by
// default J/A attack, H/B dodge, U I O / X Y right shoulder the three skills), through the skill
// buttons, so their cooldowns and refusals hold.

#include "engine/core/Component.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "game/controls/SkillButton.h"
#include "game/data/KeyBindings.h"
#include "game/fighters/ActionButtons.h"

namespace game {

class ButtonControl : public ActionButtons {
public:
    // The fight's action pad; reads null once its scene is gone.
    static inline engine::Handle<ButtonControl> share;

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
    // The developer's raw keys (HeroAttack's test keys under --debug-keys).
    static constexpr engine::Key kRawKeys[] = {engine::Key::J, engine::Key::H, engine::Key::U, engine::Key::I,
                                               engine::Key::O};

    static bool pressed(const engine::Input& in, GameAction action);
    engine::Button* findButton(const char* name);
    SkillButton* findSkill(const char* name);
    int attackListener_ = 0;
    int dodgeListener_ = 0;
};

} // namespace game
