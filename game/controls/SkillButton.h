#pragma once
// One skill button of the action pad. It refuses a press while its cooldown runs, while the hero
// cannot pay the skill's MP, or while the hero is already in a skill (unless that skill is about to
// end: the hero then keeps the press and casts it next); an accepted press starts the cooldown, shown by a
// radial "mask" over the button that empties and a seconds counter "num".
//
// The hero's MP reports (OnCostMP of the hero's data, found on "Hero") decide whether the skill is
// affordable: below the cost the button is starved (full mask, no counter), and a cooldown running at
// that moment stops for good. Until the first report the skill counts as affordable.

#include <memory>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fighters/SkillCaster.h"
#include "game/fighters/SkillSlot.h"

namespace game {

class SkillButton : public SkillSlot {
public:
    engine::Handle<SkillCaster> heroData;
    std::shared_ptr<const SkillData> skillData;
    bool isOn = false;   // cooling down
    bool isPool = false; // starved: the hero's MP is below the cost
    float cdTimer = 0;   // seconds of cooldown left
    engine::Handle<engine::Image> mask;
    engine::Handle<engine::Text> num;
    engine::Handle<engine::Button> buttton;

    void SetSkillData(std::shared_ptr<const SkillData> data) override { skillData = std::move(data); }
    void OnClick();
    void OnRefresh(int remianMP);

    void awake() override;
    void update() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<SkillButton>& t) {
        t.field("isOn", &SkillButton::isOn);
        t.field("isPool", &SkillButton::isPool);
        t.field("cdTimer", &SkillButton::cdTimer);
        t.method("OnClick", &SkillButton::OnClick);
    }

private:
    // The mask's fill for the time left; 0 (with one warning) for a skill without a cooldown.
    float fillFor(float timeLeft);
    void showCounter(int seconds);
    void setShown(engine::Graphic* g, bool on) {
        if (g)
            g->setEnabled(on);
    }
    int clickListener_ = 0;
    bool warnedNoCooldown_ = false;
    bool warnedNoRecord_ = false;
};

} // namespace game
