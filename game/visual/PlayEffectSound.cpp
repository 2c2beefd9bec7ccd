#include "game/visual/PlayEffectSound.h"

#include "game/data/GameSetting.h"

namespace game {

void PlayEffectSound::awake() {
    audioSource = getComponent<engine::AudioSource>();
    if (!audioSource)
        log().warn("PlayEffectSound on ", gameObject().path(), " has no audio source beside it");
}

void PlayEffectSound::follow() {
    if (!audioSource)
        return;
    switch (type) {
    case AudioType::Sound:
        audioSource->setMute(!GameSetting::isSound);
        break;
    case AudioType::Music:
        audioSource->setMute(!GameSetting::isMusic);
        break;
    }
}

} // namespace game
