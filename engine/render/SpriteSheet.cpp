#include "engine/render/SpriteSheet.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Value.h"
#include "engine/scene/Json.h"

namespace engine {

namespace {

std::vector<float> numbers(const Value& v, size_t count, const char* what) {
    if (!v.isArray() || v.size() != count)
        throw LoadError(std::string(what) + " must be an array of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (auto& e : v.asArray()) {
        if (!e.isNumber())
            throw LoadError(std::string(what) + " must hold numbers only");
        out.push_back(static_cast<float>(e.asDouble()));
    }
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

std::shared_ptr<SpriteSheet> SpriteSheet::build(std::shared_ptr<const Texture> texture, std::string stem,
                                                const std::string* sideFile, const std::string& source,
                                                Log& log) {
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
    Value doc;
    try {
        doc = parseJson(*sideFile, source);
        if (!doc.isObject())
            throw LoadError(source + ": the side file must be a JSON object");
        if (auto* ppu = doc.find("pixelsPerUnit")) {
            if (!ppu->isNumber() || ppu->asDouble() <= 0)
                throw LoadError("\"pixelsPerUnit\" must be a positive number");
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
            if (sheet->frame(name->asString()))
                throw LoadError("a second frame named \"" + name->asString() + "\"");
            const Value* rect = f.find("rect");
            if (!rect)
                throw LoadError("the frame \"" + name->asString() + "\" needs a \"rect\"");
            auto r = numbers(*rect, 4, "\"rect\"");
            if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > texW || r[1] + r[3] > texH)
                throw LoadError("the rect of \"" + name->asString() + "\" is not inside the " +
                                std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                                " picture");
            SpriteDef def = whole;
            def.name = name->asString();
            // Top-left origin, y down in the file; bottom-left, y up in the sprite.
            def.rect = {r[0], texH - r[1] - r[3], r[2], r[3]};
            if (auto* p = f.find("pivot"))
                def.pivot = readPivot(*p);
            if (auto* b = f.find("border"))
                def.border = readBorder(*b);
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

const SpriteDef* SpriteSheet::frame(std::string_view name) const {
    for (auto& f : frames_)
        if (f.name == name)
            return &f;
    return nullptr;
}

std::vector<std::string> SpriteSheet::sortedNames() const {
    std::vector<std::string> names;
    for (auto& f : frames_)
        names.push_back(f.name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
