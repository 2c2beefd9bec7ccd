/*
 * Loads the hero's clips up front and plays them on sources found in the hero's own tree. Missing
 * sources and clips are warned about at load and then tolerated: the play methods test for null,
 * so a gap costs only its own sound. RandomClip picks from a folder's list, and its result, null
 * included, can go straight to PlaySound.
 */
#include "game/fighters/HeroSound.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/data/GameSetting.h"

namespace game {

void HeroSound::awake() {
    // The paths are looked up from the hero's object, and a source that is not found leaves its
    // handle empty.
    auto source = [this](const char* path) -> engine::Handle<engine::AudioSource> {
        engine::GameObject* o = gameObject().find(path);
        engine::AudioSource* s = o ? o->getComponent<engine::AudioSource>() : nullptr;
        if (!s)
            log().warn("the hero ", gameObject().path(), " has no audio source at \"", path, "\"");
        return s;
    };
    audioSource1 = source("sound/sound1");
    audioSource2 = source("sound/sound2");
    audioSource3 = source("sound/sound3");

    step = loadFolder("Sound/hero/step");
    knife = loadFolder("Sound/hero/attack");
    hitOn = loadFolder("Sound/hero/hitOn");
    knife_heavy = loadFolder("Sound/hero/bigAttack");
    he = loadFolder("Sound/hero/jili");
    damage = loadClip("Sound/hero/damage");
    damage_heavy = loadClip("Sound/hero/bigDamage");
    skill1_air = loadClip("Sound/hero/skill1/air");
    skill1_burst = loadClip("Sound/hero/skill1/burst");
    skill1_hit_air = loadClip("Sound/hero/skill1/hit_air");
    skill1_hit = loadClip("Sound/hero/skill1/hit");
    skill2_air = loadClip("Sound/hero/skill2/1");
    skill2_feng = loadClip("Sound/hero/skill2/feng");
    skill2_hit = loadClip("Sound/hero/skill2/3");
    skill3_air = loadClip("Sound/hero/skill3/air");
    skill3_burst = loadClip("Sound/hero/skill3/burst");
    skill3_bomb = loadClip("Sound/hero/skill3/bomb");
}

HeroSound::Clips HeroSound::loadFolder(const char* folder) {
    Clips clips = world().resources().loadAll<engine::AudioClip>(folder);
    if (clips.empty())
        log().warn("the hero's sound folder \"", folder, "\" holds no clips: those sounds stay silent");
    return clips;
}

HeroSound::Clip HeroSound::loadClip(const char* path) {
    Clip clip = world().resources().load<engine::AudioClip>(path);
    if (!clip)
        log().warn("the hero's sound \"", path, "\" is missing: it stays silent");
    return clip;
}

// Warnings are remembered by the text of `what`, so each kind of sound gets its own single
// warning, and two lists sharing one name would share it.
HeroSound::Clip HeroSound::RandomClip(const Clips& clips, const char* what) {
    if (clips.empty()) {
        // An empty folder skips the sound; say so once, not on every step.
        if (std::find(warnedEmpty_.begin(), warnedEmpty_.end(), what) == warnedEmpty_.end()) {
            warnedEmpty_.emplace_back(what);
            log().warn("no clip to play for the hero's ", what, " sound: skipped");
        }
        return nullptr;
    }
    // The index is used unchecked, so it must stay below the size: 0 to 3 for four clips. The
    // early return above rules out an empty list.
    int index = world().random().range(0, static_cast<int>(clips.size()));
    return clips[static_cast<size_t>(index)];
}

void HeroSound::PlaySound(const Clip& sound, bool SecondSources) {
    if (!GameSetting::isSound || !sound)
        return;
    if (audioSource1 && !audioSource1->isPlaying()) {
        audioSource1->playOneShot(sound);
        return;
    }
    if (SecondSources && audioSource2 && !audioSource2->isPlaying())
        audioSource2->playOneShot(sound);
    // Both busy: the sound is dropped rather than cutting one off.
}

// The busy test comes before the draw, so a call during a sounding footstep uses up no random
// number.
void HeroSound::PlayStepSound() {
    // Footsteps do not consult the sound switch here: the footstep source carries its own switch.
    if (!audioSource3 || audioSource3->isPlaying())
        return;
    if (Clip clip = RandomClip(step, "step"))
        audioSource3->playOneShot(clip);
}

void HeroSound::StopAllSound() {
    // Footsteps are stopped too; an empty handle yields null here and is passed over.
    for (auto* s : {audioSource1.get(), audioSource2.get(), audioSource3.get()})
        if (s)
            s->stop();
}

} // namespace game
