/*
 * Counts each trigger contact before logging it, so a counter starting at 0 shows 1 first.
 */
#include "engine/physics/TriggerLogger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

void TriggerLogger::onTriggerEnter(Collider& other) {
    ++enters;
    log().info(label.empty() ? gameObject().name() : label, ": trigger entered by ",
               other.gameObject().path(), " (", enters, ")");
}

} // namespace engine
