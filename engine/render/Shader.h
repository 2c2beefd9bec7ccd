#pragma once
// A shader as the render module knows it: a name data can refer to and the way it turns a sprite
// into geometry. The engine has two: the plain sprite shader and the sliced one, which stretches a
// nine-slice sprite by its object's scale while its borders keep their unscaled size.

#include <string>

namespace engine {

enum class ShaderKind {
    Sprite, // one textured quad
    Sliced, // nine quads from the material's "_ll" .. "_sy" parameters
};

class Shader {
public:
    Shader(std::string name, ShaderKind kind) : name_(std::move(name)), kind_(kind) {}

    const std::string& name() const { return name_; }
    ShaderKind kind() const { return kind_; }

private:
    std::string name_;
    ShaderKind kind_;
};

} // namespace engine
