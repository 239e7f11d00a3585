/*
 * Plays a small park at 60 steps a second and follows a dog as it is sent from one trigger box to
 * the next. SetUp loads the scene and keeps the dog and its walker, whose Destination is the thing
 * watched: each time it changes, the dog has been sent on. The tests check the order of the
 * places, the rest in the idle clip on arrival, and a list cut down to a single place.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "support/Harness.h"
#include "world/DogWalk.h"
#include "world/NavMeshTest.h"

namespace wf::test {
namespace {

// Three places tagged "DogWalk" in a row; the dog starts between P0 and P1, heading to P0.
const char* kPark = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
  { "name": "P0", "id": "p0", "tag": "DogWalk", "position": [-6, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1] } ] },
  { "name": "P1", "id": "p1", "tag": "DogWalk", "position": [6, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1] } ] },
  { "name": "P2", "id": "p2", "tag": "DogWalk", "position": [0, 1, 8],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1] } ] },
  { "name": "Dog", "id": "dog", "position": [-3, 0, 0],
    "components": [ { "type": "CapsuleCollider", "radius": 0.3, "height": 0.8, "center": [0, 0.4, 0] },
                    { "type": "NavMeshAgent", "speed": 5, "stoppingDistance": 0.1 },
                    { "type": "NavMeshTest", "Destination": "@p0", "dog": true },
                    { "type": "Animation", "clip": "run", "clips": ["idle", "run"] },
                    { "type": "DogWalk", "Dog": "@dog", "WalkPlaces": ["@p0", "@p1", "@p2"],
                      "idle": "idle", "run": "run" } ] }
] })";

class DogWalkPark : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Park", kPark);
        dog = Obj("Dog");
        walker = dog->GetComponent<NavMeshTest>();
    }
    // The places the dog is sent to, in order, over `seconds`.
    std::vector<GameObject*> Visits(double seconds) {
        std::vector<GameObject*> sent;
        // Starting from the present destination keeps P0, set in the scene, out of the result, so
        // the first entry is P1. Being sent to the same place twice running leaves no entry.
        GameObject* was = walker->Destination.get();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Step();
            if (walker->Destination.get() != was) sent.push_back(was = walker->Destination.get());
        }
        return sent;
    }
    const std::string& Clip() { return dog->GetComponent<Animation>()->currentClip()->name; }

    GameObject* dog = nullptr;
    NavMeshTest* walker = nullptr;
};

// From the start the places go 1, 2, ..., last, 0, 1.
TEST_F(DogWalkPark, VisitsItsPlacesInACycle) {
    const std::vector<GameObject*> sent = Visits(25);
    // An assertion, because the lines below index up to sent[3] and must not run on a shorter
    // list.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0], Obj("P1"));
    EXPECT_EQ(sent[1], Obj("P2"));
    EXPECT_EQ(sent[2], Obj("P0"));
    EXPECT_EQ(sent[3], Obj("P1"));
}

TEST_F(DogWalkPark, RestsIdleOnArrivalThenRunsOn) {
    // Stops on the very frame the destination changes, or after 240 frames, in which case the
    // assertion below fails. The dog has about 2.2 m to go to the box around P0, well under four
    // seconds at speed 5.
    for (int f = 0; f < 60 * 4 && walker->Destination.get() == Obj("P0"); ++f) Step();
    ASSERT_EQ(walker->Destination.get(), Obj("P1"));
    EXPECT_EQ(Clip(), "idle");
    // 1.9 s and then 2.1 s after arrival bracket a rest of two seconds.
    Run(1.9);
    EXPECT_EQ(Clip(), "idle");
    Run(0.2);
    EXPECT_EQ(Clip(), "run");
}

TEST_F(DogWalkPark, WithOnePlaceTheDogIsSentBackThereEveryTime) {
    auto* walk = dog->GetComponent<DogWalk>();
    walk->WalkPlaces = {Obj("P0")};
    Run(3);
    // With one entry the index has nowhere to go but back to 0, so the destination stays P0.
    EXPECT_EQ(walk->i, 0);
    EXPECT_EQ(walker->Destination.get(), Obj("P0"));
}

}  // namespace
}  // namespace wf::test
