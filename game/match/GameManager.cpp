#include "game/match/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/Text.h"
#include "game/data/GameSetting.h"
#include "game/data/Tags.h"
#include "game/data/XmlManager.h"
#include "game/fighters/Actor.h"
#include "game/fighters/CharacterHelper.h"
#include "game/match/PadClearance.h"

namespace game {

void GameManager::awake() {
    share = this;
    GameSetting::isTest = isTest;
    connectRegistry();
}

void GameManager::connectRegistry() {
    // On creation and again on start: the registry may come later in the scene than the manager.
    if (registry_ || !CharacterHelper::share)
        return;
    registry_ = CharacterHelper::share;
    registry_->joystick = myJoystick;
    registry_->OnActorKilled.add(this, &GameManager::ResultOnActorDead);
    registry_->OnComboHit.add(this, &GameManager::onComboHit);
}

void GameManager::start() {
    connectRegistry();
    PlaceOpponentsClearOfPad();
    if (bgms.empty()) {
        log().warn("GameManager on ", gameObject().path(), " has no music tracks");
        return;
    }
    int index = world().random().range(0, static_cast<int>(bgms.size()));
    PlayMusic(bgms[static_cast<size_t>(index)], true, 0);
}

void GameManager::PlayMusic(std::shared_ptr<const engine::AudioClip> clip, bool isLoop, float delay) {
    if (!GameSetting::isMusic || !audioSource)
        return;
    audioSource->setClip(std::move(clip));
    audioSource->setLoop(isLoop);
    audioSource->playDelayed(delay);
}

void GameManager::StopMusic() {
    if (audioSource)
        audioSource->stop();
}

void GameManager::StartMusic() {
    if (audioSource)
        audioSource->play();
}

void GameManager::AddHitCount() {
    isHit = true;
    hitTimer = 0;
    ++hitCount;
    if (hitTween) {
        // Backwards then forwards: the display animates in, or stays shown, from wherever it stood.
        hitTween->PlayBackwards();
        hitTween->PlayForward();
    }
    if (_countText)
        _countText->setText(std::to_string(hitCount));
}

void GameManager::update() {
    if (!isHit)
        return;
    hitTimer += world().time().deltaTime();
    if (hitTimer > 1.0f) {
        if (hitTween)
            hitTween->PlayBackwards();
        if (hitCount > maxCombo)
            maxCombo = hitCount;
        isHit = false;
        hitCount = 0;
        hitTimer = 0;
    }
}

void GameManager::raiseResult(GameResult result) {
    // The result screen subscribes when it starts; without it the outcome still stands.
    if (!EventGameResult.empty())
        EventGameResult.raise(result);
}

bool GameManager::decideResult() {
    // The first result of a bout is final: a blow on a dead fighter, or a death after the time ran
    // out, would otherwise raise a second result, unlock and message again.
    if (resultDecided)
        return false;
    resultDecided = true;
    return true;
}

void GameManager::ResultOnActorDead(Actor* actor) {
    if (!decideResult())
        return;
    GameSetting::gameState = GameState::GameResult;
    if (actor && actor->gameObject().compareTag(Tags::Hero)) {
        raiseResult(GameResult::Lose);
        return;
    }
    raiseResult(GameResult::Win);
    SetLevel(GameSetting::currentLevelId + 1);
}

void GameManager::ResultWithTimeOver() {
    if (!decideResult())
        return;
    GameSetting::gameState = GameState::GameResult;
    raiseResult(GameResult::Lose);
}

void GameManager::PlaceOpponentsClearOfPad() {
    float padLeft = 0;
    if (!registry_ || !PadClearance::PadLeftX(world(), padLeft))
        return;
    float heroX = -std::numeric_limits<float>::infinity();
    for (auto& hero : registry_->GetHeroList())
        if (hero)
            heroX = std::max(heroX, hero->transform().position().x);
    for (auto& boss : registry_->GetBossList()) {
        if (!boss)
            continue;
        engine::Vec3 p = boss->transform().position();
        float clear = std::max(padLeft - kClearOfPad, heroX + kLeastGap);
        if (p.x > clear)
            boss->transform().setPosition({clear, p.y, p.z});
    }
}

void GameManager::SetLevel(int id) {
    XmlManager::SetXml(world(), "LevelLock", "/Infos/Info", id, "unLock", "1");
}

void GameManager::onDestroy() {
    if (CharacterHelper* registry = registry_.get()) {
        registry->OnActorKilled.remove(this, &GameManager::ResultOnActorDead);
        registry->OnComboHit.remove(this, &GameManager::onComboHit);
    }
    // The shared handle would outlive the world that issued it: let go with the scene.
    if (share == this)
        share.reset();
}

} // namespace game
