/*
 * Loads the cries for the boss's sex at start and plays clips through up to two audio sources.
 * PlayDamage draws a random cry and hands it to PlaySound, which the blows also call with their
 * own clips.
 */
#include "game/opponents/BossSound.h"

#include "engine/core/World.h"
#include "game/data/GameSetting.h"

namespace game {

static const char* voiceWord(BossSex sex) {
    return sex == BossSex::Woman ? "woman" : "man";
}

std::string BossSound::DamageFolder(BossSex sex) {
    return std::string("Sound/enemy/damage/") + voiceWord(sex);
}

std::string BossSound::DeadFolder(BossSex sex) {
    return std::string("Sound/enemy/dead/") + voiceWord(sex);
}

void BossSound::start() {
    // The folders are chosen once, here, so sex must be set before start; a later change does not
    // reload the clips.
    damage = world().resources().loadAll<engine::AudioClip>(DamageFolder(sex));
    damage_heavy = world().resources().loadAll<engine::AudioClip>(DeadFolder(sex));
}

void BossSound::PlaySound(const Clip& sound, bool StopPreSound) {
    if (!GameSetting::isSound || !sound)
        return;
    engine::AudioSource* first = audioSource.size() > 0 ? audioSource[0].get() : nullptr;
    engine::AudioSource* second = audioSource.size() > 1 ? audioSource[1].get() : nullptr;
    if (first && !first->isPlaying()) {
        first->playOneShot(sound);
        return;
    }
    // StopPreSound stops nothing that is playing; it only opens the second source to this clip.
    if (second && !second->isPlaying() && StopPreSound)
        second->playOneShot(sound);
}

void BossSound::PlayDamage(bool heavy) {
    const std::vector<Clip>& clips = heavy ? damage_heavy : damage;
    if (clips.empty()) {
        // One flag per folder, so a warning about one does not silence the other.
        bool& warned = heavy ? warnedHeavy : warnedDamage;
        if (!warned)
            log().warn("the voice folder ", heavy ? DeadFolder(sex) : DamageFolder(sex),
                       " holds no clips: the boss cries nothing");
        warned = true;
        return;
    }
    int i = world().random().range(0, static_cast<int>(clips.size()));
    PlaySound(clips[static_cast<size_t>(i)], true);
}

} // namespace game
