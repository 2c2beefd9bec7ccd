#pragma once
// Where the player has put the fight's touch controls: for each of the pad's buttons (attack, dodge,
// the three skills, pause) and the joystick, an offset from its shipped place (canvas units of the
// 1280x720 reference) and a size (a factor of its shipped size); one opacity for all; and a
// left-handed mirror that swaps the pad and the stick between the screen's sides. The defaults are
// the shipped layout: no offsets, size 1, opacity 1, right-handed.
//
// Kept in the settings file as "layout.<element>" = "dx,dy,size", "layout.opacity" and
// "layout.mirror". Sizes are kept within kMinSize..kMaxSize and the opacity within kMinOpacity..1, so
// a control never becomes too small to hit or invisible.

#include <array>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "game/data/SettingsFile.h"

namespace engine {
class World;
} // namespace engine

namespace game {

enum class PadElement { Attack, Dodge, Skill1, Skill2, Skill3, Pause, Stick, Count };

// One control's place: an offset from where it ships and a size factor.
struct PadPlace {
    engine::Vec2 offset{};
    float size = 1;
};

class TouchLayout {
public:
    TouchLayout() = delete;

    static constexpr int kElements = static_cast<int>(PadElement::Count);
    // A button below 60 % of its size is hard to hit with a thumb; above 160 % the pad's buttons
    // cover each other and the fight.
    static constexpr float kMinSize = 0.6f;
    static constexpr float kMaxSize = 1.6f;
    static constexpr float kMinOpacity = 0.3f;

    // "btn_attack", "btn_dodge", "btn_skill1".."btn_skill3" (the pad's child names), "pause", "stick".
    static std::string_view ElementName(PadElement e);
    // "attack", "dodge", "skill 1", ..., "pause", "stick" (what the player reads).
    static std::string_view ElementLabel(PadElement e);

    static const PadPlace& place(PadElement e) { return places_[static_cast<size_t>(e)]; }
    // Counts every change (a set, a load, a reset), so a fight under the settings follows at once.
    static unsigned revision() { return revision_; }
    static float opacity() { return opacity_; }
    static bool mirrored() { return mirror_; }

    // Changes and saves (sizes and the opacity clamped to their limits).
    static void SetPlace(engine::World& world, PadElement e, engine::Vec2 offset, float size);
    static void SetOpacity(engine::World& world, float opacity);
    static void SetMirrored(engine::World& world, bool on);

    // Reads the layout from the settings file; values that do not read stay at the defaults, with one
    // warning naming them.
    static void Load(engine::World& world);
    // The same from rows already read (the app reads the file once for all its readers).
    static void Load(engine::World& world, const SettingsFile::Values& file);
    static void reset();
    static void ResetToDefaults(engine::World& world);
    static SettingsFile::Values values();

private:
    static std::string fileKey(PadElement e);
    static void save(engine::World& world);

    static inline std::array<PadPlace, kElements> places_{};
    static inline float opacity_ = 1;
    static inline bool mirror_ = false;
    static inline unsigned revision_ = 0;
};

} // namespace game
