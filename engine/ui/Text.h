#pragma once
// A single line of UI text: a string in a font of assets/fonts at a size (canvas units), coloured,
// aligned inside the element's rectangle, with an optional outline of any colour.
//
// The string is rasterised by the renderer (Renderer::textTexture), which caches every picture it
// makes; the text keeps the picture it drew last and asks again only when its string, font or pixel
// size change, so a counter that cycles through the same values costs no new texture. The picture is
// made at the canvas's scale (sharp on any screen); the object's own scale stretches it.
// The outline is the text drawn again, offset by outlineWidth in eight directions, in outlineColor,
// behind the text: one cached picture serves both.

#include <array>
#include <memory>
#include <string>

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

    Text() { raycastTarget = false; } // labels should not swallow touches meant for what is under them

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
    // What the held picture was made from.
    struct Key {
        const Renderer* renderer = nullptr;
        std::string text;
        std::string font;
        int pixelSize = 0;
    };
    Key key_;
    std::shared_ptr<const Texture> texture_;
    bool warnedSize_ = false;
};

} // namespace engine
