/*
 * Runs one card of the stage selection: its place, size, tint, lock, grade and click. awake()
 * finds the parts and prepares two paused sequences, one for the lock's shake and one for the
 * ring. DataBind() stores the level's data, which PlayRingTween() and OnClick() then read, so it
 * has to come first. The unlock effect takes two steps: PlayRingTween() arms it, and the end of a
 * SetScale() tween plays it.
 */
#include "game/frontend/Stage.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/GameSetting.h"
#include "game/data/XmlManager.h"
#include "game/frontend/LockShake.h"
#include "game/frontend/SelectHelper.h"
#include "game/host/MessageToJava.h"

namespace game {

namespace {
// The unlock ring: a quarter-turn-ish spin a loop, then it fades.
constexpr float kRingSpin = 0.3f;
constexpr float kRingFade = 0.3f;
constexpr float kMoveTime = 0.5f;
constexpr float kScaleTime = 0.8f;
constexpr float kTintTime = 0.2f;
// The two outermost places, between which a card wraps over: drawn beneath the others.
constexpr int kBackPlaceA = 3;
constexpr int kBackPlaceB = 4;
} // namespace

void Stage::awake() {
    engine::GameObject& me = gameObject();
    img_stage = getComponent<engine::Image>();
    // A missing child is only logged and its handle stays empty, which is why the methods below
    // test each part before using it.
    auto child = [&](const char* name) -> engine::GameObject* {
        engine::GameObject* o = me.find(name);
        if (!o)
            log().warn("Stage on ", me.path(), " has no child \"", name, "\"");
        return o;
    };
    if (auto* o = child("icon"))
        img_child = o->getComponent<engine::Image>();
    mLock = child("lock");
    if (auto* o = child("score"))
        img_score = o->getComponent<engine::Image>();
    if (auto* o = child("ring"))
        img_ring = o->getComponent<engine::Image>();
    rectTransform = getComponent<engine::RectTransform>();
    button = getComponent<engine::Button>();
    if (button)
        button->onClick.addListener([this] { OnClick(); });

    auto& tweens = engine::TweenSystem::of(world());
    seq_lock = LockShake::build(world(), me); // as the disc's locked plate shakes
    // Kept after it finishes, because each click on a locked card restarts the same sequence.
    seq_lock.setAutoKill(false);
    seq_lock.pause();

    seq_ring = tweens.sequence();
    if (img_ring) {
        seq_ring
            .append(tweens.rotate(img_ring->gameObject(), {0, 0, -50}, kRingSpin)
                        .setLoops(-1, engine::LoopType::Incremental))
            .append(tweens.fade(*img_ring, 0, kRingFade));
    }
    seq_ring.pause();
}

// The drawing order changes at once while the move takes half a second: index 3 or 4 goes behind
// its siblings immediately, any other index in front.
void Stage::SetPos(engine::Vec3 pos, int index) {
    pivotIndex = index;
    engine::TweenSystem::of(world()).localMove(gameObject(), pos, kMoveTime);
    if (pivotIndex == kBackPlaceA || pivotIndex == kBackPlaceB)
        gameObject().setAsFirstSibling();
    else
        gameObject().setAsLastSibling();
}

// Without a RectTransform no tween runs, so the completion callback that plays the unlock effect
// does not come either.
void Stage::SetScale(engine::Vec3 s) {
    if (!rectTransform)
        return;
    engine::TweenSystem::of(world()).scale(rectTransform->gameObject(), s, kScaleTime).onComplete([this] {
        CallBack_RingTween();
    });
}

void Stage::SetColor(engine::Color c) {
    auto& tweens = engine::TweenSystem::of(world());
    // Pointers to the handles let one loop skip whichever images are absent; the ring keeps its
    // own colour.
    for (auto* image : {&img_stage, &img_child, &img_score})
        if (*image)
            tweens.color(**image, c, kTintTime);
}

void Stage::SetEnable(bool val) {
    if (button)
        button->setInteractable(val);
}

void Stage::SetLock(bool val) {
    if (mLock)
        mLock->setActive(val);
}

void Stage::SetIconSprite(std::shared_ptr<const engine::Sprite> s_unLock) {
    if (img_child)
        img_child->setSprite(std::move(s_unLock));
}

// The data is stored before the image check, so a card without a score image still knows its level
// for clicks and the unlock effect.
void Stage::DataBind(const LevelData& data) {
    levelData = data;
    if (!img_score)
        return;
    SelectHelper* list = SelectHelper::share.get();
    // The grade is used as an index, so it is checked against the table's size below: with 4
    // sprites, grade 3 is the last that shows and grade 4 hides the image.
    auto g = static_cast<size_t>(data.screResult);
    // The more-games entry is no level: it has no grade to show.
    // A level never won has no grade: it shows none rather than the table's starting D.
    bool shown = type == StageType::Stage && data.unLock && data.Tweened && data.won && list &&
                 g < list->sprite_scores.size() && list->sprite_scores[g];
    img_score->setEnabled(shown);
    if (shown)
        img_score->setSprite(list->sprite_scores[g]);
}

// An unlock effect not yet played keeps the lock on show until the card has finished scaling.
void Stage::PlayRingTween() {
    if (levelData.Tweened) {
        SetLock(false);
    } else {
        SetLock(true);
        isPlayRingTween = true;
    }
}

// Runs after every completed SetScale(), so cards that were not armed, or whose effect is already
// recorded, leave here. Without a ring image the lock is still hidden and the "tween" mark still
// written for this level's id.
void Stage::CallBack_RingTween() {
    if (!isPlayRingTween || levelData.Tweened)
        return;
    if (img_ring) {
        img_ring->setEnabled(true);
        seq_ring.restart();
    }
    SetLock(false);
    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", levelData.id, "tween", "1");
}

// An unlocked level card stores the level to play and goes through the loading scene; the
// more-games card calls the host instead. A locked card of either type only shakes, from the
// beginning again on each click.
void Stage::OnClick() {
    if (type == StageType::Stage && levelData.unLock) {
        world().scenes().load(GameSetting::level_loading);
        GameSetting::nextLevelId = GameSetting::level_play;
        GameSetting::currentLevelId = levelData.id;
    } else if (type == StageType::MoreButton && levelData.unLock) {
        MessageToJava::MoreGame2ToJava(world());
    } else if (!levelData.unLock) {
        seq_lock.restart();
    }
}

} // namespace game
