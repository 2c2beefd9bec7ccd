#pragma once
// A renderer that draws nothing and keeps the draw calls of the last frame: what tests inspect,
// what headless runs draw into, and the baseline of the render benchmarks. Its text textures are
// stand-ins sized from an approximate glyph width (0.6 of the font size a character, a line 1.17
// of it, plus the outline on each side), cached like a real back end's.

#include <memory>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextTextureCache.h"

namespace engine {

class RecordingRenderer : public Renderer {
public:
    struct DrawCall {
        const Texture* texture = nullptr; // null: untextured
        BlendMode blend = BlendMode::Alpha;
        size_t firstVertex = 0, vertexCount = 0;
        size_t firstIndex = 0, indexCount = 0;
    };

    explicit RecordingRenderer(Vec2 outputSize = {1280, 720}) : size_(outputSize) {}

    Vec2 outputSize() const override { return size_; }
    void setOutputSize(Vec2 size) { size_ = size; }
    void beginFrame(Color clear) override;
    void drawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                      BlendMode blend = BlendMode::Alpha) override;
    std::shared_ptr<const Texture> textTexture(const std::string& text, const TextStyle& style) override;
    void endFrame() override { ++frames_; }

    // The last frame (or the one being drawn).
    const std::vector<DrawCall>& calls() const { return calls_; }
    std::span<const Vertex> vertices(const DrawCall& call) const {
        return std::span<const Vertex>(vertices_).subspan(call.firstVertex, call.vertexCount);
    }
    // Indices into vertices(call).
    std::span<const int> indices(const DrawCall& call) const {
        return std::span<const int>(indices_).subspan(call.firstIndex, call.indexCount);
    }
    const std::vector<Vertex>& allVertices() const { return vertices_; }
    size_t triangleCount() const { return indices_.size() / 3; }
    Color clearColor() const { return clear_; }
    int framesEnded() const { return frames_; }
    const TextTextureCache& textCache() const { return texts_; }

    // Stand-in text size in pixels, as textTexture makes it.
    static Vec2 approximateTextSize(const std::string& text, const TextStyle& style);

private:
    Vec2 size_;
    Color clear_{};
    int frames_ = 0;
    std::vector<DrawCall> calls_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    TextTextureCache texts_;
};

} // namespace engine
