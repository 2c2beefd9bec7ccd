/*
 * Collects vertices and indices in two shared buffers, mapping each point through the current
 * frame to top-left-origin pixels, and hands them to the renderer on flush(). begin() and the
 * frame must be set before geometry is added, because points are converted at once and not when
 * flushed.
 */
#include "engine/ui/UiPainter.h"

namespace engine {

void UiPainter::begin(Renderer& renderer, float screenHeight) {
    renderer_ = &renderer;
    screenHeight_ = screenHeight;
    vertices_.clear();
    indices_.clear();
}

int UiPainter::vertex(Vec2 local, Vec2 uv, Color color) {
    Vec2 s = frame_.toScreen(local);
    vertices_.push_back(Vertex{Vec2{s.x, screenHeight_ - s.y}, color, uv});
    // The index holds only until the buffers are next cleared, when counting restarts at 0.
    return static_cast<int>(vertices_.size()) - 1;
}

void UiPainter::triangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void UiPainter::quad(Rect local, Vec2 uvMin, Vec2 uvMax, Color color) {
    int a = static_cast<int>(vertices_.size());
    if (frame_.rotation == 0) {
        // Unturned (nearly every element): the corners straight, as toScreen would give them.
        float x0 = frame_.origin.x + frame_.scale.x * local.x;
        float x1 = frame_.origin.x + frame_.scale.x * local.xMax();
        float y0 = screenHeight_ - (frame_.origin.y + frame_.scale.y * local.y);
        float y1 = screenHeight_ - (frame_.origin.y + frame_.scale.y * local.yMax());
        vertices_.push_back(Vertex{{x0, y0}, color, uvMin});
        vertices_.push_back(Vertex{{x1, y0}, color, {uvMax.x, uvMin.y}});
        vertices_.push_back(Vertex{{x1, y1}, color, uvMax});
        vertices_.push_back(Vertex{{x0, y1}, color, {uvMin.x, uvMax.y}});
    } else {
        vertex({local.x, local.y}, uvMin, color);
        vertex({local.xMax(), local.y}, {uvMax.x, uvMin.y}, color);
        vertex({local.xMax(), local.yMax()}, uvMax, color);
        vertex({local.x, local.yMax()}, {uvMin.x, uvMax.y}, color);
    }
    // Two triangles sharing the diagonal from bottom-left to top-right; a offsets them past
    // vertices already waiting.
    indices_.insert(indices_.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
}

void UiPainter::flush(const Texture* texture) {
    if (renderer_ && !indices_.empty())
        renderer_->drawGeometry(texture, vertices_, indices_);
    // Emptied even when nothing was drawn, so vertices without triangles do not carry over to the
    // next texture.
    vertices_.clear();
    indices_.clear();
}

Vec2 UiPainter::spriteUv(const Sprite* sprite, Vec2 f) {
    if (!sprite || sprite->texture().width() <= 0 || sprite->texture().height() <= 0)
        return {f.x, 1.0f - f.y};
    // For a 64 by 64 texture and a 32 by 32 rectangle at (0, 32), fraction (0, 0) gives (0, 0.5)
    // and (1, 1) gives (0.5, 0).
    Rect r = sprite->rect();
    float w = static_cast<float>(sprite->texture().width());
    float h = static_cast<float>(sprite->texture().height());
    // Sprite rectangles count from the texture's bottom-left; texture coordinates from its top-left.
    return {(r.x + f.x * r.width) / w, 1.0f - (r.y + f.y * r.height) / h};
}

} // namespace engine
