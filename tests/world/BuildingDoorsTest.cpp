// The animated building doors: the locked house door, and the doors the player is walked
// through on her own.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "platform/minimap/MapController.h"
#include "support/Harness.h"
#include "world/InsideDoor.h"
#include "world/MainDoor.h"
#include "world/OutsideDoor.h"

namespace wf::test {
namespace {

// A level controller with its panel, joystick and minimap (following the girl), another
// walker, a door animator, and one door volume of the kind under test at the origin.
std::string Street(const std::string& door) {
    // `door` is one component's JSON, pasted in after the BoxCollider so that both sit on the same
    // object. The three walkers start about 10 units out, clear of a box that reaches only 1 unit
    // from its centre, and their bodies are kinematic, so they stay where SetPosition puts them.
    return R"({ "objects": [
  { "name": "GM", "components": [ { "type": "GameManager", "Player": ["@girl"],
      "DoorLockedPanel": "@locked", "Joystick": "@joystick", "Map": "@map" } ] },
  { "name": "Locked", "id": "locked", "active": false },
  { "name": "Joystick", "id": "joystick" },
  { "name": "Map", "id": "map", "components": [ { "type": "MapController", "target": "@girl" } ] },
  { "name": "Car", "id": "car" },
  { "name": "Interior", "id": "interior", "active": false },
  { "name": "Street", "id": "street" },
  { "name": "Facing", "id": "facing", "rotation": [0, 180, 0] },
  { "name": "Leaf", "id": "leaf", "components": [ { "type": "Animator", "controller": "Door" } ] },
  { "name": "Volume", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] }, )" +
           door + R"( ] },
  { "name": "Girl", "id": "girl", "tag": "Player", "position": [10, 0, 0],
    "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                    { "type": "SphereCollider", "radius": 0.3 },
                    { "type": "Animator", "controller": "Girl" } ] },
  { "name": "Mother", "tag": "OtherPlayers", "position": [-10, 0, 0],
    "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                    { "type": "SphereCollider", "radius": 0.3 } ] },
  { "name": "Rig", "tag": "TCam", "position": [-10, 0, 5],
    "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                    { "type": "SphereCollider", "radius": 0.3 } ] }
] })";
}

class BuildingDoors : public EngineTest {
protected:
    // Looks up leaf and girl again on every call, because one test loads the street twice and the
    // pointers belong to the scene they came from. The closing Step runs the starts before anyone
    // moves.
    void Load(const std::string& door) {
        LoadInline("Street", Street(door));
        leaf = Obj("Leaf")->GetComponent<Animator>();
        girl = Obj("Girl");
        Step();
    }
    // Enough frames for the entry and a few steps of staying.
    void Move(const char* who, vec3 at, int frames = 4) {
        Obj(who)->transform().SetPosition(at);
        Step(frames);
    }
    bool Walking() { return girl->GetComponent<Animator>()->GetBool("walk"); }

    // Both pointers are null until Load has run.
    Animator* leaf = nullptr;
    GameObject* girl = nullptr;
};

// HouseDoor takes the leaf object itself, while the other two kinds of door take its Animator.
// UnLocked is left out, and the first test relies on the door then being locked.
const char* kMainDoor = R"({ "type": "MainDoor", "HouseDoor": "@leaf",
    "Enable_Obj": ["@interior"], "Disable_Obj": ["@street"] })";

TEST_F(BuildingDoors, ALockedMainDoorShowsThePanelWhileThePlayerStaysAndOpensForOthers) {
    Load(kMainDoor);
    Move("Girl", {0, 0, 0});
    EXPECT_TRUE(Obj("Locked")->activeSelf());
    EXPECT_FALSE(leaf->GetBool("open"));
    EXPECT_FALSE(Obj("Interior")->activeSelf()) << "a locked door switches nothing";
    Obj("Locked")->SetActive(false);
    Step(2);
    EXPECT_TRUE(Obj("Locked")->activeSelf()) << "shown on every step she stays";
    Move("Girl", {10, 0, 0});
    EXPECT_FALSE(Obj("Locked")->activeSelf());

    // The door is still locked here. Another walker opens the leaf all the same, but gets neither
    // the panel nor the switched lists.
    Move("Mother", {0, 0, 0});
    EXPECT_TRUE(leaf->GetBool("open"));
    EXPECT_FALSE(Obj("Locked")->activeSelf());
    EXPECT_FALSE(Obj("Interior")->activeSelf());
    Move("Mother", {-10, 0, 0});
    EXPECT_FALSE(leaf->GetBool("open"));
}

TEST_F(BuildingDoors, AnUnlockedMainDoorOpensForThePlayerAndSwitchesForAnyVisitor) {
    Load(kMainDoor);
    // Load has already stepped the scene, so the door must read this flag when someone enters and
    // not just once at its start.
    Obj("Volume")->GetComponent<MainDoor>()->UnLocked = true;
    Move("Rig", {0, 0, 0});
    EXPECT_TRUE(Obj("Interior")->activeSelf()) << "the lists switch on any entry";
    EXPECT_FALSE(Obj("Street")->activeSelf());
    EXPECT_FALSE(leaf->GetBool("open")) << "only the player and other walkers open it";
    // The rig is taken out before the girl comes in, so the open leaf can only be her doing.
    Move("Rig", {-10, 0, 5});
    Move("Girl", {0, 0, 0});
    EXPECT_TRUE(leaf->GetBool("open"));
    EXPECT_FALSE(Obj("Locked")->activeSelf());
    Move("Girl", {10, 0, 0});
    EXPECT_FALSE(leaf->GetBool("open"));
}

// Facing has a yaw of 180, and the girl is expected to be turned to it as she enters.
const char* kOutsideDoor = R"({ "type": "OutsideDoor", "DoorAnim": "@leaf:Animator",
    "ObjPosition": "@facing", "Enables": ["@interior"], "Disables": ["@street"] })";

TEST_F(BuildingDoors, AnOutsideDoorWalksThePlayerThroughAndShutsItsVolumeUntilItHasClosed) {
    Load(kOutsideDoor);
    auto* volume = Obj("Volume")->GetComponent<BoxCollider>();
    // Two frames are enough for the entry, and fewer than the default four keep the timed checks
    // below close to the moment it happened.
    Move("Girl", {0, 0, 0}, 2);
    EXPECT_EQ(Obj("Volume")->GetComponent<OutsideDoor>()->Player.get(), girl);
    EXPECT_TRUE(Walking());
    EXPECT_NEAR(girl->transform().eulerAngles().y, 180, 1e-3);
    EXPECT_TRUE(leaf->GetBool("openOut"));
    EXPECT_FALSE(volume->enabled());
    EXPECT_TRUE(Obj("Interior")->activeSelf());
    EXPECT_FALSE(Obj("Street")->activeSelf());
    // The box covers z from -1 to 1, so at -3 she is clear of it. Left inside, she could set the
    // door off again as soon as the volume comes back on.
    girl->transform().SetPosition({0, 0, -3});  // through the door
    // The checks fall at about 1.4, 1.6 and 2.1 s: her walk ends at 1.5, while the volume stays
    // off until the leaf has shut at about 2.
    Run(1.4);
    EXPECT_TRUE(Walking());
    Run(0.2);
    EXPECT_FALSE(Walking());
    EXPECT_FALSE(volume->enabled());
    Run(0.5);
    EXPECT_TRUE(volume->enabled());
    EXPECT_FALSE(leaf->GetBool("openOut"));
}

TEST_F(BuildingDoors, AnOutsideDoorReachedWhileTheMapFollowsTheCarSwitchesNoScenery) {
    Load(kOutsideDoor);
    // The scene starts with the map on the girl. Following the car holds back only the Enables and
    // Disables lists; the leaf still opens and she still walks.
    MapController::Of(Obj("Map"))->Follow(Obj("Car"));
    Move("Girl", {0, 0, 0});
    EXPECT_TRUE(leaf->GetBool("openOut"));
    EXPECT_TRUE(Walking());
    EXPECT_FALSE(Obj("Interior")->activeSelf());
    EXPECT_TRUE(Obj("Street")->activeSelf());
}

TEST_F(BuildingDoors, AnOutsideDoorOpensForOtherWalkersAndCameraRigsForAWhile) {
    struct Case {
        const char* who;
        // How long the leaf stays open for this visitor, counted from the entry.
        double seconds;
    };
    for (const Case& c : {Case{"Mother", 3}, Case{"Rig", 2}}) {
        Load(kOutsideDoor);
        Move(c.who, {0, 0, 0});
        EXPECT_TRUE(leaf->GetBool("openOut")) << c.who;
        EXPECT_FALSE(Obj("Interior")->activeSelf()) << c.who;
        // For the mother's 3 s the leaf is checked at 2.9 and again at 3.1.
        Run(c.seconds - 0.1);
        EXPECT_TRUE(leaf->GetBool("openOut")) << c.who;
        Run(0.2);
        EXPECT_FALSE(leaf->GetBool("openOut")) << c.who;
    }
}

TEST_F(BuildingDoors, AnInsideDoorLetsOnlyThePlayerThrough) {
    // This kind drives the bool "openIn" where the outside door drives "openOut". Disables is left
    // out, so the door has to work with an empty list.
    Load(R"({ "type": "InsideDoor", "DoorAnim": "@leaf:Animator", "ObjPosition": "@facing",
              "Enables": ["@interior"] })");
    // Both stay in the volume, so the leaf must remain shut with two visitors inside until the
    // girl joins them.
    Move("Mother", {0, 0, 0});
    Move("Rig", {0, 0, 0});
    EXPECT_FALSE(leaf->GetBool("openIn"));
    Move("Girl", {0, 0, 0});
    EXPECT_TRUE(leaf->GetBool("openIn"));
    EXPECT_TRUE(Walking());
    EXPECT_TRUE(Obj("Interior")->activeSelf());
    // Moved clear of the box, as in the outside door's test, so that she does not enter again
    // before the final checks.
    girl->transform().SetPosition({0, 0, -3});
    Run(2.1);
    EXPECT_FALSE(leaf->GetBool("openIn"));
    EXPECT_FALSE(Walking());
}

// The level start unlocks the house doors of the level being played, and only those.
TEST_F(BuildingDoors, TheLevelStartUnlocksTheDoorsTheLevelsRecordLists) {
    // The settings are written before the scene loads, so that the level start finds them. Level
    // counts from zero: 1 picks the second record, which lists Back and Shed, and leaves Front
    // locked.
    engine.settings().SetInt("Introduction", 1);
    engine.settings().SetInt("Level", 1);
    // Shed is listed as a door but has no MainDoor, so the unlocking must pass over such an entry.
    LoadInline("Doors", R"({ "objects": [
      { "name": "GM", "components": [ { "type": "GameManager", "levels": [
          { "Doors": ["@front"] }, { "Doors": ["@back", "@shed"] } ] } ] },
      { "name": "Front", "id": "front", "components": [ { "type": "MainDoor" } ] },
      { "name": "Back", "id": "back", "components": [ { "type": "MainDoor" } ] },
      { "name": "Shed", "id": "shed" } ] })");
    Step();
    EXPECT_FALSE(Obj("Front")->GetComponent<MainDoor>()->UnLocked);
    EXPECT_TRUE(Obj("Back")->GetComponent<MainDoor>()->UnLocked);
}

}  // namespace
}  // namespace wf::test
