/*
 * Collects each collider once, after an exact overlap test.
 */
#include "engine/physics/OverlapQuery.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {

bool OverlapQuery::ReportFixture(b2Fixture* fixture) {
    auto* c = reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
    // The caller's list may already hold the collider from an earlier query. Returning true keeps
    // the query going.
    if (!c || std::find(out_.begin(), out_.end(), c) != out_.end())
        return true;
    if (b2TestOverlap(&shape_, 0, fixture->GetShape(), 0, where_, fixture->GetBody()->GetTransform()))
        out_.push_back(c);
    return true;
}

} // namespace engine
