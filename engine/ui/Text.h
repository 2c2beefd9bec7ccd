#pragma once
// A single line of UI text: a string in a font of assets/fonts at a size (canvas units), coloured,
// aligned inside the element's rectangle, with an optional outline of any colour.
//
// The string is rasterised by the renderer (Renderer::textTexture), which caches every picture it
// makes; the text keeps the picture it drew last and asks again only when its string, font or pixel
// size change. A figure (digits and the signs of a count, a clock or a fraction: "-23", "01:30",
// "120/300") is drawn character by character from one cached picture a character, so a value never
// shown before costs no new picture, no allocation; other strings are one picture each. The
// pictures are made at the canvas's scale (sharp on any screen); the object's own scale stretches
// them.
// The outline is the text drawn again, offset by outlineWidth in eight directions, in outlineColor,
// behind the text: one cached picture serves both.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

constexpr auto enumNames(TextAnchor) {
    using N = EnumName<TextAnchor>;
    return std::array{N{"UpperLeft", TextAnchor::UpperLeft},       N{"UpperCenter", TextAnchor::UpperCenter},
                      N{"UpperRight", TextAnchor::UpperRight},     N{"MiddleLeft", TextAnchor::MiddleLeft},
                      N{"MiddleCenter", TextAnchor::MiddleCenter}, N{"MiddleRight", TextAnchor::MiddleRight},
                      N{"LowerLeft", TextAnchor::LowerLeft},       N{"LowerCenter", TextAnchor::LowerCenter},
                      N{"LowerRight", TextAnchor::LowerRight}};
}

class Text : public Graphic {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans.ttf";

    Text() {
        raycastTarget = false; // labels should not swallow touches meant for what is under them
        // Room for a figure made up front, so a new value never grows them.
        key_.text.reserve(kMostGlyphs);
        style_.font.reserve(kFontNameRoom);
        glyphs_.reserve(kMostGlyphs);
    }

    std::string text;
    std::string font = kDefaultFont;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color outlineColor = Color::black();
    float outlineWidth = 0; // canvas units; 0: no outline

    const std::string& getText() const { return text; }
    void setText(std::string s) {
        if (s != text)
            text = std::move(s);
    }
    void SetText(const std::string& s) { setText(s); }

    void draw(UiPainter& painter) override;

    // The characters a figure is made of, and the longest figure drawn by characters.
    static constexpr const char* kGlyphs = "0123456789+-/:.%";
    static constexpr size_t kMostGlyphs = 16;
    static constexpr size_t kFontNameRoom = 48; // a font file's name
    // True when `s` is drawn character by character.
    static bool drawnByGlyphs(const std::string& s);

    static void reflect(TypeBuilder<Text>& t) {
        t.inherit<Graphic>();
        t.field("text", &Text::text);
        t.field("font", &Text::font);
        t.field("fontSize", &Text::fontSize);
        t.field("alignment", &Text::alignment);
        t.field("outlineColor", &Text::outlineColor);
        t.field("outlineWidth", &Text::outlineWidth);
        t.method("SetText", &Text::SetText);
    }

private:
    // Asks the renderer for the pictures of `text` in style_: the whole string's, or each glyph's.
    void makePictures(Renderer& renderer);
    // The pictures' size in pixels (the glyphs side by side).
    Vec2 pictureSize() const;
    // The eight outline copies of a picture at `box`.
    void addOutline(UiPainter& p, Rect box, Color color) const;
    // Every glyph: its outline copies in `outline` colour when given, then its fill when `fill`.
    void drawGlyphs(UiPainter& p, Rect box, float canvasScale, const Color* outline, bool fill) const;

    // Bottom-left and top-right of a whole picture.
    static constexpr std::pair<Vec2, Vec2> kWhole{{0, 1}, {1, 0}};

    // What the held pictures were made from: the renderer and text, and style_.
    struct Key {
        const Renderer* renderer = nullptr;
        std::string text;
    };
    Key key_;
    TextStyle style_{"", 0, 0};
    std::shared_ptr<const Texture> texture_;
    // A figure's glyphs and where each picture's left edge lies, in pixels from the figure's left
    // edge; width_ spans them all.
    struct Glyph {
        std::shared_ptr<const Texture> texture;
        float x = 0;
    };
    std::vector<Glyph> glyphs_;
    float width_ = 0;
    bool warnedSize_ = false;
};

} // namespace engine
