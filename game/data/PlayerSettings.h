#pragma once
// The player's own settings: music and effects volumes (0-100 %; the music and sound switches are
// their quick toggles, off = volume 0 and on = the volume before it), vibration and difficulty. They
// are kept in the settings file (SettingsFile) and read once at launch; every change is saved at once.
// GameSetting::isMusic and isSound always read "volume above 0".
//
//   PlayerSettings::Load(world);                     // at launch: the file's values, or the defaults
//   PlayerSettings::SetMusicOn(world, false);        // the note button: volume 0, remembered
//   PlayerSettings::SetEffectsVolume(world, 40);

#include <string>
#include <vector>

#include "game/data/Difficulty.h"
#include "game/data/SettingsFile.h"

namespace engine {
class World;
} // namespace engine

namespace game {

class PlayerSettings {
public:
    PlayerSettings() = delete;

    static constexpr int kMaxVolume = 100;

    // Reads the file; values it lacks stay at their defaults; unreadable values too, with one
    // warning naming them all.
    static void Load(engine::World& world);
    // The same from rows already read (the app reads the file once for all its readers).
    static void Load(engine::World& world, const SettingsFile::Values& file);
    // The launch defaults, in memory only (tests, and the app before Load).
    static void reset();
    // Every setting of this class back to its default, saved.
    static void ResetToDefaults(engine::World& world);

    static int MusicVolume() { return musicVolume_; }
    static int EffectsVolume() { return effectsVolume_; }
    static bool Vibration() { return vibration_; }
    static Difficulty difficulty() { return difficulty_; }

    // Clamped to 0..kMaxVolume, saved.
    static void SetMusicVolume(engine::World& world, int volume);
    static void SetEffectsVolume(engine::World& world, int volume);
    // Off remembers the volume and sets it to 0; on brings the remembered volume back (full volume
    // when none was: a slider taken to 0 and switched on plays at full volume).
    static void SetMusicOn(engine::World& world, bool on);
    static void SetSoundOn(engine::World& world, bool on);
    static void SetVibration(engine::World& world, bool on);
    static void SetDifficulty(engine::World& world, Difficulty difficulty);

    // The values as the file keeps them.
    static SettingsFile::Values values();

private:
    // Reads one setting into `target`; a value that does not read is left out and named in `bad`.
    static void readVolume(const SettingsFile::Values& file, const char* key, int& target,
                           std::vector<std::string>& bad);
    static void save(engine::World& world);
    static void syncSwitches();

    static inline int musicVolume_ = kMaxVolume;
    static inline int effectsVolume_ = kMaxVolume;
    // What the switches bring back; never 0.
    static inline int musicRestore_ = kMaxVolume;
    static inline int effectsRestore_ = kMaxVolume;
    static inline bool vibration_ = true;
    static inline Difficulty difficulty_ = Difficulty::Normal;
};

} // namespace game
