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
    return static_cast<int>(vertices_.size()) - 1;
}

void UiPainter::triangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void UiPainter::quad(Rect local, Vec2 uvMin, Vec2 uvMax, Color color) {
    int a = vertex({local.x, local.y}, uvMin, color);
    int b = vertex({local.xMax(), local.y}, {uvMax.x, uvMin.y}, color);
    int c = vertex({local.xMax(), local.yMax()}, uvMax, color);
    int d = vertex({local.x, local.yMax()}, {uvMin.x, uvMax.y}, color);
    triangle(a, b, c);
    triangle(a, c, d);
}

void UiPainter::flush(const Texture* texture) {
    if (renderer_ && !indices_.empty())
        renderer_->drawGeometry(texture, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

Vec2 UiPainter::spriteUv(const Sprite* sprite, Vec2 f) {
    if (!sprite || sprite->texture().width() <= 0 || sprite->texture().height() <= 0)
        return {f.x, 1.0f - f.y};
    Rect r = sprite->rect();
    float w = static_cast<float>(sprite->texture().width());
    float h = static_cast<float>(sprite->texture().height());
    // Sprite rectangles count from the texture's bottom-left; texture coordinates from its top-left.
    return {(r.x + f.x * r.width) / w, 1.0f - (r.y + f.y * r.height) / h};
}

} // namespace engine
