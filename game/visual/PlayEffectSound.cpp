/*
 * Looks up the audio source once, in awake, then sets its mute from the GameSetting flag that
 * switchOn picks for its type.
 */
#include "game/visual/PlayEffectSound.h"

#include "game/data/GameSetting.h"

namespace game {

void PlayEffectSound::awake() {
    audioSource = getComponent<engine::AudioSource>();
    if (!audioSource)
        log().warn("PlayEffectSound on ", gameObject().path(), " has no audio source beside it");
}

bool PlayEffectSound::switchOn(AudioType type) {
    switch (type) {
    case AudioType::Sound:
        return GameSetting::isSound;
    case AudioType::Music:
        return GameSetting::isMusic;
    }
    // A value outside the enum counts as switched on, so its source stays unmuted.
    return true;
}

void PlayEffectSound::follow() {
    if (audioSource)
        audioSource->setMute(!switchOn(type));
}

} // namespace game
