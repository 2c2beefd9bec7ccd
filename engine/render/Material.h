#pragma once
// A material: a shader found by name and the float parameters handed to it. Renderers that have no
// material draw with the default sprite shader.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Shader;

class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {}

    const std::shared_ptr<const Shader>& shader() const { return shader_; }
    void setFloat(std::string_view name, float value) {
        for (auto& [n, v] : floats_)
            if (n == name) {
                v = value;
                return;
            }
        floats_.emplace_back(std::string(name), value);
    }
    float getFloat(std::string_view name, float fallback = 0) const {
        for (auto& [n, v] : floats_)
            if (n == name)
                return v;
        return fallback;
    }
    bool hasFloat(std::string_view name) const {
        for (auto& [n, v] : floats_)
            if (n == name)
                return true;
        return false;
    }
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

private:
    std::shared_ptr<const Shader> shader_;
    std::vector<std::pair<std::string, float>> floats_;
};

} // namespace engine
