#pragma once
// The bout's opening: while it plays the game state is Pause, so the hero does not walk, the boss does
// not decide and the countdown does not count. "Ready" pops in and goes, then "Go", and at the end of
// the opening StartGame lets the bout begin. The opening runs on game time: a pause during it holds it.
//
//   { "name": "ReadyGo", "components": [ { "type": "RectTransform", ... }, { "type": "ReadyGo" } ],
//     "children": [ { "name": "Ready", ... Image ... }, { "name": "Go", ... Image ... } ] }

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Image.h"

namespace game {

class ReadyGo : public engine::Component {
public:
    engine::Handle<engine::Image> img_go;    // the child "Go"
    engine::Handle<engine::Image> img_ready; // the child "Ready", when there is one
    engine::Handle<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> goClip; // played as "Go" shows, while sound is on

    void awake() override;
    void start() override;

    // The opening is over: the bout begins.
    void StartGame();
    bool opening() const { return opening_; }

    static void reflect(engine::TypeBuilder<ReadyGo>& t) {
        t.field("audioSource", &ReadyGo::audioSource);
        t.field("goClip", &ReadyGo::goClip);
        t.method("StartGame", &ReadyGo::StartGame);
    }

private:
    engine::Routine Opening();
    engine::Routine Pop(engine::Image* image, float from, float to, float seconds);

    bool opening_ = false;
};

} // namespace game
