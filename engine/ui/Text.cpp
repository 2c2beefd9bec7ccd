#include "engine/ui/Text.h"

#include <cmath>

namespace engine {

namespace {

// Fractions of the free space left of and below the text for an alignment.
Vec2 alignmentFractions(TextAnchor a) {
    int i = static_cast<int>(a);
    float fx = (i % 3) * 0.5f;
    float fy = 1.0f - (i / 3) * 0.5f; // upper rows sit at the top (y up)
    return {fx, fy};
}

} // namespace

void Text::draw(UiPainter& p) {
    Color c = drawColor();
    if (text.empty() || c.a <= 0)
        return;
    if (fontSize <= 0 && !warnedSize_) {
        log().warn("Text on ", gameObject().path(), ": font size ", fontSize, " is not a size; drawing at 1");
        warnedSize_ = true;
    }
    float canvasScale = p.canvasScale() > 0 ? p.canvasScale() : 1.0f;
    int pixelSize = std::max(1, static_cast<int>(std::lround(std::max(fontSize, 1) * canvasScale)));
    // Compared field by field: building a key every frame would copy the strings.
    if (key_.renderer != &p.renderer() || key_.pixelSize != pixelSize || key_.text != text ||
        key_.font != font) {
        texture_ = p.renderer().textTexture(text, TextStyle{font, pixelSize, 0});
        key_ = Key{&p.renderer(), text, font, pixelSize};
    }
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0)
        return; // the renderer has logged why (a missing font, say)

    // The picture's size in the element's local units (it was made at the canvas's scale).
    Vec2 size{texture_->width() / canvasScale, texture_->height() / canvasScale};
    Rect r = p.frame().rect;
    Vec2 f = alignmentFractions(alignment);
    Rect box{r.x + (r.width - size.x) * f.x, r.y + (r.height - size.y) * f.y, size.x, size.y};
    Vec2 uv0{0, 1}, uv1{1, 0}; // bottom-left and top-right of the whole picture

    if (outlineWidth > 0 && outlineColor.a > 0) {
        Color oc = outlineColor.withAlpha(outlineColor.a * c.a);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0)
                    continue;
                Rect o = box;
                o.x += dx * outlineWidth;
                o.y += dy * outlineWidth;
                p.quad(o, uv0, uv1, oc);
            }
    }
    p.quad(box, uv0, uv1, c);
    p.flush(texture_.get());
}

} // namespace engine
