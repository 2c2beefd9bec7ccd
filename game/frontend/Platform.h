#pragma once
// The disc selection screen. Six boss plates stand on a disc; a swipe turns the disc one stop and
// the plate that comes to the front spot is the current level: its boss preview (or silhouette when
// locked) and best grade (once it was won) show beside it. Start plays an unlocked level through the
// loading screen, or shakes the plate's padlock and shows for a second a hint that the level is
// locked. Back from a win ("Continue") the level the win unlocked is in front. The back key returns
// to the menu.
//
// Keyboard and controller: Left/Up and Right/Down (the d-pad and stick too) turn the disc one stop
// either way, Enter, Space, A or Start press start, Escape or B go back; the mouse and fingers swipe.

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LevelData.h"
#include "game/frontend/SelectIcon.h"

namespace game {

class Platform : public engine::Component {
public:
    float rotateSpeed = 0.8f;
    engine::Handle<engine::RectTransform> mRectTransform;
    engine::Vec2 lastTouchPos{};
    engine::Vec2 fristTouchPos{};
    engine::Vec2 offsetTouchPos{};
    float offset_h = 50;
    int32_t rotateRate = 6;
    std::vector<float> rotation_Z_List;
    int32_t currentListIndex = 0;
    engine::Event<engine::Vec2> EventPointDown;
    engine::Event<engine::Vec2> EventPointUp;
    engine::Event<> EventTweenComepele;
    std::vector<engine::Handle<SelectIcon>> icons;
    engine::Handle<engine::Image> img_vs;
    engine::Handle<engine::Image> img_vs_bg;
    engine::Handle<engine::Image> img_vs_knife;
    std::vector<LevelData> levelDataList;
    int32_t currentLevelId = 0;
    bool currentLevelLock = false;
    engine::Handle<engine::GameObject> tips;
    engine::Handle<engine::Image> img_score;
    std::vector<std::shared_ptr<const engine::Sprite>> sprites_score;
    // The "BEST" label beside the grade: shown with it.
    engine::Handle<engine::GameObject> txt_best;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void OnPointDown(engine::Vec2 fristTouchPos);
    void OnPointUp(engine::Vec2 offsetTouchPos);
    void Turn_RotateDown();
    void Turn_RotateUp();
    void OnClick_Start();
    void WaitCallMessage();
    void HideTips();

    // The on-screen back button: the menu, directly, as the back key does.
    void OnClick_Back();

    static void reflect(engine::TypeBuilder<Platform>& t) {
        t.field("rotateSpeed", &Platform::rotateSpeed);
        t.field("offset_h", &Platform::offset_h);
        t.field("rotateRate", &Platform::rotateRate);
        t.field("currentListIndex", &Platform::currentListIndex);
        t.field("currentLevelId", &Platform::currentLevelId);
        t.field("currentLevelLock", &Platform::currentLevelLock);
        t.field("icons", &Platform::icons);
        t.field("img_vs", &Platform::img_vs);
        t.field("img_vs_bg", &Platform::img_vs_bg);
        t.field("img_vs_knife", &Platform::img_vs_knife);
        t.field("tips", &Platform::tips);
        t.field("img_score", &Platform::img_score);
        t.field("sprites_score", &Platform::sprites_score);
        t.field("txt_best", &Platform::txt_best);
        t.method("Turn_RotateDown", &Platform::Turn_RotateDown);
        t.method("Turn_RotateUp", &Platform::Turn_RotateUp);
        t.method("OnClick_Start", &Platform::OnClick_Start);
        t.method("OnClick_Back", &Platform::OnClick_Back);
        t.method("WaitCallMessage", &Platform::WaitCallMessage);
        t.method("HideTips", &Platform::HideTips);
    }

private:
    void InitIcons();
    void LoadXml();
    void DataBind();
    void SetCurrentLevel();
    void CallBack_TurnRatate();
    // The disc turns to the stop currentListIndex names, and the front is decided when it arrives.
    void turnDisc();
    void showVersus(bool on);
    void readKeys();
    // Turns the disc at once (no tween) so that the plate of `levelId` stands at the front.
    void bringToFront(int levelId);
    void showGrade(bool on);
    void shakeFrontLock();

    bool subscribed_ = false;
    engine::Sequence lockShake_;
};

} // namespace game
