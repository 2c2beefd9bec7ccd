#pragma once
// Base of the UI elements that draw (images, texts): a colour, whether the element catches pointers
// (raycastTarget) and a transition tint that buttons set for their pressed and disabled looks. The
// drawn colour is colour x tint, so code and tweens may change the colour of a tinted element freely.

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void setColor(Color c) { color = c; }
    Color tint() const { return tint_; }
    void setTint(Color t) { tint_ = t; }
    Color drawColor() const { return color * tint_; }

    // Adds the element's geometry to the painter (whose frame is this element's) and flushes it.
    virtual void draw(UiPainter& painter) = 0;

    static void reflect(TypeBuilder<Graphic>& t) {
        t.field("color", &Graphic::color);
        t.field("raycastTarget", &Graphic::raycastTarget);
    }

private:
    Color tint_ = Color::white();
};

} // namespace engine
