#pragma once
// The fight's result overlay. Two seconds of game time after the bout's result it shows the lose
// panel ("Lose"), or the win panel ("Win") with the best combo, the time left and the hero's HP, a
// grade from S to D and its picture; a better grade than the level's stored one is written to the
// level table's "score". The host hears "pass" or "gameOver". The panels' buttons leave the fight.
//
// The bout's first result is final: a later one (a blow on a dead fighter, a death after time over)
// is ignored, so nothing is shown, graded, unlocked or sent twice.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameResult.h"
#include "game/data/ScoreResult.h"
#include "game/fighters/HeroData.h"
#include "game/match/ScoreData.h"

namespace game {

class GameResultHelper : public engine::Component {
public:
    GameResult result = GameResult::Game;
    engine::Handle<engine::GameObject> winMenu;
    engine::Handle<engine::GameObject> loseMenu;
    engine::Handle<HeroData> heroData; // on the scene object "Hero"
    engine::Handle<engine::Text> combo_text;
    engine::Handle<engine::Text> time_text;
    engine::Handle<engine::Text> hp_text;
    ScoreResult scoreResult = ScoreResult::D;
    // The five grade rules, S first.
    std::vector<ScoreData> scoreLisst;
    engine::Handle<engine::Image> img_score;
    // Grade pictures, S first.
    std::vector<std::shared_ptr<const engine::Sprite>> scoreSprites;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void update() override;

    void SetGameResult(GameResult _result);
    void OnWin();
    void OnLose();
    void OnClick_Continue();
    void OnClick_Menu();
    void OnClick_Restart();

    // A bout meets a rule when two of its three figures reach the rule's.
    static bool GetResult(const ScoreData& score, const ScoreData& rule);
    static ScoreResult ParseScore(int val);
    static ScoreData SetScoreData(int combo, int time, int hp) { return ScoreData{combo, time, hp}; }

    static void reflect(engine::TypeBuilder<GameResultHelper>& t) {
        t.field("scoreSprites", &GameResultHelper::scoreSprites);
        t.method("OnWin", &GameResultHelper::OnWin);
        t.method("OnLose", &GameResultHelper::OnLose);
        t.method("OnClick_Continue", &GameResultHelper::OnClick_Continue);
        t.method("OnClick_Menu", &GameResultHelper::OnClick_Menu);
        t.method("OnClick_Restart", &GameResultHelper::OnClick_Restart);
    }

private:
    void SetScore();
    void SetScoreForSelectMenu();
    int heroHP();
    void leave(int scene, int nextScene);

    bool subscribed_ = false;
    bool resultTaken_ = false;
};

} // namespace game
