// The run's music player: kept across loads, replaced by a newer one, and on or off as stored.
#include "menus/MusicOn.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/SettingsStore.h"
#include "menus/LoadingCanvas.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Loads scenes with and without a music player and checks which player is the current instance,
// whether its source plays and what is stored. PlayerScene gives the player a name of the caller's
// choice, so a test can tell an old player from its replacement. Each load is followed by a Step
// that lets the new objects start before they are looked at. A stored 0 means on and 1 means off,
// for music and sound alike.
std::string PlayerScene(const std::string& scene, const std::string& player) {
    return R"({ "scene": ")" + scene + R"(", "objects": [
        { "name": ")" +
           player + R"(", "components": [
            { "type": "MusicOn" },
            { "type": "AudioSource", "clip": "music_loop", "loop": true } ] } ] })";
}

class MusicOnTest : public EngineTest {
protected:
    AudioSource* SourceOf(MusicOn* player) { return player->GetComponent<AudioSource>(); }
};

TEST_F(MusicOnTest, KeptAcrossLoadsAndReplacedByANewerPlayer) {
    LoadInline("First", PlayerScene("First", "Old"));
    Step();
    MusicOn* old = MusicOn::Instance();
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(SourceOf(old)->isPlaying());

    // This scene has no player of its own, so the instance found afterwards can only be the one
    // carried over.
    LoadInline("Plain", R"({ "scene": "Plain", "objects": [] })");
    Step();
    EXPECT_EQ(MusicOn::Instance(), old);
    EXPECT_TRUE(SourceOf(old)->isPlaying());
    EXPECT_EQ(SourceOf(old)->plays().size(), 1u);  // kept playing, not restarted

    LoadInline("Again", PlayerScene("Again", "New"));
    Step();
    MusicOn* newer = MusicOn::Instance();
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(newer->gameObject().name, "New");
    // The newcomer wins and the carried-over player is destroyed, so the old pointer must not be
    // used after this load.
    EXPECT_EQ(Obj("Old"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<MusicOn>(true).size(), 1u);
    EXPECT_TRUE(SourceOf(newer)->isPlaying());
    // The replacement is marked to be kept as well, or the next load would end the music.
    EXPECT_TRUE(newer->gameObject().dontDestroyOnLoad());
}

TEST_F(MusicOnTest, StoredMusicOffNeverStartsTheMusic) {
    // The setting is stored before the load because the player reads it as it starts.
    engine.settings().SetInt(Keys::Music, 1);
    LoadInline("First", PlayerScene("First", "Player"));
    Step();
    AudioSource* source = SourceOf(MusicOn::Instance());
    EXPECT_FALSE(source->enabled());
    // An empty list of plays is stricter than a silent source: it also rules out music that
    // started and was stopped at once.
    EXPECT_TRUE(source->plays().empty());
    EXPECT_TRUE(log.Contains("Music_off_menu"));
}

TEST_F(MusicOnTest, SwitchesToggleTheMusicAndTheStoredSettings) {
    LoadInline("First", PlayerScene("First", "Player"));
    Step();
    MusicOn* player = MusicOn::Instance();
    // Nothing is stored yet and the music is playing, so the first call switches it off and stores
    // 1; the second brings back 0.
    player->music_handle();
    EXPECT_FALSE(SourceOf(player)->isPlaying());
    EXPECT_EQ(engine.settings().GetInt(Keys::Music), 1);
    EXPECT_EQ(log.Count("Music_off_menu"), 1);
    player->music_handle();
    EXPECT_TRUE(SourceOf(player)->isPlaying());
    EXPECT_EQ(engine.settings().GetInt(Keys::Music), 0);

    player->Sound_handle();
    EXPECT_EQ(engine.settings().GetInt(Keys::Sound), 1);
    player->Sound_handle();
    EXPECT_EQ(engine.settings().GetInt(Keys::Sound), 0);
}

// The splash switches its player on in the frame it asks for the menu: the player must be kept
// by the load that lands next frame.
TEST_F(MusicOnTest, TheSplashsPlayerPlaysOnInTheMenu) {
    engine.settings().SetInt(Keys::Introduction, 1);
    engine.scenes().AddScene("MainMenu", R"({ "scene": "MainMenu", "objects": [] })");
    ASSERT_TRUE(engine.LoadSceneNow("SplashScreen")) << engine.lastLoadError();
    Step();
    // The splash has a player, but it is not the instance until OpenPolicy switches it on.
    EXPECT_EQ(MusicOn::Instance(), nullptr);
    Obj("SplashCanvas")->GetComponent<LoadingCanvas>()->OpenPolicy();
    Step();
    ASSERT_EQ(engine.activeSceneName(), "MainMenu");
    MusicOn* player = MusicOn::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameObject().name, "Music");
    // One play in total means the load did not start the track again.
    ASSERT_EQ(SourceOf(player)->plays().size(), 1u);
    EXPECT_EQ(SourceOf(player)->plays()[0].clip, "music_loop");
    EXPECT_TRUE(SourceOf(player)->isPlaying());
}

}  // namespace
}  // namespace wf::test
