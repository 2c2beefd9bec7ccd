/*
 * Connects the animation module to a world: it registers the component types under their names,
 * adds the loaders for animation JSON, and asks for the world's AnimationSystem. A clip request
 * passes through two loaders: the clip loader requires the AnimDocument of the file part, and
 * AnimReader builds the clip from its root. A controller is read straight from its own file.
 */
#include "engine/anim/AnimInstall.h"

#include "engine/anim/AnimDocument.h"
#include "engine/anim/AnimReader.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/examples/AnimatorKeyboardExample.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Json.h"

namespace engine {

namespace {
// "Anim/Hero/clips#atk1": the file part of a resource path.
std::string filePart(const std::string& path) {
    // Without a '#', find gives npos and substr returns the whole path, so a file that holds a
    // single clip works too.
    return path.substr(0, path.find('#'));
}
} // namespace

void registerAnimLoaders(Resources& resources) {
    // Clips hold the sprites they show: let go with them when no scene holds them.
    resources.releaseWhenUnused<AnimDocument>();
    resources.releaseWhenUnused<AnimationClip>();
    resources.releaseWhenUnused<AnimatorController>();
    // A loader that is already registered stays in place, so calling this again replaces none.
    if (!resources.hasLoader<AnimDocument>())
        resources.registerLoader<AnimDocument>({".json"}, [](const Resources::Request& r, Resources& res) {
            return std::make_shared<AnimDocument>(readJsonFile(res.fileReader(), r.file));
        });
    if (!resources.hasLoader<AnimationClip>())
        resources.registerLoader<AnimationClip>({".json"}, [](const Resources::Request& r, Resources& res) {
            // "Anim/Hero/clips#atk1" and "Anim/Hero/clips#atk2" both require the document
            // "Anim/Hero/clips"; the fragment then picks the entry.
            auto doc = res.require<AnimDocument>(filePart(r.path));
            AnimReader reader(res, r.file.string());
            return std::make_shared<AnimationClip>(reader.readClipFile(doc->root(), r.fragment));
        });
    if (!resources.hasLoader<AnimatorController>())
        resources.registerLoader<AnimatorController>(
            {".json"}, [](const Resources::Request& r, Resources& res) {
                Value doc = readJsonFile(res.fileReader(), r.file);
                AnimReader reader(res, r.file.string());
                return std::make_shared<AnimatorController>(reader.readController(doc));
            });
}

void installAnim(World& world) {
    world.types().add<SpriteRenderer>("SpriteRenderer");
    world.types().add<Animator>("Animator");
    world.types().add<AnimatorKeyboardExample>("AnimatorKeyboardExample");
    registerAnimLoaders(world.resources());
    AnimationSystem::of(world);
}

} // namespace engine
