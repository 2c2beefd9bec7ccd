/*
 * Keeps the shaders in a short list searched by name from front to back.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/base/Log.h"

namespace engine {

ShaderLibrary::ShaderLibrary() {
    // Must be first: defaultShader() returns the front of the list without looking at names.
    shaders_.push_back(std::make_shared<Shader>(std::string(kDefault), ShaderKind::Sprite));
    shaders_.push_back(std::make_shared<Shader>(std::string(kSliced), ShaderKind::Sliced));
}

std::shared_ptr<const Shader> ShaderLibrary::find(std::string_view name, Log* log) const {
    for (auto& s : shaders_)
        if (s->name() == name)
            return s;
    if (log)
        log->error("no shader named \"", name, "\"");
    return nullptr;
}

void ShaderLibrary::add(std::shared_ptr<const Shader> shader) {
    if (!shader)
        return;
    for (auto& s : shaders_)
        if (s->name() == shader->name()) {
            // Replaced in its own slot, so a new default shader stays at the front.
            s = std::move(shader);
            return;
        }
    shaders_.push_back(std::move(shader));
}

} // namespace engine
