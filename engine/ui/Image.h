#pragma once
// A UI picture: a sprite (or, without one, a solid rectangle) in the element's rectangle, tinted by
// its colour.
//
//   Simple   the sprite stretched over the rectangle
//   Sliced   nine-slice: the sprite's border (pixels; 1 sprite pixel = 1 canvas unit) keeps its size,
//            the edges and the centre stretch; borders wider than the rectangle shrink to fit
//   Filled   only a part, fillAmount (0..1): Horizontal or Vertical from the fill origin's side, or
//            Radial360 sweeping from the fill origin's edge midpoint round the centre, clockwise or not
//
// setNativeSize() makes the rectangle the sprite's size in pixels (anchors collapse to a point, as an
// element of a fixed size). Disabling the component hides the image and takes it out of raycasts.

#include <array>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills use Left or Right (others mean Left), vertical ones Bottom or Top (others: Bottom).
enum class FillOrigin { Bottom, Right, Top, Left };

constexpr auto enumNames(ImageType) {
    return std::array{EnumName<ImageType>{"Simple", ImageType::Simple},
                      EnumName<ImageType>{"Sliced", ImageType::Sliced},
                      EnumName<ImageType>{"Filled", ImageType::Filled}};
}
constexpr auto enumNames(FillMethod) {
    return std::array{EnumName<FillMethod>{"Horizontal", FillMethod::Horizontal},
                      EnumName<FillMethod>{"Vertical", FillMethod::Vertical},
                      EnumName<FillMethod>{"Radial360", FillMethod::Radial360}};
}
constexpr auto enumNames(FillOrigin) {
    return std::array{
        EnumName<FillOrigin>{"Bottom", FillOrigin::Bottom}, EnumName<FillOrigin>{"Right", FillOrigin::Right},
        EnumName<FillOrigin>{"Top", FillOrigin::Top}, EnumName<FillOrigin>{"Left", FillOrigin::Left}};
}

class Image : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType imageType = ImageType::Simple; // "imageType" in data ("type" names the component)
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Top;
    bool fillClockwise = true;

    const std::shared_ptr<const Sprite>& getSprite() const { return sprite; }
    void setSprite(std::shared_ptr<const Sprite> s) { sprite = std::move(s); }
    // Always within 0..1: the setter clamps, and a value set by data is clamped when read.
    float fillAmount() const { return math::clamp01(fillAmount_); }
    void setFillAmount(float amount) { fillAmount_ = math::clamp01(amount); }
    void setNativeSize();
    void SetNativeSize() { setNativeSize(); }

    void draw(UiPainter& painter) override;

    static void reflect(TypeBuilder<Image>& t) {
        t.inherit<Graphic>();
        t.field("sprite", &Image::sprite);
        t.field("imageType", &Image::imageType);
        t.field("fillMethod", &Image::fillMethod);
        t.field("fillOrigin", &Image::fillOrigin);
        t.field("fillClockwise", &Image::fillClockwise);
        t.field("fillAmount", &Image::fillAmount_);
        t.method("SetNativeSize", &Image::SetNativeSize);
    }

private:
    void drawSimple(UiPainter& p, Color c) const;
    void drawSliced(UiPainter& p, Color c) const;
    void drawLinearFill(UiPainter& p, Color c) const;
    void drawRadialFill(UiPainter& p, Color c) const;

    float fillAmount_ = 1;
};

} // namespace engine
