/*
 * Joins the pad's buttons to the events the hero's attack listens to. The buttons are found and
 * subscribed to in awake, and onDestroy takes the same subscriptions off. Key presses never raise
 * an event directly: update clicks the button, and the button's own listener then raises the
 * event, so a key and a finger share one path from the click onward.
 */
#include "game/controls/ButtonControl.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/data/GameSetting.h"

namespace game {

// A missing button is warned about and gives null; every user of the result checks it, so the
// remaining buttons still work.
engine::Button* ButtonControl::findButton(const char* name) {
    auto* o = gameObject().find(name);
    auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    if (!b)
        log().warn("ButtonControl on ", gameObject().path(), ": no button \"", name, "\"");
    return b;
}

SkillButton* ButtonControl::findSkill(const char* name) {
    auto* o = gameObject().find(name);
    auto* b = o ? o->getComponent<SkillButton>() : nullptr;
    if (!b)
        log().warn("ButtonControl on ", gameObject().path(), ": no skill button \"", name, "\"");
    return b;
}

void ButtonControl::awake() {
    share = this;
    publish();
    btn_attack = findButton("btn_attack");
    btn_dodge = findButton("btn_dodge");
    btn_skill1 = findSkill("btn_skill1");
    btn_skill2 = findSkill("btn_skill2");
    btn_skill3 = findSkill("btn_skill3");
    // The listener's number is kept because a lambda can only be taken off again by it; the skill
    // events below are removed by object and method instead.
    if (btn_attack)
        attackListener_ = btn_attack->onClick.addListener([this] { OnAttack(); });
    if (btn_dodge)
        dodgeListener_ = btn_dodge->onClick.addListener([this] { OnDodge(); });
    // This hears the skill button's own event, not its click: SkillButton raises it only after its
    // cooldown, MP and record checks have let the press through.
    if (btn_skill1)
        btn_skill1->EventSkillHandle.add(this, &ButtonControl::OnSkill1);
    if (btn_skill2)
        btn_skill2->EventSkillHandle.add(this, &ButtonControl::OnSkill2);
    if (btn_skill3)
        btn_skill3->EventSkillHandle.add(this, &ButtonControl::OnSkill3);
}

void ButtonControl::onDestroy() {
    if (btn_attack)
        btn_attack->onClick.removeListener(attackListener_);
    if (btn_dodge)
        btn_dodge->onClick.removeListener(dodgeListener_);
    if (btn_skill1)
        btn_skill1->EventSkillHandle.remove(this, &ButtonControl::OnSkill1);
    if (btn_skill2)
        btn_skill2->EventSkillHandle.remove(this, &ButtonControl::OnSkill2);
    if (btn_skill3)
        btn_skill3->EventSkillHandle.remove(this, &ButtonControl::OnSkill3);
    // If another pad has taken over share by now, its entry must stay.
    if (share == this)
        share.reset();
    withdraw();
}

void ButtonControl::update() {
    // The player's keys and a controller's buttons press the pad's buttons, as a finger would.
    const engine::Input& in = world().input();
    if (pressed(in, GameAction::Attack) && btn_attack)
        btn_attack->click();
    if (pressed(in, GameAction::Dodge) && btn_dodge)
        btn_dodge->click();
    const GameAction skills[] = {GameAction::Skill1, GameAction::Skill2, GameAction::Skill3};
    // Skills are numbered from 1, so index 0 presses skill 1.
    for (int i = 0; i < 3; ++i)
        if (pressed(in, skills[i]))
            if (auto* b = skill(i + 1); b && b->buttton)
                b->buttton->click();
}

bool ButtonControl::pressed(const engine::Input& in, GameAction action) {
    // The first slot that counts ends the search, so two bound keys going down in the same frame
    // press the button once. A raw key skipped under the test keys does not stop the later slots
    // from being tried.
    for (BindSlot slot : {BindSlot::Button, BindSlot::Key, BindSlot::Key2}) {
        engine::Key k = KeyBindings::Bound(action, slot);
        if (k == engine::Key::Unknown || !in.getKeyDown(k))
            continue;
        // With the test keys on, J, H, U, I and O play the hero directly (HeroAttack); pressing the
        // button too would play the action twice.
        if (GameSetting::debugKeys &&
            std::find(std::begin(kRawKeys), std::end(kRawKeys), k) != std::end(kRawKeys))
            continue;
        return true;
    }
    return false;
}

} // namespace game
