#pragma once
// One boss plate on the selection disc. `index` is its place around the disc: 0 is the front spot,
// 1, 2 ... follow in the positive (counter-clockwise) direction. It grows at the front and shrinks
// when it leaves, stays upright while the disc carries it round, and shows a lock on a locked level.

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/FieldCodec.h"
#include "engine/tween/Tween.h"
#include "game/data/LevelData.h"

namespace game {

class Platform;

class SelectIcon : public engine::Component {
public:
    int32_t index = 0;
    engine::Quat orignalRotation{};
    engine::Handle<engine::GameObject> mLock;
    LevelData levelData;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // This icon's part of a negative turn; returns the new index.
    int CostIndex(int maxLength);
    // This icon's part of a positive turn; returns the new index.
    int AddIndex(int maxLength);
    void DataBind(const LevelData& data);
    void SetBig();
    void SetSmall();
    void OnTweenComepele();

    static void reflect(engine::TypeBuilder<SelectIcon>& t) {
        t.field("index", &SelectIcon::index);
        t.method("SetBig", &SelectIcon::SetBig);
        t.method("SetSmall", &SelectIcon::SetSmall);
    }

private:
    void attachToDisc();

    engine::Handle<engine::GameObject> mDisc;
    engine::Handle<engine::GameObject> mPlatform;
    engine::Handle<Platform> platform;
    // The plate's running grow or shrink: ended before the next one starts, so a quick turn and
    // turn back (whose delayed grow would otherwise end after the shrink) leaves one plate large.
    engine::Tween resize_;
};

} // namespace game
