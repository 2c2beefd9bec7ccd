#pragma once
// One card of the stage list: its picture, a lock, the best grade and the ring that plays once when
// the level has just been unlocked. Only the centre card's button responds; a locked card shakes.

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LevelData.h"
#include "game/frontend/StageType.h"

namespace game {

class Stage : public engine::Component {
public:
    StageType type = StageType::Stage;
    engine::Handle<engine::Image> img_stage;
    engine::Handle<engine::Image> img_child;
    engine::Handle<engine::GameObject> mLock;
    engine::Handle<engine::Image> img_score;
    engine::Handle<engine::Image> img_ring;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::RectTransform> rectTransform;
    int32_t pivotIndex = 0;
    LevelData levelData;
    bool isPlayRingTween = false;

    void awake() override;

    void SetPos(engine::Vec3 pos, int index);
    void SetScale(engine::Vec3 s);
    void SetColor(engine::Color c);
    void SetEnable(bool val);
    void SetLock(bool val);
    void SetIconSprite(std::shared_ptr<const engine::Sprite> s_unLock);
    void DataBind(const LevelData& data);
    void PlayRingTween();
    void OnClick();
    void CallBack_RingTween();

    static void reflect(engine::TypeBuilder<Stage>& t) {
        // "type" names the component in data, so the card's kind is "stageType" there.
        t.field("stageType", &Stage::type);
        t.method("OnClick", &Stage::OnClick);
        t.method("PlayRingTween", &Stage::PlayRingTween);
    }

private:
    engine::Sequence seq_lock;
    engine::Sequence seq_ring;
};

} // namespace game
