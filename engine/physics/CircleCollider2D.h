#pragma once
// A circle collider: a radius around the offset. Under a non-uniform scale the circle takes the larger
// of the two scales (it stays a circle).

#include "engine/physics/Collider.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class CircleCollider2D : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    static void reflect(TypeBuilder<CircleCollider2D>& t) {
        t.inherit<Collider>();
        t.field("radius", &CircleCollider2D::radius_);
    }

protected:
    ColliderShape computeShape(const Affine& world, Vec2 origin) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
