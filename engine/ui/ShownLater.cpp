/*
 * Gathers the textures an object's subtree and its extra sprites use, hands that list to the
 * render system to hold back, and later sends the same list off to be prepared. preload() fills
 * the list and prepareFor() only reads it, so a component whose preload() has not run contributes
 * nothing.
 */
#include "engine/ui/ShownLater.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// A texture shared by several sprites is added once for each, as duplicates are not removed here.
void add(std::vector<std::shared_ptr<const Texture>>& out, const std::shared_ptr<const Sprite>& sprite) {
    if (sprite && sprite->texturePtr())
        out.push_back(sprite->texturePtr());
}

// Active state is not checked, so the pictures of switched-off children are gathered too.
void collect(const GameObject& object, std::vector<std::shared_ptr<const Texture>>& out) {
    for (auto& c : object.components()) {
        if (auto* image = componentCast<Image>(c.get()))
            add(out, image->sprite);
        else if (auto* sr = componentCast<SpriteRenderer>(c.get()))
            add(out, sr->sprite);
    }
    for (auto& child : object.children())
        collect(*child, out);
}

void prepareTree(GameObject& object, RenderSystem& render) {
    for (auto& c : object.components())
        if (auto* later = componentCast<ShownLater>(c.get()); later && !c->isDestroyed())
            render.prepareNow(later->heldBack());
    for (auto& child : object.children())
        prepareTree(*child, render);
}

} // namespace

std::vector<std::shared_ptr<const Texture>> ShownLater::pictures() const {
    std::vector<std::shared_ptr<const Texture>> out;
    collect(gameObject(), out);
    for (auto& s : sprites)
        add(out, s);
    return out;
}

void ShownLater::preload() {
    heldBack_ = pictures();
    RenderSystem::of(world()).holdBack(heldBack_);
}

void ShownLater::prepareFor(GameObject& object) {
    prepareTree(object, RenderSystem::of(object.world()));
}

} // namespace engine
