/*
 * Turns one picture and its parsed JSON side file, if there is one, into a list of sprite
 * definitions. The top-level settings fill a definition covering the whole picture, which each
 * frame copies and then overrides with its own values. The helpers throw on bad values and build
 * catches at two levels: a bad top-level setting falls back to the whole picture, a bad frame is
 * skipped alone. A sheet that build returns therefore has at least one frame.
 */
#include "engine/render/SpriteSheet.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace {

// Pixels per world unit outside this range are typing mistakes, not art: at 0.01 a one-pixel sprite
// is 100 units wide (the view is 8.5), at 100000 a 4096-pixel sheet is 0.04 units (less than a pixel).
constexpr double kMinPixelsPerUnit = 0.01;
constexpr double kMaxPixelsPerUnit = 100000;

// A JSON number as a float, refused when the float cannot hold it (1e300 would become infinity).
float finiteFloat(const Value& v, const char* what) {
    if (!v.isNumber())
        throw LoadError(std::string(what) + " must hold numbers only");
    float f = static_cast<float>(v.asDouble());
    if (!std::isfinite(f))
        throw LoadError(std::string(what) + " holds a number out of range");
    return f;
}

// The count must match exactly, so callers may index the result without checking its size.
std::vector<float> numbers(const Value& v, size_t count, const char* what) {
    if (!v.isArray() || v.size() != count)
        throw LoadError(std::string(what) + " must be an array of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (auto& e : v.asArray())
        out.push_back(finiteFloat(e, what));
    return out;
}

Vec2 readPivot(const Value& v) {
    auto f = numbers(v, 2, "\"pivot\"");
    return {f[0], f[1]};
}

SpriteBorder readBorder(const Value& v) {
    auto f = numbers(v, 4, "\"border\"");
    for (float x : f)
        if (x < 0)
            throw LoadError("\"border\" values must not be negative");
    return {f[0], f[1], f[2], f[3]};
}

} // namespace

// texture must not be null: its size is read first, and it bounds the frame rects below.
std::shared_ptr<SpriteSheet> SpriteSheet::build(std::shared_ptr<const Texture> texture, std::string stem,
                                                const Value* sideFile, const std::string& source, Log& log) {
    auto sheet = std::make_shared<SpriteSheet>();
    const float texW = static_cast<float>(texture->width()), texH = static_cast<float>(texture->height());
    SpriteDef whole;
    whole.name = stem;
    whole.texture = texture;
    whole.rect = {0, 0, texW, texH};

    if (!sideFile) {
        sheet->frames_.push_back(whole);
        return sheet;
    }
    const Value& doc = *sideFile;
    try {
        if (!doc.isObject())
            throw LoadError("the side file must be a JSON object");
        if (auto* ppu = doc.find("pixelsPerUnit")) {
            if (!ppu->isNumber() ||
                !(ppu->asDouble() >= kMinPixelsPerUnit && ppu->asDouble() <= kMaxPixelsPerUnit))
                throw LoadError(
                    "\"pixelsPerUnit\" must be a number from 0.01 to 100000 (150 for the game's art)");
            whole.pixelsPerUnit = static_cast<float>(ppu->asDouble());
        }
        if (auto* p = doc.find("pivot"))
            whole.pivot = readPivot(*p);
        if (auto* b = doc.find("border"))
            whole.border = readBorder(*b);
    } catch (const std::exception& e) {
        log.error("sprite side file ", source, ": ", e.what(), "; using the whole picture with defaults");
        sheet->frames_.push_back(whole);
        return sheet;
    }

    const Value* frames = doc.find("frames");
    // Without a "frames" key the picture is one sprite with the settings above, and that is no
    // error; an empty array is reported after the loop.
    if (!frames) {
        sheet->frames_.push_back(whole);
        return sheet;
    }
    if (!frames->isArray()) {
        log.error("sprite side file ", source, ": \"frames\" must be an array; using the whole picture");
        sheet->frames_.push_back(whole);
        return sheet;
    }
    for (size_t i = 0; i < frames->size(); ++i) {
        const Value& f = frames->asArray()[i];
        try {
            if (!f.isObject())
                throw LoadError("a frame must be an object");
            const Value* name = f.find("name");
            if (!name || !name->isString() || name->asString().empty())
                throw LoadError("a frame needs a \"name\"");
            // Only frames already accepted count: if the first "run" was skipped for a bad rect, a
            // later "run" is still taken.
            if (sheet->frame(name->asString()))
                throw LoadError("a second frame named \"" + name->asString() + "\"");
            const Value* rect = f.find("rect");
            if (!rect)
                throw LoadError("the frame \"" + name->asString() + "\" needs a \"rect\"");
            auto r = numbers(*rect, 4, "\"rect\"");
            // Still in the file's top-left coordinates. In a 256x128 picture [200, 0, 56, 128]
            // just fits, while a width of 57 would reach 257 and is refused.
            if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > texW || r[1] + r[3] > texH)
                throw LoadError("the rect of \"" + name->asString() + "\" is not inside the " +
                                std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                                " picture");
            // pixelsPerUnit is read at the top level only, so the frames of a sheet share one
            // scale. As for the rect, in a picture 128 high [10, 20, 30, 40] becomes {10, 68, 30,
            // 40}, since 128 - 20 - 40 = 68.
            SpriteDef def = whole;
            def.name = name->asString();
            // Top-left origin, y down in the file; bottom-left, y up in the sprite.
            def.rect = {r[0], texH - r[1] - r[3], r[2], r[3]};
            if (auto* p = f.find("pivot"))
                def.pivot = readPivot(*p);
            if (auto* b = f.find("border"))
                def.border = readBorder(*b);
            // Added last, so a frame with a bad pivot or border leaves no half-read entry behind.
            sheet->frames_.push_back(std::move(def));
        } catch (const std::exception& e) {
            log.error("sprite side file ", source, ": frame ", i, ": ", e.what(), "; skipped");
        }
    }
    if (sheet->frames_.empty()) {
        log.error("sprite side file ", source, ": no usable frame; using the whole picture");
        sheet->frames_.push_back(whole);
    }
    return sheet;
}

// A linear search; null when no frame has the name. The pointer leads into the sheet's own list,
// so it must not outlive the sheet.
const SpriteDef* SpriteSheet::frame(std::string_view name) const {
    for (auto& f : frames_)
        if (f.name == name)
            return &f;
    return nullptr;
}

// Sorts copies, leaving the frames in file order. Byte order puts "idle_10" before "idle_2".
std::vector<std::string> SpriteSheet::sortedNames() const {
    std::vector<std::string> names;
    for (auto& f : frames_)
        names.push_back(f.name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
