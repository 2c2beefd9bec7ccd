#pragma once
// Turns UI elements into renderer geometry. A graphic adds vertices in its own local units (the
// frame set for it) with texture coordinates, then flushes them with its texture; the painter maps
// them to the renderer's top-left-origin pixels. Its buffers are reused from frame to frame.

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class UiPainter {
public:
    // screenHeight: the height the layout was made for (pointer and layout y are bottom-up).
    void begin(Renderer& renderer, float screenHeight);
    void setFrame(const UiFrame& frame, float canvasScale) {
        frame_ = frame;
        canvasScale_ = canvasScale;
    }
    const UiFrame& frame() const { return frame_; }
    // Screen pixels per canvas unit of the canvas being drawn.
    float canvasScale() const { return canvasScale_; }
    Renderer& renderer() const { return *renderer_; }

    // A vertex at a local point; returns its index for triangle().
    int vertex(Vec2 local, Vec2 uv, Color color);
    void triangle(int a, int b, int c);
    // A rectangle in local units; uvMin/uvMax are the texture coordinates of its bottom-left and
    // top-right corners.
    void quad(Rect local, Vec2 uvMin, Vec2 uvMax, Color color);
    // Draws what was added with one texture (null: solid colour) and starts over.
    void flush(const Texture* texture);
    // Drops what was added since the last flush.
    void discard() {
        vertices_.clear();
        indices_.clear();
    }
    bool empty() const { return indices_.empty(); }

    // Texture coordinates of a point given as a fraction of a sprite's rectangle (0..1, y up).
    // Without a sprite the fraction itself (flipped to the texture's top-left origin).
    static Vec2 spriteUv(const Sprite* sprite, Vec2 fraction);

private:
    Renderer* renderer_ = nullptr;
    float screenHeight_ = 0;
    UiFrame frame_{};
    float canvasScale_ = 1;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
