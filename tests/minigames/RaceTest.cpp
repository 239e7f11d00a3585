// The running race: nobody moves before the start and every opponent starts in the same frame;
// hurdles make opponents jump and only remind the girl.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "minigames/RaceStarter.h"
#include "player/PlayerMove.h"
#include "support/Harness.h"
#include "world/NavMeshTest.h"

namespace wf::test {
namespace {

// Three opponents at the start line with their agents and walkers off, a hurdle 3 m ahead of
// the first, and the finish 20 m on.
const char* kTrack = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [40, 1, 60] } ] },
  { "name": "GM", "components": [ { "type": "GameManager", "LevelNineRace": "@setup",
      "Player": ["@girl"], "Controls": "@controls" } ] },
  { "name": "Setup", "id": "setup" },
  { "name": "Controls", "id": "controls", "active": false },
  { "name": "StartLine", "id": "startline" },
  { "name": "Girl", "id": "girl", "position": [6, 0, 0],
    "components": [ { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3, "height": 1.5 },
                    { "type": "PlayerMove", "enabled": false } ] },
  { "name": "Finish", "id": "finish", "position": [0, 0, 20] },
  { "name": "Hurdle", "position": [-2, 0.5, 3],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1.4, 1, 0.4] },
                    { "type": "Jumper", "JumpText": "@jumptext" } ] },
  { "name": "JumpText", "id": "jumptext", "active": false },
  { "name": "Opponent1", "id": "o1", "tag": "Opponent", "position": [-2, 0, 0],
    "components": [ { "type": "Animator", "controller": "Girl" },
                    { "type": "NavMeshAgent", "enabled": false, "speed": 4 },
                    { "type": "NavMeshTest", "enabled": false, "Destination": "@finish" },
                    { "type": "RacerJump" },
                    { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ],
    "children": [ { "name": "Body", "tag": "OtherPlayers",
      "components": [ { "type": "CapsuleCollider", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0] } ] } ] },
  { "name": "Opponent2", "id": "o2", "tag": "Opponent", "position": [0, 0, 0],
    "components": [ { "type": "Animator", "controller": "Girl" },
                    { "type": "NavMeshAgent", "enabled": false, "speed": 4 },
                    { "type": "NavMeshTest", "enabled": false, "Destination": "@finish" },
                    { "type": "RacerJump" } ] },
  { "name": "Opponent3", "id": "o3", "tag": "Opponent", "position": [2, 0, 0],
    "components": [ { "type": "Animator", "controller": "Girl" },
                    { "type": "NavMeshAgent", "enabled": false, "speed": 4 },
                    { "type": "NavMeshTest", "enabled": false, "Destination": "@finish" },
                    { "type": "RacerJump" } ] },
  { "name": "Starter", "components": [ { "type": "RaceStarter", "Opponents": ["@o1", "@o2", "@o3"],
      "StartLine": "@startline" } ] }
] })";

// Keeps the opponents in lane order, so index 0 is Opponent1, the one whose lane at x -2 holds the
// hurdle and the one that carries a collider for it to detect.
class Race : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Track", kTrack);
        Step();
        for (const char* name : {"Opponent1", "Opponent2", "Opponent3"})
            opponents.push_back(Obj(name));
    }
    std::vector<GameObject*> opponents;
};

TEST_F(Race, NobodyMovesBeforeTheStartAndAllStartTogether) {
    // Waiting 3 s gives a runner that started early time to leave z 0. The animators are already
    // set to 0.8 speed before the start.
    Run(3);
    for (GameObject* o : opponents) {
        EXPECT_FLOAT_EQ(o->transform().position().z, 0) << o->name;
        EXPECT_FLOAT_EQ(o->GetComponent<Animator>()->speed, 0.8f);
    }
    Obj("Starter")->GetComponent<RaceStarter>()->LetsRun();
    // No frame passes between the start call and these checks, so each agent and walker must have
    // been switched on inside the call. A start spread over several frames would fail here even if
    // everyone ended up running.
    for (GameObject* o : opponents) {
        EXPECT_TRUE(o->GetComponent<NavMeshAgent>()->enabled()) << o->name;
        EXPECT_TRUE(o->GetComponent<NavMeshTest>()->enabled()) << o->name;
    }
    // The start also hands over to the girl: the setup object and start line go away, and her
    // controls and movement come on.
    EXPECT_FALSE(Obj("Setup")->activeSelf());
    EXPECT_FALSE(Obj("StartLine")->activeSelf());
    EXPECT_TRUE(Obj("Controls")->activeSelf());
    EXPECT_TRUE(Obj("Girl")->GetComponent<PlayerMove>()->enabled());
    // At a speed of 4, one second leaves ample room above the 1 m asked for, even with time lost
    // getting up to speed.
    Run(1);
    for (GameObject* o : opponents) EXPECT_GT(o->transform().position().z, 1) << o->name;
}

TEST_F(Race, HurdlesMakeOpponentsJumpAndRemindTheGirl) {
    Obj("Starter")->GetComponent<RaceStarter>()->LetsRun();
    Animator* first = opponents[0]->GetComponent<Animator>();
    // Held still, so the running transition does not take the jump straight back.
    first->SetEnabled(false);
    bool jumped = false;
    // The hurdle's near face is at z 2.8 and the body's radius is 0.3, so they meet at about z
    // 2.5. The loop looks after each frame and stops at the first sight of the jump; the limit of
    // 120 frames turns a missed hurdle into a failure instead of an endless wait.
    for (int f = 0; f < 120 && !jumped; ++f) {
        Step();
        jumped = first->currentStateName() == "jump_start";
    }
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(log.Contains("Body"));  // the runner's name is logged
    // The reminder is for the player alone, so the opponent's jump must not have raised it.
    EXPECT_FALSE(Obj("JumpText")->activeSelf());

    // The layout gives the girl no tag, so she is made the player only now, then put at the
    // hurdle's own position to enter its zone.
    Obj("Girl")->tag = "Player";
    Obj("Girl")->transform().SetPosition(vec3(-2, 0, 3));
    Step(2);
    EXPECT_TRUE(Obj("JumpText")->activeSelf());
    // The reminder goes away within 2 s, though the test leaves the girl standing in the zone.
    Run(2);
    EXPECT_FALSE(Obj("JumpText")->activeSelf());
}

}  // namespace
}  // namespace wf::test
