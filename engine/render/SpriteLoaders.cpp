/*
 * Registers the loaders that turn a PNG path into sprites, in layers: a sprite requires its sheet,
 * and the sheet requires its texture, each through Resources. The part of a path after '#' picks a
 * frame in the sprite loader and is cut off before the sheet is asked for, so all frames of a
 * picture request the same sheet path. The texture loader passes on only the file name and size;
 * it decodes no pixels.
 */
#include "engine/render/SpriteLoaders.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/render/PngSize.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

std::string withoutFragment(const std::string& path) {
    // Without a '#', find returns npos and substr gives back the whole path.
    return path.substr(0, path.find('#'));
}

} // namespace

void registerSpriteLoaders(Resources& resources) {
    // A sprite loader already present stands for the whole set, so a repeated call changes
    // nothing.
    if (resources.hasLoader<Sprite>())
        return;
    // A scene's pictures: let go when no scene holds them (World::prepareScene).
    resources.releaseWhenUnused<Sprite>();
    resources.releaseWhenUnused<SpriteSheet>();
    resources.releaseWhenUnused<Texture>();
    resources.registerLoader<Texture>({".png"}, [](const Resources::Request& request, Resources& res) {
        PngSize size = readPngSize(request.file, res.fileReader());
        return std::make_shared<Texture>(request.file.string(), size.width, size.height);
    });

    resources.registerLoader<SpriteSheet>({".png"}, [](const Resources::Request& request, Resources& res) {
        std::string path = withoutFragment(request.path);
        auto texture = res.require<Texture>(path);
        std::filesystem::path side = request.file;
        side.replace_extension(".json");
        std::optional<Value> doc;
        // The side file is optional. If it exists but reading it throws, doc stays empty and build
        // gets null, just as when there is no file.
        if (res.hasFile(path + ".json")) {
            try {
                doc = readJsonFile(res.fileReader(), side);
            } catch (const std::exception& e) {
                res.log().error("sprite side file ", side.string(), ": ", e.what(),
                                "; using the whole picture with defaults");
            }
        }
        return SpriteSheet::build(texture, request.file.stem().string(), doc ? &*doc : nullptr, side.string(),
                                  res.log());
    });

    resources.registerLoader<Sprite>({".png"}, [](const Resources::Request& request, Resources& res) {
        auto sheet = res.require<SpriteSheet>(withoutFragment(request.path));
        // front() requires the sheet to have at least one frame.
        if (request.fragment.empty())
            return std::make_shared<Sprite>(sheet->frames().front());
        const SpriteDef* def = sheet->frame(request.fragment);
        if (!def)
            throw ResourceError("no frame \"" + request.fragment + "\" in " + request.file.string());
        // The sprite gets its own copy of the definition and shares the texture, so it does not
        // need the sheet to stay loaded.
        return std::make_shared<Sprite>(*def);
    });

    resources.registerFolderLoader<Sprite>([](std::string_view folder, Resources& res) {
        std::vector<std::shared_ptr<const Asset>> out;
        for (auto& path : res.listFolder(typeid(Sprite), folder)) {
            auto sheet = res.load<SpriteSheet>(path);
            // A picture whose sheet does not load is left out and the rest of the folder still
            // loads.
            if (!sheet)
                continue;
            // A single picture is the sprite of its own path; a sheet gives its frames by name.
            if (sheet->frames().size() == 1 &&
                sheet->frames().front().name == std::filesystem::path(path).filename()) {
                // For "Sprites/UI/pause" this applies when the only frame is named "pause"; a lone
                // frame with another name is loaded below as "Sprites/UI/pause#name".
                if (auto s = res.load<Sprite>(path))
                    out.push_back(s);
                continue;
            }
            for (auto& name : sheet->sortedNames())
                if (auto s = res.load<Sprite>(path + "#" + name))
                    out.push_back(s);
        }
        return out;
    });
}

} // namespace engine
