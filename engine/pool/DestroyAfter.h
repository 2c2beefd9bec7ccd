#pragma once
// Destroys its object a number of seconds of game time after it starts: how short-lived effects
// (sparks, hit flashes) spawned from a pool end themselves.

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class DestroyAfter : public Component {
public:
    float delay = 1;

    void start() override;

    static void reflect(TypeBuilder<DestroyAfter>& t) { t.field("delay", &DestroyAfter::delay); }
};

} // namespace engine
