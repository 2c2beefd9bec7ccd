#include "game/controls/SkillButton.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace game {

void SkillButton::awake() {
    if (auto* hero = world().find("Hero"))
        heroData = hero->getComponent<SkillCaster>();
    if (heroData)
        heroData->OnCostMP.add(this, &SkillButton::OnRefresh);
    else
        log().warn("SkillButton on ", gameObject().path(), ": no hero data on \"Hero\", MP is not watched");

    if (auto* o = gameObject().find("mask"))
        mask = o->getComponent<engine::Image>();
    if (auto* o = gameObject().find("num"))
        num = o->getComponent<engine::Text>();
    if (!mask || !num)
        log().warn("SkillButton on ", gameObject().path(), " lacks its \"mask\" image or \"num\" text");
    setShown(mask.get(), false);
    setShown(num.get(), false);

    buttton = getComponent<engine::Button>();
    if (buttton)
        clickListener_ = buttton->onClick.addListener([this] { OnClick(); });
    else
        log().warn("SkillButton on ", gameObject().path(), " has no button to press");
}

void SkillButton::onDestroy() {
    if (heroData)
        heroData->OnCostMP.remove(this, &SkillButton::OnRefresh);
    if (buttton)
        buttton->onClick.removeListener(clickListener_);
}

float SkillButton::fillFor(float timeLeft) {
    if (skillData && skillData->cdTime > 0)
        return timeLeft / static_cast<float>(skillData->cdTime);
    if (!warnedNoCooldown_) {
        warnedNoCooldown_ = true;
        log().warn("skill ", skillData ? skillData->id : 0, " on ", gameObject().path(),
                   " has a cooldown of 0: its mask shows empty");
    }
    return 0;
}

void SkillButton::showCounter(int seconds) {
    if (num)
        num->setText(std::to_string(seconds));
}

void SkillButton::OnClick() {
    if (isOn || isPool)
        return;
    // During a skill only a press near its end counts: the hero keeps it and casts it next.
    if (heroData && heroData->IsCurrentAnimaTag("skill") && !heroData->KeepsPressForLater())
        return;
    if (!skillData) {
        if (!warnedNoRecord_) {
            warnedNoRecord_ = true;
            log().warn("SkillButton on ", gameObject().path(), " was given no skill record: press ignored");
        }
        return;
    }
    setShown(num.get(), true);
    setShown(mask.get(), true);
    if (mask)
        mask->setFillAmount(1);
    cdTimer = static_cast<float>(skillData->cdTime);
    showCounter(skillData->cdTime);
    // The hero pays the MP inside this raise; its MP report may starve this very button before the
    // cooldown is marked as running below, and then the cooldown still shows and ends on the mask.
    EventSkillHandle.raise();
    isOn = true;
}

void SkillButton::update() {
    if (!isOn)
        return;
    cdTimer -= world().time().deltaTime();
    if (mask)
        mask->setFillAmount(fillFor(cdTimer));
    // Whole seconds rounded up, so the counter never shows 0: 0.4 s left reads 1. Shown on every
    // tick, so a press that starved its own button still counts its cooldown down.
    showCounter(static_cast<int>(cdTimer) + 1);
    setShown(num.get(), true);
    if (cdTimer > 0)
        return;
    if (mask)
        mask->setFillAmount(0);
    setShown(mask.get(), false);
    setShown(num.get(), false);
    isOn = false;
    if (heroData)
        OnRefresh(heroData->GetMP());
}

void SkillButton::OnRefresh(int remianMP) {
    if (!skillData)
        return;
    if (remianMP < skillData->costMP) {
        isOn = false;
        isPool = true;
        if (mask)
            mask->setFillAmount(1);
        setShown(mask.get(), true);
        setShown(num.get(), false);
        return;
    }
    if (mask)
        mask->setFillAmount(0);
    isPool = false;
}

} // namespace game
