#pragma once
// Shaders by name. The library of a world starts with "Sprites/Default" and "Tarn/Sprites-Sliced";
// a missing name is a logged error and null, and the renderer then draws with the default.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

class Log;

class ShaderLibrary {
public:
    static constexpr std::string_view kDefault = "Sprites/Default";
    static constexpr std::string_view kSliced = "Tarn/Sprites-Sliced";

    ShaderLibrary();

    // Null (and, with a log, an error naming the shader) when nobody registered the name.
    std::shared_ptr<const Shader> find(std::string_view name, Log* log = nullptr) const;
    const std::shared_ptr<const Shader>& defaultShader() const { return shaders_.front(); }
    // Adds a shader, or replaces the one of the same name.
    void add(std::shared_ptr<const Shader> shader);

private:
    std::vector<std::shared_ptr<const Shader>> shaders_;
};

} // namespace engine
