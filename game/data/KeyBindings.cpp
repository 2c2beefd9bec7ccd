/*
 * Keeps one in-memory table of bindings, indexed by action, which the input queries and the hints
 * read. Bind and Load put their candidates through the same refusal check, Bind against the live
 * table and Load against a finished copy of the file's rows. Bind and ResetToDefaults also write
 * to the settings file, while reset changes memory only. Load begins by restoring the defaults, so
 * earlier bindings are gone whether or not the file's rows are accepted.
 */
#include "game/data/KeyBindings.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

using engine::Key;

namespace {

struct ActionNames {
    const char* name;
    const char* label;
};

// Indexed by the action's number, so the rows must stay in the order of GameAction. The first name
// of each row also forms the settings file's keys: after a rename, a row stored under the old name
// is no longer found.
constexpr std::array<ActionNames, KeyBindings::kActions> kNames{{{"walkLeft", "walk left"},
                                                                 {"walkRight", "walk right"},
                                                                 {"walkUp", "walk up"},
                                                                 {"walkDown", "walk down"},
                                                                 {"attack", "attack"},
                                                                 {"dodge", "dodge"},
                                                                 {"skill1", "skill 1"},
                                                                 {"skill2", "skill 2"},
                                                                 {"skill3", "skill 3"},
                                                                 {"pause", "pause"}}};

size_t at(GameAction action) {
    return static_cast<size_t>(action);
}

} // namespace

std::string_view KeyBindings::ActionName(GameAction action) {
    return kNames[at(action)].name;
}

std::string_view KeyBindings::ActionLabel(GameAction action) {
    return kNames[at(action)].label;
}

KeyBindings::Table KeyBindings::defaults() {
    Table t;
    t[at(GameAction::WalkLeft)] = {Key::Left, Key::A, Key::Unknown};
    t[at(GameAction::WalkRight)] = {Key::Right, Key::D, Key::Unknown};
    t[at(GameAction::WalkUp)] = {Key::Up, Key::W, Key::Unknown};
    t[at(GameAction::WalkDown)] = {Key::Down, Key::S, Key::Unknown};
    t[at(GameAction::Attack)] = {Key::J, Key::Unknown, Key::GamepadA};
    t[at(GameAction::Dodge)] = {Key::H, Key::Unknown, Key::GamepadB};
    t[at(GameAction::Skill1)] = {Key::U, Key::Unknown, Key::GamepadX};
    t[at(GameAction::Skill2)] = {Key::I, Key::Unknown, Key::GamepadY};
    t[at(GameAction::Skill3)] = {Key::O, Key::Unknown, Key::GamepadRightShoulder};
    t[at(GameAction::Pause)] = {Key::P, Key::Unknown, Key::GamepadStart};
    return t;
}

void KeyBindings::reset() {
    table_ = defaults();
}

// A range test on the order of the Key enum: a value outside the run from GamepadA to
// GamepadRightShoulder counts as a keyboard key.
bool KeyBindings::IsControllerButton(Key key) {
    return key >= Key::GamepadA && key <= Key::GamepadRightShoulder;
}

// Returns a reference into the table it is given, so callers can read or assign through it; Load
// uses it on its own copy before anything goes live.
Key& KeyBindings::slotOf(Table& table, GameAction action, BindSlot slot) {
    Binding& b = table[at(action)];
    return slot == BindSlot::Key ? b.key : slot == BindSlot::Key2 ? b.key2 : b.button;
}

Key KeyBindings::Bound(GameAction action, BindSlot slot) {
    return slotOf(table_, action, slot);
}

std::string KeyBindings::DisplayName(Key key) {
    switch (key) {
    case Key::Unknown:
        return "-";
    case Key::GamepadLeftShoulder:
        return "LB";
    case Key::GamepadRightShoulder:
        return "RB";
    default:
        break;
    }
    // Cuts off the seven letters of "Gamepad", so "GamepadX" reads "X". The shoulder buttons
    // return earlier because they have short names of their own.
    std::string name(engine::keyName(key));
    return name.rfind("Gamepad", 0) == 0 ? name.substr(7) : name;
}

std::string KeyBindings::KeyHint(GameAction action) {
    return DisplayName(table_[at(action)].key);
}

std::string KeyBindings::ButtonHint(GameAction action) {
    return DisplayName(table_[at(action)].button);
}

// The tests run in order and the first that fails supplies the message; an empty string means the
// binding is allowed. The table is a parameter so that Load can test its copy before it replaces
// table_.
std::string KeyBindings::refusal(const Table& table, GameAction action, BindSlot slot, Key key) {
    // An empty slot is settled here, because Unknown would otherwise match the other empty slots
    // in the clash search below.
    if (key == Key::Unknown)
        return slot == BindSlot::Key ? "every action needs a key" : "";
    if (key == Key::Escape)
        return "Escape is the back key and cannot play an action";
    // A controller's d-pad and stick arrive as the arrow keys: taken from walking, they would leave
    // the controller unable to walk.
    if (slot == BindSlot::Key && action <= GameAction::WalkDown && key != defaults()[at(action)].key)
        return "the arrow keys are also a controller's d-pad and stick and stay the walk keys; change the "
               "second key";
    bool wantsButton = slot == BindSlot::Button;
    if (IsControllerButton(key) != wantsButton)
        return wantsButton ? std::string(engine::keyName(key)) + " is a key, not a controller button"
                           : std::string(engine::keyName(key)) + " is a controller button, not a key";
    for (int i = 0; i < kActions; ++i) {
        const Binding& b = table[static_cast<size_t>(i)];
        auto other = static_cast<GameAction>(i);
        for (BindSlot s : {BindSlot::Key, BindSlot::Key2, BindSlot::Button}) {
            Key bound = s == BindSlot::Key ? b.key : s == BindSlot::Key2 ? b.key2 : b.button;
            // The slot being bound is skipped, so it may be given the key it already holds, and
            // Load can check a table that already contains the binding. The action's other slots
            // still count: with J as attack's first key, J as its second is refused.
            if (bound != key || (other == action && s == slot))
                continue;
            return std::string(engine::keyName(key)) + " already plays " + std::string(ActionLabel(other));
        }
    }
    return "";
}

std::string KeyBindings::Refusal(GameAction action, BindSlot slot, Key key) {
    return refusal(table_, action, slot, key);
}

std::string KeyBindings::Bind(engine::World& world, GameAction action, BindSlot slot, Key key) {
    std::string why = refusal(table_, action, slot, key);
    if (!why.empty())
        return why;
    // Memory changes before the write, and only this slot's row is handed to the file.
    slotOf(table_, action, slot) = key;
    SettingsFile::Write(world, {{fileKey(action, slot), std::string(engine::keyName(key))}});
    return "";
}

bool KeyBindings::PressedByKey(const engine::Input& input, GameAction action) {
    // Unknown marks an empty slot and is never passed to the input.
    const Binding& b = table_[at(action)];
    return (b.key != Key::Unknown && input.getKeyDown(b.key)) ||
           (b.key2 != Key::Unknown && input.getKeyDown(b.key2));
}

bool KeyBindings::Pressed(const engine::Input& input, GameAction action) {
    const Binding& b = table_[at(action)];
    return PressedByKey(input, action) || (b.button != Key::Unknown && input.getKeyDown(b.button));
}

bool KeyBindings::Held(const engine::Input& input, GameAction action) {
    const Binding& b = table_[at(action)];
    for (Key k : {b.key, b.key2, b.button})
        if (k != Key::Unknown && input.getKey(k))
            return true;
    return false;
}

// Opposite directions cancel: with both held the result is 1 - 1 = 0.
float KeyBindings::Horizontal(const engine::Input& input) {
    return (Held(input, GameAction::WalkRight) ? 1.0f : 0.0f) -
           (Held(input, GameAction::WalkLeft) ? 1.0f : 0.0f);
}

float KeyBindings::Vertical(const engine::Input& input) {
    return (Held(input, GameAction::WalkUp) ? 1.0f : 0.0f) -
           (Held(input, GameAction::WalkDown) ? 1.0f : 0.0f);
}

std::string KeyBindings::fileKey(GameAction action, BindSlot slot) {
    const char* prefix = slot == BindSlot::Key ? "key." : slot == BindSlot::Key2 ? "key2." : "button.";
    return prefix + std::string(ActionName(action));
}

// Covers each slot of each action, with an empty slot as "". Load reads that back as empty,
// whereas a missing row would bring the default back.
SettingsFile::Values KeyBindings::values() {
    SettingsFile::Values v;
    for (int i = 0; i < kActions; ++i)
        for (BindSlot s : {BindSlot::Key, BindSlot::Key2, BindSlot::Button}) {
            Key k = slotOf(table_, static_cast<GameAction>(i), s);
            v[fileKey(static_cast<GameAction>(i), s)] =
                k == Key::Unknown ? "" : std::string(engine::keyName(k));
        }
    return v;
}

void KeyBindings::Load(engine::World& world) {
    Load(world, SettingsFile::Read(world));
}

void KeyBindings::Load(engine::World& world, const SettingsFile::Values& file) {
    reset();
    // The file's bindings are taken all together, so two that swap keys do not clash half way.
    Table read = defaults();
    std::vector<std::string> bad;
    for (int i = 0; i < kActions; ++i)
        for (BindSlot s : {BindSlot::Key, BindSlot::Key2, BindSlot::Button}) {
            auto action = static_cast<GameAction>(i);
            auto it = file.find(fileKey(action, s));
            // A missing row keeps its default, and that default takes part in the clash check: a
            // file that only puts attack on U clashes with skill 1, whose default is U.
            if (it == file.end())
                continue;
            if (it->second.empty()) { // an empty slot; refused below for a first key
                slotOf(read, action, s) = Key::Unknown;
                continue;
            }
            auto key = engine::keyFromName(it->second);
            if (!key || (key == Key::Unknown)) {
                bad.push_back(it->first + "=\"" + it->second + "\"");
                continue;
            }
            slotOf(read, action, s) = *key;
        }
    // This second pass sees the complete table. With attack on U and skill 1 on J the swap passes,
    // since each key has one owner; two slots sharing a key are both refused and both listed.
    for (int i = 0; i < kActions; ++i)
        for (BindSlot s : {BindSlot::Key, BindSlot::Key2, BindSlot::Button}) {
            auto action = static_cast<GameAction>(i);
            Key k = slotOf(read, action, s);
            if (refusal(read, action, s, k).empty())
                continue;
            bad.push_back(fileKey(action, s) + "=\"" + std::string(engine::keyName(k)) + "\"");
        }
    // All or nothing: a single bad entry drops the file's other bindings too, and table_ stays at
    // the defaults set by reset() above.
    if (bad.empty()) {
        table_ = read;
        return;
    }
    std::string list;
    for (const auto& b : bad)
        list += (list.empty() ? "" : ", ") + b;
    world.log().warn("the settings file ", SettingsFile::Path(world),
                     " has key bindings that do not read or clash (", list,
                     "); the keys and buttons are at their defaults");
}

void KeyBindings::ResetToDefaults(engine::World& world) {
    reset();
    SettingsFile::Write(world, values());
}

} // namespace game
