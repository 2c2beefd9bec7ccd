/*
 * Keeps a place for each control, one opacity and a mirror flag in static state, and converts them
 * to and from rows of the settings file. Load goes back to the defaults and then takes over the
 * rows that read. The setters check or clamp their input, store it and call save, which writes the
 * whole layout, so Load has to run before them or stored places are overwritten with defaults.
 * reset and save both raise revision_, by which a reader can tell that its copy is old.
 */
#include "game/data/TouchLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/World.h"

namespace game {

namespace {

struct ElementNames {
    const char* name;
    const char* label;
};

// Indexed by PadElement, so the entries must stand in the order of the enum. The first text is
// also part of the file key: changing it would orphan places already saved under the old one.
constexpr std::array<ElementNames, TouchLayout::kElements> kNames{{{"btn_attack", "attack"},
                                                                   {"btn_dodge", "dodge"},
                                                                   {"btn_skill1", "skill 1"},
                                                                   {"btn_skill2", "skill 2"},
                                                                   {"btn_skill3", "skill 3"},
                                                                   {"pause", "pause"},
                                                                   {"stick", "stick"}}};

// "dx,dy,size" with finite numbers; false otherwise.
bool readPlace(const std::string& text, PadPlace& out) {
    float dx = 0, dy = 0, size = 0;
    char tail = 0;
    // The extra %c catches text after the third number. "10,-5,1.2" converts three items and is
    // taken; "10,-5,1.2x" converts four and "10,-5" two, so both are refused.
    if (std::sscanf(text.c_str(), "%f,%f,%f%c", &dx, &dy, &size, &tail) != 3)
        return false;
    // sscanf also accepts "nan" and "inf", which must not reach a position or a size.
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(size))
        return false;
    out.offset = {dx, dy};
    // A finite size out of range is corrected without a report: "3" becomes 1.6. `out` is written
    // only once every check has passed.
    out.size = std::clamp(size, TouchLayout::kMinSize, TouchLayout::kMaxSize);
    return true;
}

std::string number(float v) {
    char buffer[32];
    // %g keeps six significant digits, so 1.2f is written as "1.2" and 12.34567 as "12.3457"; a
    // place read back may differ by that rounding.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

} // namespace

std::string_view TouchLayout::ElementName(PadElement e) {
    return kNames[static_cast<size_t>(e)].name;
}

std::string_view TouchLayout::ElementLabel(PadElement e) {
    return kNames[static_cast<size_t>(e)].label;
}

std::string TouchLayout::fileKey(PadElement e) {
    return "layout." + std::string(ElementName(e));
}

void TouchLayout::reset() {
    ++revision_;
    places_.fill(PadPlace{});
    opacity_ = 1;
    mirror_ = false;
}

SettingsFile::Values TouchLayout::values() {
    SettingsFile::Values v;
    for (int i = 0; i < kElements; ++i) {
        const PadPlace& p = places_[static_cast<size_t>(i)];
        v[fileKey(static_cast<PadElement>(i))] =
            number(p.offset.x) + "," + number(p.offset.y) + "," + number(p.size);
    }
    v["layout.opacity"] = number(opacity_);
    v["layout.mirror"] = mirror_ ? '1' : '0'; // a character: GCC 12 warns falsely on a short literal
    return v;
}

void TouchLayout::save(engine::World& world) {
    // Raised whether or not the write succeeds, because the new value already holds in memory.
    ++revision_;
    SettingsFile::Write(world, values());
}

void TouchLayout::SetPlace(engine::World& world, PadElement e, engine::Vec2 offset, float size) {
    // Tested before the clamp, since a NaN compares false with both limits and would come through
    // it unchanged.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(size)) {
        world.log().warn("TouchLayout: a place that is not a number is ignored");
        return;
    }
    // Only the size has limits here; any finite offset is stored as given.
    places_[static_cast<size_t>(e)] = {offset, std::clamp(size, kMinSize, kMaxSize)};
    save(world);
}

void TouchLayout::SetOpacity(engine::World& world, float opacity) {
    // Unlike a bad place, which is ignored, an opacity that is not finite becomes 1. A finite one
    // is clamped, so 0 gives 0.3.
    opacity_ = std::isfinite(opacity) ? std::clamp(opacity, kMinOpacity, 1.0f) : 1.0f;
    save(world);
}

void TouchLayout::SetMirrored(engine::World& world, bool on) {
    mirror_ = on;
    save(world);
}

void TouchLayout::ResetToDefaults(engine::World& world) {
    // Both calls raise revision_, so one reset counts as two. Readers should compare it for a
    // difference, not count steps.
    reset();
    save(world);
}

void TouchLayout::Load(engine::World& world) {
    Load(world, SettingsFile::Read(world));
}

void TouchLayout::Load(engine::World& world, const SettingsFile::Values& file) {
    // Makes rows missing from `file` fall back to the defaults instead of keeping an earlier
    // layout, and raises revision_ for the load.
    reset();
    std::vector<std::string> bad;
    for (int i = 0; i < kElements; ++i) {
        auto it = file.find(fileKey(static_cast<PadElement>(i)));
        if (it == file.end())
            continue;
        PadPlace p;
        if (readPlace(it->second, p))
            places_[static_cast<size_t>(i)] = p;
        else
            bad.push_back(it->first + "=\"" + it->second + "\"");
    }
    if (auto it = file.find("layout.opacity"); it != file.end()) {
        char* end = nullptr;
        float o = std::strtof(it->second.c_str(), &end);
        // The number must fill the whole text, so "0.5x" fails. The test for empty is needed
        // because strtof then leaves `end` at the start, which is also the terminator.
        if (end && *end == '\0' && !it->second.empty() && std::isfinite(o))
            opacity_ = std::clamp(o, kMinOpacity, 1.0f);
        else
            bad.push_back("layout.opacity=\"" + it->second + "\"");
    }
    if (auto it = file.find("layout.mirror"); it != file.end()) {
        // Only exactly "0" or "1" is taken; another text, "true" for instance, leaves the layout
        // unmirrored and joins the warning.
        if (it->second == "0" || it->second == "1")
            mirror_ = it->second == "1";
        else
            bad.push_back("layout.mirror=\"" + it->second + "\"");
    }
    if (bad.empty())
        return;
    std::string list;
    for (const auto& b : bad)
        list += (list.empty() ? "" : ", ") + b;
    world.log().warn("the settings file ", SettingsFile::Path(world),
                     " has touch layout values that do not read (", list,
                     "); those controls are in their shipped places");
}

} // namespace game
