#pragma once
// Triangles waiting to be drawn: vertices and indices into them. Geometry builders append to a mesh;
// clear() keeps the capacity so a frame's geometry costs no allocation once the buffers have grown.

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    // Two triangles over the last four vertices appended (corners in order round the quad).
    void addQuadIndices(int first) {
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
};

} // namespace engine
