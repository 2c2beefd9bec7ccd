#pragma once
// The silent output: what plays is kept by the audio system as usual, and nothing is heard. The
// headless back end, tests and a machine without a sound device use it.

#include "engine/audio/AudioOutput.h"

namespace engine {

class NullAudioOutput : public AudioOutput {
public:
    const char* name() const override { return "silent"; }
    void start(const VoiceDef&) override {}
    void stop(VoiceId) override {}
    void setGain(VoiceId, float, bool) override {}
    void pauseAll() override {}
    void resumeAll() override {}
};

} // namespace engine
