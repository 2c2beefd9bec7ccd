#pragma once
// The stage list selection screen: the levels as a row of cards on a carousel. The centre card is
// the selected one, larger, fully coloured and the only one that responds. A swipe moves the row
// one place per 100 pixels, two at most; the left and right buttons move it one place, ">" to the
// next level. On entry, when a level has just been unlocked, the row turns to the last unlocked card
// and its unlock ring plays, which the level table then records; back from a win ("Continue") the
// level the win unlocked is in front. The back key returns to the menu.
//
// Keyboard and controller: Left and Right (the d-pad and stick too) move the row, Enter, Space, A or
// Start press the centre card, Escape or B go back.

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "game/data/LevelData.h"
#include "game/frontend/Stage.h"

namespace game {

class SelectHelper : public engine::Component {
public:
    static inline engine::Handle<SelectHelper> share;

    std::vector<engine::Handle<Stage>> stages;
    engine::Vec2 normalSize{1, 1};
    engine::Vec2 selectSize{1.2f, 1.2f};
    std::vector<engine::Vec3> pivotArray;
    int32_t maxPivotCount = 0;
    float pivotRateX = 238;
    float pivotRateY = 0;
    engine::Vec2 origanalPos{};
    engine::Vec2 lastPos{};
    engine::Vec2 offsetPos{};
    engine::Color selectColor{1, 1, 1, 1};
    engine::Color normalColor{0, 0, 0.3f, 1};
    std::vector<LevelData> levelDataList;
    std::vector<std::shared_ptr<const engine::Sprite>> sprite_unLocks;
    std::vector<std::shared_ptr<const engine::Sprite>> sprite_scores;
    engine::Handle<engine::AudioSource> audioSource;

    void awake() override;
    void start() override;
    void update() override;

    void OnClick_Right();
    void OnClick_Left();
    engine::Routine MoveByStep(int step);

    // The on-screen back button: the menu, directly, as the back key does.
    void OnClick_Back();

    static void reflect(engine::TypeBuilder<SelectHelper>& t) {
        t.field("stages", &SelectHelper::stages);
        t.field("normalSize", &SelectHelper::normalSize);
        t.field("selectSize", &SelectHelper::selectSize);
        t.field("pivotRateX", &SelectHelper::pivotRateX);
        t.field("pivotRateY", &SelectHelper::pivotRateY);
        t.field("selectColor", &SelectHelper::selectColor);
        t.field("normalColor", &SelectHelper::normalColor);
        t.field("sprite_unLocks", &SelectHelper::sprite_unLocks);
        t.field("sprite_scores", &SelectHelper::sprite_scores);
        t.method("OnClick_Right", &SelectHelper::OnClick_Right);
        t.method("OnClick_Left", &SelectHelper::OnClick_Left);
        t.method("OnClick_Back", &SelectHelper::OnClick_Back);
    }

private:
    void LoadXml();
    void DataBind();
    void CheckSelect();
    void TurnNextStage();
    void TurnBackStage();
    void readKeys();
    // Turns the row until the card of `levelId` is in the centre; nothing when no card has it.
    void bringToFront(int levelId);
    // The card's row, or a stand-in for a card the table has no row for.
    LevelData rowFor(size_t card);
};

} // namespace game
