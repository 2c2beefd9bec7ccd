/*
 * Translates between keys and their names through one table indexed by Key's numeric value. A key
 * added to the enum needs its name at the same position, or later names shift. Spellings accepted
 * only as input, "Enter" and "Back", are handled outside the table, so keyName answers "Return"
 * and "Escape" for them.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {
// A grid of eight names a row, in Key's order.
// clang-format off
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "Unknown",  "A",         "B",       "C",        "D",         "E",    "F",         "G",
    "H",        "I",         "J",       "K",        "L",         "M",    "N",         "O",
    "P",        "Q",         "R",       "S",        "T",         "U",    "V",         "W",
    "X",        "Y",         "Z",       "0",        "1",         "2",    "3",         "4",
    "5",        "6",         "7",       "8",        "9",         "Left", "Right",     "Up",
    "Down",     "Space",     "Return",  "Escape",   "Backspace", "Tab",  "LeftShift", "RightShift",
    "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1",        "F2",   "F3",        "F4",
    "F5",       "F6",        "F7",      "F8",       "F9",        "F10",  "F11",       "F12",
    "GamepadA", "GamepadB", "GamepadX", "GamepadY", "GamepadBack", "GamepadStart", "GamepadLeftShoulder",
    "GamepadRightShoulder"};
// clang-format on

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // can be, hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

std::optional<Key> keyFromName(std::string_view name) {
    // Starting at 1 keeps "Unknown" from being accepted as a key; it yields nullopt like any
    // unlisted name.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (equalsIgnoreCase(kNames[i], name))
            return static_cast<Key>(i);
    if (equalsIgnoreCase(name, "Enter"))
        return Key::Return;
    if (equalsIgnoreCase(name, "Back"))
        return Key::Escape;
    return std::nullopt;
}

std::string_view keyName(Key key) {
    auto i = static_cast<size_t>(key);
    // A value outside the table, Key::Count included, reads as "Unknown".
    return i < kNames.size() ? kNames[i] : kNames[0];
}

} // namespace engine
