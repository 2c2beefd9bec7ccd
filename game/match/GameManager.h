#pragma once
// The fight's match manager: it starts the bout's music, keeps the combo counter that hits on the
// boss feed, and decides the outcome: a death or the countdown's end switches the game state to the
// result state and raises EventGameResult; a win unlocks the next level in the level table. The
// first result of a bout is final. When the bout starts it also moves an opponent that would stand
// behind the on-screen pad out to where the player sees it.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/joystick/VirtualJoystick.h"
#include "engine/scene/FieldCodec.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Text.h"
#include "game/data/GameResult.h"

namespace game {

class Actor;
class CharacterHelper;

class GameManager : public engine::Component {
public:
    static inline engine::Handle<GameManager> share;

    // World units between an opponent's start and the pad's first button: the widest boss reaches
    // about half a unit behind its centre, so all of it shows.
    static constexpr float kClearOfPad = 0.6f;
    // The least room left between the hero and an opponent moved off the pad: out of reach of
    // each other's first blow, so the bout still opens with a walk up.
    static constexpr float kLeastGap = 1.6f;

    engine::Handle<engine::VirtualJoystick> myJoystick;
    engine::Event<GameResult> EventGameResult;
    engine::Handle<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<const engine::AudioClip>> bgms;
    bool isTest = false;
    engine::Handle<engine::TweenPlayer> hitTween;
    int maxCombo = 0;
    int hitCount = 0;
    engine::Handle<engine::Text> _countText;

    void awake() override;
    void onDestroy() override;
    void start() override;
    void update() override;

    void AddHitCount();
    void ResultOnActorDead(Actor* actor);
    void ResultWithTimeOver();
    void SetLevel(int id);
    // Moves each opponent that starts behind the pad to its left (kClearOfPad), never closer than
    // kLeastGap to the hero.
    void PlaceOpponentsClearOfPad();
    void PlayMusic(std::shared_ptr<const engine::AudioClip> clip, bool isLoop, float delay);
    void StopMusic();
    void StartMusic();

    bool comboLive() const { return isHit; }
    // The bout has its result; later reports of a death or of the time running out are ignored.
    bool resultDecidedYet() const { return resultDecided; }
    float comboTimer() const { return hitTimer; }

    static void reflect(engine::TypeBuilder<GameManager>& t) {
        t.field("myJoystick", &GameManager::myJoystick);
        t.field("audioSource", &GameManager::audioSource);
        t.field("bgms", &GameManager::bgms);
        t.field("isTest", &GameManager::isTest);
        t.field("hitTween", &GameManager::hitTween);
        t.field("maxCombo", &GameManager::maxCombo);
        t.field("hitCount", &GameManager::hitCount);
        t.field("_countText", &GameManager::_countText);
        t.method("AddHitCount", &GameManager::AddHitCount);
        t.method("ResultWithTimeOver", &GameManager::ResultWithTimeOver);
        t.method("SetLevel", &GameManager::SetLevel);
        t.method("StopMusic", &GameManager::StopMusic);
        t.method("StartMusic", &GameManager::StartMusic);
    }

private:
    void raiseResult(GameResult result);
    bool decideResult();
    // Hands the joystick to the fighters' registry and listens for a fighter's death there.
    void connectRegistry();
    void onComboHit(Actor*) { AddHitCount(); }
    engine::Handle<CharacterHelper> registry_;

    bool isHit = false;
    float hitTimer = 0;
    bool resultDecided = false;
};

} // namespace game
