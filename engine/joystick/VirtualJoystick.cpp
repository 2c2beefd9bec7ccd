/*
 * While enabled, the joystick listens to the UI's pointersHandled event, and processPointers
 * either follows the pointer it owns or looks for one to take. pointer_ is the state the rest
 * hangs on: -1 means free, anything from 0 up means driven. take, follow and release update
 * pointer, axis and images before an event is raised, so handlers read finished state. Nothing
 * redraws the pictures by itself, so code that changes their layout calls placeImages.
 */
#include "engine/joystick/VirtualJoystick.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void VirtualJoystick::awake() {
    // Reflected fields are bound directly to the member and bypass setZoneRadius, so the radius is
    // checked again here.
    if (zoneRadius_ <= 0) {
        log().warn("VirtualJoystick on ", gameObject().path(), ": zone radius ", zoneRadius_,
                   " is not a radius; using 1");
        zoneRadius_ = 1;
    }
    placeImages();
}

void VirtualJoystick::onEnable() {
    if (!subscribed_) {
        UiSystem::of(world()).pointersHandled.add(this, &VirtualJoystick::processPointers);
        subscribed_ = true;
    }
    placeImages();
}

void VirtualJoystick::onDisable() {
    // Handlers get their moveEnded before the component stops listening; last_ stands in for a
    // position, as no pointer is at hand.
    if (touched())
        release(last_);
    if (subscribed_) {
        // The system may be absent here, and then there is nothing to unsubscribe from.
        if (auto* ui = world().system<UiSystem>())
            ui->pointersHandled.remove(this, &VirtualJoystick::processPointers);
        subscribed_ = false;
    }
    placeImages();
}

// Looks for a canvas above the joystick, then above its background image, and otherwise treats one
// unit as one pixel.
float VirtualJoystick::pixelScale() const {
    const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    if (!canvas)
        if (const Image* img = background.get())
            canvas = img->gameObject().getComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

float VirtualJoystick::radiusPixels() const {
    // The floor keeps a zero radius from reaching the division in follow().
    return std::max(zoneRadius_, 1e-3f) * pixelScale();
}

Vec2 VirtualJoystick::fixedCenter() const {
    return fixedPosition_ * pixelScale();
}

Vec2 VirtualJoystick::center() const {
    // The centre is frozen at the moment of the touch, so moving the fixed position takes effect
    // only after release.
    if (touched())
        return center_;
    return dynamic_ ? center_ : fixedCenter();
}

bool VirtualJoystick::accepts(Vec2 p) const {
    if (dynamic_) {
        // On a screen 1920 wide, x = 960 belongs to the right half.
        float half = world().screenSize().x * 0.5f;
        return rightHalf_ ? p.x >= half : p.x < half;
    }
    return Vec2::distance(p, fixedCenter()) <= radiusPixels();
}

void VirtualJoystick::processPointers() {
    UiSystem& ui = UiSystem::of(world());
    const Input& input = world().input();
    if (touched()) {
        const PointerState* p = input.pointer(pointer_);
        // The slot has already been dropped, so the last position seen has to serve. A finger
        // lifted this frame still has its slot and takes the next branch.
        if (!p) {
            release(last_);
        } else if (!p->held) {
            release(p->position);
        } else if (p->position != last_) {
            follow(p->position);
            raise(moved, "moved", pointer_, p->position);
        }
        return;
    }
    for (const PointerState& p : input.pointers()) {
        // Only a press made this frame can take the stick; a finger sliding in from elsewhere
        // cannot.
        if (!p.down || ui.pointerClaimed(p.id) || !accepts(p.position))
            continue;
        // Claimed before take() raises its event, so handlers and other joysticks already find the
        // pointer spoken for.
        ui.claimPointer(p.id);
        take(p.id, p.position);
        if (!p.held) // pressed and lifted within one frame
            release(p.position);
        break;
    }
}

void VirtualJoystick::take(int pointerId, Vec2 position) {
    // Must come before follow(), whose placeImages shows a dynamic stick only when touched() is
    // true.
    pointer_ = pointerId;
    center_ = dynamic_ ? position : fixedCenter();
    follow(position);
    raise(moveStarted, "moveStarted", pointer_, position);
}

void VirtualJoystick::follow(Vec2 position) {
    last_ = position;
    // With radius 65 and scale 2 the reach is 130 pixels: an offset of (65, 0) gives (0.5, 0), and
    // (260, 0) gives (2, 0), cut back to (1, 0).
    Vec2 d = (position - center_) / radiusPixels();
    if (d.sqrLength() > 1)
        d = d.normalized();
    axis_ = d;
    placeImages();
}

void VirtualJoystick::release(Vec2 position) {
    // Saved because pointer_ is reset before the event: handlers see a free stick, while the move
    // still names the finger that left.
    int id = pointer_;
    pointer_ = -1;
    axis_ = Vec2{}; // exactly at rest, not merely near it
    last_ = position;
    placeImages();
    raise(moveEnded, "moveEnded", id, position);
}

void VirtualJoystick::raise(Event<const JoystickMove&>& event, const char* name, int pointerId,
                            Vec2 position) {
    // axis_ is read here, so callers must have updated it first.
    JoystickMove move{this, pointerId, axis_, position};
    world().guard(*this, name, [&] { event.raise(move); });
}

void VirtualJoystick::setDynamic(bool on) {
    if (on == dynamic_)
        return;
    // The touch ends under the mode it began in, before the centre and visibility rules change.
    if (touched())
        release(last_);
    dynamic_ = on;
    placeImages();
}

void VirtualJoystick::setThumbSize(float size) {
    if (size == thumbSize_)
        return;
    thumbSize_ = std::max(size, 0.0f);
    placeImages();
}

void VirtualJoystick::setZoneRadius(float radius) {
    if (radius == zoneRadius_)
        return;
    if (radius <= 0) {
        log().warn("VirtualJoystick on ", gameObject().path(), ": zone radius ", radius, " ignored");
        return;
    }
    // A touch in progress keeps its axis until the finger next moves; the thumb is redrawn at the
    // new reach.
    zoneRadius_ = radius;
    placeImages();
}

void VirtualJoystick::setFixedPosition(Vec2 p) {
    if (p == fixedPosition_)
        return;
    fixedPosition_ = p;
    placeImages();
}

void VirtualJoystick::setThumbSprite(std::shared_ptr<const Sprite> sprite) {
    if (Image* img = thumb.get())
        img->setSprite(std::move(sprite));
}

void VirtualJoystick::placeImages() {
    // A fixed stick stays visible at rest; a dynamic one shows only while touched.
    bool visible = !dynamic_ || touched();
    Vec2 c = center();
    float k = pixelScale();
    auto place = [&](Image* img, Vec2 at, float radius) {
        if (!img)
            return;
        // The joystick decides which touches are its own; its pictures must not claim them for the UI.
        img->raycastTarget = false;
        img->setEnabled(visible);
        RectTransform& rt = RectTransform::require(img->gameObject());
        rt.anchorMax = rt.anchorMin;
        rt.pivot = {0.5f, 0.5f};
        // Sizes are diameters in canvas units: radius 65 gives 130.
        rt.setSize({2 * radius, 2 * radius});
        rt.setScreenPosition(at);
    };
    place(background.get(), c, zoneRadius_);
    // The offset is in screen pixels, hence the factor k, while the radius argument stays in
    // canvas units.
    place(thumb.get(), c + axis_ * (zoneRadius_ * k), thumbSize_);
}

} // namespace engine
