/*
 * Keeps a frame as data: each draw call records where its slice begins and ends in two shared
 * arrays, which beginFrame() empties for the next frame.
 */
#include "engine/render/RecordingRenderer.h"

#include <cmath>

namespace engine {

void RecordingRenderer::beginFrame(Color clear) {
    clear_ = clear;
    calls_.clear();
    vertices_.clear();
    indices_.clear();
}

void RecordingRenderer::drawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices, BlendMode blend) {
    if (vertices.empty() || indices.empty())
        return;
    // Recorded before the appends, while the array sizes still are this call's start offsets. The
    // indices are stored unshifted, so they count from the call's own first vertex.
    calls_.push_back({texture, blend, vertices_.size(), vertices.size(), indices_.size(), indices.size()});
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
}

Vec2 RecordingRenderer::approximateTextSize(const std::string& text, const TextStyle& style) {
    // Characters, not bytes: continuation bytes of UTF-8 do not count.
    size_t chars = 0;
    // Continuation bytes have the form 10xxxxxx, which the mask singles out.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++chars;
    float size = static_cast<float>(style.size > 0 ? style.size : 1);
    float pad = 2 * std::max(0.0f, style.outline);
    // Three characters at size 16 with outline 1 give 28.8 + 2, so 31 wide, and 18.72 + 2, so 21
    // high.
    return {std::ceil(0.6f * size * static_cast<float>(chars) + pad), std::ceil(1.17f * size + pad)};
}

std::shared_ptr<const Texture> RecordingRenderer::textTexture(const std::string& text,
                                                              const TextStyle& style) {
    if (text.empty())
        return nullptr;
    return texts_.get(text, style, [](const std::string& t, const TextStyle& s) {
        Vec2 size = approximateTextSize(t, s);
        return std::make_shared<Texture>("text:" + t, static_cast<int>(size.x), static_cast<int>(size.y));
    });
}

} // namespace engine
