#pragma once
// The sprites of one PNG: its frames as the JSON side file describes them (docs/asset-formats.md),
// or the whole picture as one sprite named after the file when there is no side file. Side-file
// rectangles have their origin at the picture's top-left; the sprites' are converted to the
// texture's bottom-left, y up.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

namespace engine {

class Log;
class Value;

class SpriteSheet : public Asset {
public:
    // sideFile: the parsed side file, or null when there is none. Bad entries are logged (naming
    // `source` and the field) and skipped; a side file that cannot be used at all leaves the whole
    // picture as one sprite.
    static std::shared_ptr<SpriteSheet> build(std::shared_ptr<const Texture> texture, std::string stem,
                                              const Value* sideFile, const std::string& source, Log& log);

    // Frames in the order of the side file.
    const std::vector<SpriteDef>& frames() const { return frames_; }
    const SpriteDef* frame(std::string_view name) const;
    // Frame names sorted by byte order: the order of a folder load.
    std::vector<std::string> sortedNames() const;

private:
    std::vector<SpriteDef> frames_;
};

} // namespace engine
