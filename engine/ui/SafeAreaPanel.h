#pragma once
// Pins a UI element's rectangle to the screen's safe area (engine/platform/SafeArea.h): the frame for
// a HUD that must stay clear of rounded corners and cut-outs, whose elements anchor to its corners
// and edges. With fullScreen it pins to the whole screen instead, past a safe-area parent: for the
// dims and flashes that must cover everything.
//
// It keeps its RectTransform's anchors in step with the screen's size and the insets when enabled
// and on every frame tick, so a resized window, fullscreen or new insets from the host move the HUD
// by the next frame. The element's own transform should be unturned and unscaled.

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class SafeAreaPanel : public Component {
public:
    bool fullScreen = false;

    void onEnable() override { fit(); }
    void update() override { fit(); }
    // Sets the anchors now.
    void fit();

    static void reflect(TypeBuilder<SafeAreaPanel>& t) { t.field("fullScreen", &SafeAreaPanel::fullScreen); }
};

} // namespace engine
