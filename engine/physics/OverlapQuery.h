#pragma once
// Finds the fixtures whose outlines overlap a query shape (a box, a circle or a point): the broad phase
// proposes candidates by bounding box, an exact overlap test keeps the real ones. Internal to the
// physics module: it includes Box2D.

#include <vector>

#include <box2d/box2d.h>

namespace engine {

class Collider;

class OverlapQuery : public b2QueryCallback {
public:
    OverlapQuery(const b2Shape& shape, const b2Transform& where, std::vector<Collider*>& out)
        : shape_(shape), where_(where), out_(out) {}

    bool ReportFixture(b2Fixture* fixture) override;

private:
    const b2Shape& shape_;
    b2Transform where_;
    std::vector<Collider*>& out_;
};

} // namespace engine
