/*
 * Runs a row of cards as a ring of places: a card's pivotIndex names its entry in pivotArray,
 * place 0 is the centre, and a turn moves each card one place with wrap-around. awake() works out
 * the places, then start() puts the cards on them, binds the level rows and chooses the card in
 * front. A turn changes positions only, so CheckSelect() has to follow it to set size, colour and
 * response. Swipes, keys and buttons all end in the same two turn methods.
 */
#include "game/frontend/SelectHelper.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameSetting.h"
#include "game/data/Vembo.h"
#include "game/host/MessageToJava.h"

namespace game {

namespace {
// A swipe moves one place per this many pixels across, and at most kMaxSteps places.
constexpr float kPixelsPerStep = 100;
constexpr int kMaxSteps = 2;
// Places moved by one swipe follow each other at this pace.
constexpr float kStepPause = 0.2f;
} // namespace

void SelectHelper::awake() {
    share = this;
    int n = static_cast<int>(stages.size());
    maxPivotCount = n;
    pivotArray.clear();
    int half = n / 2;
    for (int i = 0; i < n; ++i) {
        float x = i > half ? -static_cast<float>(i - half) * pivotRateX : static_cast<float>(i) * pivotRateX;
        pivotArray.push_back({x, static_cast<float>(i) * pivotRateY, 0});
    }
    // With seven cards 238 apart the loop gives 0, 238, 476, 714, -238, -476, -714. Swapping
    // places 4 and 6 makes the left side run inwards, -714, -476, -238, so the last place lies
    // next to the centre.
    if (n >= 3)
        std::swap(pivotArray[static_cast<size_t>(n - 1)], pivotArray[static_cast<size_t>(n - 3)]);
    // The music follows its switch through the PlayEffectSound beside it.
    audioSource = getComponent<engine::AudioSource>();
}

void SelectHelper::start() {
    for (size_t i = 0; i < stages.size(); ++i) {
        if (!stages[i])
            continue;
        // awake() made one place per entry of stages, empty ones included, so the card's index is
        // a valid place here.
        stages[i]->SetPos(pivotArray[i], static_cast<int>(i));
        if (i < sprite_unLocks.size())
            stages[i]->SetIconSprite(sprite_unLocks[i]);
    }
    CheckSelect();
    LoadXml();
    DataBind();
    // Back from a win: the level it unlocked is the one in front.
    if (GameSetting::frontLevelId >= 0)
        bringToFront(GameSetting::frontLevelId);
    // The request is used up, so the next visit does not turn to the same level again.
    GameSetting::frontLevelId = -1;
    MessageToJava::StartButtonToJava(world());
}

void SelectHelper::LoadXml() {
    levelDataList = LevelData::LoadAll(world());
}

LevelData SelectHelper::rowFor(size_t card) {
    if (card < levelDataList.size())
        return levelDataList[card];
    LevelData stand;
    stand.id = static_cast<int32_t>(card);
    // The more-games entry is no level: without a row it is simply open.
    stand.unLock = stages[card] && stages[card]->type == StageType::MoreButton;
    stand.Tweened = true;
    return stand;
}

// Binds rows to cards by position. A locked card that follows an open one turns the row until the
// open one is in the centre and plays its ring: with cards 0 to 2 open and 3 locked, k = 3 brings
// card 2 to the front. With no locked card nothing turns.
void SelectHelper::DataBind() {
    size_t n = stages.size();
    size_t levelCards = 0;
    for (auto& s : stages)
        if (s && s->type == StageType::Stage)
            ++levelCards;
    if (levelDataList.size() < levelCards)
        log().warn("the level table LevelLock has ", levelDataList.size(), " rows for ", levelCards,
                   " level cards: the cards without a row show locked levels");
    for (size_t k = 0; k < n; ++k) {
        if (!stages[k])
            continue;
        stages[k]->DataBind(rowFor(k));
        if (stages[k]->levelData.unLock) {
            stages[k]->SetLock(false);
            continue;
        }
        stages[k]->SetLock(true);
        if (k == 0) {
            // No card comes before the first: nothing to turn to.
            log().warn("the level table LevelLock has its first level locked: no card to turn to");
            continue;
        }
        Stage* before = stages[k - 1].get();
        if (!before || !before->levelData.unLock)
            continue;
        // A card reaches the centre within n - 1 turns, so the bound is enough and still ends the
        // loop if it never arrives.
        for (size_t tries = 0; tries < n; ++tries) {
            if (before->pivotIndex == 0) {
                before->PlayRingTween();
                break;
            }
            TurnNextStage();
            CheckSelect();
        }
    }
}

void SelectHelper::CheckSelect() {
    for (auto& s : stages) {
        if (!s)
            continue;
        if (s->pivotIndex == 0) {
            s->SetScale({selectSize.x, selectSize.y, 0});
            s->SetColor(selectColor);
            s->SetEnable(true);
        } else {
            s->SetScale({normalSize.x, normalSize.y, 0});
            s->SetColor(normalColor);
            s->SetEnable(false);
        }
    }
}

// Each card goes one place up and the last wraps to 0: of seven, the card at place 6, left of the
// centre, comes in and the old centre card moves right.
void SelectHelper::TurnNextStage() {
    int n = static_cast<int>(stages.size());
    for (auto& s : stages) {
        if (!s)
            continue;
        int i = s->pivotIndex + 1;
        if (i > n - 1)
            i = 0;
        s->SetPos(pivotArray[static_cast<size_t>(i)], i);
    }
}

void SelectHelper::TurnBackStage() {
    int n = static_cast<int>(stages.size());
    for (auto& s : stages) {
        if (!s)
            continue;
        int i = s->pivotIndex - 1;
        if (i < 0)
            i = n - 1;
        s->SetPos(pivotArray[static_cast<size_t>(i)], i);
    }
}

// ">" goes forward: the card on the right, the next level, comes to the centre (the row moves left).
void SelectHelper::OnClick_Right() {
    TurnBackStage();
    CheckSelect();
}

void SelectHelper::OnClick_Left() {
    TurnNextStage();
    CheckSelect();
}

void SelectHelper::bringToFront(int levelId) {
    for (auto& s : stages) {
        // The type test matters because a more-games card carries an id as well.
        if (!s || s->type != StageType::Stage || s->levelData.id != levelId)
            continue;
        for (size_t tries = 0; tries < stages.size() && s->pivotIndex != 0; ++tries)
            TurnNextStage();
        CheckSelect();
        return;
    }
}

void SelectHelper::update() {
    const engine::Input& in = world().input();
    if (const engine::PointerState* p = in.primaryPointer()) {
        if (p->down)
            origanalPos = p->position;
        if (p->up) {
            lastPos = p->position;
            offsetPos = lastPos - origanalPos;
            // The cast cuts towards zero: 99 pixels move nothing, 250 give two places, and 340
            // give three, which the limit brings down to two.
            int t = static_cast<int>(offsetPos.x / kPixelsPerStep);
            startRoutine(MoveByStep(Vembo::ClampMax(std::abs(t), kMaxSteps)));
        }
    }
    if (in.cancelPressed()) { // the back key or a controller's B
        OnClick_Back();
        return;
    }
    readKeys();
}

void SelectHelper::readKeys() {
    const engine::Input& in = world().input();
    using engine::Key;
    if (in.getKeyDown(Key::Right))
        OnClick_Right();
    else if (in.getKeyDown(Key::Left))
        OnClick_Left();
    // The press goes to whichever card stands at place 0, as a tap on it would.
    if (in.confirmPressed() || in.getKeyDown(Key::GamepadStart)) {
        for (auto& s : stages)
            if (s && s->pivotIndex == 0)
                s->OnClick();
    }
}

engine::Routine SelectHelper::MoveByStep(int step) {
    for (int i = 0; i < step; ++i) {
        // Only the count is passed in; the direction is the sign of offsetPos, read again at each
        // step. A drag to the right brings in the card on the left.
        if (offsetPos.x > 0) {
            TurnNextStage();
            CheckSelect();
        } else if (offsetPos.x < 0) {
            TurnBackStage();
            CheckSelect();
        }
        co_await engine::WaitSeconds{kStepPause};
    }
}

void SelectHelper::OnClick_Back() {
    world().scenes().load(GameSetting::level_menu);
}

} // namespace game
