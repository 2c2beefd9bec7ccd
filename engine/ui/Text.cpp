#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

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
    if (key_.renderer != &p.renderer() || style_.size != pixelSize || key_.text != text ||
        style_.font != font) {
        // Field by field: the key's strings keep their room, so a new value allocates nothing.
        key_.renderer = &p.renderer();
        key_.text.assign(text);
        style_.font.assign(font);
        style_.size = pixelSize;
        makePictures(p.renderer());
    }
    if (glyphs_.empty() && (!texture_ || texture_->width() <= 0 || texture_->height() <= 0))
        return; // the renderer has logged why (a missing font, say)

    // The picture's size in the element's local units (it was made at the canvas's scale).
    Vec2 size = pictureSize() * (1.0f / canvasScale);
    Rect r = p.frame().rect;
    Vec2 f = alignmentFractions(alignment);
    Rect box{r.x + (r.width - size.x) * f.x, r.y + (r.height - size.y) * f.y, size.x, size.y};
    bool outlined = outlineWidth > 0 && outlineColor.a > 0;
    Color oc = outlineColor.withAlpha(outlineColor.a * c.a);
    if (glyphs_.empty()) {
        if (outlined)
            addOutline(p, box, oc);
        p.quad(box, kWhole.first, kWhole.second, c);
        p.flush(texture_.get());
        return;
    }
    // Glyph by glyph, every outline before any fill, as the whole string's picture is drawn; a
    // figure of one picture ("5", "11") in one call, as a whole picture would be.
    bool onePicture = std::all_of(glyphs_.begin(), glyphs_.end(),
                                  [&](const Glyph& g) { return g.texture == glyphs_.front().texture; });
    if (onePicture || !outlined) {
        drawGlyphs(p, box, canvasScale, outlined ? &oc : nullptr, true);
        return;
    }
    drawGlyphs(p, box, canvasScale, &oc, false);
    drawGlyphs(p, box, canvasScale, nullptr, true);
}

bool Text::drawnByGlyphs(const std::string& s) {
    if (s.empty() || s.size() > kMostGlyphs)
        return false;
    for (char ch : s)
        if (std::string_view(kGlyphs).find(ch) == std::string_view::npos)
            return false;
    return true;
}

void Text::makePictures(Renderer& renderer) {
    glyphs_.clear();
    texture_.reset();
    width_ = 0;
    if (!drawnByGlyphs(text)) {
        texture_ = renderer.textTexture(text, style_);
        return;
    }
    // One picture a character (cached by the renderer), so a new figure is made of known ones,
    // each where the whole string's picture would show it.
    std::array<int, kMostGlyphs> widths{}, x{};
    for (size_t i = 0; i < text.size(); ++i) {
        auto g = renderer.textTexture(std::string(1, text[i]), style_); // one character: no allocation
        if (!g || g->width() <= 0 || g->height() <= 0) {
            glyphs_.clear();
            return; // the renderer has logged why
        }
        widths[i] = g->width();
        glyphs_.push_back({std::move(g), 0});
    }
    width_ = static_cast<float>(renderer.placeGlyphs(text, style_,
                                                     std::span<const int>(widths.data(), text.size()),
                                                     std::span<int>(x.data(), text.size())));
    for (size_t i = 0; i < glyphs_.size(); ++i)
        glyphs_[i].x = static_cast<float>(x[i]);
}

Vec2 Text::pictureSize() const {
    if (glyphs_.empty())
        return texture_ ? Vec2{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())}
                        : Vec2{};
    Vec2 size{width_, 0};
    for (const auto& g : glyphs_)
        size.y = std::max(size.y, static_cast<float>(g.texture->height()));
    return size;
}

void Text::addOutline(UiPainter& p, Rect box, Color color) const {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            Rect o = box;
            o.x += dx * outlineWidth;
            o.y += dy * outlineWidth;
            p.quad(o, kWhole.first, kWhole.second, color);
        }
}

void Text::drawGlyphs(UiPainter& p, Rect box, float canvasScale, const Color* outline, bool fill) const {
    // Glyphs of one picture go in one call: quads of one colour blend alike in any order.
    Color fillColor = drawColor();
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const Texture* picture = glyphs_[i].texture.get();
        bool first = true;
        for (size_t j = 0; j < i && first; ++j)
            first = glyphs_[j].texture.get() != picture;
        if (!first)
            continue;
        auto place = [&](const Glyph& g) {
            float h = static_cast<float>(g.texture->height()) / canvasScale;
            return Rect{box.x + g.x / canvasScale, box.y + box.height - h,
                        static_cast<float>(g.texture->width()) / canvasScale, h};
        };
        for (const auto& g : glyphs_)
            if (outline && g.texture.get() == picture)
                addOutline(p, place(g), *outline);
        for (const auto& g : glyphs_)
            if (fill && g.texture.get() == picture)
                p.quad(place(g), kWhole.first, kWhole.second, fillColor);
        p.flush(picture);
    }
}

} // namespace engine
