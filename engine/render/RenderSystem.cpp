/*
 * Turns the scene's sprites into batches of triangles and hands them to the installed renderer.
 * For each frame render() picks the main camera, drawWorld() collects and sorts the sprites,
 * appendSprite() adds their geometry to one shared batch, and flush() sends it whenever the
 * texture or blend mode changes; the screen passes follow. The same renderer also prepares
 * textures around scene loads, where holdBack() has to be called before the scenePreparing() it is
 * meant to affect.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteLoaders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace engine {

RenderSystem::RenderSystem(World& world) : world_(world) {
    registerSpriteLoaders(world.resources());
    // Null selects the recording renderer, so renderer_ is set from the start and the other
    // methods use it without a check.
    setRenderer(nullptr);
}

RenderSystem& RenderSystem::of(World& world) {
    if (auto* sys = world.system<RenderSystem>())
        return *sys;
    return world.addSystem<RenderSystem>(world);
}

void RenderSystem::setRenderer(std::shared_ptr<Renderer> renderer) {
    if (renderer) {
        renderer_ = std::move(renderer);
        // recorder_ is a plain pointer into the renderer just replaced; left set, render() would
        // resize an object that may be gone.
        recorder_ = nullptr;
        return;
    }
    auto recorder = std::make_shared<RecordingRenderer>(world_.screenSize());
    recorder_ = recorder.get();
    renderer_ = std::move(recorder);
}

// A name that finds no shader falls back to the default one, so the caller gets a material either
// way.
std::shared_ptr<Material> RenderSystem::createMaterial(std::string_view shaderName) {
    auto shader = shaders_.find(shaderName, &world_.log());
    return std::make_shared<Material>(shader ? shader : shaders_.defaultShader());
}

int RenderSystem::addScreenPass(ScreenPass pass, int order) {
    int id = nextPassId_++;
    Pass p{id, order, std::move(pass)};
    // After every pass of the same or a lower order: equal orders keep the order of adding.
    auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                               [](int o, const Pass& q) { return o < q.order; });
    passes_.insert(at, std::move(p));
    return id;
}

void RenderSystem::removeScreenPass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void RenderSystem::collect() {
    entries_.clear();
    int sequence = 0;
    struct Walk {
        static void run(GameObject& o, std::vector<Entry>& out, int& sequence) {
            // Returning here leaves out the whole subtree, not just this object.
            if (!o.activeSelf() || o.isDestroyed())
                return;
            for (auto& c : o.components()) {
                auto* sr = componentCast<SpriteRenderer>(c.get());
                // Sprites without a texture are dropped here because drawWorld() and
                // appendSprite() dereference both without checking.
                if (!sr || !sr->enabled() || sr->isDestroyed() || !sr->sprite || !sr->sprite->texturePtr())
                    continue;
                out.push_back({sr, sr->sortingLayer, sr->sortingOrder, sequence++});
            }
            for (auto& child : o.children())
                run(*child, out, sequence);
        }
    };
    for (auto& root : world_.scene().roots())
        Walk::run(*root, entries_, sequence);
    // std::sort does not keep equal elements in order, so the sequence number breaks ties: within
    // one layer and order, a parent draws before its children and earlier siblings before later
    // ones.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

std::vector<SpriteRenderer*> RenderSystem::drawOrder() {
    collect();
    std::vector<SpriteRenderer*> out;
    out.reserve(entries_.size());
    for (auto& e : entries_)
        out.push_back(e.renderer);
    return out;
}

void RenderSystem::flush(Renderer& out) {
    if (batch_.empty())
        return;
    out.drawGeometry(batchTexture_, batch_.vertices, batch_.indices, batchBlend_);
    ++stats_.batches;
    batch_.clear();
}

void RenderSystem::appendSprite(SpriteRenderer& sr, const Affine2& view) {
    const Sprite& sprite = *sr.sprite;
    // The right-hand map applies first: sprite units go to world units, then to pixels.
    Affine2 toPixels = view * Affine2::fromAffine(sr.transform().world());
    // The material is made on first draw from the shader's name and stored on the sprite renderer,
    // so later frames find it there.
    if (!sr.sharedMaterial() && !sr.shader.empty())
        sr.setSharedMaterial(createMaterial(sr.shader));
    const Material* material = sr.sharedMaterial().get();
    if (material && material->shader() && material->shader()->kind() == ShaderKind::Sliced) {
        // Parameters set by code win; without them the sprite and its object's scale give them.
        auto params = readSlicedParams(*material);
        SlicedParams p = params ? *params : slicedParams(sprite, sr.transform().localScale().xy());
        appendSlicedSprite(batch_, sprite, p, toPixels, sr.color, sr.flipX, sr.flipY);
    } else {
        appendSpriteQuad(batch_, sprite, toPixels, sr.color, sr.flipX, sr.flipY);
    }
}

void RenderSystem::drawWorld(Renderer& out, const Camera& camera) {
    collect();
    Affine2 view = camera.worldToPixels();
    batch_.clear();
    // No collected sprite has a null texture, so the first one always differs and sets both batch
    // fields; the flush it triggers finds an empty batch and does nothing.
    batchTexture_ = nullptr;
    for (auto& e : entries_) {
        SpriteRenderer& sr = *e.renderer;
        const Texture* texture = sr.sprite->texturePtr().get();
        BlendMode blend = sr.additive ? BlendMode::Additive : BlendMode::Alpha;
        // Only neighbours in draw order share a batch, since regrouping would change what covers
        // what: textures A, A, B, A make three batches.
        if (texture != batchTexture_ || blend != batchBlend_) {
            flush(out);
            batchTexture_ = texture;
            batchBlend_ = blend;
        }
        appendSprite(sr, view);
        ++stats_.sprites;
    }
    // The loop flushes only on a change, so the last batch is still waiting here.
    flush(out);
}

void RenderSystem::scenePreparing(Scene&) {
    // Every picture still cached, small ones too: decoded on the renderer's workers while the load
    // holds, so no frame of the new scene decodes one (a backdrop decoded on first draw took a
    // frame's time by itself). The rest belonged to scenes gone: their textures are freed, and so
    // are those of the pictures the new scene shows only late, until it asks for them.
    auto textures = world_.resources().cached<Texture>();
    if (!heldBack_.empty()) {
        // Sorted for the binary search below. Matching goes by file name, and the list is cleared
        // afterwards, so a hold-back lasts for one scene load.
        std::sort(heldBack_.begin(), heldBack_.end());
        std::erase_if(textures, [&](const auto& t) {
            return std::binary_search(heldBack_.begin(), heldBack_.end(), t->file());
        });
        heldBack_.clear();
    }
    renderer_->keepOnly(textures);
    renderer_->prepare(textures);
}

void RenderSystem::holdBack(const std::vector<std::shared_ptr<const Texture>>& textures) {
    // Textures without a file name are skipped, as there would be nothing to match them by.
    for (auto& t : textures)
        if (t && !t->file().empty())
            heldBack_.push_back(t->file());
}

void RenderSystem::prepareNow(const std::vector<std::shared_ptr<const Texture>>& textures) {
    if (!textures.empty())
        renderer_->prepare(textures);
}

// Narrows the renderer's textures to those the resource cache still holds, without preparing any.
void RenderSystem::assetsReleased() {
    renderer_->keepOnly(world_.resources().cached<Texture>());
}

bool RenderSystem::sceneReady(bool wait) {
    return renderer_->prepared(wait);
}

void RenderSystem::render() {
    // Reset before the early return, so that the counts read zero while drawing is off.
    stats_ = {};
    if (!drawing_)
        return;
    // The stand-in output follows the screen as a window would.
    if (recorder_)
        recorder_->setOutputSize(world_.screenSize());
    Renderer& out = *renderer_;
    Camera* camera = Camera::main(world_);
    // Without a camera the frame is cleared to black and the sprites are left out, but the screen
    // passes still run.
    out.beginFrame(camera ? camera->backgroundColor : Color::black());
    if (camera)
        drawWorld(out, *camera);
    // Goes by index and reads the size afresh each round, because a pass that changes the list
    // could invalidate iterators.
    for (size_t i = 0; i < passes_.size(); ++i) {
        // A pass may add or remove passes while it draws; copy the callable first.
        ScreenPass pass = passes_[i].draw;
        // A pass that throws a standard exception is logged and still counted; the passes after it
        // and endFrame() go ahead.
        try {
            pass(out);
        } catch (const std::exception& e) {
            world_.log().error("a screen-space draw pass failed: ", e.what());
        }
        ++stats_.screenPasses;
    }
    out.endFrame();
}

} // namespace engine
