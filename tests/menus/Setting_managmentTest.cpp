// The settings panel's two switches: what they store, their marks, and which music they switch.
#include "menus/Setting_managment.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/SettingsStore.h"
#include "menus/MusicOn.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// A panel with its own music source and the two switches, each with its "on" mark first.
std::string PanelScene(bool mainscene, bool withPlayer) {
    // Builds the panel's scene text piece by piece. The panel's source and the player's use the
    // same clip, so the tests tell them apart by pointer. The Music button has a second child,
    // Label, to show that a switch leaves everything but its first child alone.
    std::string s = R"({ "scene": "Panel", "objects": [
        { "name": "Panel", "components": [
            { "type": "AudioSource", "clip": "music_loop", "loop": true },
            { "type": "Setting_managment", "Music_b": "@music:Button", "Sounds_b": "@sound:Button",
              "mainscene": )" +
                    std::string(mainscene ? "true" : "false") + R"( } ],
          "children": [
            { "name": "Music", "id": "music", "components": [ { "type": "Button" } ],
              "children": [ { "name": "On" }, { "name": "Label" } ] },
            { "name": "Sound", "id": "sound", "components": [ { "type": "Button" } ],
              "children": [ { "name": "On" } ] } ] })";
    // The player is a separate root object with its own source, added when a test wants the run's
    // music beside the panel's.
    if (withPlayer) {
        s += R"(, { "name": "Player", "components": [
            { "type": "MusicOn" },
            { "type": "AudioSource", "clip": "music_loop", "loop": true } ] })";
    }
    return s + "] }";
}

class SettingManagmentTest : public EngineTest {
protected:
    void LoadPanel(bool mainscene = false, bool withPlayer = false) {
        LoadInline("Panel", PanelScene(mainscene, withPlayer));
        // The panel picks its music source and sets its marks as it starts, so a frame must pass
        // before a test reads them.
        Step();
        panel = Obj("Panel")->GetComponent<Setting_managment>();
    }
    AudioSource* OwnSource() { return Obj("Panel")->GetComponent<AudioSource>(); }
    // This needs a scene loaded with the player, since the object found is used without a null
    // check.
    AudioSource* PlayerSource() { return Obj("Player")->GetComponent<AudioSource>(); }
    bool MusicMark() { return Obj("Panel/Music/On")->activeSelf(); }
    bool SoundMark() { return Obj("Panel/Sound/On")->activeSelf(); }
    int Stored(const char* key) { return engine.settings().GetInt(key); }

    Setting_managment* panel = nullptr;
};

struct StoredCase {
    // 0 is on and 1 is off for both, the values the settings store keeps.
    int music, sound;
};

class SettingManagmentStartTest : public SettingManagmentTest,
                                  public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SettingManagmentStartTest, StartsAsStored) {
    const StoredCase c = GetParam();
    // Both values are stored before the panel loads, because they are read when it starts.
    engine.settings().SetInt(Keys::Music, c.music);
    engine.settings().SetInt(Keys::Sound, c.sound);
    LoadPanel();
    // With no player in the scene, the panel falls back on the source on its own object.
    EXPECT_EQ(panel->Music_source.get(), OwnSource());
    EXPECT_EQ(OwnSource()->enabled(), c.music == 0);
    EXPECT_EQ(OwnSource()->isPlaying(), c.music == 0);
    EXPECT_EQ(MusicMark(), c.music == 0);
    EXPECT_EQ(SoundMark(), c.sound == 0);
    EXPECT_TRUE(Obj("Panel/Music/Label")->activeSelf());  // only the first child is the mark
    // Starting must read the settings without changing them. Setting up by way of the toggles, for
    // example, would turn a stored 0 into 1.
    EXPECT_EQ(Stored(Keys::Music), c.music);
    EXPECT_EQ(Stored(Keys::Sound), c.sound);
}

// All four pairs are run, so a mark that followed the other switch's setting would fail at {1, 0}
// or {0, 1}.
INSTANTIATE_TEST_SUITE_P(Settings, SettingManagmentStartTest,
                         ::testing::Values(StoredCase{0, 0}, StoredCase{1, 0}, StoredCase{0, 1},
                                           StoredCase{1, 1}));

TEST_F(SettingManagmentTest, SwitchesToggleTheMusicAndTheStoredSettings) {
    LoadPanel();
    panel->music_handle();
    // Switching off disables the source as well as stopping it, and switching on has to undo both.
    EXPECT_FALSE(OwnSource()->enabled());
    EXPECT_FALSE(OwnSource()->isPlaying());
    EXPECT_FALSE(MusicMark());
    EXPECT_EQ(Stored(Keys::Music), 1);
    panel->music_handle();
    EXPECT_TRUE(OwnSource()->isPlaying());
    EXPECT_TRUE(MusicMark());
    EXPECT_EQ(Stored(Keys::Music), 0);

    panel->Sound_handle();
    EXPECT_FALSE(SoundMark());
    EXPECT_EQ(Stored(Keys::Sound), 1);
    // The music was switched back on above, so it would be heard to stop here if the sound switch
    // touched it.
    EXPECT_TRUE(OwnSource()->isPlaying());  // sound leaves the music alone
    panel->Sound_handle();
    EXPECT_TRUE(SoundMark());
    EXPECT_EQ(Stored(Keys::Sound), 0);
}

// The level scene's copy, and the menu's too: the music heard is the run's player.
TEST_F(SettingManagmentTest, WithAMusicPlayerTheSwitchTurnsThePlayersMusic) {
    // The flag makes no difference once a player exists: both values must lead to the player's
    // source.
    for (bool mainscene : {true, false}) {
        SCOPED_TRACE(mainscene ? "level scene" : "menu");
        // Puts the music back on for this round, so neither round depends on what the last one
        // stored.
        engine.settings().SetInt(Keys::Music, 0);
        // On the second round the player kept from the first is replaced by the new scene's.
        // PlayerSource looks its object up by name on each call, so it does not hold on to the old
        // one.
        LoadPanel(mainscene, true);
        ASSERT_TRUE(PlayerSource()->isPlaying());
        EXPECT_EQ(panel->Music_source.get(), PlayerSource());
        panel->music_handle();
        EXPECT_FALSE(PlayerSource()->enabled());
        EXPECT_FALSE(PlayerSource()->isPlaying());
        panel->music_handle();
        EXPECT_TRUE(PlayerSource()->isPlaying());
    }
}

TEST_F(SettingManagmentTest, StoredMusicOffStartsThePlayersMusicOff) {
    engine.settings().SetInt(Keys::Music, 1);
    LoadPanel(true, true);
    EXPECT_FALSE(PlayerSource()->enabled());
    // The player must not have started even for a moment before the setting was applied.
    EXPECT_TRUE(PlayerSource()->plays().empty());
    EXPECT_FALSE(MusicMark());
}

TEST_F(SettingManagmentTest, WithoutAMusicSourceTheSwitchStillToggles) {
    // This panel has no source, no buttons and no player beside it, so the switch has neither
    // music to turn nor a mark to show. It must still flip the stored value, from 0 to 1 and back.
    LoadInline("Bare", R"({ "scene": "Bare", "objects": [
        { "name": "Panel", "components": [ { "type": "Setting_managment", "mainscene": true } ] } ] })");
    Step();
    panel = Obj("Panel")->GetComponent<Setting_managment>();
    panel->music_handle();
    EXPECT_EQ(Stored(Keys::Music), 1);
    panel->music_handle();
    EXPECT_EQ(Stored(Keys::Music), 0);
}

}  // namespace
}  // namespace wf::test
