#pragma once
// The boss's voice and blow sounds on two audio sources: a clip plays on the first free source and is
// dropped when both are busy. The hurt cries and the heavy-hit cries come from the voice folders of
// the boss's sex, "Sound/enemy/damage/<man|woman>" and "Sound/enemy/dead/<man|woman>".

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "game/opponents/BossSex.h"

namespace game {

class BossSound : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    BossSex sex = BossSex::Man;
    std::vector<engine::Handle<engine::AudioSource>> audioSource;
    std::vector<Clip> damage;
    std::vector<Clip> damage_heavy;

    void start() override;

    // Plays `sound` once on the first source if it is free, else on the second when StopPreSound is
    // set and it is free; otherwise the clip is dropped. Nothing plays while sound is switched off.
    void PlaySound(const Clip& sound, bool StopPreSound);
    // One clip drawn from the hurt cries (heavy: the fall cries). An empty folder skips the cry with one
    // warning naming it.
    void PlayDamage(bool heavy);

    // The voice folders of a sex.
    static std::string DamageFolder(BossSex sex);
    static std::string DeadFolder(BossSex sex);

    static void reflect(engine::TypeBuilder<BossSound>& t) {
        t.field("sex", &BossSound::sex);
        t.field("audioSource", &BossSound::audioSource);
    }

private:
    bool warnedDamage = false;
    bool warnedHeavy = false;
};

} // namespace game
