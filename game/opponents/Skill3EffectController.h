#pragma once
// The staged picture of the hero's third skill: the fog layers tween in when it starts; ShowKnife
// (bound to an event of the effect's template) flashes the blades one after another, each with its
// own sword sound from "Sound/hero/skill3/sword"; then the fog tweens out and the object goes.
//
// With fewer sword clips than blades, the blades past the last clip flash in silence, with one
// warning naming the folder.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/tween/TweenPlayer.h"

namespace game {

class Skill3EffectController : public engine::Component {
public:
    static constexpr const char* kSwordFolder = "Sound/hero/skill3/sword";
    // Seconds of game time each blade shows: quick enough to read as one flurry.
    static constexpr float kBladeTime = 0.15f;
    // Seconds the fog takes to clear before the object goes (the fog tweens' length and a margin).
    static constexpr float kFogOutTime = 3;

    std::vector<engine::Handle<engine::TweenPlayer>> fogs;
    std::vector<engine::Handle<engine::GameObject>> knifeJoins;
    engine::Handle<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;

    void ShowFog();
    void ShowKnife();
    void HideFog();
    // Plays the clip once when sound is on, and only over a sound still playing when asked to.
    void PlaySound(const std::shared_ptr<const engine::AudioClip>& sound, bool StopPreSound);

    void start() override;

    static void reflect(engine::TypeBuilder<Skill3EffectController>& t) {
        t.field("fogs", &Skill3EffectController::fogs);
        t.field("knifeJoins", &Skill3EffectController::knifeJoins);
        t.field("audioSource", &Skill3EffectController::audioSource);
        t.method("ShowFog", &Skill3EffectController::ShowFog);
        t.method("ShowKnife", &Skill3EffectController::ShowKnife);
        t.method("HideFog", &Skill3EffectController::HideFog);
    }

private:
    engine::Routine ShowKnifeByStep();
    bool warnedClips_ = false;
    bool warnedSource_ = false;
};

} // namespace game
