#pragma once
// What a back end draws with: textured triangles with per-vertex colour, in screen pixels (origin at
// the top-left of the output, y down). Sprites, nine-slices, UI images and texts are all turned into
// such geometry by the render module; the SDL back end draws it with SDL_RenderGeometry, the
// recording renderer keeps it for tests and benchmarks.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex {
    Vec2 position; // screen pixels, top-left origin
    Color color;
    Vec2 uv; // texture coordinates 0..1, origin top-left of the texture
};

enum class BlendMode { Alpha, Additive };

// A rasterised string, made and cached by the back end.
struct TextStyle {
    std::string font;  // a file under assets/fonts, e.g. "DejaVuSans-Bold.ttf"
    int size = 32;     // pixels
    float outline = 0; // outline width in pixels; 0: none
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Output size in pixels.
    virtual Vec2 outputSize() const = 0;
    virtual void beginFrame(Color clear) = 0;
    // texture null: untextured (solid colour) triangles. indices: triangles into vertices.
    virtual void drawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices, BlendMode blend = BlendMode::Alpha) = 0;
    // A white-on-transparent picture of the text (tinted by vertex colour), cached by the back end
    // so a string drawn again costs no new texture; the outline, when asked, is black. Null for an
    // empty string (nothing to draw) and when the text cannot be rasterised (logged by the back end).
    virtual std::shared_ptr<const Texture> textTexture(const std::string& text, const TextStyle& style) = 0;
    // Where the pictures of a string's characters, each rasterised alone (`widths[i]` pixels wide
    // for text[i]), lie in the picture of the whole string: x[i] pixels from its left edge. Returns
    // the whole picture's width. By default side by side; a back end that lays glyphs out with
    // fractional advances or kerning says where its own layout puts them.
    virtual int placeGlyphs(const std::string& text, const TextStyle& style, std::span<const int> widths,
                            std::span<int> x) {
        (void)text, (void)style;
        int pen = 0;
        for (size_t i = 0; i < widths.size() && i < x.size(); ++i) {
            x[i] = pen;
            pen += widths[i];
        }
        return pen;
    }
    virtual void endFrame() = 0;

    // Pictures a scene about to start will draw: a back end that decodes pixels may start decoding
    // them off the main thread (one that does not, like the recording renderer, ignores this).
    virtual void prepare(const std::vector<std::shared_ptr<const Texture>>& /*textures*/) {}
    // Lets go of the pixels of every picture file but these (those of scenes gone); a picture drawn
    // later is decoded again.
    virtual void keepOnly(const std::vector<std::shared_ptr<const Texture>>& /*textures*/) {}
    // Takes in on the main thread what finished decoding; true once nothing asked for is pending.
    // `wait`: finish everything now.
    virtual bool prepared(bool /*wait*/) { return true; }
};

} // namespace engine
