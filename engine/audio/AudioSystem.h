#pragma once
// Keeps the world's sounds going: it starts delayed sounds when they are due and ends those whose
// clip has run out, on the real-time clock (a time scale of 0 does not hold them), and hands them to
// an output to be heard. The output is silent until a back end installs one (installSdlAudio).

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;
class World;

class AudioSystem : public System {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // The world's audio system, added on first use.
    static AudioSystem& of(World& world);

    AudioOutput& output() { return *output_; }
    // Null puts the silent output back. Sounds already playing go on logically; the new output hears
    // the looping ones among them from their beginning (the windowed back end opens the sound device
    // after the first frame is shown, when the menu's music already plays) and every sound started
    // from now on.
    void setOutput(std::unique_ptr<AudioOutput> output);

    // Real seconds on the audio clock.
    double now() const;

    // The volume (0..1) every sound of the group is multiplied by; sounds that play change at once.
    float groupVolume(AudioGroup group) const { return groupVolumes_[static_cast<size_t>(group)]; }
    void setGroupVolume(AudioGroup group, float volume);

    // The app went to the background: everything heard pauses (the clock stops with the frames).
    void pauseAll();
    void resumeAll();
    bool paused() const { return paused_; }

    void earlyUpdate() override;
    // The output lets go of the sound of clips no scene holds (the cache keeps only those).
    void scenePreparing(Scene& scene) override;
    void assetsReleased() override;

private:
    // The sources' own bookkeeping: each voice's id, and the sources with sounds to look after each frame.
    friend class AudioSource;
    VoiceId newVoice() { return ++lastVoice_; }
    void track(AudioSource& source);

    World& world_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<Handle<AudioSource>> sources_;
    VoiceId lastVoice_ = 0;
    bool paused_ = false;
    std::array<float, 2> groupVolumes_{1, 1};
};

} // namespace engine
