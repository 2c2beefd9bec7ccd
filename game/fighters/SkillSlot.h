#pragma once
// One skill button as the hero sees it: it is handed its skill's record, and announces a press it
// accepted (cooldown over, MP enough, hero not already casting). `SkillButton` implements it.

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "game/fighters/SkillData.h"

namespace game {

class SkillSlot : public engine::Component {
public:
    // Raised when a press is accepted.
    engine::Event<> EventSkillHandle;

    // The record is shared with the hero's data, which may refill it; null clears the button's skill.
    virtual void SetSkillData(std::shared_ptr<const SkillData> data) = 0;
};

} // namespace game
