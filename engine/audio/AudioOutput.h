#pragma once
// Where the audio system's voices are heard. The system decides what plays and for how long (in
// real time, on its own clock); an output only makes it audible. A silent output (NullAudioOutput) serves
// the headless back end, tests, and a machine without a sound device.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

using VoiceId = uint32_t;

struct VoiceDef {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1; // 0..1, the source's volume times the one-shot's scale
    bool muted = false;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual const char* name() const = 0;
    // Starts a voice from the clip's beginning. A voice the output cannot play is simply not heard.
    virtual void start(const VoiceDef& voice) = 0;
    // Stops a voice; an id that already ended, or was never heard, is ignored.
    virtual void stop(VoiceId id) = 0;
    virtual void setGain(VoiceId id, float volume, bool muted) = 0;
    // The app went to the background, and came back.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // Once a frame, with the real seconds since the last: for what the output glides over time
    // (the music's ducking, a music change waiting for the last one to fade). Nothing by default.
    virtual void update(float realSeconds) { (void)realSeconds; }
    // A new scene is being prepared: what the output decoded or opened for clips not in `clips`
    // (those no scene holds) may go; a sound still heard keeps its clip. Nothing by default.
    virtual void keepOnly(const std::vector<std::shared_ptr<const AudioClip>>& clips) { (void)clips; }
};

} // namespace engine
