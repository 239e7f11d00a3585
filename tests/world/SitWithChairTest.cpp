/*
 * Covers two kinds of seat in one scene. The player's seat first slides a chair back, then places
 * her, swaps the listed objects, seats her and removes itself. The mother's seat has no chair, so
 * it places its sitter at once, seats her half a second later and can win the level. The tests
 * bracket each delay with one check before and one after it, and use Won, which searches the log,
 * to see the win.
 */
#include "world/SitWithChair.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/NavMeshAgent.h"
#include "levels/GameManager.h"
#include "world/ChairBack.h"
#include "world/NavMeshTest.h"
#include "world/TriggerScene.h"

namespace wf::test {
namespace {

// Volumes far apart: the player's seat (with a chair sliding back), the mother's seat without a
// chair that ends the level, and their seat poses.
std::string Table(bool levelFinish) {
    // Two walkers are both named "Mother" and differ in tag and starting x, which lets the tests
    // show how the seat picks its sitter. The volumes are 10 m apart and 2 m wide, so nobody can
    // stand in both.
    return R"({ "objects": [)" + ControllerObjects() + "," + Walker("Mother", "OtherPlayers", 20) +
           "," + Walker("Mother", "Untagged", 40) + R"(,
  { "name": "PlayerPose", "id": "ppose", "position": [0, 0.1, 1], "rotation": [0, 180, 0] },
  { "name": "MotherPose", "id": "mpose", "position": [10, 0.1, 1], "rotation": [0, 90, 0] },
  { "name": "Chair", "id": "chair", "position": [0, 0, 1.5],
    "components": [ { "type": "ChairBack", "enabled": false, "back": true, "speed": 0.5 } ] },
  { "name": "Shown", "id": "shown", "active": false },
  { "name": "Hidden", "id": "hidden" },
  { "name": "PlayerSeat", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "SitWithChair", "PlayerSit": true, "anim": "Sit", "Chair": "@chair",
                      "SittingPosition": "@ppose", "Enables": ["@shown"],
                      "Disables": ["@hidden"] } ] },
  { "name": "MotherSeat", "position": [10, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "SitWithChair", "SitterName": "Mother", "anim": "Sit",
                      "levelFinish": )" +
           (levelFinish ? "true" : "false") + R"(, "SittingPosition": "@mpose" } ] }
] })";
}

class SitWithChairTable : public TriggerTest {
protected:
    // The single Step lets the scene start before a test moves anyone.
    void Load(bool levelFinish = false) {
        LoadInline("Table", Table(levelFinish));
        Step();
        girl = Obj("Girl");
        chair = Obj("Chair");
    }
    std::string State(GameObject* o) { return o->GetComponent<Animator>()->currentStateName(); }
    GameObject* girl = nullptr;
    GameObject* chair = nullptr;
};

TEST_F(SitWithChairTable, PlayerSeatSlidesTheChairThenPlacesThenSitsAndGoes) {
    Load();
    // Set by hand because nothing is walking her; without it the check that the seat clears the
    // bool would pass on its own.
    girl->GetComponent<Animator>()->SetBool("walk", true);
    Put("Girl", {0, 0, 0});
    EXPECT_FALSE(Obj("Joystick")->activeSelf());
    EXPECT_FALSE(girl->GetComponent<Animator>()->GetBool("walk"));
    auto* seat = Obj("PlayerSeat")->GetComponent<SitWithChair>();
    EXPECT_EQ(seat->Player.get(), girl);
    EXPECT_TRUE(chair->GetComponent<ChairBack>()->enabled());

    // Counting the two frames of Put, this reaches about 0.93 s and the next Run about 1.08 s, so
    // the placing has to come in between, around one second after entry.
    Run(0.9);
    EXPECT_NEAR(girl->transform().position().z, 0, 1e-3) << "not placed before the chair is back";
    EXPECT_LT(chair->transform().position().z, 1.1f) << "slides back along its own -z";
    Run(0.15);
    EXPECT_NEAR(girl->transform().position().z, 1, 1e-3);
    EXPECT_NEAR(girl->transform().eulerAngles().y, 180, 0.01);
    EXPECT_TRUE(Obj("Shown")->activeSelf());
    EXPECT_FALSE(Obj("Hidden")->activeSelf());
    // The chair is not rotated, so its own -z is the world's: it starts at z 1.5 and ends at 1.5 -
    // 0.5 = 1.0.
    EXPECT_NEAR(chair->transform().position().z, 1.0f, 0.02) << "0.5 s at 1 m/s, then it stops";
    EXPECT_NE(State(girl), "Sit");

    // This brings the total to about 1.58 s, so she sits around half a second after being placed.
    Run(0.5);
    EXPECT_EQ(State(girl), "Sit");
    EXPECT_EQ(Obj("PlayerSeat"), nullptr) << "the player's seat is used once";
}

TEST_F(SitWithChairTable, PlayerSeatIgnoresWhoeverIsNotThePlayer) {
    Load();
    // Mother is the name the other seat waits for, so this also shows that a sitter of one seat
    // means nothing to the other.
    Put("Mother", {0, 0, 0});
    Run(2);
    EXPECT_NE(Obj("PlayerSeat"), nullptr);
    EXPECT_TRUE(Obj("Joystick")->activeSelf());
    EXPECT_FALSE(chair->GetComponent<ChairBack>()->enabled());
}

// The mother's seat reacts to the name alone, whatever the tag, and places at once.
TEST_F(SitWithChairTable, WithoutAChairTheSitterIsPlacedAtOnceAndStopped) {
    Load();
    GameObject* mother = engine.FindByPath("Mother");
    // The path fits both mothers, so this makes sure the lookup gave the tagged one before the
    // test relies on it.
    ASSERT_EQ(mother->tag, "OtherPlayers");
    Put("Mother", {10, 0, 0});
    Step();
    EXPECT_NEAR(mother->transform().position().z, 1, 1e-3);
    EXPECT_NEAR(mother->transform().eulerAngles().y, 90, 0.01);
    // The agent and the route walker both have to stop, as either could go on steering her away
    // from the seat.
    EXPECT_FALSE(mother->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_FALSE(mother->GetComponent<NavMeshTest>()->enabled());
    EXPECT_TRUE(Obj("Joystick")->activeSelf()) << "a non-player seat leaves the joystick";
    // About 0.05 s has passed already, so the two checks for Sit fall near 0.45 and 0.6 s, on
    // either side of the half second.
    Run(0.4);
    EXPECT_NE(State(mother), "Sit");
    Run(0.15);
    EXPECT_EQ(State(mother), "Sit");
    EXPECT_NE(Obj("MotherSeat"), nullptr) << "other seats stay";
}

TEST_F(SitWithChairTable, AnotherObjectOfTheSameNameSitsThereToo) {
    Load();
    GameObject* second = nullptr;
    // A lookup by path would give the other mother, so this one is found through her component and
    // told apart by tag.
    for (NavMeshTest* w : engine.FindObjectsOfType<NavMeshTest>(true))
        if (w->gameObject().tag == "Untagged") second = &w->gameObject();
    ASSERT_NE(second, nullptr);
    second->transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(second->transform().position().z, 1, 1e-3);
}

TEST_F(SitWithChairTable, LevelFinishWinsOnlyAfterTheHalfSecond) {
    Load(true);
    Put("Mother", {10, 0, 0});
    // The checks fall at about 0.43 and 0.63 s after entry, so a win declared on entry fails the
    // first and one that never comes fails the second.
    Run(0.4);
    EXPECT_FALSE(Won());
    Run(0.2);
    EXPECT_TRUE(Won());
}

}  // namespace
}  // namespace wf::test
