// The fixed errand recipes: trays, serving, washing hands, the card check, the car stops and the
// pick-ups.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "support/Harness.h"
#include "wardrobe/InAppPurchase.h"
#include "world/DropSchool.h"
#include "world/NavMeshTest.h"
#include "world/PickKids.h"

namespace wf::test {
namespace {

// The level controller and what the errands reach through it, the girl and the car away from
// the errand's volume at the origin, the mother with her walker, and spare objects to switch.
std::string House(const std::string& errand, bool errandActive = true) {
    // The errand text is pasted into the component list right after the trigger box, so it has to
    // be one or more complete JSON components without a leading or trailing comma. Its references
    // can only name ids listed here. The box spans 2 m around (0, 1, 0), and everyone who might
    // enter it starts at least 10 m away.
    return R"({ "objects": [
  { "name": "GM", "components": [ { "type": "GameManager", "Player": ["@girl", "@girl2"],
      "Joystick": "@joystick", "MainCamera": "@camera", "Car": "@car",
      "DashboardCanvas": "@dashboard:Canvas", "PlayModeGUI": ["@pause"] } ] },
  { "name": "Joystick", "id": "joystick" },
  { "name": "Pause", "id": "pause" },
  { "name": "Camera", "id": "camera" },
  { "name": "CutCamera", "id": "cutcamera", "active": false },
  { "name": "Washer1", "id": "washer1", "active": false },
  { "name": "Washer2", "id": "washer2", "active": false },
  { "name": "Dashboard", "id": "dashboard", "components": [ { "type": "Canvas" } ] },
  { "name": "Line", "id": "line", "active": false, "components": [ { "type": "Text" } ] },
  { "name": "On", "id": "on", "active": false },
  { "name": "Off", "id": "off" },
  { "name": "Item", "id": "item" },
  { "name": "Next", "id": "next", "active": false },
  { "name": "Table", "id": "table", "position": [5, 0, 5] },
  { "name": "Checker", "id": "checker", "components": [ { "type": "Animator", "controller": "Family" } ] },
  { "name": "Errand", "position": [0, 1, 0], "active": )" +
           std::string(errandActive ? "true" : "false") + R"(,
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] }, )" +
           errand + R"( ],
    "children": [ { "name": "Marker" } ] },
  { "name": "Girl", "id": "girl", "tag": "Player", "position": [10, 0, 0],
    "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                    { "type": "SphereCollider", "radius": 0.3 },
                    { "type": "Animator", "controller": "Girl" } ] },
  { "name": "Girl2", "id": "girl2", "active": false },
  { "name": "Mother", "id": "mother", "tag": "OtherPlayers", "position": [-10, 0, 0],
    "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                    { "type": "SphereCollider", "radius": 0.3 },
                    { "type": "Animator", "controller": "Family" },
                    { "type": "NavMeshTest", "enabled": false } ] },
  { "name": "Car", "id": "car", "tag": "Player", "position": [-10, 0, 10],
    "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false, "drag": 0.05 },
                    { "type": "BoxCollider", "size": [1.8, 1.4, 4] } ] }
] })";
}

// Each test loads the house with one errand, moves somebody into its volume and reads the results
// off the scene. On, Gone and the other small readers look objects up afresh at every call, so
// they follow whatever the errand has switched or removed.
class Errands : public EngineTest {
protected:
    void Load(const std::string& errand, bool errandActive = true) {
        LoadInline("House", House(errand, errandActive));
        // Fetched again at each load, because a test may load the house more than once and the
        // earlier pointer belongs to the earlier scene.
        girl = Obj("Girl");
        Step();
    }
    // Places the character at once, by default at the origin inside the errand's box, and then
    // steps three frames so that the trigger entry is handled. These 0.05 s count towards the
    // delays measured afterwards.
    void Move(const char* who, vec3 at = {0, 0, 0}) {
        Obj(who)->transform().SetPosition(at);
        Step(3);
    }
    // Needs the object to exist, since the lookup is dereferenced. Switched-off objects are still
    // found, but for an errand that removes itself use Gone.
    bool On(const char* path) { return Obj(path)->activeSelf(); }
    // True only once the object has been removed: an errand that is merely switched off is still
    // found by its path.
    bool Gone() { return Obj("Errand") == nullptr; }
    Animator& GirlAnimator() { return *girl->GetComponent<Animator>(); }
    float CarDrag() { return Obj("Car")->GetComponent<Rigidbody>()->drag; }
    bool DashboardOn() { return Obj("Dashboard")->GetComponent<Canvas>()->enabled(); }
    // Asks by trying to lose: after a win the loss is refused and noted in the log. On a level not
    // yet won the loss is really requested, so call this last. The text expects level 0, the one
    // these scenes run in.
    bool Won() {
        GameManager::Instance->failLevel();
        return log.Contains("failLevel ignored: level 0 is already won");
    }

    GameObject* girl = nullptr;
};

TEST_F(Errands, PickTrayHoldsTheGirlThenPicksUpAndShowsTheNextErrand) {
    Load(R"({ "type": "PickTray", "DelayTime": 1, "Next": "@next",
              "EnableObjects": ["@on"], "DisableObjects": ["@off"] })");
    // She is put into another state first, so that finding her in Idle shows that the errand put
    // her there.
    GirlAnimator().Play("Sit");
    Move("Girl");
    EXPECT_EQ(GirlAnimator().currentStateName(), "Idle");
    EXPECT_FALSE(On("Joystick"));
    // With the three frames of Move this is 0.95 s after entry, just short of DelayTime; the next
    // run goes to 1.15 s, just past it.
    Run(0.9);
    EXPECT_FALSE(GirlAnimator().GetBool("tray"));
    Run(0.2);
    EXPECT_TRUE(GirlAnimator().GetBool("tray"));
    EXPECT_TRUE(On("On"));
    EXPECT_FALSE(On("Off"));
    // The pick-up and the hand-over are two steps: the tray and the object lists change after
    // DelayTime, while the stick, the next errand and the removal follow within the next half
    // second.
    EXPECT_FALSE(On("Next"));
    Run(0.5);
    EXPECT_TRUE(On("Joystick"));
    EXPECT_TRUE(On("Next"));
    EXPECT_TRUE(Gone());
}

TEST_F(Errands, PickTrayPutsDownWithTheBoolItIsGiven) {
    struct Case {
        bool oneHand;
        const char* parameter;
    };
    for (const Case& c : {Case{true, "OneHand"}, Case{false, "tray"}}) {
        Load(std::string(R"({ "type": "PickTray", "DropTray": true, "OneHand": )") +
             (c.oneHand ? "true" : "false") + " }");
        // Set beforehand, as putting down means clearing the bool, and a bool that was false all
        // along would prove nothing.
        GirlAnimator().SetBool(c.parameter, true);
        Move("Girl");
        Run(0.1);
        EXPECT_FALSE(GirlAnimator().GetBool(c.parameter)) << c.parameter;
    }
}

TEST_F(Errands, OtherPickTrayAnswersToItsCharacterByNameAndStays) {
    Load(R"({ "type": "OtherPickTray", "CharacterName": "Mother", "NextDestination": "@table",
              "EnableObjects": ["@on"] })");
    Move("Girl");
    // Longer than the two seconds the whole recipe takes for the right character, so nothing is
    // merely late when the check is made.
    Run(2.1);
    EXPECT_FALSE(On("On")) << "the player is not the carrier";
    Move("Mother");
    auto* carrier = Obj("Mother")->GetComponent<Animator>();
    Run(0.9);
    EXPECT_FALSE(carrier->GetBool("tray"));
    Run(0.2);
    EXPECT_TRUE(carrier->GetBool("tray"));
    EXPECT_TRUE(On("On"));
    // The tray comes one second after entry, but the walker is given its destination only in a
    // second step about a second later.
    EXPECT_EQ(Obj("Mother")->GetComponent<NavMeshTest>()->Destination.get(), nullptr);
    Run(1);
    EXPECT_EQ(Obj("Mother")->GetComponent<NavMeshTest>()->Destination.get(), Obj("Table"));
    EXPECT_FALSE(Gone());
}

TEST_F(Errands, ServeBreakfastSwapsTheTraysAtOnce) {
    Load(R"({ "type": "ServeBreakfast", "EnableTray": "@on", "DisbaleTray": "@off",
              "ItemOff": "@item", "Next": "@next" })");
    Move("Girl");
    // No time is run after the entry: the tray, the swaps, the next errand and the removal all
    // happen within the three frames of Move.
    EXPECT_TRUE(GirlAnimator().GetBool("tray"));
    EXPECT_TRUE(On("On"));
    EXPECT_FALSE(On("Off"));
    EXPECT_FALSE(On("Item"));
    EXPECT_TRUE(On("Next"));
    EXPECT_TRUE(Gone());
}

TEST_F(Errands, WashHandsShowsTheChosenGirlsCloseUpForFourSeconds) {
    // The chosen girl is a static value that outlives a scene, so it is set here rather than left
    // to whatever ran before. Index 0 picks the first entry of HandwashPlayer, Washer1.
    InAppPurchase::ID = 0;
    Load(R"({ "type": "WashHands", "HandwashPlayer": ["@washer1", "@washer2"],
              "CutCamera": "@cutcamera", "Next": "@next" })");
    Move("Girl");
    // The marker goes and the collider is switched off at once, while the errand itself has to
    // stay alive to time the close-up. With its collider off it cannot be entered a second time.
    EXPECT_EQ(Obj("Errand/Marker"), nullptr);
    EXPECT_FALSE(Obj("Errand")->GetComponent<BoxCollider>()->enabled());
    Run(1.1);
    EXPECT_FALSE(girl->activeSelf());
    EXPECT_FALSE(On("Camera"));
    EXPECT_FALSE(On("Pause"));
    EXPECT_FALSE(On("Joystick"));
    EXPECT_TRUE(On("CutCamera"));
    EXPECT_TRUE(On("Washer1"));
    EXPECT_FALSE(On("Washer2"));
    // The close-up starts one second after entry and lasts four, so 5.15 s is just past its end.
    Run(4);
    EXPECT_TRUE(girl->activeSelf());
    EXPECT_TRUE(On("Camera"));
    EXPECT_FALSE(On("CutCamera"));
    EXPECT_FALSE(On("Washer1"));
    EXPECT_TRUE(On("Next"));
    EXPECT_TRUE(On("Pause"));
    EXPECT_TRUE(On("Joystick"));
    EXPECT_TRUE(Gone());
}

TEST_F(Errands, IdCardCheckShowsTheCardAndItsMarksThenWins) {
    Load(R"({ "type": "Id_Card_Check", "Card": "@on", "counts": ["@next", "@item"],
              "timeBetween": 0.5, "MamAnimator": "@checker:Animator", "anim": "agressiveTalk" })",
         false);
    // Item is on in the scene and serves here as the second mark, so it is switched off first to
    // make its appearance visible. The errand was loaded inactive so that its clock starts only
    // when it is switched on below.
    Obj("Item")->SetActive(false);
    Obj("Errand")->SetActive(true);
    Step();
    EXPECT_FALSE(On("Joystick"));
    EXPECT_FALSE(On("Pause"));
    EXPECT_EQ(Obj("Checker")->GetComponent<Animator>()->currentStateName(), "agressiveTalk");
    // The card and the first mark are due at 1 s, the second mark timeBetween later at 1.5 s, and
    // the win after one more interval at 2 s. The checks fall at about 0.92, 1.12, 1.62 and 2.12
    // s.
    Run(0.9);
    EXPECT_FALSE(On("On"));
    Run(0.2);
    EXPECT_TRUE(On("On"));
    EXPECT_TRUE(On("Next"));
    EXPECT_FALSE(On("Item"));
    Run(0.5);
    EXPECT_TRUE(On("Item"));
    EXPECT_TRUE(On("Errand"));
    Run(0.5);
    // The errand is switched off here, not removed, so On can still look it up.
    EXPECT_FALSE(On("Errand"));
    EXPECT_TRUE(Won());
}

TEST_F(Errands, IdCardCheckWithoutMarksWinsASecondAfterItStarts) {
    Load(R"({ "type": "Id_Card_Check", "Card": "@on" })", false);
    Obj("Errand")->SetActive(true);
    Step();
    // Without marks there are no intervals to wait for, so the win follows the first second
    // directly.
    Run(1.1);
    EXPECT_FALSE(On("Errand"));
    EXPECT_TRUE(Won());
}

TEST_F(Errands, PickKidsStopsTheCarFadesSwitchesAndDrivesOnWithALine) {
    Load(R"({ "type": "PickKids", "Next": "@next", "addedText": "@line:Text",
              "Statement": "Now drive home.", "Enables": ["@on"], "Disables": ["@off"] })");
    // Switched on first, so that finding it off after the entry is a change the errand made.
    Obj("Dashboard")->GetComponent<Canvas>()->SetEnabled(true);
    Move("Car");
    EXPECT_FLOAT_EQ(CarDrag(), PickKids::kStopDrag);
    EXPECT_FALSE(DashboardOn());
    EXPECT_FALSE(Obj("Errand")->GetComponent<BoxCollider>()->enabled());
    // Checks at 2.95 s and 3.15 s after entry bracket a stop of three seconds. Until then the car
    // is held by its drag alone and the objects are untouched.
    Run(2.9);
    EXPECT_FALSE(On("On"));
    Run(0.2);
    EXPECT_TRUE(On("On"));
    EXPECT_FALSE(On("Off"));
    EXPECT_FLOAT_EQ(CarDrag(), PickKids::kDrag);
    EXPECT_TRUE(DashboardOn());
    EXPECT_TRUE(On("Line"));
    EXPECT_EQ(Obj("Line")->GetComponent<Text>()->text, "Now drive home.");
    EXPECT_TRUE(On("Next"));
    EXPECT_TRUE(Gone());
}

TEST_F(Errands, PickKidsWithControlStopLeavesTheDashboardOffAndSaysNothing) {
    Load(R"({ "type": "PickKids", "ControlStop": true, "addedText": "@line:Text",
              "Statement": "Now drive home." })");
    Move("Car");
    // Runs past the same three seconds, the point at which the stop without ControlStop brings
    // back the dashboard and shows its line.
    Run(3.1);
    EXPECT_FALSE(DashboardOn());
    EXPECT_FALSE(On("Line"));
    EXPECT_TRUE(Gone());
}

TEST_F(Errands, DropSchoolBrakesTheCarThatCameAndShowsTheArrival) {
    Load(R"({ "type": "DropSchool", "enableObjects": ["@on"] })");
    Move("Car");
    EXPECT_FLOAT_EQ(CarDrag(), DropSchool::kStopDrag);
    EXPECT_FALSE(Obj("Errand")->GetComponent<BoxCollider>()->enabled());
    // The stop lasts one second, after which the drag is lowered, the arrival shown and the errand
    // removed.
    Run(1.1);
    EXPECT_FLOAT_EQ(CarDrag(), DropSchool::kDrag);
    EXPECT_TRUE(On("On"));
    EXPECT_TRUE(Gone());
}

TEST_F(Errands, PickMeVanishesWhenThePlayerTouchesIt) {
    Load(R"({ "type": "PickMe" })");
    // The mother does enter the box, but she is tagged OtherPlayers, so the item remains for the
    // girl, who carries the Player tag.
    Move("Mother");
    EXPECT_FALSE(Gone());
    Move("Girl");
    EXPECT_TRUE(Gone());
}

}  // namespace
}  // namespace wf::test
