#pragma once
// A picture file as the renderer uses it: its size is known without decoding it (so headless runs
// and tests know every sprite's geometry); the pixels are decoded by the back end that draws it.

#include <cstdint>
#include <string>

#include "engine/resources/Asset.h"

namespace engine {

class Texture : public Asset {
public:
    Texture(std::string file, int width, int height)
        : file_(std::move(file)), width_(width), height_(height) {}

    const std::string& file() const { return file_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::string file_;
    int width_;
    int height_;
};

} // namespace engine
