/*
 * Puts characters inside a lift's trigger volume and checks how they are carried to its
 * destination. The ride shows in the rider's NavMeshTest, whose Elevator flag and Destination are
 * set, and in the animator, which stays idle while the agent moves the body. For the player the
 * ride also switches her agent and walker on and hides the joystick, and leaving the volume undoes
 * this; other walkers keep theirs on. Each test loads a scene, steps three frames so that the
 * entry takes effect, then steps until the ride ends or a frame limit is reached.
 */
#include "world/Elevator.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "support/Harness.h"
#include "world/NavMeshTest.h"

namespace wf::test {
namespace {

// A lift volume around the origin whose destination lies 6 m north; the girl starts inside it
// with her agent and walker off, the mother waits to the west with hers walking.
const char* kLift = R"({ "objects": [
  { "name": "GM", "components": [ { "type": "GameManager", "Player": ["@girl"],
                                    "Joystick": "@joystick" } ] },
  { "name": "Joystick", "id": "joystick" },
  { "name": "Floor", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
  { "name": "Exit", "id": "exit", "position": [0, 0, 6] },
  { "name": "Lift", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2.4, 2, 2.4] },
                    { "type": "Elevator", "Destination": "@exit" } ] },
  { "name": "Girl", "id": "girl", "tag": "Player",
    "components": [ { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3, "height": 1.5 },
                    { "type": "Animator", "controller": "Girl" },
                    { "type": "NavMeshAgent", "speed": 1.5, "enabled": false },
                    { "type": "NavMeshTest", "enabled": false } ] },
  { "name": "Mother", "id": "mother", "tag": "OtherPlayers", "position": [-6, 0, 0],
    "components": [ { "type": "CapsuleCollider", "center": [0, 0.8, 0], "radius": 0.3, "height": 1.6 },
                    { "type": "Animator", "controller": "Family" },
                    { "type": "NavMeshAgent", "speed": 1.5 },
                    { "type": "NavMeshTest", "Destination": "@west" } ] },
  { "name": "West", "id": "west", "position": [-12, 0, 0] }
] })";

// Two floors joined only by the lift: a link carries riders from the lower cabin up to the
// upper one, which opens north onto the upper floor where the lift's destination lies.
const char* kTwoFloors = R"({ "objects": [
  { "name": "GM", "components": [ { "type": "GameManager", "Player": ["@girl"],
                                    "Joystick": "@joystick" } ] },
  { "name": "Joystick", "id": "joystick" },
  { "name": "Ground", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
  { "name": "Upper", "position": [0, 3.9, 4],
    "components": [ { "type": "BoxCollider", "size": [10, 0.2, 8] } ] },
  { "name": "Link", "position": [0, 0, -0.5],
    "components": [ { "type": "OffMeshLink", "endTransform": "@top" } ] },
  { "name": "Top", "id": "top", "position": [0, 4, 1] },
  { "name": "Exit", "id": "exit", "position": [0, 4, 5] },
  { "name": "Lift", "position": [0, 3, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 6.5, 4] },
                    { "type": "Elevator", "Destination": "@exit" } ] },
  { "name": "Girl", "id": "girl", "tag": "Player", "position": [0, 0, -1.2],
    "components": [ { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3, "height": 1.5 },
                    { "type": "Animator", "controller": "Girl" },
                    { "type": "NavMeshAgent", "speed": 1.5, "enabled": false },
                    { "type": "NavMeshTest", "enabled": false } ] }
] })";

using ElevatorRide = EngineTest;

TEST_F(ElevatorRide, GlidesTheGirlToItsDestinationInHerIdlePoseAndGivesTheStickBack) {
    LoadInline("Lift", kLift);
    GameObject* girl = Obj("Girl");
    auto* walker = girl->GetComponent<NavMeshTest>();
    auto* agent = girl->GetComponent<NavMeshAgent>();
    auto* animator = girl->GetComponent<Animator>();
    // She stands in the volume from the start, so a few steps are enough for the entry to be
    // noticed without moving her.
    Step(3);
    EXPECT_FALSE(Obj("Joystick")->activeSelf());
    EXPECT_TRUE(walker->enabled());
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(walker->Elevator);
    EXPECT_EQ(walker->Destination.get(), Obj("Exit"));
    float lastZ = girl->transform().position().z;
    bool moved = false;
    // The agent going off marks the end of the ride. The limit of 120 frames is 2 s: at 1.5 m/s
    // she clears the volume after about one second, long before she could reach the exit 6 m away.
    for (int f = 0; f < 120 && agent->enabled(); ++f) {
        Step();
        // Checked on every frame, since a single frame of walking would break the glide.
        EXPECT_FALSE(animator->GetBool("walk"));
        EXPECT_EQ(animator->currentStateName(), "Idle");
        // One frame of northward progress is enough; frames in which she stands still do not count
        // against the ride.
        moved = moved || girl->transform().position().z > lastZ;
        lastZ = girl->transform().position().z;
    }
    EXPECT_TRUE(moved);
    // Out of the volume the ride is over, wherever she is.
    EXPECT_GT(girl->transform().position().z, 1.2f);
    // The volume is 2.4 m deep around the origin, so its north side is at z 1.2. Past it, her
    // agent and walker are off again as they were in the scene, and the stick is back.
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(walker->enabled());
    EXPECT_TRUE(Obj("Joystick")->activeSelf());
}

TEST_F(ElevatorRide, OtherWalkersRideIdleAndKeepWalkingAfterwards) {
    LoadInline("Lift", kLift);
    // Moved out before the first step, because her own ride would hide the joystick and spoil the
    // check on it below.
    Obj("Girl")->transform().SetPosition({8, 0, 8});
    GameObject* mother = Obj("Mother");
    auto* walker = mother->GetComponent<NavMeshTest>();
    // Replaces the western marker the scene gives her, so that her way out of the volume leads
    // north.
    walker->Destination = Obj("Exit");
    mother->transform().SetPosition({0, 0, 0});
    Step(3);
    EXPECT_TRUE(walker->Elevator);
    EXPECT_EQ(mother->GetComponent<Animator>()->currentStateName(), "Idle_Neutral_1");
    EXPECT_TRUE(Obj("Joystick")->activeSelf()) << "only the player's ride hides the stick";
    // The flag on the walker is watched here rather than the agent, which stays on after the ride
    // for anyone but the player.
    for (int f = 0; f < 180 && walker->Elevator; ++f) Step();
    EXPECT_FALSE(walker->Elevator);
    EXPECT_TRUE(walker->enabled());
    EXPECT_TRUE(mother->GetComponent<NavMeshAgent>()->enabled());
}

TEST_F(ElevatorRide, TakesTheGirlUpToAFloorOnlyTheLiftReaches) {
    LoadInline("TwoFloors", kTwoFloors);
    GameObject* girl = Obj("Girl");
    auto* agent = girl->GetComponent<NavMeshAgent>();
    auto* animator = girl->GetComponent<Animator>();
    Step(3);
    // If the agent were still off, the loop below would not run at all, and the check that it is
    // off afterwards would pass without a ride.
    ASSERT_TRUE(agent->enabled());
    float highest = 0;
    // Allows 8 s, since this ride includes the link between the floors. The volume reaches from y
    // -0.25 to 6.25, so she stays inside it all the way up and the ride cannot end between the
    // floors.
    for (int f = 0; f < 60 * 8 && agent->enabled(); ++f) {
        Step();
        EXPECT_FALSE(animator->GetBool("walk"));
        highest = std::max(highest, girl->transform().position().y);
    }
    EXPECT_FALSE(agent->enabled()) << "never left the lift";
    // The upper floor is 0.2 thick around y 3.9, which puts its surface at 4.
    EXPECT_NEAR(girl->transform().position().y, 4, 0.15f);
    // The volume ends at z 2, so she has gone out through the north side onto the floor.
    EXPECT_GT(girl->transform().position().z, 2.2f);
    // The highest point is kept over the whole ride, so rising more than 0.2 above the upper floor
    // on the way would show even if she came down again.
    EXPECT_LT(highest, 4.2f);
    EXPECT_TRUE(Obj("Joystick")->activeSelf());
}

}  // namespace
}  // namespace wf::test
