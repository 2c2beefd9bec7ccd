// The player's settings file: kept over a relaunch, defaults and one warning on any damage, keys of a
// newer game kept, a second game's changes kept, the switches as quick toggles of the volumes, and
// bindings that refuse to clash.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "game/data/GameSetting.h"
#include "game/data/KeyBindings.h"
#include "game/data/PlayerSettings.h"
#include "game/data/SettingsFile.h"

namespace fs = std::filesystem;
using engine::Key;
using game::BindSlot;
using game::Difficulty;
using game::GameAction;
using game::KeyBindings;
using game::PlayerSettings;
using game::SettingsFile;

namespace game_test {

namespace {

// Runs the settings against settings.xml in the fixture's data directory. GameSetting is static
// and outlives a test, so SetUp resets it; otherwise a sound switch turned off in one test would
// still be off in the next.
class PlayerSettingsTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        game::GameSetting::reset();
    }
    fs::path file() const { return dataDir_ / "settings.xml"; }
    // A fresh launch on the same data directory.
    void relaunch() {
        // The reset has to come before the loads, or it would wipe what they read from the file.
        // Clearing the log here means that warnings counted after relaunch come from this load
        // alone.
        game::GameSetting::reset();
        test().clearLog();
        PlayerSettings::Load(world());
        KeyBindings::Load(world());
    }
};

TEST_F(PlayerSettingsTest, EverySettingSurvivesARelaunch) {
    PlayerSettings::SetMusicVolume(world(), 35);
    PlayerSettings::SetEffectsVolume(world(), 70);
    // The switch is thrown after the volume is set, so 70 is the volume it has to remember.
    PlayerSettings::SetSoundOn(world(), false);
    PlayerSettings::SetVibration(world(), false);
    PlayerSettings::SetDifficulty(world(), Difficulty::Hard);
    // Bind returns an empty string when it accepts the key and the reason when it refuses.
    ASSERT_EQ(KeyBindings::Bind(world(), GameAction::Attack, BindSlot::Key, Key::K), "");
    ASSERT_EQ(KeyBindings::Bind(world(), GameAction::Dodge, BindSlot::Button, Key::GamepadLeftShoulder), "");

    relaunch();
    EXPECT_EQ(PlayerSettings::MusicVolume(), 35);
    EXPECT_EQ(PlayerSettings::EffectsVolume(), 0) << "switched off";
    EXPECT_FALSE(game::GameSetting::isSound);
    EXPECT_TRUE(game::GameSetting::isMusic);
    EXPECT_FALSE(PlayerSettings::Vibration());
    EXPECT_EQ(PlayerSettings::difficulty(), Difficulty::Hard);
    EXPECT_EQ(KeyBindings::Bound(GameAction::Attack, BindSlot::Key), Key::K);
    EXPECT_EQ(KeyBindings::Bound(GameAction::Dodge, BindSlot::Button), Key::GamepadLeftShoulder);
    EXPECT_TRUE(test().warnings().empty());

    // The remembered volume has to be in the file as well as in memory: 70 went to 0 with the
    // switch, the relaunch dropped the static state, and switching on must still find 70.
    PlayerSettings::SetSoundOn(world(), true);
    relaunch();
    EXPECT_EQ(PlayerSettings::EffectsVolume(), 70)
        << "the switch brings back the volume before it, also after a relaunch";
}

// Volume and switch are two views of one setting. Music goes 60, off to 0, on to 60 again; a
// volume of 0 turns the flag off by itself, and a value above the maximum is cut to it.
TEST_F(PlayerSettingsTest, TheSwitchesAreVolumeZeroAndTheVolumeBefore) {
    PlayerSettings::SetMusicVolume(world(), 60);
    PlayerSettings::SetMusicOn(world(), false);
    EXPECT_EQ(PlayerSettings::MusicVolume(), 0);
    EXPECT_FALSE(game::GameSetting::isMusic);
    PlayerSettings::SetMusicOn(world(), true);
    EXPECT_EQ(PlayerSettings::MusicVolume(), 60);
    // A slider taken down to 0 is the switch off; the switch then brings back full volume.
    PlayerSettings::SetEffectsVolume(world(), 0);
    EXPECT_FALSE(game::GameSetting::isSound);
    PlayerSettings::SetSoundOn(world(), true);
    EXPECT_EQ(PlayerSettings::EffectsVolume(), PlayerSettings::kMaxVolume);
    PlayerSettings::SetMusicVolume(world(), 250);
    EXPECT_EQ(PlayerSettings::MusicVolume(), PlayerSettings::kMaxVolume) << "clamped";
}

TEST_F(PlayerSettingsTest, ADamagedFileGivesTheDefaultsAndOneWarning) {
    struct Case {
        const char* what;
        // A std::string and not a C string, because one case begins with a zero byte. Its length
        // of 11 is passed explicitly, as the text would otherwise end before its first character.
        std::string text;
    };
    const Case cases[] = {
        {"half written", R"(<?xml version="1.0"?><Settings><Setting key="musicVolume" value="3)"},
        {"another file's XML", R"(<Infos><Info id="0" unLock="1"/></Infos>)"},
        {"not text", std::string("\x00\x9f\xff\x01garbage", 11)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty directory. A settings.xml.damaged left by the case before
        // would let the check for it pass without this case having made one.
        fs::remove_all(dataDir_);
        writeFile(file(), c.text);
        relaunch();
        EXPECT_EQ(PlayerSettings::MusicVolume(), PlayerSettings::kMaxVolume);
        EXPECT_EQ(KeyBindings::Bound(GameAction::Attack, BindSlot::Key), Key::J);
        EXPECT_EQ(test().warnings().size(), 1u) << "one warning for the damaged file, not one per reader";
        EXPECT_TRUE(fs::exists(dataDir_ / "settings.xml.damaged")) << "the damaged file is kept aside";
        // The second half of each case: after the fallback to defaults, one ordinary change must
        // produce a file that loads with no warning.
        PlayerSettings::SetMusicVolume(world(), 20);
        relaunch();
        EXPECT_EQ(PlayerSettings::MusicVolume(), 20) << "the next change makes a sound file";
        EXPECT_TRUE(test().warnings().empty());
    }
}

TEST_F(PlayerSettingsTest, ValuesThatDoNotReadStayAtTheirDefaultsWithOneWarning) {
    // Mixes readable and unreadable values for both readers. Settings are judged one by one, so
    // Hard is taken beside a bad volume. Bindings are judged together: K for dodge reads well, but
    // the bad key for attack makes dodge stay on H too.
    writeFile(file(), R"(<Settings>
  <Setting key="musicVolume" value="loud"/>
  <Setting key="effectsVolume" value="140"/>
  <Setting key="difficulty" value="Hard"/>
  <Setting key="key.attack" value="NoSuchKey"/>
  <Setting key="key.dodge" value="K"/>
</Settings>)");
    relaunch();
    EXPECT_EQ(PlayerSettings::MusicVolume(), PlayerSettings::kMaxVolume);
    EXPECT_EQ(PlayerSettings::EffectsVolume(), PlayerSettings::kMaxVolume);
    EXPECT_EQ(PlayerSettings::difficulty(), Difficulty::Hard) << "the values that read are taken";
    EXPECT_EQ(KeyBindings::Bound(GameAction::Attack, BindSlot::Key), Key::J);
    EXPECT_EQ(KeyBindings::Bound(GameAction::Dodge, BindSlot::Key), Key::H)
        << "a binding table with a bad row is taken whole or not at all";
    ASSERT_EQ(test().warnings().size(), 2u) << "one for the settings, one for the bindings";
    EXPECT_TRUE(test().logged("musicVolume=\"loud\""));
    EXPECT_TRUE(test().logged("key.attack=\"NoSuchKey\""));
}

// A write must merge its change into what the file holds at that moment. If it saved only what
// this game knows, the last volume change would drop both hapticStrength, which no setting here
// uses, and the key.pause written in between.
TEST_F(PlayerSettingsTest, KeysOfANewerGameAndASecondGamesChangesAreKept) {
    writeFile(file(), R"(<Settings><Setting key="hapticStrength" value="7"/></Settings>)");
    relaunch();
    PlayerSettings::SetMusicVolume(world(), 10);
    // A second game on the same data directory changes another setting in between.
    ASSERT_TRUE(SettingsFile::Write(world(), {{"key.pause", "Q"}}));
    PlayerSettings::SetEffectsVolume(world(), 90);
    // Read gives back each key as text, known to this game or not, so the merge can be checked
    // without going through the settings' own readers.
    SettingsFile::Values v = SettingsFile::Read(world());
    EXPECT_EQ(v["hapticStrength"], "7");
    EXPECT_EQ(v["key.pause"], "Q");
    EXPECT_EQ(v["musicVolume"], "10");
    EXPECT_EQ(v["effectsVolume"], "90");
}

TEST_F(PlayerSettingsTest, AWriteKilledHalfWayLeavesTheFileWhole) {
    // A good file has to exist first, so that the load can be seen to take it and ignore the
    // fragment beside it.
    PlayerSettings::SetMusicVolume(world(), 45);
    // What a write killed before its rename leaves: its own temporary file, never the file itself.
    writeFile(dataDir_ / "settings.xml.tmp.Ab12Cd", R"(<Settings><Setting key="musicVol)");
    relaunch();
    EXPECT_EQ(PlayerSettings::MusicVolume(), 45);
    EXPECT_TRUE(test().warnings().empty());
    // Loading is not expected to remove the fragment; the next write is. The fragment's name is
    // the file's own name, then .tmp. and a random-looking ending.
    PlayerSettings::SetMusicVolume(world(), 50);
    EXPECT_FALSE(fs::exists(dataDir_ / "settings.xml.tmp.Ab12Cd"))
        << "the next write clears what the killed one left";
}

TEST_F(PlayerSettingsTest, ABindingThatClashesIsRefusedWithAMessage) {
    struct Case {
        GameAction action;
        BindSlot slot;
        Key key;
        const char* refusal; // empty: accepted
    };
    // The refusals rest on the default bindings: H is refused for attack because dodge has it. A
    // clash counts across both key slots and within one action, so Left is refused as the second
    // key of walk left, whose first key it is. Setting a slot to the key it already holds is no
    // clash.
    const Case cases[] = {
        {GameAction::Attack, BindSlot::Key, Key::H, "H already plays dodge"},
        {GameAction::Attack, BindSlot::Key2, Key::D, "D already plays walk right"},
        {GameAction::WalkLeft, BindSlot::Key2, Key::Left, "Left already plays walk left"},
        {GameAction::Skill1, BindSlot::Button, Key::GamepadA, "GamepadA already plays attack"},
        {GameAction::Pause, BindSlot::Key, Key::Escape, "Escape is the back key"},
        {GameAction::Attack, BindSlot::Button, Key::K, "K is a key, not a controller button"},
        {GameAction::Attack, BindSlot::Key, Key::GamepadX, "is a controller button, not a key"},
        {GameAction::Attack, BindSlot::Key, Key::Unknown, "needs a key"},
        {GameAction::Attack, BindSlot::Key, Key::J, ""},        // its own key again
        {GameAction::WalkUp, BindSlot::Key2, Key::Unknown, ""}, // the second key may be empty
        {GameAction::Attack, BindSlot::Key, Key::Space, ""},
        // The arrows carry a controller's d-pad and stick: they stay the walk keys.
        {GameAction::WalkLeft, BindSlot::Key, Key::Q, "the arrow keys are also a controller's d-pad"},
        {GameAction::WalkLeft, BindSlot::Key2, Key::Q, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KeyBindings::ActionName(c.action)) + " " +
                     std::string(engine::keyName(c.key)));
        // Without the reset an accepted binding would carry over: once attack has moved to Space,
        // J and the clashes with it would no longer mean the same. It comes before the old key is
        // read, so that before is the default.
        KeyBindings::reset();
        Key before = KeyBindings::Bound(c.action, c.slot);
        std::string why = KeyBindings::Bind(world(), c.action, c.slot, c.key);
        if (*c.refusal == '\0') {
            EXPECT_EQ(why, "");
            // For the accepted Unknown this means that the slot reads as empty afterwards.
            EXPECT_EQ(KeyBindings::Bound(c.action, c.slot), c.key);
        } else {
            // The refusal is matched as a part of the message, so the words around it may change
            // without breaking the table.
            EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
            EXPECT_EQ(KeyBindings::Bound(c.action, c.slot), before) << "a refused binding changes nothing";
        }
    }
}

} // namespace

} // namespace game_test
