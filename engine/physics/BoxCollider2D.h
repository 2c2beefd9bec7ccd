#pragma once
// A rectangle collider: a size (world units before the object's scale) around the offset.

#include "engine/physics/Collider.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class BoxCollider2D : public Collider {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

    static void reflect(TypeBuilder<BoxCollider2D>& t) {
        t.inherit<Collider>();
        t.field("size", &BoxCollider2D::size_);
    }

protected:
    ColliderShape computeShape(const Affine& world, Vec2 origin) const override;

private:
    Vec2 size_{1, 1};
};

} // namespace engine
