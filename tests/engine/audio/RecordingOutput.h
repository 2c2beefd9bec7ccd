#pragma once
// An audio output for tests: it hears nothing and writes down what it was asked, with the audio
// clock's time of each request.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace audio_test {

struct OutputCall {
    std::string what; // "start", "stop", "gain", "pause", "resume", "keep"
    engine::VoiceId id = 0;
    std::string clip; // for "keep": the names of the clips kept, sorted, each followed by a space
    bool loop = false;
    float volume = 0;
    bool muted = false;
};

class RecordingOutput : public engine::AudioOutput {
public:
    explicit RecordingOutput(std::vector<OutputCall>& calls) : calls_(calls) {}
    const char* name() const override { return "recording"; }
    void start(const engine::VoiceDef& v) override {
        calls_.push_back({"start", v.id, v.clip ? v.clip->name() : "", v.loop, v.volume, v.muted});
    }
    void stop(engine::VoiceId id) override { calls_.push_back({"stop", id, "", false, 0, false}); }
    void setGain(engine::VoiceId id, float volume, bool muted) override {
        calls_.push_back({"gain", id, "", false, volume, muted});
    }
    void pauseAll() override { calls_.push_back({"pause", 0, "", false, 0, false}); }
    void resumeAll() override { calls_.push_back({"resume", 0, "", false, 0, false}); }
    void keepOnly(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips) override {
        std::vector<std::string> names;
        for (auto& c : clips)
            names.push_back(c ? c->name() : "(null)");
        std::sort(names.begin(), names.end());
        std::string all;
        for (auto& n : names)
            all += n + " ";
        calls_.push_back({"keep", 0, all, false, 0, false});
    }

private:
    std::vector<OutputCall>& calls_;
};

} // namespace audio_test
