#include "game/match/GameResultHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/ShownLater.h"
#include "game/data/GameSetting.h"
#include "game/data/LevelData.h"
#include "game/data/XmlManager.h"
#include "game/data/XmlValue.h"
#include "game/host/MessageToJava.h"
#include "game/host/Vibration.h"
#include "game/match/GameManager.h"
#include "game/match/TimeHelper.h"

namespace game {

namespace {
// The panel comes up this long after the result (game time, so a slow motion holds it back).
constexpr float kPanelDelay = 2.0f;
constexpr int kGrades = 5;

template <class T>
engine::Handle<T> childComponent(engine::GameObject& root, const char* path, engine::Log& log) {
    engine::GameObject* child = root.find(path);
    T* c = child ? child->getComponent<T>() : nullptr;
    if (!c)
        log.warn("GameResultHelper on ", root.path(), ": nothing to show at \"", path, "\"");
    return engine::Handle<T>(c);
}
} // namespace

void GameResultHelper::awake() {
    engine::GameObject& root = gameObject();
    winMenu = root.find("Win");
    loseMenu = root.find("Lose");
    if (!winMenu || !loseMenu)
        log().warn("GameResultHelper on ", root.path(), " lacks its \"Win\" or \"Lose\" panel");
    combo_text = childComponent<engine::Text>(root, "Win/combo/count", log());
    time_text = childComponent<engine::Text>(root, "Win/time/count", log());
    hp_text = childComponent<engine::Text>(root, "Win/hp/count", log());
    img_score = childComponent<engine::Image>(root, "Win/score", log());
    if (img_score && !scoreSprites.empty())
        img_score->setSprite(scoreSprites.back());
    if (engine::GameObject* hero = world().find("Hero"))
        heroData = hero->getComponent<HeroData>();
    if (winMenu)
        winMenu->setActive(false);
    if (loseMenu)
        loseMenu->setActive(false);
    // The grade rules, best first: least combo, seconds left and HP.
    scoreLisst = {
        SetScoreData(10, 110, 200), // S
        SetScoreData(8, 110, 180),  // A
        SetScoreData(6, 110, 150),  // B
        SetScoreData(4, 90, 120),   // C
        SetScoreData(1, 1, 1),      // D
    };
}

void GameResultHelper::start() {
    if (!GameManager::share) {
        log().warn("GameResultHelper: no GameManager; the bout's result will not be shown");
        return;
    }
    GameManager::share->EventGameResult.add(this, &GameResultHelper::SetGameResult);
    subscribed_ = true;
}

void GameResultHelper::onDestroy() {
    if (subscribed_ && GameManager::share)
        GameManager::share->EventGameResult.remove(this, &GameResultHelper::SetGameResult);
}

void GameResultHelper::SetGameResult(GameResult _result) {
    if (_result == GameResult::Game)
        return;
    if (resultTaken_)
        return; // the first result of a bout is final
    resultTaken_ = true;
    result = _result;
    Vibration::Pulse(world(), Vibration::kResult);
    // The panel's pictures decode on the renderer's workers while the delay (and any slow motion)
    // runs, so they take no memory before the bout ends and the panel waits for nothing.
    if (engine::GameObject* panel = (_result == GameResult::Win ? winMenu : loseMenu).get())
        engine::ShownLater::prepareFor(*panel);
    invoke(_result == GameResult::Win ? "OnWin" : "OnLose", kPanelDelay);
}

void GameResultHelper::OnWin() {
    int combo = GameManager::share ? GameManager::share->maxCombo : 0;
    int timeLeft = TimeHelper::share ? TimeHelper::share->timer : 0;
    if (combo_text)
        combo_text->setText(std::to_string(combo));
    if (time_text)
        time_text->setText(TimeHelper::ParseToTime(timeLeft));
    if (hp_text)
        hp_text->setText(std::to_string(heroHP()));
    SetScore();
    if (winMenu)
        winMenu->setActive(true);
    MessageToJava::GamePassToJava(world());
}

void GameResultHelper::OnLose() {
    if (loseMenu)
        loseMenu->setActive(true);
    MessageToJava::GameOverToJava(world());
}

bool GameResultHelper::GetResult(const ScoreData& score, const ScoreData& rule) {
    int met = (score.combo >= rule.combo ? 1 : 0) + (score.time >= rule.time ? 1 : 0) +
              (score.hp >= rule.hp ? 1 : 0);
    return met >= 2;
}

ScoreResult GameResultHelper::ParseScore(int val) {
    return val >= 0 && val < kGrades ? static_cast<ScoreResult>(val) : ScoreResult::D;
}

void GameResultHelper::SetScore() {
    ScoreData score = SetScoreData(GameManager::share ? GameManager::share->maxCombo : 0,
                                   TimeHelper::share ? TimeHelper::share->timer : 0, heroHP());
    for (size_t i = 0; i < scoreLisst.size(); ++i) {
        if (!GetResult(score, scoreLisst[i]))
            continue;
        scoreResult = ParseScore(static_cast<int>(i));
        if (img_score && i < scoreSprites.size())
            img_score->setSprite(scoreSprites[i]);
        break;
    }
    SetScoreForSelectMenu();
}

void GameResultHelper::SetScoreForSelectMenu() {
    const std::string id = std::to_string(GameSetting::currentLevelId);
    int grade = static_cast<int>(scoreResult);
    for (auto& row : XmlManager::GetXml(world(), "LevelLock", "/Infos/Info")) {
        if (XmlValue::Text(row, "id") != id)
            continue;
        // An ungraded level (no readable grade) takes any grade as better.
        auto stored = LevelData::StoredGrade(row);
        if (!stored || grade < static_cast<int>(*stored))
            XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", GameSetting::currentLevelId, "score",
                               std::to_string(grade));
    }
}

void GameResultHelper::update() {
    if (GameSetting::debugKeys && world().input().getKeyDown(engine::Key::Num1)) {
        // A test key: unlock the next level and store the grade as it stands (D before grading).
        if (GameManager::share)
            GameManager::share->SetLevel(GameSetting::currentLevelId + 1);
        SetScoreForSelectMenu();
    }
}

void GameResultHelper::leave(int scene, int nextScene) {
    // A slow motion cut short by the button must not carry into the next scene.
    world().time().setTimeScale(1);
    if (nextScene >= 0)
        GameSetting::nextLevelId = nextScene;
    world().scenes().load(scene);
}

void GameResultHelper::OnClick_Continue() {
    // The selection opens on the level this win unlocked, or on this one when there is no next.
    int next = GameSetting::currentLevelId + 1;
    std::vector<LevelData> levels = LevelData::LoadAll(world());
    bool open =
        next >= 0 && static_cast<size_t>(next) < levels.size() && levels[static_cast<size_t>(next)].unLock;
    GameSetting::frontLevelId = open ? next : GameSetting::currentLevelId;
    leave(GameSetting::level_loading, GameSetting::level_select);
}

void GameResultHelper::OnClick_Menu() {
    leave(GameSetting::level_loading, GameSetting::level_menu);
}

void GameResultHelper::OnClick_Restart() {
    leave(GameSetting::level_play, -1);
}

int GameResultHelper::heroHP() {
    // The hero may come later in the scene than this overlay: look again when it is needed.
    if (!heroData)
        if (engine::GameObject* hero = world().find("Hero"))
            heroData = hero->getComponent<HeroData>();
    if (!heroData) {
        log().warn("GameResultHelper: no hero's data on \"Hero\"; its HP counts as 0");
        return 0;
    }
    return heroData->GetHP();
}

} // namespace game
