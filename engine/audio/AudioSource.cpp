/*
 * Keeps a source's sounds as a list of voices timed on the world's unscaled clock. Whether a voice
 * has ended follows from its start time and clip length, not from asking the output. Play calls
 * pass canPlay and reach startVoice, which starts the output at once or leaves a delayed voice for
 * updateVoices, where finished voices are also dropped.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

double AudioSource::now() const {
    return world().time().unscaledTime();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_)
        return;
    stopMain();
    clip_ = std::move(clip);
}

void AudioSource::setLoop(bool on) {
    if (on == loop_)
        return;
    loop_ = on;
    double t = now();
    for (auto& v : voices_) {
        if (v.oneShot)
            continue;
        // A voice still waiting keeps its start; the floor below would be negative and move it
        // earlier.
        if (!on && t > v.startAt) {
            // The round that plays now is the last: count the earlier rounds into the start.
            double len = v.clip->length();
            // With a 4 second clip started at 10 and now at 19, two rounds are done, so the start
            // becomes 18 and the voice ends at 22.
            v.startAt += std::floor((t - v.startAt) / len) * len;
        }
        v.loop = on;
    }
}

void AudioSource::setMute(bool on) {
    if (on == mute_)
        return;
    mute_ = on;
    applyGain();
}

void AudioSource::setVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_)
        return;
    volume_ = volume;
    applyGain();
}

void AudioSource::setGroup(AudioGroup group) {
    if (group == group_)
        return;
    group_ = group;
    applyGain();
}

float AudioSource::gain(float scale) {
    return volume_ * scale * AudioSystem::of(world()).groupVolume(group_);
}

// Waiting voices are skipped because startOutput computes their gain when they start.
void AudioSource::applyGain() {
    if (voices_.empty())
        return;
    AudioOutput& out = AudioSystem::of(world()).output();
    for (auto& v : voices_)
        if (v.started)
            out.setGain(v.id, gain(v.scale), mute_);
}

// Each kind of refusal is logged once a source, so a call made every frame does not flood the log.
bool AudioSource::canPlay(const std::shared_ptr<const AudioClip>& clip, const char* what) {
    // Each kind is a separate bit, so one refusal does not silence the log for another.
    auto refuse = [&](unsigned kind, auto&&... reason) {
        if (!(warned_ & kind)) {
            warned_ |= kind;
            log().warn("AudioSource on \"", gameObject().path(), "\": ", what, reason...,
                       "; nothing plays (further cases of this are not logged)");
        }
        return false;
    };
    if (!clip)
        return refuse(1u, " with no clip");
    // Voices therefore have a positive length, which the division in setLoop and the fmod in
    // time() rely on.
    if (clip->length() <= 0)
        return refuse(2u, " of the empty clip \"", clip->resourcePath(), "\"");
    if (!isActiveAndEnabled())
        return refuse(4u, " on a disabled source or an inactive object");
    return true;
}

void AudioSource::play() {
    playDelayed(0);
}

void AudioSource::playDelayed(float seconds) {
    if (!canPlay(clip_, "play"))
        return;
    // Comes after the check, so a refused call leaves the current main clip playing. It also keeps
    // the list to one main voice at most.
    stopMain();
    // A negative, infinite or NaN delay counts as none.
    startVoice(clip_, std::isfinite(seconds) && seconds > 0 ? seconds : 0.0, false, 1);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!canPlay(clip, "playOneShot"))
        return;
    startVoice(std::move(clip), 0, true, std::clamp(volumeScale, 0.0f, 1.0f));
}

void AudioSource::startVoice(std::shared_ptr<const AudioClip> clip, double delay, bool oneShot, float scale) {
    AudioSystem& system = AudioSystem::of(world());
    Voice v;
    v.id = system.newVoice();
    v.clip = std::move(clip);
    v.startAt = now() + delay;
    v.scale = scale;
    v.loop = !oneShot && loop_;
    v.oneShot = oneShot;
    if (delay <= 0)
        startOutput(v, system.output());
    voices_.push_back(std::move(v));
    system.track(*this);
}

void AudioSource::startOutput(Voice& v, AudioOutput& out) {
    out.start({v.id, v.clip, v.loop, gain(v.scale), mute_});
    v.started = true;
    // Remembers what the output was told, since setLoop can change v.loop afterwards; updateVoices
    // compares the two.
    v.outputLoops = v.loop;
}

void AudioSource::handOverLoops(AudioOutput& output) {
    for (auto& v : voices_)
        if (v.started && v.loop)
            startOutput(v, output);
}

void AudioSource::stopMain() {
    if (voices_.empty())
        return;
    AudioOutput& out = AudioSystem::of(world()).output();
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.oneShot)
            return false;
        if (v.started)
            out.stop(v.id);
        return true;
    });
}

void AudioSource::stop() {
    if (voices_.empty())
        return;
    AudioOutput& out = AudioSystem::of(world()).output();
    for (auto& v : voices_)
        if (v.started)
            out.stop(v.id);
    voices_.clear();
}

// A delayed voice is not ended while it waits, so isPlaying counts it.
bool AudioSource::ended(const Voice& v, double t) const {
    return !v.loop && t >= v.startAt + v.clip->length();
}

bool AudioSource::isPlaying() const {
    if (voices_.empty())
        return false;
    double t = now();
    for (auto& v : voices_)
        if (!ended(v, t))
            return true;
    return false;
}

float AudioSource::time() const {
    double t = now();
    for (auto& v : voices_) {
        if (v.oneShot || ended(v, t) || t < v.startAt)
            continue;
        // A looping 4 second clip started at 10 reads 1 at time 19.
        return static_cast<float>(std::fmod(t - v.startAt, v.clip->length()));
    }
    return 0;
}

bool AudioSource::updateVoices(AudioSystem& system, double t) {
    AudioOutput& out = system.output();
    std::erase_if(voices_, [&](Voice& v) {
        // Tested before starting, so a delayed voice whose whole span fell between two updates is
        // dropped unheard.
        if (ended(v, t)) {
            // Needed even at the natural end: after setLoop(false) the output may still be looping
            // its copy.
            if (v.started)
                out.stop(v.id);
            return true;
        }
        if (!v.started && t >= v.startAt)
            startOutput(v, out);
        else if (v.started && v.loop && !v.outputLoops && t >= v.startAt + v.clip->length()) {
            // Looping was turned on while it played once: the output's copy has ended, start it over
            // looping.
            out.stop(v.id);
            startOutput(v, out);
        }
        return false;
    });
    return !voices_.empty();
}

void AudioSource::onEnable() {
    // Testing the clip here avoids play() logging a refusal for a source that has none.
    if (playOnAwake_ && clip_)
        play();
}

void AudioSource::onDisable() {
    stop();
}

} // namespace engine
