#pragma once
// Draws the frame: the world as the main camera sees it, then the screen-space passes (the UI) in
// the order of their `order` and then of adding. Renderers are collected each frame from enabled
// sprite renderers of active objects and sorted by sorting layer, sorting order, then scene order;
// consecutive sprites of one texture and blend go to the renderer as one batch.
//
// The output goes to a Renderer: the SDL back end's, or a RecordingRenderer (the default) that
// headless runs, tests and benchmarks read.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/Affine2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {

class Camera;
class Material;
class RecordingRenderer;
class SpriteRenderer;
class World;

class RenderSystem : public System {
public:
    using ScreenPass = std::function<void(Renderer&)>;

    struct Stats {
        int sprites = 0; // sprites drawn in the world pass
        int batches = 0; // drawGeometry calls of the world pass
        int screenPasses = 0;
    };

    explicit RenderSystem(World& world);
    // The world's render system, added (with the sprite loaders) on first use.
    static RenderSystem& of(World& world);

    Renderer& renderer() const { return *renderer_; }
    // Null restores a RecordingRenderer.
    void setRenderer(std::shared_ptr<Renderer> renderer);
    // Off: a frame draws nothing at all (no world pass, no screen pass, nothing reaches the renderer),
    // for a run whose frames nobody looks at (headless without a picture asked for). Drawing changes
    // nothing a hook, the scene or a dump reads, so such a run plays exactly as one that draws.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    ShaderLibrary& shaders() { return shaders_; }
    // A new material of a shader found by name; the default shader (and a logged error) when the
    // name is unknown.
    std::shared_ptr<Material> createMaterial(std::string_view shaderName);

    // A pass drawn after the world, in screen pixels (top-left origin). Lower orders draw first.
    int addScreenPass(ScreenPass pass, int order = 0);
    void removeScreenPass(int id);

    void render() override;
    // The pictures loaded so far go to the renderer to decode ahead (those it holds it skips), so
    // no frame of the new scene decodes one; the renderer lets go of the others.
    void scenePreparing(Scene& scene) override;
    bool sceneReady(bool wait) override;
    void assetsReleased() override;
    // Pictures the scene being prepared shows only late (engine/ui/ShownLater.h), told by its
    // preload hooks: that preparation neither decodes them ahead nor keeps their textures from
    // before, and the list is spent with it.
    void holdBack(const std::vector<std::shared_ptr<const Texture>>& textures);
    // Pictures about to show, decoded now on the renderer's workers; a frame that draws one before
    // they are done waits for them.
    void prepareNow(const std::vector<std::shared_ptr<const Texture>>& textures);
    // The renderers the world pass draws, in drawing order.
    std::vector<SpriteRenderer*> drawOrder();
    // The world pass alone, into any renderer, through a camera.
    void drawWorld(Renderer& out, const Camera& camera);
    const Stats& lastStats() const { return stats_; }

private:
    struct Entry {
        SpriteRenderer* renderer;
        int layer;
        int order;
        int sequence;
    };
    struct Pass {
        int id;
        int order;
        ScreenPass draw;
    };
    void collect();
    void appendSprite(SpriteRenderer& sr, const Affine2& view);
    void flush(Renderer& out);

    World& world_;
    std::shared_ptr<Renderer> renderer_;
    RecordingRenderer* recorder_ = nullptr; // the default renderer, while it is in use
    ShaderLibrary shaders_;
    std::vector<Pass> passes_;
    int nextPassId_ = 1;
    std::vector<Entry> entries_;
    Mesh batch_;
    const Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    Stats stats_;
    bool drawing_ = true;
    std::vector<std::string> heldBack_; // picture files, until the scene's preparation
};

} // namespace engine
