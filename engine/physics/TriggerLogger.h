#pragma once
// Writes a line to the log for every trigger contact its object's colliders begin, and counts them:
// the smallest way to see triggers at work (the physics example scene uses it).

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class TriggerLogger : public Component {
public:
    // Written before the line; the object's name when empty.
    std::string label;
    int enters = 0;

    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeBuilder<TriggerLogger>& t) {
        t.field("label", &TriggerLogger::label);
        t.field("enters", &TriggerLogger::enters);
    }
};

} // namespace engine
