#pragma once
// On a desktop, each of the pad's buttons (and the pause button) carries a small label with the key
// that presses it as the player has bound it (KeyBindings), kept current when the binding changes. On a
// phone there are no labels: the pad is touched.
//
// On the fight's UI, after the pad and the pause panel:
//   { "type": "PadHints" }

#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/data/KeyBindings.h"

namespace game {

class PadHints : public engine::Component {
public:
    void start() override;
    void update() override;

    // The label on the action's button; null when it has none.
    engine::Text* hint(GameAction action) const;

private:
    static constexpr std::array<GameAction, 6> kActions{GameAction::Attack, GameAction::Dodge,
                                                        GameAction::Skill1, GameAction::Skill2,
                                                        GameAction::Skill3, GameAction::Pause};
    std::array<engine::Handle<engine::Text>, kActions.size()> hints_{};
};

} // namespace game
