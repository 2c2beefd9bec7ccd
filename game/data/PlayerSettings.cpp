/*
 * Holds the settings in static fields, turns them to and from the text rows of the settings file,
 * and mirrors the two volumes in GameSetting's switches. Load starts from the defaults and lays
 * over them each row that reads. The setters change their field and call save, which refreshes the
 * switches and writes all six values. Load therefore has to come before any setter, or the
 * defaults of the other settings replace what the file held.
 */
#include "game/data/PlayerSettings.h"

#include <algorithm>
#include <charconv>

#include "engine/core/World.h"
#include "game/data/GameSetting.h"

namespace game {

namespace {

constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kEffectsVolume = "effectsVolume";
constexpr const char* kMusicRestore = "musicVolumeOn";
constexpr const char* kEffectsRestore = "effectsVolumeOn";
constexpr const char* kVibration = "vibration";
constexpr const char* kDifficulty = "difficulty";

// The whole text must be one number: "80" reads, while "80%", " 80" and an empty text do not,
// because from_chars skips no spaces and the end pointer must reach the end of the text.
bool readInt(const std::string& text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

} // namespace

void PlayerSettings::reset() {
    musicVolume_ = effectsVolume_ = musicRestore_ = effectsRestore_ = kMaxVolume;
    vibration_ = true;
    difficulty_ = Difficulty::Normal;
    syncSwitches();
}

void PlayerSettings::syncSwitches() {
    GameSetting::isMusic = musicVolume_ > 0;
    GameSetting::isSound = effectsVolume_ > 0;
}

void PlayerSettings::readVolume(const SettingsFile::Values& file, const char* key, int& target,
                                std::vector<std::string>& bad) {
    auto it = file.find(key);
    if (it == file.end())
        return;
    int v = 0;
    // A number out of range is refused, not clamped: "120" in the file leaves the default and is
    // reported, whereas SetMusicVolume(120) stores 100.
    if (readInt(it->second, v) && v >= 0 && v <= kMaxVolume)
        target = v;
    else
        bad.push_back(std::string(key) + "=\"" + it->second + "\"");
}

void PlayerSettings::Load(engine::World& world) {
    Load(world, SettingsFile::Read(world));
}

void PlayerSettings::Load(engine::World& world, const SettingsFile::Values& file) {
    reset();
    std::vector<std::string> bad;
    readVolume(file, kMusicVolume, musicVolume_, bad);
    readVolume(file, kEffectsVolume, effectsVolume_, bad);
    readVolume(file, kMusicRestore, musicRestore_, bad);
    readVolume(file, kEffectsRestore, effectsRestore_, bad);
    // A stored 0 passes the range check in readVolume, but switching on with it would stay silent,
    // so full volume takes its place.
    musicRestore_ = musicRestore_ > 0 ? musicRestore_ : kMaxVolume;
    effectsRestore_ = effectsRestore_ > 0 ? effectsRestore_ : kMaxVolume;
    if (auto it = file.find(kVibration); it != file.end()) {
        if (it->second == "1" || it->second == "0")
            vibration_ = it->second == "1";
        else
            bad.push_back(std::string(kVibration) + "=\"" + it->second + "\"");
    }
    if (auto it = file.find(kDifficulty); it != file.end()) {
        if (auto d = difficultyFromName(it->second))
            difficulty_ = *d;
        else
            bad.push_back(std::string(kDifficulty) + "=\"" + it->second + "\"");
    }
    // reset set the switches for full volume, so they are set again from what was read: a
    // musicVolume of 0 turns isMusic off. This has to stand before the early return below.
    syncSwitches();
    if (bad.empty())
        return;
    std::string list;
    for (const auto& b : bad)
        list += (list.empty() ? "" : ", ") + b;
    world.log().warn("the settings file ", SettingsFile::Path(world), " has values that do not read (", list,
                     "); those settings are at their defaults");
}

SettingsFile::Values PlayerSettings::values() {
    // The texts must be ones Load accepts: plain digits for the volumes, "1" or "0" for vibration,
    // and a name difficultyFromName knows.
    return {{kMusicVolume, std::to_string(musicVolume_)},
            {kEffectsVolume, std::to_string(effectsVolume_)},
            {kMusicRestore, std::to_string(musicRestore_)},
            {kEffectsRestore, std::to_string(effectsRestore_)},
            {kVibration, vibration_ ? "1" : "0"},
            {kDifficulty, std::string(difficultyName(difficulty_))}};
}

void PlayerSettings::save(engine::World& world) {
    syncSwitches();
    SettingsFile::Write(world, values());
}

void PlayerSettings::ResetToDefaults(engine::World& world) {
    // Memory first, then the file: save writes the fields as they now stand. Rows under other keys
    // stay, since SettingsFile::Write changes only the keys it is given.
    reset();
    save(world);
}

void PlayerSettings::SetMusicVolume(engine::World& world, int volume) {
    // musicRestore_ is left alone, so a slider taken to 0 and then switched on gives the volume
    // remembered earlier, not the slider's last one.
    musicVolume_ = std::clamp(volume, 0, kMaxVolume);
    save(world);
}

void PlayerSettings::SetEffectsVolume(engine::World& world, int volume) {
    effectsVolume_ = std::clamp(volume, 0, kMaxVolume);
    save(world);
}

void PlayerSettings::SetMusicOn(engine::World& world, bool on) {
    // A second "off" finds volume 0 and must not remember it. From 80, off remembers 80 and sets
    // 0, another off changes nothing, and on brings 80 back.
    if (!on && musicVolume_ > 0)
        musicRestore_ = musicVolume_;
    musicVolume_ = on ? musicRestore_ : 0;
    save(world);
}

void PlayerSettings::SetSoundOn(engine::World& world, bool on) {
    if (!on && effectsVolume_ > 0)
        effectsRestore_ = effectsVolume_;
    effectsVolume_ = on ? effectsRestore_ : 0;
    save(world);
}

void PlayerSettings::SetVibration(engine::World& world, bool on) {
    vibration_ = on;
    save(world);
}

void PlayerSettings::SetDifficulty(engine::World& world, Difficulty difficulty) {
    difficulty_ = difficulty;
    save(world);
}

} // namespace game
