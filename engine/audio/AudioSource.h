#pragma once
// Plays clips on a scene object. One main clip (play, play after a delay, loop) and any number of
// overlapping one-shots; stop ends them all. A source is playing while any of its sounds runs: from
// the call (a delayed sound counts while it waits) until its clip's length has passed, forever while
// looping, muted or not. Sounds run in real time: a time scale of 0 does not hold them.
//
//   auto& src = obj.addComponent<engine::AudioSource>();
//   src.setClip(world.resources().load<engine::AudioClip>("Music/menu"));
//   src.setLoop(true);
//   src.play();
//   if (!src.isPlaying()) src.playOneShot(step);

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the main clip if it plays (one-shots go on).
    void setClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    // Also changes a main clip that plays: turned off, it ends at the end of its current round.
    void setLoop(bool on);
    bool mute() const { return mute_; }
    // Muted sounds go on running (and count as playing); they are just not heard.
    void setMute(bool on);
    float volume() const { return volume_; }
    void setVolume(float volume); // clamped to 0..1
    // The player's volume this source follows (effects unless set).
    AudioGroup group() const { return group_; }
    void setGroup(AudioGroup group);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Plays the clip from its start (a main clip already playing starts over).
    void play();
    // The same, after a delay in real seconds.
    void playDelayed(float seconds);
    // Plays a clip once over whatever plays; the source's clip is left as it is.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    // Stops everything on the source: the main clip, a delayed start, the one-shots.
    void stop();
    bool isPlaying() const;
    // Seconds into the main clip (0 while it waits or when nothing plays).
    float time() const;

    // Names for data and clip events.
    void Play() { play(); }
    void Stop() { stop(); }
    void PlayDelayed(float seconds) { playDelayed(seconds); }

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip_);
        t.field("loop", &AudioSource::loop_);
        t.field("mute", &AudioSource::mute_);
        t.field("volume", &AudioSource::volume_);
        t.field("playOnAwake", &AudioSource::playOnAwake_);
        t.field("group", &AudioSource::group_);
        t.method("Play", &AudioSource::Play);
        t.method("Stop", &AudioSource::Stop);
        t.method("PlayDelayed", &AudioSource::PlayDelayed);
    }

private:
    // The sounds' bookkeeping: only the system that keeps the source going touches it.
    friend class AudioSystem;

    // Starts due sounds on the output and ends finished ones; false once nothing is left.
    bool updateVoices(AudioSystem& system, double now);
    bool tracked() const { return tracked_; }
    void setTracked(bool on) { tracked_ = on; }
    // Hands the sounds' gains to the output again (their group's volume changed).
    void refreshGain() { applyGain(); }
    // A new output took over: the looping sounds already going (music, an ambience bed) start on it
    // from their beginning; a sound that plays once and has begun is left to end unheard.
    void handOverLoops(AudioOutput& output);

    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double startAt = 0; // real time it becomes audible
        float scale = 1;
        bool loop = false;
        bool oneShot = false;
        bool started = false;     // handed to the output
        bool outputLoops = false; // the output was told to loop it
    };

    bool canPlay(const std::shared_ptr<const AudioClip>& clip, const char* what);
    void startVoice(std::shared_ptr<const AudioClip> clip, double delay, bool oneShot, float scale);
    void stopMain();
    bool ended(const Voice& v, double now) const;
    void startOutput(Voice& v, AudioOutput& out);
    void applyGain();
    // The source's volume times its group's, for a sound at `scale`.
    float gain(float scale);
    double now() const;

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
    bool playOnAwake_ = false;
    AudioGroup group_ = AudioGroup::Effects;
    std::vector<Voice> voices_;
    bool tracked_ = false;
    unsigned warned_ = 0; // refusals already logged
};

} // namespace engine
