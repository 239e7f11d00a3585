/*
 * Exercises a trigger volume that sets an Animator bool and switches two pairs of object lists,
 * one pair at once and the other after LateTime. Each test loads the same kitchen with its own
 * extra fields, steps once so that the starts run, then moves walkers with Put and reads the
 * outcome straight afterwards. Time is advanced with Run to just before and just after a delay is
 * due, so both the waiting and the firing are checked.
 */
#include "world/AnimationOnObject.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/NavMeshAgent.h"
#include "world/NavMeshTest.h"
#include "world/TriggerScene.h"

namespace wf::test {
namespace {

class AnimationOnObjectFridge : public TriggerTest {
protected:
    // The fridge's volume sets the mother's "walk" (her animator is Obj) to `type`. Scene files
    // cannot name a field "type" (the key names the component), so it is set here.
    void Load(const std::string& fields, bool type) {
        // The raw string is cut open twice, for the shared objects and for `fields`, which lands
        // behind the last list and so must be empty or begin with a comma. On and LateOn start
        // inactive while Off and LateOff start active, so a firing shows as a change in all four.
        LoadInline("Fridge", R"({ "objects": [)" + ControllerObjects() + "," +
                                 Walker("Mother", "OtherPlayers", 20, "mother") + R"(,
  { "name": "On", "id": "on", "active": false },
  { "name": "Off", "id": "off" },
  { "name": "LateOn", "id": "lateon", "active": false },
  { "name": "LateOff", "id": "lateoff" },
  { "name": "Pose", "id": "pose", "position": [30, 0, 3], "rotation": [0, 90, 0] },
  { "name": "Fridge", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "AnimationOnObject", "Obj": "@mother:Animator", "PlayerTag": "Player",
                      "AnimName": "walk", "EnableObjects": ["@on"], "DisableObjects": ["@off"],
                      "LateEnableObjects": ["@lateon"], "LateDisableObjects": ["@lateoff"] )" +
                                 fields + R"( } ] } ] })");
        mother = Obj("Mother");
        // This has to happen before the test's first Step, because an atStart firing already uses
        // the value.
        Obj("Fridge")->GetComponent<AnimationOnObject>()->type = type;
    }
    bool Walk() { return mother->GetComponent<Animator>()->GetBool("walk"); }
    // Resets the switched objects so the next firing shows again.
    void Reset() {
        Obj("On")->SetActive(false), Obj("Off")->SetActive(true);
        Obj("LateOn")->SetActive(false), Obj("LateOff")->SetActive(true);
    }
    // Null until Load has run, so Walk() may only be called after it.
    GameObject* mother = nullptr;
};

TEST_F(AnimationOnObjectFridge, EntryOfTheTagSetsTheBoolAndSwitchesAndTheLateListsFollow) {
    Load(R"(, "LateTime": 0.5, "NavOff": true)", true);
    Step();
    EXPECT_FALSE(Walk()) << "no firing at start without atStart";
    Put("Mother", {0, 0, 0});
    EXPECT_FALSE(Walk()) << "only the player's tag fires it";
    EXPECT_TRUE(mother->GetComponent<NavMeshAgent>()->enabled());

    Put("Girl", {0, 0, 0});
    EXPECT_TRUE(Walk());
    EXPECT_FALSE(mother->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_FALSE(mother->GetComponent<NavMeshTest>()->enabled());
    EXPECT_TRUE(Obj("On")->activeSelf());
    EXPECT_FALSE(Obj("Off")->activeSelf());
    EXPECT_FALSE(Obj("LateOn")->activeSelf());
    // 0.45 s and then 0.1 s more put the two checks at 0.45 and 0.55, on either side of the
    // LateTime of 0.5.
    Run(0.45);
    EXPECT_FALSE(Obj("LateOn")->activeSelf());
    Run(0.1);
    EXPECT_TRUE(Obj("LateOn")->activeSelf());
    EXPECT_FALSE(Obj("LateOff")->activeSelf());
}

TEST_F(AnimationOnObjectFridge, AtStartAndAnEntryFireTwiceEachWithItsLateSwitch) {
    Load(R"(, "atStart": true, "LateTime": 1, "NavOff": true)", true);
    Step();
    EXPECT_TRUE(Walk());
    EXPECT_TRUE(Obj("On")->activeSelf());
    EXPECT_TRUE(mother->GetComponent<NavMeshAgent>()->enabled()) << "the start skips NavOff";
    // The start fires at 0 with its late switch due at 1 s, and the entry at 0.5 with its own due
    // at 1.5. The checks fall at about 1.05 and 1.55, and the Reset between them proves that the
    // second late switch is a separate one.
    Run(0.5);
    Reset();
    Put("Girl", {0, 0, 0});
    EXPECT_TRUE(Obj("On")->activeSelf());
    Run(0.55);  // the start's late switch falls due
    EXPECT_TRUE(Obj("LateOn")->activeSelf());
    Reset();
    Run(0.5);  // then the entry's
    EXPECT_TRUE(Obj("LateOn")->activeSelf());
    EXPECT_FALSE(Obj("LateOff")->activeSelf());
}

TEST_F(AnimationOnObjectFridge, TypeFalseClearsTheBoolAndLeavingDoesNotSetItBack) {
    Load("", false);
    Step();
    // Raised by hand first, since a bool that was already false could not show that the entry
    // clears it.
    mother->GetComponent<Animator>()->SetBool("walk", true);
    Put("Girl", {0, 0, 0});
    EXPECT_FALSE(Walk());
    mother->GetComponent<Animator>()->SetBool("walk", true);
    Put("Girl", {0, 0, -20});
    Step(3);
    EXPECT_TRUE(Walk()) << "no exit handling";
    Put("Girl", {0, 0, 0});
    EXPECT_FALSE(Walk()) << "fires on every entry";
}

TEST_F(AnimationOnObjectFridge, PlayerPositionShowsAndPlacesObjAtStart) {
    Load(R"(, "PlayerPosition": "@pose")", true);
    // Hidden before the first Step, so only the component's start can be what shows her again. She
    // must then take the pose's x of 30 and yaw of 90, while On stays inactive because placing her
    // is not a firing.
    mother->SetActive(false);
    Step();
    EXPECT_TRUE(mother->activeSelf());
    EXPECT_NEAR(mother->transform().position().x, 30, 1e-3);
    EXPECT_NEAR(mother->transform().eulerAngles().y, 90, 0.01);
    EXPECT_FALSE(Obj("On")->activeSelf());
}

}  // namespace
}  // namespace wf::test
