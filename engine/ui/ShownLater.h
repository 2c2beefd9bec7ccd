#pragma once
// Marks an object its scene shows only late or rarely (a bout's result panel, the pause panel): the
// pictures its images and sprite renderers show, its children's included, and those it may switch
// to (`sprites`) are not decoded while the scene loads, so they take no memory until they are
// needed. When the object is about to show, prepareFor() hands them to the renderer's workers; a
// frame that draws one before they are done waits for them, so nothing is ever drawn missing. A
// scene prepared again (a restarted bout) lets go of them until they are asked for again.
//
//   { "type": "ShownLater", "sprites": ["Sprites/UI/grade_S", "Sprites/UI/grade_A"] }
//
// A picture shown both here and by an object outside such a subtree is decoded on its first draw.
// Headless runs decode no picture, so this changes nothing they play or dump.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class Texture;

class ShownLater : public Component {
public:
    // Pictures the object may switch to besides those it shows as built (a grade, a switch's off
    // state).
    std::vector<std::shared_ptr<const Sprite>> sprites;

    // Tells the render system to hold the pictures back from the scene's decoding.
    void preload() override;
    // The pictures every ShownLater on `object` and below it held back go to the renderer's workers
    // now. Allocates nothing itself (it may run in a steady frame).
    static void prepareFor(GameObject& object);
    // What this object shows: its subtree's images and sprite renderers, and `sprites`.
    std::vector<std::shared_ptr<const Texture>> pictures() const;
    // What its scene's preparation held back (empty for an object made after it).
    const std::vector<std::shared_ptr<const Texture>>& heldBack() const { return heldBack_; }

    static void reflect(TypeBuilder<ShownLater>& t) { t.field("sprites", &ShownLater::sprites); }

private:
    std::vector<std::shared_ptr<const Texture>> heldBack_;
};

} // namespace engine
