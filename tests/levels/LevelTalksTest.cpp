// A level's own talks reach the dialogue box when the level's content comes up, without taking
// the place of talks authored on the box itself.
#include "levels/LevelTalks.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/Harness.h"
#include "world/Reference.h"

namespace wf::test {
namespace {

// The box already has a talk for level 1; the levels bring talks for 1 and 4.
constexpr const char* kScene = R"({ "objects": [
  { "name": "References",
    "components": [ { "type": "ChatBox", "enabled": false,
                      "Lvl_Num": [ {}, { "talk": [ { "chatNum": [ { "chat": "Box's own" } ] } ] } ] } ] },
  { "name": "Level1", "active": false,
    "components": [ { "type": "LevelTalks", "Level": 1,
                      "talk": [ { "chatNum": [ { "chat": "Level's" } ] } ] } ] },
  { "name": "Level4", "active": false,
    "components": [ { "type": "LevelTalks", "Level": 4, "InCar": true,
                      "talk": [ { "chatNum": [ { "chat": "One" }, { "chat": "Two" } ] } ] } ] }
] })";

class LevelTalksTest : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Talks", kScene);
        Step();
        box = Obj("References")->GetComponent<ChatBox>();
        ASSERT_NE(box, nullptr);
    }
    ChatBox* box = nullptr;
};

TEST_F(LevelTalksTest, ALevelComingUpGivesTheBoxItsTalksMarksTheBoxAndSaysWhenTheyAreInTheCar) {
    EXPECT_EQ(Obj("References")->GetComponent<Reference>(), nullptr);
    EXPECT_FALSE(box->InCar);
    Obj("Level4")->SetActive(true);
    Step();
    ASSERT_GE(box->Lvl_Num.size(), 5u);
    ASSERT_EQ(box->Lvl_Num[4].talk.size(), 1u);
    ASSERT_EQ(box->Lvl_Num[4].talk[0].chatNum.size(), 2u);
    EXPECT_EQ(box->Lvl_Num[4].talk[0].chatNum[1].chat, "Two");
    EXPECT_TRUE(box->InCar);
    // Task points that open a talk find the box by this marker.
    EXPECT_NE(Obj("References")->GetComponent<Reference>(), nullptr);
}

TEST_F(LevelTalksTest, TalksAuthoredOnTheBoxWinAndTheClashIsLogged) {
    Obj("Level1")->SetActive(true);
    Step();
    ASSERT_EQ(box->Lvl_Num[1].talk.size(), 1u);
    EXPECT_EQ(box->Lvl_Num[1].talk[0].chatNum[0].chat, "Box's own");
    EXPECT_TRUE(log.Contains("LevelTalks on Level1: level 1 already has talks on the ChatBox"));
}

TEST_F(LevelTalksTest, ABoxMarkedInTheSceneKeepsItsOneMarker) {
    LoadInline("Marked", R"({ "objects": [
      { "name": "References",
        "components": [ { "type": "Reference" }, { "type": "ChatBox", "enabled": false } ] },
      { "name": "Level2", "components": [ { "type": "LevelTalks", "Level": 2 } ] } ] })");
    Step();
    EXPECT_EQ(Obj("References")->GetComponents<Reference>().size(), 1u);
}

}  // namespace
}  // namespace wf::test
