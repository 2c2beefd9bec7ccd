#pragma once
// The root of a screen-space UI. Its elements are laid out in canvas units: a 1280x720 reference
// screen scaled to the real one. The scale blends the width ratio and the height ratio in log space
// by matchWidthOrHeight (0: follow the width, 1: follow the height, 0.5: halfway), so on a taller or
// wider screen than the reference the UI neither overflows nor shrinks away:
//
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match)
//
// A canvas in the Expand mode scales instead so that the whole reference fits inside the screen's
// safe area (engine/platform/SafeArea.h) on any shape: scale = min(safeW / refW, safeH / refH). Its
// safe area then always holds at least the reference's canvas units, so a layout drawn for 1280x720
// fits on 4:3 and on 21:9 alike, with the room left over on the long side. With safeArea on, the
// canvas's own frame is the safe area rather than the whole screen, so everything anchored to its
// corners and edges keeps clear of rounded corners and cut-outs; a full-screen backdrop or dim under
// it takes a SafeAreaPanel with fullScreen on.
//
// Canvases draw after the world, in ascending sortingOrder (equal orders in the order the canvases
// became active); inside a canvas, elements draw in hierarchy order, a first child behind its later
// siblings. A canvas below another canvas is a root of its own (full screen, its own sorting order).

#include <array>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/UiFrame.h"

namespace engine {

enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

constexpr auto enumNames(CanvasScaleMode) {
    return std::array{EnumName<CanvasScaleMode>{"MatchWidthOrHeight", CanvasScaleMode::MatchWidthOrHeight},
                      EnumName<CanvasScaleMode>{"Expand", CanvasScaleMode::Expand}};
}

class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    bool safeArea = false;
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    static float scaleFor(Vec2 screen, Vec2 reference, float match);
    // The Expand mode's scale: the reference just fits inside the safe area (screen pixels).
    static float expandScaleFor(Vec2 safeArea, Vec2 reference);
    // The canvas's own frame: the whole screen (or its safe area) in canvas units, its pivot at the
    // centre.
    UiFrame rootFrame() const;
    // A screen point (pixels, bottom-left origin) as a canvas point: canvas units from the centre.
    // An element anchored at the centre with this as its local position sits on that screen point.
    Vec2 screenToLocal(Vec2 screenPoint) const { return rootFrame().toLocal(screenPoint); }
    // The canvas size in canvas units (screen size / scale).
    Vec2 size() const { return rootFrame().rect.size(); }
    void setSortingOrder(int order) { sortingOrder = order; }

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Canvas>& t) {
        t.field("referenceResolution", &Canvas::referenceResolution);
        t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        t.field("scaleMode", &Canvas::scaleMode);
        t.field("safeArea", &Canvas::safeArea);
        t.field("sortingOrder", &Canvas::sortingOrder);
    }
};

} // namespace engine
