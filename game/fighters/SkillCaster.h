#pragma once
// What a skill button asks of the hero it serves: the MP it has now, whether it is already in a
// skill, and a report after every MP change. The hero's data (`HeroData`) implements it; a skill
// button finds it on the scene object named "Hero" and keeps a weak handle.

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace game {

class SkillCaster : public engine::Component {
public:
    // Raised with the MP left after every MP spend or gain (also when a gain is cut at the maximum).
    engine::Event<int> OnCostMP;

    virtual int GetMP() const = 0;
    // Whether the hero's current animation state carries this tag ("skill" while casting).
    virtual bool IsCurrentAnimaTag(const std::string& tag) const = 0;
    // Whether a skill press now, during another skill, would be kept to play when that one ends.
    virtual bool KeepsPressForLater() const { return false; }
};

} // namespace game
