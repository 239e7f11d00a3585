/*
 * Walks the girl into a kitchen task point and follows what it does on entry and in two timed
 * stages after it. On entry it hides the joystick, poses the player and starts whichever extras
 * the test's JSON turns on, such as a level win, animations, walkers or a conversation. The first
 * stage comes after waitTime and the second after LateWaitTime, both counted from the entry. The
 * tests run to just before and just after these moments and read the scene's objects, so the order
 * of entering, running and checking matters.
 */
#include "world/KitchenTask.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Rigidbody.h"
#include "levels/GameManager.h"
#include "platform/minimap/MapMarker.h"
#include "support/Harness.h"
#include "world/NavMeshTest.h"
#include "world/Reference.h"

namespace wf::test {
namespace {

// Stands in for the dialogue box where the game has none registered: the task point reaches the
// box by its registered names only.
class DialogueBoxStandIn : public Behaviour {
public:
    bool WalkAfterChat = false;
    std::vector<Ref<GameObject>> Models;
    // Counts the calls, so that a conversation started twice would show as well as one never
    // started.
    int statements = 0;
    void LevelStatements() { ++statements; }
    // The strings are what the task point looks up, so they have to stay as they are even if the
    // members behind them are renamed.
    static void Reflect(TypeBuilder<DialogueBoxStandIn>& t) {
        t.field("WalkAfterChat", &DialogueBoxStandIn::WalkAfterChat)
            .field("Models", &DialogueBoxStandIn::Models)
            .op("LevelStatements", &DialogueBoxStandIn::LevelStatements);
    }
};

// The level controller with the pieces a task point uses, the girl out of reach of the task's
// volume, the son with his walker off, and the family car.
std::string Kitchen(const std::string& task) {
    // The task text is pasted in after the last array of the KitchenTask component, so it has to
    // be empty or begin with a comma. The waits of 1 s and 2 s set here are what the times in all
    // the tests rest on.
    return R"({ "objects": [
  { "name": "GM", "id": "gm", "components": [ { "type": "GameManager", "Player": ["@girl"],
      "Joystick": "@joystick", "Controls": "@controls", "Car": "@car",
      "DashboardCanvas": "@dashboard:Canvas" } ] },
  { "name": "Joystick", "id": "joystick" },
  { "name": "Controls", "id": "controls" },
  { "name": "Dashboard", "id": "dashboard", "components": [ { "type": "Canvas" } ] },
  { "name": "Floor", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
  { "name": "Early", "id": "early", "active": false },
  { "name": "EarlyOff", "id": "earlyoff" },
  { "name": "Late", "id": "late", "active": false },
  { "name": "LateOff", "id": "lateoff" },
  { "name": "Table", "id": "table", "rotation": [0, 90, 0] },
  { "name": "Door", "id": "door", "position": [8, 0, 8] },
  { "name": "Task", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "MapMarker" },
                    { "type": "KitchenTask", "waitTime": 1, "LateWaitTime": 2,
                      "EnableObjects": ["@early"], "DisableObject": ["@earlyoff"],
                      "LateEnableObjects": ["@late"], "LateDisableObject": ["@lateoff"] )" +
           task + R"( } ] },
  { "name": "Girl", "id": "girl", "tag": "Player", "position": [10, 0, 0],
    "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                    { "type": "SphereCollider", "radius": 0.3 },
                    { "type": "Animator", "controller": "Girl" } ] },
  { "name": "Son", "id": "son", "position": [-5, 0, -5],
    "components": [ { "type": "Animator", "controller": "Family" },
                    { "type": "NavMeshAgent", "enabled": false },
                    { "type": "NavMeshTest", "enabled": false } ] },
  { "name": "Car", "id": "car", "position": [-10, 0, 10],
    "components": [ { "type": "Rigidbody", "isKinematic": true, "drag": 0.05 } ] }
] })";
}

class KitchenTaskPoint : public EngineTest {
protected:
    void Load(const std::string& task = "", int level = 0) {
        LoadInline("Kitchen", Kitchen(task));
        gm = Obj("GM")->GetComponent<GameManager>();
        girl = Obj("Girl");
        Step();
        // Set after the scene's first step and before anybody enters, so it is in place when the
        // task point reacts. Won builds its expected log text from the same number.
        gm->LevelID = level;
    }
    void Enter() {
        girl->transform().SetPosition({0, 0, 0});
        // Three frames for the entry to be handled, so 0.05 s of the waits have passed when Enter
        // returns.
        Step(3);
    }
    bool On(const char* path) { return Obj(path)->activeSelf(); }
    // Whether the level is won: a win makes a later loss be ignored with a note.
    bool Won() {
        // This really asks for a loss, so on a level that is not won it belongs at the end of a
        // test. After a win the request is ignored and the test can go on.
        gm->failLevel();
        return log.Contains("failLevel ignored: level " + std::to_string(gm->LevelID) +
                            " is already won");
    }

    GameManager* gm = nullptr;
    GameObject* girl = nullptr;
};

TEST_F(KitchenTaskPoint, TakesTheControlsAndHandsThemBackInTwoStages) {
    Load(R"(, "chatPosition": "@table", "TaskAnim": "agressiveTalk", "RootMotion": true)");
    // Switched off by hand, so that finding them on after the second stage shows that this stage
    // gave them back.
    Obj("Controls")->SetActive(false);
    Enter();
    auto* animator = girl->GetComponent<Animator>();
    EXPECT_FALSE(On("Joystick"));
    // The girl takes over the heading of chatPosition: the table is turned 90 degrees about y.
    EXPECT_NEAR(girl->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(animator->currentStateName(), "agressiveTalk");
    EXPECT_TRUE(animator->applyRootMotion);
    EXPECT_EQ(Obj("Task")->GetComponent<KitchenTask>()->tempPlayer.get(), girl);
    EXPECT_FALSE(Obj("Task")->GetComponent<MapMarker>()->enabled()) << "reached: off the map";

    // Stops at 0.95 s and then 1.15 s, on either side of waitTime.
    Run(0.9);
    EXPECT_FALSE(On("Early"));
    Run(0.2);
    EXPECT_TRUE(On("Joystick"));
    EXPECT_TRUE(On("Early"));
    EXPECT_FALSE(On("EarlyOff"));
    EXPECT_FALSE(On("Late"));
    EXPECT_FALSE(On("Controls"));

    // Now 2.15 s after entry. The late objects are already switched, so LateWaitTime of 2 s runs
    // from the entry; counted from the end of the first stage it would end only at 3 s.
    Run(1);
    EXPECT_TRUE(On("Late"));
    EXPECT_FALSE(On("LateOff"));
    EXPECT_TRUE(On("Controls"));
    EXPECT_FALSE(animator->applyRootMotion);
    EXPECT_FALSE(Won());
}

// Shopping: cooking with the mother keeps the stick away until the second stage.
TEST_F(KitchenTaskPoint, InLevel24TheFirstStageLeavesTheJoystickOff) {
    Load("", 24);
    Enter();
    // Past the first stage: its objects switch as in other levels, and only the return of the
    // stick is held back.
    Run(1.1);
    EXPECT_TRUE(On("Early"));
    EXPECT_FALSE(On("Joystick"));
    Run(1);
    EXPECT_TRUE(On("Joystick"));
}

TEST_F(KitchenTaskPoint, CompletingTheLevelHappensOnEntryAndTheStagesStillRun) {
    Load(R"(, "LevelComplete": true)");
    Enter();
    // Asked before any time is run, which shows that the win does not wait for the stages. The
    // loss it tries is refused, so the stages below are not disturbed.
    EXPECT_TRUE(Won());
    EXPECT_FALSE(On("Early"));
    Run(2.1);
    EXPECT_TRUE(On("Early"));
    EXPECT_TRUE(On("Late"));
}

TEST_F(KitchenTaskPoint, WalkingAfterTalkWithoutADialogueSendsTheCharactersOffAtOnce) {
    Load(
        R"(, "WalkAfterTalk": true, "WalkModels": [ { "Model": "@son", "Destination": "@door" } ])");
    Enter();
    auto* walker = Obj("Son")->GetComponent<NavMeshTest>();
    // No time is run after Enter: with no conversation to wait for, the destination is set and the
    // walker and its agent, both off in the scene, are switched on during the entry itself.
    EXPECT_EQ(walker->Destination.get(), Obj("Door"));
    EXPECT_TRUE(walker->enabled());
    EXPECT_TRUE(Obj("Son")->GetComponent<NavMeshAgent>()->enabled());
}

TEST_F(KitchenTaskPoint, AnimatedCharactersPlayTheirStatesOnEntry) {
    Load(R"(, "AIAnim": true, "aIAnimations": [ { "Model": "@son", "Animation": "Sit" } ])");
    Enter();
    EXPECT_EQ(Obj("Son")->GetComponent<Animator>()->currentStateName(), "Sit");
}

TEST_F(KitchenTaskPoint, AStopByCarBrakesTheCarAndHidesTheDashboardForTwoSeconds) {
    Load(R"(, "OnCar": true)");
    auto* body = Obj("Car")->GetComponent<Rigidbody>();
    Obj("Dashboard")->GetComponent<Canvas>()->SetEnabled(true);
    Enter();
    // The girl's entry does not brake the car yet; that comes with the first stage, one second
    // later.
    EXPECT_FLOAT_EQ(body->drag, 0.05f);
    Run(1.1);
    EXPECT_FLOAT_EQ(body->drag, KitchenTask::kCarStopDrag);
    EXPECT_FALSE(Obj("Dashboard")->GetComponent<Canvas>()->enabled());
    EXPECT_FALSE(On("Joystick")) << "no stick while driving";
    EXPECT_TRUE(On("Early"));
    // Reaches 3.15 s after entry. The braking began at 1 s and lasts two, so the driving drag is
    // back at about 3 s.
    Run(2);
    EXPECT_FLOAT_EQ(body->drag, KitchenTask::kCarDrag);
}

TEST_F(KitchenTaskPoint, RunsAgainOnEveryEntry) {
    Load();
    Enter();
    Run(2.1);
    // Undoes the first run's switch, so that finding it on later can only come from the second
    // run.
    Obj("Early")->SetActive(false);
    girl->transform().SetPosition({10, 0, 0});
    // She has to be seen outside the volume for a few frames, otherwise moving her back would not
    // count as a new entry.
    Step(3);
    Enter();
    EXPECT_FALSE(On("Joystick"));
    Run(1.1);
    EXPECT_TRUE(On("Early"));
}

TEST_F(KitchenTaskPoint, IgnoresEveryoneButThePlayer) {
    Load();
    Obj("Son")->transform().SetPosition({0, 0, 0});
    Obj("Son")->AddComponent<Rigidbody>()->isKinematic = true;
    Step(3);
    // Runs past both stages, so a task started by the son would have had time to show.
    Run(2.1);
    EXPECT_TRUE(On("Joystick"));
    EXPECT_FALSE(On("Early"));
}

// With a conversation the characters get their destinations but wait for its end, which the box
// sees to; the stick stays away until the second stage.
TEST_F(KitchenTaskPoint, ADialogueStartsTheConversationAndHandsTheWalkersToTheBox) {
    if (TypeRegistry::Find("ChatBox"))
        GTEST_SKIP() << "the game's own dialogue box is covered by its tests";
    Register<DialogueBoxStandIn>("ChatBox");
    Load(R"(, "Dialogue": true, "WalkAfterTalk": true,
              "WalkModels": [ { "Model": "@son", "Destination": "@door" } ])");
    GameObject* box = engine.CreateObject("References");
    box->AddComponent<Reference>();
    auto* chat =
        static_cast<DialogueBoxStandIn*>(box->AddComponent(*TypeRegistry::Find("ChatBox")));
    // Off before the entry, so that finding it on afterwards shows that the task point opened it.
    chat->SetEnabled(false);
    Enter();
    EXPECT_TRUE(chat->enabled());
    EXPECT_EQ(chat->statements, 1);
    EXPECT_TRUE(chat->WalkAfterChat);
    // The size has to be certain before Models[0] is read.
    ASSERT_EQ(chat->Models.size(), 1u);
    EXPECT_EQ(chat->Models[0].get(), Obj("Son"));
    auto* walker = Obj("Son")->GetComponent<NavMeshTest>();
    EXPECT_EQ(walker->Destination.get(), Obj("Door"));
    EXPECT_FALSE(walker->enabled()) << "they leave when the conversation ends";
    // Past the first stage, which in an ordinary task gives the stick back; with a dialogue that
    // waits for the second stage at 2 s.
    Run(1.1);
    EXPECT_FALSE(On("Joystick"));
    Run(1);
    EXPECT_TRUE(On("Joystick"));
}

}  // namespace
}  // namespace wf::test
