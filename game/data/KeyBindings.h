#pragma once
// Which keys and controller buttons play each action of the fight. The keyboard and the controller go
// through this one table to press the pad's buttons (so the cooldowns and the MP hold for them as for
// a finger) and to walk. Each action has two key slots and one controller button; the defaults are
// the keys the README lists (walk: the arrows and W A S D; J attack, H dodge, U I O the skills, P
// pause) and the controller's A, B, X, Y, right shoulder and Start. The controller walks with its
// stick and d-pad, which arrive as the arrow keys.
//
// A binding is refused, with a message saying why, when the key is already another action's (or the
// other slot's), when a walk action's first key is not its arrow key (a controller's d-pad and
// stick arrive as the arrow keys, so those stay; the second key is the player's), when the first key
// is left empty (the second key and the button may be), when it is
// the back key (Escape leaves every screen) or when it is not a key of its
// kind (a controller button for a key slot, or the reverse). Bindings are kept in the settings file
// as "key.<action>", "key2.<action>" and "button.<action>".

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Key.h"
#include "game/data/SettingsFile.h"

namespace engine {
class Input;
class World;
} // namespace engine

namespace game {

enum class GameAction {
    WalkLeft,
    WalkRight,
    WalkUp,
    WalkDown,
    Attack,
    Dodge,
    Skill1,
    Skill2,
    Skill3,
    Pause,
    Count
};

// Where a binding sits: the first key, the second key, or the controller button.
enum class BindSlot { Key, Key2, Button };

class KeyBindings {
public:
    KeyBindings() = delete;

    static constexpr int kActions = static_cast<int>(GameAction::Count);

    // "walkLeft", "attack", ... (the file's names); "walk left", "attack", ... (what the player reads).
    static std::string_view ActionName(GameAction action);
    static std::string_view ActionLabel(GameAction action);

    // engine::Key::Unknown when the slot is empty.
    static engine::Key Bound(GameAction action, BindSlot slot);
    // A key or button as the player reads it: "J", "Left", "A" (a controller's A), "RB"; "-" for none.
    static std::string DisplayName(engine::Key key);
    // The first key's name, "-" when there is none (on-screen hints).
    static std::string KeyHint(GameAction action);
    static std::string ButtonHint(GameAction action);

    // Binds and saves; the message why it was refused, or empty when it was done.
    static std::string Bind(engine::World& world, GameAction action, BindSlot slot, engine::Key key);
    // The message a binding would be refused with, or empty; nothing changes.
    static std::string Refusal(GameAction action, BindSlot slot, engine::Key key);

    // The action's keys or button went down this frame / are held.
    static bool Pressed(const engine::Input& input, GameAction action);
    static bool Held(const engine::Input& input, GameAction action);
    // Pressed by a key (not the controller's button) this frame.
    static bool PressedByKey(const engine::Input& input, GameAction action);
    // The walk axes from the held walk keys: -1, 0 or 1, on the frame a key goes down or up.
    static float Horizontal(const engine::Input& input);
    static float Vertical(const engine::Input& input);

    // Reads the bindings from the settings file (after the defaults; bindings that do not read or that
    // clash stay at their defaults, with one warning).
    static void Load(engine::World& world);
    // The same from rows already read (the app reads the file once for all its readers).
    static void Load(engine::World& world, const SettingsFile::Values& file);
    // The defaults, in memory only.
    static void reset();
    // The defaults, saved.
    static void ResetToDefaults(engine::World& world);
    static SettingsFile::Values values();

    static bool IsControllerButton(engine::Key key);

private:
    struct Binding {
        engine::Key key = engine::Key::Unknown;
        engine::Key key2 = engine::Key::Unknown;
        engine::Key button = engine::Key::Unknown;
    };
    using Table = std::array<Binding, kActions>;

    static Table defaults();
    static engine::Key& slotOf(Table& table, GameAction action, BindSlot slot);
    static std::string refusal(const Table& table, GameAction action, BindSlot slot, engine::Key key);
    static std::string fileKey(GameAction action, BindSlot slot);

    static inline Table table_ = defaults();
};

} // namespace game
