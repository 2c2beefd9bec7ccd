/*
 * Runs the effect as one timed chain. On start the fog tweens in and the clips are loaded;
 * ShowKnife then starts a routine that walks the blades, and its last step, HideFog, schedules the
 * object's removal. ShowKnife needs start to have run, since audioClips is filled there and is not
 * among the reflected fields.
 */
#include "game/opponents/Skill3EffectController.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/data/GameSetting.h"

namespace game {

void Skill3EffectController::start() {
    ShowFog();
    audioClips = world().resources().loadAll<engine::AudioClip>(kSwordFolder);
}

void Skill3EffectController::ShowFog() {
    for (auto& fog : fogs)
        if (fog)
            fog->PlayForward();
}

void Skill3EffectController::HideFog() {
    for (auto& fog : fogs)
        if (fog)
            fog->PlayBackwards();
    world().destroy(&gameObject(), kFogOutTime);
}

void Skill3EffectController::ShowKnife() {
    startRoutine(ShowKnifeByStep());
}

engine::Routine Skill3EffectController::ShowKnifeByStep() {
    for (size_t i = 0; i < knifeJoins.size(); ++i) {
        engine::GameObject* blade = knifeJoins[i].get();
        if (blade)
            blade->setActive(true);
        // Clips pair with blades by index. With 3 clips and 5 blades the first miss comes at i =
        // 3, so the single warning names blade 4 and on.
        if (i < audioClips.size()) {
            PlaySound(audioClips[i], true);
        } else if (!warnedClips_) {
            warnedClips_ = true;
            log().warn("\"", kSwordFolder, "\" holds ", audioClips.size(), " sword clips for ",
                       knifeJoins.size(), " blades: blade ", i + 1, " and on flash without a sound");
        }
        co_await engine::WaitSeconds{kBladeTime};
        // Fetched again because the blade may have been destroyed during the wait, which would
        // leave the earlier pointer dangling.
        if ((blade = knifeJoins[i].get()))
            blade->setActive(false);
    }
    HideFog();
}

void Skill3EffectController::PlaySound(const std::shared_ptr<const engine::AudioClip>& sound,
                                       bool StopPreSound) {
    if (!GameSetting::isSound || !sound)
        return;
    auto* source = audioSource.get();
    if (!source) {
        if (!warnedSource_) {
            warnedSource_ = true;
            log().warn("Skill3EffectController on ", gameObject().path(),
                       " has no audio source: no sword sounds");
        }
        return;
    }
    if (!source->isPlaying() || StopPreSound)
        source->playOneShot(sound);
}

} // namespace game
