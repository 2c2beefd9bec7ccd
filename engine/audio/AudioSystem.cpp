/*
 * Keeps a list of the sources that have sounds to look after and passes over it once a frame. A
 * source enters through track and leaves when its updateVoices returns false or its handle no
 * longer resolves. Group volumes and a change of output reach the tracked sources through the same
 * list. The paused flag lives here and not in the output, so it outlasts a swap of outputs.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world), output_(std::make_unique<NullAudioOutput>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::of(World& world) {
    if (auto* s = world.system<AudioSystem>())
        return *s;
    return world.addSystem<AudioSystem>(world);
}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
    // Null becomes a silent output, so output_ can be dereferenced everywhere without a check.
    output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
    if (paused_)
        output_->pauseAll();
    for (auto& h : sources_)
        if (AudioSource* s = h.get())
            s->handOverLoops(*output_);
}

double AudioSystem::now() const {
    return world_.time().unscaledTime();
}

void AudioSystem::track(AudioSource& source) {
    if (source.tracked())
        return;
    source.setTracked(true);
    sources_.push_back(Handle<AudioSource>(&source));
}

void AudioSystem::setGroupVolume(AudioGroup group, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    float& current = groupVolumes_[static_cast<size_t>(group)];
    // Compared after clamping: with the group at 1, a call with 1.5 becomes 1 and returns without
    // touching a source.
    if (volume == current)
        return;
    current = volume;
    for (auto& h : sources_)
        if (AudioSource* s = h.get(); s && s->group() == group)
            s->refreshGain();
}

void AudioSystem::pauseAll() {
    if (paused_)
        return;
    paused_ = true;
    output_->pauseAll();
}

void AudioSystem::resumeAll() {
    if (!paused_)
        return;
    paused_ = false;
    output_->resumeAll();
}

void AudioSystem::scenePreparing(Scene&) {
    output_->keepOnly(world_.resources().cached<AudioClip>());
}

void AudioSystem::assetsReleased() {
    output_->keepOnly(world_.resources().cached<AudioClip>());
}

void AudioSystem::earlyUpdate() {
    double t = now();
    // A source may start sounds on another while this runs (none do today); new ones wait a frame.
    size_t count = sources_.size();
    // Goes by index because a push_back during the loop may reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        AudioSource* s = sources_[i].get();
        if (s && !s->updateVoices(*this, t)) {
            // Clearing the flag lets track add the source again at its next sound.
            s->setTracked(false);
            sources_[i].reset();
        }
    }
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    if (!paused_)
        output_->update(world_.time().unscaledDeltaTime());
}

} // namespace engine
