#pragma once
// An on-screen stick driven by a finger (or the mouse).
//
//   dynamic mode  it is hidden until a finger lands in the left half of the screen (the right half
//                 with rightHalf set: a left-handed layout), appears centred there and follows that
//                 finger until it lifts
//   fixed mode    it rests at fixedPosition (canvas units from the screen's lower-left corner) and
//                 takes a finger that lands within zoneRadius of its centre
//
// The axis is the finger's offset from the centre divided by zoneRadius, kept within the unit circle
// (so each component lies in -1..1), and exactly (0, 0) whenever no finger drives it. thumbSize is the
// thumb's radius and zoneRadius the background's, both in canvas units of the canvas the joystick is
// under; the joystick places and sizes its background and thumb images itself (and keeps them out of
// raycasts). A pointer the UI took (its down landed on a raycast target), or that another joystick
// took, is ignored. Disabling the component releases the finger and ignores touches until enabled.
//
// Events (handlers get a JoystickMove): moveStarted when a finger takes the stick, moved on every
// frame the finger moves, moveEnded when it lifts or the joystick lets it go. They are raised in the
// UI's early update, before the frame-tick hooks, so the axis read in update() is this frame's.

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/joystick/JoystickMove.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Image.h"

namespace engine {

class VirtualJoystick : public Component {
public:
    Event<const JoystickMove&> moveStarted;
    Event<const JoystickMove&> moved;
    Event<const JoystickMove&> moveEnded;

    Handle<Image> background;
    Handle<Image> thumb;

    Vec2 axis() const { return axis_; }
    bool touched() const { return pointer_ >= 0; }
    int pointerId() const { return pointer_; }
    // The centre in screen pixels (bottom-left origin): where the finger landed, or the fixed place.
    Vec2 center() const;

    bool isDynamic() const { return dynamic_; }
    bool rightHalf() const { return rightHalf_; }
    void setRightHalf(bool on) { rightHalf_ = on; }
    void setDynamic(bool on);
    float thumbSize() const { return thumbSize_; }
    void setThumbSize(float size);
    float zoneRadius() const { return zoneRadius_; }
    void setZoneRadius(float radius);
    Vec2 fixedPosition() const { return fixedPosition_; }
    void setFixedPosition(Vec2 p);
    void setThumbSprite(std::shared_ptr<const Sprite> sprite);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<VirtualJoystick>& t) {
        t.field("dynamic", &VirtualJoystick::dynamic_);
        t.field("rightHalf", &VirtualJoystick::rightHalf_);
        t.field("thumbSize", &VirtualJoystick::thumbSize_);
        t.field("zoneRadius", &VirtualJoystick::zoneRadius_);
        t.field("fixedPosition", &VirtualJoystick::fixedPosition_);
        t.field("background", &VirtualJoystick::background);
        t.field("thumb", &VirtualJoystick::thumb);
    }

private:
    void processPointers();
    bool accepts(Vec2 position) const;
    void take(int pointerId, Vec2 position);
    void follow(Vec2 position);
    void release(Vec2 position);
    void raise(Event<const JoystickMove&>& event, const char* name, int pointerId, Vec2 position);
    // Screen pixels per canvas unit.
    float pixelScale() const;
    float radiusPixels() const;
    Vec2 fixedCenter() const;
    void placeImages();

    bool dynamic_ = true;
    bool rightHalf_ = false;
    float thumbSize_ = 30;
    float zoneRadius_ = 65;
    Vec2 fixedPosition_{160, 160};

    int pointer_ = -1;
    Vec2 axis_{};
    Vec2 center_{};
    Vec2 last_{};
    bool subscribed_ = false;
};

} // namespace engine
