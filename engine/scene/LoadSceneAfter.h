#pragma once
// Loads a scene by name after a delay: a boot or placeholder scene's only behaviour.

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class LoadSceneAfter : public Component {
public:
    float delay = 1.0f;
    std::string scene;

    void start() override;
    void Load();

    static void reflect(TypeBuilder<LoadSceneAfter>& t) {
        t.field("delay", &LoadSceneAfter::delay);
        t.field("scene", &LoadSceneAfter::scene);
        t.method("Load", &LoadSceneAfter::Load);
    }
};

} // namespace engine
