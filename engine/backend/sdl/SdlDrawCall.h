#pragma once
// One draw as SdlRenderer handed it to SDL: a scaled copy of part of a texture, or geometry. A
// renderer given a log (SdlRenderer::setCallLog) appends every draw of its frames, so a floor made of
// bare SDL calls can make the very same calls on the very same textures (bench/).

#include <array>
#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace engine {

struct SdlDrawCall {
    SDL_Texture* texture = nullptr; // null: untextured geometry
    int blend = 0;                  // SDL_BlendMode
    bool copy = false;
    // A copy: SDL_RenderCopyExF of `src` (texels) to `dst` (x, y, w, h in output pixels), mirrored
    // by `flip` (SDL_RendererFlip), the texture's colour and alpha modulated by `rgba`.
    std::array<int, 4> src{};
    std::array<float, 4> dst{};
    int flip = 0;
    std::array<uint8_t, 4> rgba{};
    // Geometry: SDL_RenderGeometryRaw of these arrays (two floats a vertex for positions and texture
    // coordinates, four bytes for colours).
    std::vector<float> xy, uv;
    std::vector<uint8_t> colors;
    std::vector<int> indices;
};

} // namespace engine
