/*
 * Draws a sprite, or a plain coloured rectangle without one, into the rectangle of the painter's
 * frame. draw() drops what cannot be seen, picks a helper by imageType and flushes once at the
 * end; the helpers only add geometry. Each helper pairs positions in local units with the matching
 * fractions of the sprite, so a partial fill uncovers the picture in place instead of squeezing
 * it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setNativeSize() {
    if (!sprite) {
        log().warn("Image on ", gameObject().path(), ": SetNativeSize without a sprite does nothing");
        return;
    }
    RectTransform& rt = RectTransform::require(gameObject());
    // Equal anchors have no span, so sizeDelta alone is the size. An element stretched from 0 to 1
    // ends up pinned to its parent's lower-left corner.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = sprite->pixelSize();
}

void Image::draw(UiPainter& p) {
    Color c = drawColor();
    if (c.a <= 0)
        return;
    Rect r = p.frame().rect;
    // Past this check both sides are positive, which the radial fill needs: it divides by them to
    // get its sprite fractions.
    if (r.width <= 0 || r.height <= 0)
        return;
    switch (imageType) {
    case ImageType::Simple:
        drawSimple(p, c);
        break;
    case ImageType::Sliced:
        drawSliced(p, c);
        break;
    case ImageType::Filled:
        if (fillMethod == FillMethod::Radial360)
            drawRadialFill(p, c);
        else
            drawLinearFill(p, c);
        break;
    }
    p.flush(sprite ? sprite->texturePtr().get() : nullptr);
}

void Image::drawSimple(UiPainter& p, Color c) const {
    p.quad(p.frame().rect, UiPainter::spriteUv(sprite.get(), {0, 0}),
           UiPainter::spriteUv(sprite.get(), {1, 1}), c);
}

void Image::drawSliced(UiPainter& p, Color c) const {
    if (!sprite || sprite->border().empty() || sprite->rect().width <= 0 || sprite->rect().height <= 0) {
        drawSimple(p, c);
        return;
    }
    Rect r = p.frame().rect;
    SpriteBorder b = sprite->border();
    Vec2 px = sprite->pixelSize();
    // Borders that do not fit shrink in proportion, as a nine-slice drawn smaller than its corners.
    float sx = b.left + b.right > r.width ? r.width / (b.left + b.right) : 1.0f;
    float sy = b.bottom + b.top > r.height ? r.height / (b.bottom + b.top) : 1.0f;
    // Four cuts each way give nine cells. With left and right borders of 20 in a width of 30, sx
    // is 0.75: the borders take 15 each and the middle column, left without width, is skipped
    // below.
    float xs[4] = {r.x, r.x + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
    float ys[4] = {r.y, r.y + b.bottom * sy, r.yMax() - b.top * sy, r.yMax()};
    // These cuts use the unshrunk borders, so a shrunk corner still shows its whole picture,
    // scaled down and not cropped.
    float us[4] = {0, b.left / px.x, 1 - b.right / px.x, 1};
    float vs[4] = {0, b.bottom / px.y, 1 - b.top / px.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
                continue;
            p.quad(Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                   UiPainter::spriteUv(sprite.get(), {us[i], vs[j]}),
                   UiPainter::spriteUv(sprite.get(), {us[i + 1], vs[j + 1]}), c);
        }
}

void Image::drawLinearFill(UiPainter& p, Color c) const {
    float t = fillAmount();
    if (t <= 0)
        return;
    Rect r = p.frame().rect;
    // Opposite corners of the filled part, as fractions of rectangle and sprite alike. Filling
    // 0.25 from Right in a rectangle from x -100 to 100 makes f0.x 0.75, so the part runs from 50
    // to 100.
    Vec2 f0{0, 0}, f1{1, 1};
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == FillOrigin::Right)
            f0.x = 1 - t;
        else
            f1.x = t;
    } else {
        if (fillOrigin == FillOrigin::Top)
            f0.y = 1 - t;
        else
            f1.y = t;
    }
    Rect part{r.x + f0.x * r.width, r.y + f0.y * r.height, (f1.x - f0.x) * r.width, (f1.y - f0.y) * r.height};
    p.quad(part, UiPainter::spriteUv(sprite.get(), f0), UiPainter::spriteUv(sprite.get(), f1), c);
}

namespace {

// Degrees counterclockwise from the right, as cos and sin take them with y up.
float startAngle(FillOrigin o) {
    switch (o) {
    case FillOrigin::Bottom:
        return 270;
    case FillOrigin::Right:
        return 0;
    case FillOrigin::Top:
        return 90;
    case FillOrigin::Left:
        return 180;
    }
    return 90;
}

// Where a ray from the rectangle's centre at `degrees` leaves the rectangle (half-size h). Components
// that are zero but for rounding are zero, so edge midpoints come out exact.
Vec2 edgePoint(Vec2 centre, Vec2 h, float degrees) {
    float a = degrees * kDegToRad;
    Vec2 d{std::cos(a), std::sin(a)};
    if (std::fabs(d.x) < 1e-6f)
        d.x = 0;
    if (std::fabs(d.y) < 1e-6f)
        d.y = 0;
    // Distances along the ray to the side edges and to the top or bottom; the nearer is where it
    // leaves. A zero component gets a huge distance so the other wins: h (50, 20) at 90 degrees
    // gives 20, the top midpoint.
    float tx = d.x != 0 ? h.x / std::fabs(d.x) : 1e30f;
    float ty = d.y != 0 ? h.y / std::fabs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
}

} // namespace

void Image::drawRadialFill(UiPainter& p, Color c) const {
    float t = fillAmount();
    if (t <= 0)
        return;
    Rect r = p.frame().rect;
    Vec2 centre = r.center();
    Vec2 h = r.size() * 0.5f;
    float start = startAngle(fillOrigin);
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = t * 360.0f;

    // The fan's rim: the start, every corner the sweep passes, the end. Between two of these the rim
    // is one straight edge of the rectangle, so each triangle with the centre is exact.
    struct RimPoint {
        float rel; // degrees swept from the start
        Vec2 at;
    };
    float corner = std::atan2(h.y, h.x) * kRadToDeg;
    const RimPoint corners[4] = {{corner, {r.xMax(), r.yMax()}},
                                 {180 - corner, {r.x, r.yMax()}},
                                 {180 + corner, {r.x, r.y}},
                                 {360 - corner, {r.xMax(), r.y}}};
    RimPoint rim[6];
    int n = 0;
    rim[n++] = {0, edgePoint(centre, h, start)};
    for (const RimPoint& k : corners) {
        // The corner's angle measured from the start in the fill's direction. Clockwise from 90, a
        // corner at 45 gives 45 + 720, which fmod brings back to 45. The difference is never below
        // -360, so adding 720 keeps the result from going negative.
        float rel = std::fmod(dir * (k.rel - start) + 720.0f, 360.0f);
        if (rel > 0 && rel < sweep)
            rim[n++] = {rel, k.at};
    }
    // At most four corners to order: an insertion sort (std::sort trips a false array-bounds warning here).
    for (int i = 2; i < n; ++i)
        for (int j = i; j > 1 && rim[j].rel < rim[j - 1].rel; --j)
            std::swap(rim[j], rim[j - 1]);
    rim[n++] = {sweep, edgePoint(centre, h, start + dir * sweep)};

    auto uvAt = [&](Vec2 local) {
        return UiPainter::spriteUv(sprite.get(), {(local.x - r.x) / r.width, (local.y - r.y) / r.height});
    };
    int centreIndex = p.vertex(centre, uvAt(centre), c);
    int prev = -1;
    for (int i = 0; i < n; ++i) {
        int idx = p.vertex(rim[i].at, uvAt(rim[i].at), c);
        if (prev >= 0)
            p.triangle(centreIndex, prev, idx);
        prev = idx;
    }
}

} // namespace engine
