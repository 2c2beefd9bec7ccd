/*
 * Runs the level disc: drags and keys turn it, the plate at index 0 is the selected level, and a
 * start press opens that level or shakes its lock. start() numbers the plates and binds the level
 * table first, as the later steps need both. A turn shifts currentListIndex and the plates'
 * indices at once; the disc then swings to its stop, and the end of that swing updates the
 * preview, grade and lock state through SetCurrentLevel.
 */
#include "game/frontend/Platform.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/GameSetting.h"
#include "game/frontend/LockShake.h"
#include "game/frontend/SelectBossManager.h"
#include "game/host/MessageToJava.h"

namespace game {

namespace {
// The host hears "startbutton" a moment after the screen appears.
constexpr float kStartButtonDelay = 0.2f;
// The locked-level hint shows this long.
constexpr float kTipsTime = 1.0f;
} // namespace

void Platform::awake() {
    invoke("WaitCallMessage", kStartButtonDelay);
    if (engine::GameObject* disc = gameObject().find("Disc"))
        mRectTransform = disc->getComponent<engine::RectTransform>();
    if (!mRectTransform)
        log().warn("Platform on ", gameObject().path(), " has no child \"Disc\" to turn");
    rotation_Z_List.clear();
    if (rotateRate <= 0) {
        log().warn("Platform on ", gameObject().path(), ": rotateRate ", rotateRate,
                   " gives no stops; using 6");
        rotateRate = 6;
    }
    // The step is a whole number of degrees: a rotateRate of 6 gives 60, so the stops are 0, 60,
    // 120, 180, 240 and 300.
    for (int i = 0; i < rotateRate; ++i)
        rotation_Z_List.push_back(static_cast<float>((360 / rotateRate) * i));
}

void Platform::start() {
    EventPointDown.add(this, &Platform::OnPointDown);
    EventPointUp.add(this, &Platform::OnPointUp);
    // onDestroy reads this flag, since a component destroyed before start() ran has no handlers to
    // remove.
    subscribed_ = true;
    InitIcons();
    LoadXml();
    DataBind();
    // Back from a win: the level it unlocked is the one in front.
    if (GameSetting::frontLevelId >= 0)
        bringToFront(GameSetting::frontLevelId);
    // -1 means no level is asked for; without this the next visit would bring the same level
    // forward again.
    GameSetting::frontLevelId = -1;
    SetCurrentLevel();
}

void Platform::bringToFront(int levelId) {
    int plates = static_cast<int>(icons.size());
    int stops = static_cast<int>(rotation_Z_List.size());
    for (auto& icon : icons) {
        if (!icon || icon->levelData.id != levelId)
            continue;
        // As many turns down as the plate stands stops from the front, all at once.
        int turns = icon->index;
        // turns is a copy because this loop rewrites icon->index as well. With six plates and
        // turns 2, index 2 becomes 0 and index 0 becomes (-2 % 6 + 6) % 6 = 4.
        for (auto& other : icons)
            if (other)
                other->index = ((other->index - turns) % plates + plates) % plates;
        // The disc goes back by as many stops, from stop 0 to stop 4 of six, and is set there
        // without a tween, as start() calls SetCurrentLevel right after.
        currentListIndex = ((currentListIndex - turns) % stops + stops) % stops;
        if (mRectTransform)
            mRectTransform->gameObject().transform().setRotation(
                engine::Quat::euler(0, 0, rotation_Z_List[static_cast<size_t>(currentListIndex)]));
        return;
    }
}

void Platform::showGrade(bool on) {
    if (img_score)
        img_score->setEnabled(on);
    if (txt_best)
        txt_best->setActive(on);
}

void Platform::onDestroy() {
    if (!subscribed_)
        return;
    EventPointDown.remove(this, &Platform::OnPointDown);
    EventPointUp.remove(this, &Platform::OnPointUp);
}

void Platform::InitIcons() {
    for (size_t i = 0; i < icons.size(); ++i)
        if (icons[i])
            icons[i]->index = static_cast<int32_t>(i);
}

void Platform::LoadXml() {
    levelDataList = LevelData::LoadAll(world());
}

void Platform::DataBind() {
    if (levelDataList.size() < icons.size())
        log().warn("the level table LevelLock has ", levelDataList.size(), " rows for ", icons.size(),
                   " icons: the icons without a row show locked levels");
    for (size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i])
            continue;
        LevelData data;
        if (i < levelDataList.size()) {
            data = levelDataList[i];
        } else {
            // Without a row, the icon's place in the list serves as its id, so SetCurrentLevel
            // still has a number to pass to ChangeBossLock.
            data.id = static_cast<int32_t>(i);
            data.unLock = false;
        }
        icons[i]->DataBind(data);
    }
}

void Platform::update() {
    const engine::Input& in = world().input();
    if (const engine::PointerState* p = in.primaryPointer()) {
        if (p->down) {
            fristTouchPos = p->position;
            EventPointDown(fristTouchPos);
        }
        if (p->up) {
            lastTouchPos = p->position;
            offsetTouchPos = lastTouchPos - fristTouchPos;
            EventPointUp(offsetTouchPos);
        }
    }
    if (in.cancelPressed()) { // the back key or a controller's B
        OnClick_Back();
        // Going back wins over the other keys, so a confirm key in the same frame does not ask for
        // a second scene.
        return;
    }
    readKeys();
}

void Platform::readKeys() {
    const engine::Input& in = world().input();
    using engine::Key;
    if (in.getKeyDown(Key::Left) || in.getKeyDown(Key::Up))
        Turn_RotateDown();
    else if (in.getKeyDown(Key::Right) || in.getKeyDown(Key::Down))
        Turn_RotateUp();
    if (in.confirmPressed() || in.getKeyDown(Key::GamepadStart))
        OnClick_Start();
}

void Platform::OnPointDown(engine::Vec2 /*fristTouchPos*/) {}

void Platform::OnPointUp(engine::Vec2 offset) {
    // Only the sideways distance from press to release counts; offset_h or less is taken as a tap
    // and turns nothing.
    if (std::abs(offset.x) <= offset_h)
        return;
    int half = static_cast<int>(world().screenSize().y) / 2;
    // The two halves of a wheel move opposite ways, so the half where the press began decides the
    // direction: a drag towards larger x turns down where y is past half the screen height, and up
    // elsewhere.
    if (fristTouchPos.y > static_cast<float>(half)) {
        if (offset.x > 0)
            Turn_RotateDown();
        else
            Turn_RotateUp();
    } else {
        if (offset.x <= 0)
            Turn_RotateDown();
        else
            Turn_RotateUp();
    }
}

void Platform::Turn_RotateDown() {
    // With six stops, stop 0 wraps to stop 5. The plates shift in the same call, so that index 0
    // keeps naming the plate in front.
    --currentListIndex;
    if (currentListIndex < 0)
        currentListIndex = static_cast<int32_t>(rotation_Z_List.size()) - 1;
    for (auto& icon : icons)
        if (icon)
            icon->CostIndex(static_cast<int>(icons.size()) - 1);
    turnDisc();
}

void Platform::Turn_RotateUp() {
    ++currentListIndex;
    if (currentListIndex > static_cast<int32_t>(rotation_Z_List.size()) - 1)
        currentListIndex = 0;
    // The plates are passed their highest index, 5 for six plates, not their number.
    for (auto& icon : icons)
        if (icon)
            icon->AddIndex(static_cast<int>(icons.size()) - 1);
    turnDisc();
}

void Platform::turnDisc() {
    showVersus(false);
    if (!mRectTransform || rotation_Z_List.empty()) {
        // With nothing to turn, the callback runs directly, so the versus images come back and the
        // selection still updates.
        CallBack_TurnRatate();
        return;
    }
    float angle = rotation_Z_List[static_cast<size_t>(currentListIndex)];
    engine::TweenSystem::of(world())
        .rotate(mRectTransform->gameObject(), {0, 0, angle}, rotateSpeed)
        .onComplete([this] { CallBack_TurnRatate(); });
}

void Platform::showVersus(bool on) {
    for (auto* image : {&img_vs, &img_vs_bg, &img_vs_knife})
        if (*image)
            (*image)->setEnabled(on);
}

void Platform::CallBack_TurnRatate() {
    // Listeners run before SetCurrentLevel, so currentLevelId has not yet moved on to the new
    // front plate.
    EventTweenComepele();
    showVersus(true);
    SetCurrentLevel();
}

void Platform::SetCurrentLevel() {
    for (auto& icon : icons) {
        if (!icon || icon->index != 0)
            continue;
        currentLevelId = icon->levelData.id;
        SelectBossManager* bosses = SelectBossManager::share.get();
        if (!bosses)
            log().warn("Platform on ", gameObject().path(), ": no SelectBossManager for the preview");
        if (icon->levelData.unLock) {
            if (bosses)
                bosses->ChangeBoss(currentLevelId);
            currentLevelLock = false;
            // The grade comes from the row of the level's id; an id past the table falls back on
            // the icon's own row.
            ScoreResult grade = icon->levelData.screResult;
            if (currentLevelId >= 0 && static_cast<size_t>(currentLevelId) < levelDataList.size())
                grade = levelDataList[static_cast<size_t>(currentLevelId)].screResult;
            // The grade's numeric value picks the picture, so sprites_score has to follow the
            // values of ScoreResult; for a missing one the old picture stays.
            auto g = static_cast<size_t>(grade);
            // A level never won has no best grade to show (the table starts every level at D).
            bool won = icon->levelData.won;
            if (currentLevelId >= 0 && static_cast<size_t>(currentLevelId) < levelDataList.size())
                won = levelDataList[static_cast<size_t>(currentLevelId)].won;
            showGrade(won);
            if (img_score && won) {
                if (g < sprites_score.size() && sprites_score[g])
                    img_score->setSprite(sprites_score[g]);
                else
                    log().warn("Platform on ", gameObject().path(), " has no grade picture ", g);
            }
        } else {
            if (bosses)
                bosses->ChangeBossLock(currentLevelId);
            currentLevelLock = true;
            showGrade(false);
        }
    }
}

void Platform::OnClick_Start() {
    if (!currentLevelLock) {
        // Loading::loadScene reads nextLevelId, so it has to be set before the loading screen
        // starts.
        GameSetting::nextLevelId = GameSetting::level_play;
        world().scenes().load(GameSetting::level_loading);
        GameSetting::currentLevelId = currentLevelId;
    } else if (tips && !tips->activeSelf()) {
        // Presses while the hint shows skip this branch, so HideTips is scheduled once per showing
        // and the shake is not built again midway.
        tips->setActive(true);
        invoke("HideTips", kTipsTime);
        shakeFrontLock();
    }
    MessageToJava::LevelStartToJava(world());
}

void Platform::shakeFrontLock() {
    for (auto& icon : icons)
        if (icon && icon->index == 0 && icon->mLock)
            lockShake_ = LockShake::build(world(), *icon->mLock);
}

// Called by name through invoke in awake, as HideTips is in OnClick_Start, so a rename has to
// reach those strings too.
void Platform::WaitCallMessage() {
    MessageToJava::StartButtonToJava(world());
}

void Platform::HideTips() {
    if (tips)
        tips->setActive(false);
}

void Platform::OnClick_Back() {
    world().scenes().load(GameSetting::level_menu);
}

} // namespace game
