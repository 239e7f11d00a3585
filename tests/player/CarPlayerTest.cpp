/*
 * Checks how the player gets in and out of the family car, and the scene helpers around it: road
 * volumes that fire in turn, marks that place a character or car and send it off, and a turning
 * surface. The tests load a scene from inline JSON, where "@id" strings refer to other objects,
 * then set fields, call a method or move an object, step the engine and read the objects' state by
 * path. Getting in takes engine time because of a fade, while the effects of getting out are read
 * at once. The car tests also depend on GameManager, which holds the level number and whether play
 * has begun.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/NavMeshAgent.h"
#include "engine/Rigidbody.h"
#include "levels/GameManager.h"
#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"
#include "platform/vehicles/CarAIControl.h"
#include "platform/vehicles/CarController.h"
#include "player/CarPlayer.h"
#include "player/TakePosition.h"
#include "support/Harness.h"
#include "world/NavMeshTest.h"

namespace wf::test {
namespace {

// The level controller with a girl, the family car parked by its enter-car spot, the cameras,
// the driving buttons, the dashboard, the minimap and the three next-target effects.
const char* kGarage = R"({ "objects": [
  { "name": "GM", "id": "gm",
    "components": [ { "type": "GameManager", "Player": ["@girl"], "PlayModeGUI": ["@pause"],
                      "CarGUI": ["@gas", "@exit"], "CharacterGUI": ["@jump"],
                      "Joystick": "@joystick", "Controls": "@controls", "sprint": "@sprint",
                      "MainCamera": "@cam", "Car": "@car", "CarCamera": "@carcam", "Bag": "@bag",
                      "f_Image": "@fade:Image", "CarInButton": "@carin",
                      "DashboardCanvas": "@dash:Canvas", "Map": "@map" } ] },
  { "name": "Girl", "id": "girl", "position": [-2, 0, 0] },
  { "name": "Car", "id": "car", "tag": "Player", "position": [0, 0, 0],
    "components": [ { "type": "Rigidbody", "useGravity": false, "isKinematic": true, "drag": 5 },
                    { "type": "BoxCollider", "size": [1.8, 1.2, 4.2], "center": [0, 0.95, 0] },
                    { "type": "CarController", "enabled": false },
                    { "type": "CarPlayer", "SitPlayer": "@spot", "OutPosition": "@out",
                      "temp": "@temp", "NextParticle1": "@p1", "NextParticle10": "@p10",
                      "NextParticle11": "@p11" } ],
    "children": [ { "name": "Out", "id": "out", "position": [-2, 0, 1], "rotation": [0, 90, 0] } ] },
  { "name": "Spot", "id": "spot", "position": [-2, 0, 0], "components": [ { "type": "MapMarker" } ] },
  { "name": "Temp", "id": "temp", "active": false },
  { "name": "Bag", "id": "bag", "active": false },
  { "name": "P1", "id": "p1", "active": false },
  { "name": "P10", "id": "p10", "active": false },
  { "name": "P11", "id": "p11", "active": false },
  { "name": "Cam", "id": "cam" },
  { "name": "CarCam", "id": "carcam", "active": false },
  { "name": "Dash", "id": "dash", "components": [ { "type": "Canvas", "enabled": false } ] },
  { "name": "Map", "id": "map",
    "components": [ { "type": "Animator", "controller": "Minimap" },
                    { "type": "MapController", "mapCamera": "@mapcam:Camera" } ],
    "children": [ { "name": "MapCam", "id": "mapcam", "components": [ { "type": "Camera" } ] } ] },
  { "name": "UI", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Pause", "id": "pause" },
    { "name": "Jump", "id": "jump" },
    { "name": "Gas", "id": "gas", "active": false },
    { "name": "Exit", "id": "exit", "active": false },
    { "name": "Sprint", "id": "sprint" },
    { "name": "Joystick", "id": "joystick" },
    { "name": "Controls", "id": "controls" },
    { "name": "CarIn", "id": "carin" },
    { "name": "Fade", "id": "fade", "active": false,
      "components": [ { "type": "Image" }, { "type": "CanvasGroup" } ] } ] }
] })";

// Loads the garage scene and keeps the components the tests touch most. Load must come first in a
// test, because the pointers below are null until then.
class CarPlayerTest : public EngineTest {
protected:
    // The instance is fetched, and the level set, after the first step, so that nothing run in
    // that step can overwrite them. The return type is void because ASSERT_NE needs that in a
    // helper.
    void Load(int level) {
        LoadInline("Garage", kGarage);
        Step();
        gm = GameManager::Instance;
        ASSERT_NE(gm, nullptr);
        gm->LevelID = level;
        // EnterInCar is ignored while this is false, as the test that clears it again shows.
        gm->timerStart = true;  // as from OK on
        carPlayer = Obj("Car")->GetComponent<CarPlayer>();
        body = Obj("Car")->GetComponent<Rigidbody>();
        controller = Obj("Car")->GetComponent<CarController>();
        map = MapController::Of(Obj("Map"));
    }
    // Reads the object's own switch, not its parents'. Obj also finds inactive objects but gives
    // null for destroyed ones, so this is for objects that still exist.
    bool On(const char* path) { return Obj(path)->activeSelf(); }
    // 1.05 s takes it just past the one-second fade; until then she is still outside and the car
    // is off.
    void GetIn() {
        carPlayer->EnterInCar();
        Run(1.05);
    }

    // These point into the loaded scene, which owns the objects, so they must not be deleted here.
    GameManager* gm = nullptr;
    CarPlayer* carPlayer = nullptr;
    Rigidbody* body = nullptr;
    CarController* controller = nullptr;
    MapController* map = nullptr;
};

TEST_F(CarPlayerTest, GettingInFadesForASecondThenPutsHerBehindTheWheel) {
    Load(2);
    carPlayer->EnterInCar();
    EXPECT_FALSE(On("UI/Pause"));  // the play buttons go at once
    EXPECT_TRUE(On("UI/Fade"));
    // 0.9 s and then 0.15 s put one check on either side of the one-second mark, so a fade that
    // ends clearly early or late fails.
    Run(0.9);
    EXPECT_TRUE(On("Girl"));
    EXPECT_FALSE(controller->enabled());
    Run(0.15);
    EXPECT_FALSE(On("Girl"));
    EXPECT_TRUE(On("CarCam"));
    EXPECT_FALSE(On("Cam"));
    EXPECT_TRUE(On("UI/Gas"));
    EXPECT_TRUE(On("UI/Exit"));
    EXPECT_FALSE(On("UI/Controls"));
    EXPECT_FALSE(On("UI/Sprint"));
    EXPECT_TRUE(Obj("Dash")->GetComponent<Canvas>()->enabled());
    EXPECT_TRUE(map->shown());
    // The same map now follows the car; getting out points it back at the girl.
    EXPECT_EQ(map->target.get(), Obj("Car"));
    EXPECT_TRUE(controller->enabled());
    // The scene parks the car with drag 5 and a kinematic body. Both have to change: high drag
    // would hold the car back under throttle, and a kinematic body would not move by its velocity.
    EXPECT_FLOAT_EQ(body->drag, 0.05f);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(On("Spot"));
    // The marker component itself has to be gone, not just hidden along with its inactive object.
    EXPECT_TRUE(Obj("Spot")->GetComponents<MapMarker>().empty());
    EXPECT_FALSE(On("UI/CarIn"));
    EXPECT_TRUE(On("Temp"));
    // She drives it.
    engine.input().SetAxis("Vertical", 1);
    Run(1);
    EXPECT_GT(controller->speed(), 3);
}

TEST_F(CarPlayerTest, TheButtonDoesNothingBeforeTheLevelIsHandedOverOrAfterItIsDecided) {
    Load(2);
    gm->timerStart = false;
    carPlayer->EnterInCar();
    // Longer than the one-second fade, so an entry that was merely delayed would show up in the
    // checks below.
    Run(1.5);
    EXPECT_TRUE(On("Girl"));
    EXPECT_FALSE(On("UI/Fade"));  // no fade either
    EXPECT_FALSE(controller->enabled());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(log.Contains("EnterInCar ignored: the level is not being played"));
}

TEST_F(CarPlayerTest, TheLevelControllerShowsTheMinimapWithThePlayButtonsAndPointsItAtWhoMoves) {
    Load(2);
    gm->GuiOn();
    EXPECT_TRUE(map->shown());
    // These calls go straight to the level controller with no step in between, so each has to take
    // effect on the map at once.
    gm->CharacterControls();
    EXPECT_EQ(map->target.get(), Obj("Girl"));
    gm->PlayerCar();
    EXPECT_EQ(map->target.get(), Obj("Car"));
    gm->GuiOff();
    EXPECT_FALSE(map->shown());
    // GuiOff hid the map, so CarControls must show it again by itself as well as point it at the
    // car.
    gm->CarControls();
    EXPECT_TRUE(map->shown());
    EXPECT_EQ(map->target.get(), Obj("Car"));
}

// One level number and the single effect that should be on after getting in there.
struct EffectCase {
    int level;
    const char* lit;  // null: none
};

// Takes the garage fixture and adds the parameter through WithParamInterface, because the fixture
// already derives from the gtest base class and TestWithParam would bring in a second one.
class NextTargetEffect : public CarPlayerTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(NextTargetEffect, GettingInLightsOnlyThatLevelsEffect) {
    const EffectCase c = GetParam();
    Load(c.level);
    GetIn();
    for (const char* effect : {"P1", "P10", "P11"}) {
        // The null check has to come first, since building a std::string from a null pointer is
        // undefined. For level 24 the three results are false for P1, true for P10 and false for
        // P11.
        const bool expected = c.lit && std::string(c.lit) == effect;
        EXPECT_EQ(On(effect), expected) << effect << " in level " << c.level;
    }
}

// Levels 2 and 10 expect no effect. Level 10 also shows that the number in an effect's name is not
// the level that lights it: P10 belongs to level 24.
INSTANTIATE_TEST_SUITE_P(Levels, NextTargetEffect,
                         ::testing::Values(EffectCase{0, "P1"}, EffectCase{24, "P10"},
                                           EffectCase{26, "P11"}, EffectCase{2, nullptr},
                                           EffectCase{10, nullptr}),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores here and needs
                             // each name to be unique, so no level may be listed twice.
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(CarPlayerTest, GettingOutLeavesTheCarBrakedAndHerBesideIt) {
    Load(24);
    GetIn();
    engine.input().SetAxis("Vertical", 1);
    // Gets the car moving first, so that the brake has something to stop and the way-out spot has
    // left its starting place.
    Run(2);
    engine.input().SetAxis("Vertical", 0);
    carPlayer->OutOfCar();
    // The drag goes back to the parked value of 5 while the controller stays on; the car is slowed
    // down rather than frozen.
    EXPECT_FLOAT_EQ(body->drag, 5);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(On("Cam"));
    EXPECT_FALSE(On("CarCam"));
    EXPECT_TRUE(On("Girl"));
    // OutPosition rides with the car, so she stands beside it wherever it stopped.
    const Transform& out = Obj("Car/Out")->transform();
    EXPECT_EQ(Obj("Girl")->transform().position(), out.position());
    // The scene text gives her no tag, so it has been set by code by now. The car carries the same
    // tag from the start.
    EXPECT_EQ(Obj("Girl")->CompareTag("Player"), true);
    EXPECT_EQ(map->target.get(), Obj("Girl"));
    EXPECT_FALSE(Obj("Dash")->GetComponent<Canvas>()->enabled());
    EXPECT_TRUE(On("Bag"));
    EXPECT_TRUE(On("UI/Controls"));
    EXPECT_TRUE(On("UI/Gas"));  // the driving buttons stay
    // Stopping takes time: the drag is set at once, but the speed falls over the following frames.
    Run(1.5);
    EXPECT_LT(controller->speed(), 0.5f);
    // Walking off with the joystick does not drive the car away.
    engine.input().SetAxis("Vertical", 1);
    // The controller is still enabled and this is the axis that drove the car before, so the
    // distance covered shows whether the car stays put.
    const vec3 parked = Obj("Car")->transform().position();
    Run(1);
    EXPECT_LT(glm::length(Obj("Car")->transform().position() - parked), 0.2f);
}

// A road with two volumes one after the other; the second is switched on by the first.
const char* kRoad = R"({ "objects": [
  { "name": "First", "position": [0, 0, 10],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [8, 3, 2], "center": [0, 1.5, 0] },
                    { "type": "OutOfCar", "Next": "@second" } ] },
  { "name": "Second", "id": "second", "active": false, "position": [0, 0, 20],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [8, 3, 2], "center": [0, 1.5, 0] },
                    { "type": "OutOfCar", "Next": "@third" } ] },
  { "name": "Third", "id": "third", "active": false },
  { "name": "Stranger", "position": [2, 0, 0],
    "components": [ { "type": "Rigidbody", "useGravity": false, "isKinematic": true },
                    { "type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0.5, 0] } ] },
  { "name": "Car", "tag": "Player", "position": [0, 0, 0],
    "components": [ { "type": "Rigidbody", "useGravity": false, "isKinematic": true },
                    { "type": "BoxCollider", "size": [1.8, 1.2, 4.2], "center": [0, 0.95, 0] } ] }
] })";

TEST_F(EngineTest, RoadVolumesFireOnceEachAndInTurn) {
    LoadInline("Road", kRoad);
    // Keeps x, puts y at 0 and sets z directly, so an object jumps instead of sweeping through
    // what lies between. The two steps give the engine time to notice the new overlap.
    auto move = [&](const char* name, float z) {
        Obj(name)->transform().SetPosition(vec3(Obj(name)->transform().position().x, 0, z));
        Step(2);
    };
    // At x = 2 it lies well inside the volume, which is 8 wide, so it does overlap; what sets it
    // apart from the car is the missing Player tag.
    move("Stranger", 10);  // not the player: nothing
    ASSERT_NE(Obj("First"), nullptr);
    EXPECT_FALSE(Obj("Second")->activeSelf());
    move("Stranger", 0);
    // The car is 4.2 long and covers z from 17.9 to 22.1 here. That lies inside the second volume
    // but clear of the first, which spans 9 to 11, so nothing may fire.
    move("Car", 20);  // the second is not on yet
    EXPECT_FALSE(Obj("Third")->activeSelf());
    move("Car", 10);
    // A volume that has fired is destroyed, which is why it cannot fire again and why the lookup
    // gives null.
    EXPECT_EQ(Obj("First"), nullptr);
    EXPECT_TRUE(Obj("Second")->activeSelf());
    EXPECT_FALSE(Obj("Third")->activeSelf());
    move("Car", 20);
    EXPECT_EQ(Obj("Second"), nullptr);
    EXPECT_TRUE(Obj("Third")->activeSelf());
}

// The marks sit under the inactive "Starts" object, so they do nothing until a test switches it
// on. That leaves room to change their fields first.
const char* kStarts = R"({ "objects": [
  { "name": "GM", "id": "gm", "components": [ { "type": "GameManager", "Player": ["@girl"] } ] },
  { "name": "Girl", "id": "girl", "active": false },
  { "name": "Goal", "id": "goal", "position": [0, 0, 40] },
  { "name": "AICar", "id": "aicar", "active": false,
    "components": [ { "type": "Rigidbody", "useGravity": false, "isKinematic": true, "drag": 5 },
                    { "type": "CarController", "playerInput": false },
                    { "type": "CarAIControl", "enabled": false },
                    { "type": "NavMeshAgent", "enabled": false },
                    { "type": "NavMeshTest", "enabled": false } ] },
  { "name": "Walker", "id": "walker",
    "components": [ { "type": "Animator", "controller": "Family", "speed": 1 },
                    { "type": "NavMeshAgent", "enabled": false },
                    { "type": "NavMeshTest", "enabled": false } ] },
  { "name": "Starts", "active": false, "children": [
    { "name": "DriveOff", "position": [5, 0, 0], "rotation": [0, 90, 0],
      "components": [ { "type": "TakePosition", "Obj": "@aicar", "CarNav": true, "meshOn": true,
                        "Destination": "@goal", "CarSpeed": 11 } ] },
    { "name": "WalkSlow", "position": [0, 0, 3],
      "components": [ { "type": "TakePosition", "Obj": "@walker", "meshOn": true,
                        "Destination": "@goal", "playerAnimSpeed": 0 } ] },
    { "name": "Her", "position": [-3, 0, 2], "rotation": [0, 180, 0],
      "components": [ { "type": "TakePosition", "If_Player": true } ] } ] }
] })";

TEST_F(EngineTest, TakePositionPlacesItsSubjectSendsItOffAndRemovesItself) {
    LoadInline("Starts", kStarts);
    Step();
    // Switching the parent on is what sets the three marks going; the step after it lets them do
    // their work.
    Obj("Starts")->SetActive(true);
    Step();
    // Driving wins over walking.
    GameObject* car = Obj("AICar");
    EXPECT_TRUE(car->activeSelf());
    EXPECT_NEAR(car->transform().position().x, 5, 1e-4);
    // This mark sets both CarNav and meshOn. The AI driver has to be on while the two walking
    // components, checked below, stay off, or both would move the car.
    auto* ai = car->GetComponent<CarAIControl>();
    EXPECT_TRUE(ai->enabled());
    EXPECT_EQ(ai->target.get(), Obj("Goal"));
    EXPECT_FLOAT_EQ(car->GetComponent<CarController>()->topSpeed, 11);
    // As when the player gets in, the parked drag of 5 and the kinematic body have to give way
    // before the car can drive.
    EXPECT_FLOAT_EQ(car->GetComponent<Rigidbody>()->drag, 0.05f);
    EXPECT_FALSE(car->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(car->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_FALSE(car->GetComponent<NavMeshTest>()->enabled());
    // Walking with playerAnimSpeed 0 leaves the animator's speed alone.
    GameObject* walker = Obj("Walker");
    EXPECT_EQ(walker->transform().position(), vec3(0, 0, 3));
    EXPECT_TRUE(walker->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_TRUE(walker->GetComponent<NavMeshTest>()->enabled());
    EXPECT_EQ(walker->GetComponent<NavMeshTest>()->Destination.get(), Obj("Goal"));
    // Zero means "not given" here. Copying it over would freeze the walking animation.
    EXPECT_FLOAT_EQ(walker->GetComponent<Animator>()->speed, 1);
    // The chosen character is switched on and placed.
    GameObject* girl = Obj("Girl");
    // This mark has If_Player and no Obj, so its subject comes from the GameManager's Player list,
    // whose one entry is the girl.
    EXPECT_TRUE(girl->activeSelf());
    EXPECT_NEAR(girl->transform().position().x, -3, 1e-4);
    // The mark is turned 180 degrees about y, which turns forward from +z to -z, so the rotation
    // is taken over as well as the position.
    EXPECT_NEAR(girl->transform().forward().z, -1, 1e-4);
    // Each removed itself; the marks stay.
    for (const char* mark : {"Starts/DriveOff", "Starts/WalkSlow", "Starts/Her"}) {
        // The object is checked first because the next line reads a component from it.
        ASSERT_NE(Obj(mark), nullptr) << mark;
        EXPECT_EQ(Obj(mark)->GetComponent<TakePosition>(), nullptr) << mark;
    }
    // The car drives off east under its AI.
    Run(2);
    // It was placed at x = 5 facing east, so anything beyond 6 is distance it drove itself.
    EXPECT_GT(car->transform().position().x, 6);
}

TEST_F(EngineTest, TakePositionSetsTheWalkingAnimatorSpeedWhenGiven) {
    LoadInline("Starts", kStarts);
    // Set while the parent is still inactive, before the mark acts. 1.5 differs from the scene's
    // speed of 1, so an unchanged animator would fail.
    Obj("Starts/WalkSlow")->GetComponent<TakePosition>()->playerAnimSpeed = 1.5f;
    Obj("Starts")->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(Obj("Walker")->GetComponent<Animator>()->speed, 1.5f);
}

TEST_F(EngineTest, TakePositionSaysWhatItCannotDo) {
    LoadInline("Starts", kStarts);
    auto* walk = Obj("Starts/WalkSlow")->GetComponent<TakePosition>();
    walk->CarNav = true;  // the walker has no AI driver
    // With neither source of a subject left, the mark has nothing to place and has to say so in
    // the log instead of failing.
    Obj("Starts/Her")->GetComponent<TakePosition>()->If_Player = false;  // and no Obj
    Obj("Starts")->SetActive(true);
    Step();
    EXPECT_TRUE(log.Contains(
        "TakePosition on 'Starts/WalkSlow': 'Walker' has no CarAIControl to drive it"));
    EXPECT_TRUE(log.Contains("TakePosition on 'Starts/Her': nothing to place (Obj is empty)"));
    // It still places what it can.
    EXPECT_EQ(Obj("Walker")->transform().position(), vec3(0, 0, 3));
}

TEST_F(EngineTest, MoveSurfaceTurnsTwentyDegreesASecond) {
    LoadInline("Turntable", R"({ "objects": [
      { "name": "Table", "rotation": [0, 10, 0], "components": [ { "type": "MoveSurface" } ] } ] })");
    Step();
    // Read after the first step, so the turn made in that step is not counted. From 10 degrees the
    // table gets to about 40, far from where Euler angles wrap, so a plain difference works: 20
    // degrees a second for 1.5 s is 30.
    const float before = QuatToEuler(Obj("Table")->transform().rotation()).y;
    Run(1.5);
    EXPECT_NEAR(QuatToEuler(Obj("Table")->transform().rotation()).y - before, 30, 0.5);
}

}  // namespace
}  // namespace wf::test
