#pragma once
// Plays a list of sprites in a UI image, one after the other at `fps`, looping (or holding the last
// picture when `loop` is off). The pace is a FrameClock's: at most one picture a frame, and a picture
// stays a little over 1 / fps. With `unscaledTime` it runs on real time, so it keeps playing while
// the game is paused (time scale 0). With `nativeSize` the image takes each picture's size in pixels.
//
//   { "type": "Image" },
//   { "type": "ImageAnimation", "fps": 10,
//     "frames": ["Sprites/UI/Preview/2001#preview_00", "Sprites/UI/Preview/2001#preview_01"] }
//
// An animation with no frames leaves the image as it is and says so once in the log.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/Image.h"

namespace engine {

class ImageAnimation : public Component {
public:
    // The image to animate; the one on the same object when not set.
    Handle<Image> image;
    std::vector<std::shared_ptr<const Sprite>> frames;
    float fps = 10;
    bool loop = true;
    bool unscaledTime = false;
    bool nativeSize = true;
    bool playing = true;

    int frame() const { return clock_.index; }
    // Shows picture `index` (kept within the frames) and starts its time afresh.
    void setFrame(int index);

    void Play() { playing = true; }
    void Stop() { playing = false; }
    // From the first picture again, playing.
    void Restart();

    void awake() override;
    void start() override;
    void update() override;

    static void reflect(TypeBuilder<ImageAnimation>& t) {
        t.field("image", &ImageAnimation::image);
        t.field("frames", &ImageAnimation::frames);
        t.field("fps", &ImageAnimation::fps);
        t.field("loop", &ImageAnimation::loop);
        t.field("unscaledTime", &ImageAnimation::unscaledTime);
        t.field("nativeSize", &ImageAnimation::nativeSize);
        t.field("playing", &ImageAnimation::playing);
        t.method("Play", &ImageAnimation::Play);
        t.method("Stop", &ImageAnimation::Stop);
        t.method("Restart", &ImageAnimation::Restart);
        t.method("SetFrame", &ImageAnimation::setFrame);
    }

private:
    void show();

    FrameClock clock_;
    bool warnedEmpty_ = false;
};

} // namespace engine
