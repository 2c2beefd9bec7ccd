#pragma once
// The hero's sound effects on three audio sources of its tree: the first two for blows, skills and
// hurt sounds, the third for footsteps only. A new sound never cuts off one that is playing: it takes
// the first idle source it may use or is dropped. Every clip is loaded when the hero is created.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace game {

class HeroSound : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    using Clips = std::vector<Clip>;

    engine::Handle<engine::AudioSource> audioSource1;
    engine::Handle<engine::AudioSource> audioSource2;
    engine::Handle<engine::AudioSource> audioSource3;

    Clips step;        // "Sound/hero/step": footsteps while running
    Clips knife;       // "Sound/hero/attack": combo hits 1 and 2
    Clips hitOn;       // "Sound/hero/hitOn": a blow that lands
    Clips knife_heavy; // "Sound/hero/bigAttack": combo hit 3
    Clips he;          // "Sound/hero/jili": the shout of combo hit 3
    Clip damage;
    Clip damage_heavy;
    Clip skill1_air;
    Clip skill1_burst;
    Clip skill1_hit_air;
    Clip skill1_hit;
    Clip skill2_air;
    Clip skill2_feng;
    Clip skill2_hit; // loaded for the art's sake; nothing plays it
    Clip skill3_air;
    Clip skill3_burst;
    Clip skill3_bomb;

    void awake() override;

    // Plays `sound` once on source 1, else (when allowed) on source 2, else drops it. Silent while
    // the sound switch is off.
    void PlaySound(const Clip& sound, bool SecondSources);
    // One random footstep on source 3 unless one is still sounding.
    void PlayStepSound();
    void StopAllSound();

    // One clip drawn uniformly from `clips`; null (with one warning naming `what`) when it is empty.
    Clip RandomClip(const Clips& clips, const char* what);

    static void reflect(engine::TypeBuilder<HeroSound>& t) {
        t.field("audioSource1", &HeroSound::audioSource1);
        t.field("audioSource2", &HeroSound::audioSource2);
        t.field("audioSource3", &HeroSound::audioSource3);
        t.method("PlayStepSound", &HeroSound::PlayStepSound);
        t.method("StopAllSound", &HeroSound::StopAllSound);
    }

private:
    Clips loadFolder(const char* folder);
    Clip loadClip(const char* path);
    std::vector<std::string> warnedEmpty_;
};

} // namespace game
