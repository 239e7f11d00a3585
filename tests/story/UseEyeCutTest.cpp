// The eye-blink trigger: controls off, the blink with its caption, the scenery switched 2 s
// later, the level completed 10 s after that (once, however often it is entered), and level 27
// where it does not complete the level.
#include "story/UseEyeCut.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "story/EyeCutScene.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// The girl carries the Player tag and the dog does not, which is the difference the trigger acts
// on. Night starts off and Day on, so the switch of scenery shows in both directions.
class UseEyeCutTest : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Bath", R"({ "scene": "Bath", "objects": [
            { "name": "GM", "components": [ { "type": "GameManager", "Controls": "@controls",
                                              "EyeCutScene": "@eyecut" } ] },
            { "name": "Controls", "id": "controls" },
            { "name": "Eye", "id": "eyecut", "active": false,
              "components": [ { "type": "EyeCutScene" } ] },
            { "name": "Night", "id": "night", "active": false },
            { "name": "Day", "id": "day" },
            { "name": "Volume", "components": [
                { "type": "BoxCollider", "isTrigger": true },
                { "type": "UseEyeCut", "Statement": "Bath Time...", "Time": 2,
                  "EnableObjects": [ "@night" ], "DisableObjects": [ "@day" ] } ] },
            { "name": "Girl", "tag": "Player", "components": [ { "type": "BoxCollider" } ] },
            { "name": "Dog", "components": [ { "type": "BoxCollider" } ] } ] })");
        gm = Obj("GM")->GetComponent<GameManager>();
        trigger = Obj("Volume")->GetComponent<UseEyeCut>();
        Step();
    }
    // Calls the handler directly instead of moving bodies, so the moment of entry is exact and no
    // physics step is needed. The named object must have a collider, since it is dereferenced
    // unchecked.
    void Enter(const char* who) { trigger->OnTriggerEnter(*Obj(who)->GetComponent<Collider>()); }
    // The win pays the reward first, and there is no wallet here to pay it into.
    int Wins() const {
        // A win is counted by the message it logs. The level number is read at the time of the
        // call, so the count follows a test that changes LevelID.
        return log.Count("No coin wallet: 0 coins of level " + std::to_string(gm->LevelID) +
                         " not paid");
    }

    GameManager* gm = nullptr;
    UseEyeCut* trigger = nullptr;
};

TEST_F(UseEyeCutTest, ThePlayerWalkingInBlinksSwitchesTheSceneryAndCompletesTheLevel) {
    Enter("Dog");
    EXPECT_FALSE(Obj("Eye")->activeSelf());
    Enter("Girl");
    EXPECT_FALSE(Obj("Controls")->activeSelf());
    EXPECT_TRUE(Obj("Eye")->activeSelf());
    auto* blink = Obj("Eye")->GetComponent<EyeCutScene>();
    EXPECT_EQ(blink->Statement, "Bath Time...");
    EXPECT_EQ(blink->TextTime, 2);
    // The four runs enclose two moments: the scenery is unchanged at 1.95 s and switched at 2.05
    // s, and the level is not won at 11.95 s but is at 12.05 s, which is 2 s plus 10 s.
    Run(1.95);
    EXPECT_FALSE(Obj("Night")->activeSelf());
    Run(0.1);
    EXPECT_TRUE(Obj("Night")->activeSelf());
    EXPECT_FALSE(Obj("Day")->activeSelf());
    Run(9.9);
    EXPECT_EQ(Wins(), 0);
    Run(0.1);
    EXPECT_EQ(Wins(), 1);
}

// The second entry comes at 1 s and starts its own sequence beside the first. They end at about 12
// s and 13 s, both within the 13.1 s run; the level controller turns the second completion away,
// so there is one win and one logged refusal.
TEST_F(UseEyeCutTest, EnteringTwiceRunsTwoSequencesThatBothCompleteTheLevel) {
    Enter("Girl");
    Run(1);
    Enter("Girl");
    Run(12.1);
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(log.Count("LevelComplete ignored: level 0 is already won"), 1);
}

TEST_F(UseEyeCutTest, InLevelTwentySevenItBlinksAndSwitchesButDoesNotComplete) {
    // The number is set before the girl enters, so it holds for the whole sequence. The 13 s run
    // goes past the 12 s at which any other level here would be won.
    gm->LevelID = 27;
    Enter("Girl");
    Run(13);
    EXPECT_TRUE(Obj("Night")->activeSelf());
    EXPECT_EQ(Wins(), 0);
}

}  // namespace
}  // namespace wf::test
