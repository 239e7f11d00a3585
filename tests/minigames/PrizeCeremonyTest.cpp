// The prize ceremony: the start button offered once at the hall, the first winner walking ten
// seconds after the press, and the stage reacting only to the winners' names.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "minigames/PrizeTake.h"
#include "support/Harness.h"
#include "world/NavMeshTest.h"

namespace wf::test {
namespace {

// The entrance zone reaches one metre each way round the origin and the stage zone the same round
// x 10, so each is entered by its own move. Winner2 starts with its agent and walker off and no
// destination, so a walker found on or a destination found set later is the ceremony's doing. No
// object is named Winner3, though the stage is told to expect one.
constexpr const char* kHall = R"({ "objects": [
  { "name": "GameController", "components": [ { "type": "GameManager" } ] },
  { "name": "Floor", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
  { "name": "Entrance", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "PrizeDistribution", "Person1": "@w2", "Destination1": "@stage",
                      "StartCutscene": "@start:Button", "EnableObjects": [ "@banner" ],
                      "DisableObjects": [ "@chairs" ] } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Start", "id": "start", "active": false,
      "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ] } ] },
  { "name": "Banner", "id": "banner", "active": false },
  { "name": "Chairs", "id": "chairs" },
  { "name": "StagePoint", "id": "stage", "position": [10, 0, 0] },
  { "name": "Exit", "id": "exit", "position": [10, 0, 8] },
  { "name": "Stage", "position": [10, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "PrizeTake", "name2": "Winner2", "name3": "Winner3",
                      "dest2": "@exit", "dest3": "@exit", "Anim": "IdleCheer",
                      "EnableObjects2": [ "@next" ] } ] },
  { "name": "Next", "id": "next", "active": false },
  { "name": "Girl", "tag": "Player", "position": [0, 0, -6],
    "components": [ { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3,
                      "height": 1.5 } ] },
  { "name": "Winner2", "id": "w2", "position": [0, 0, 10],
    "components": [ { "type": "Animator", "controller": "Girl" },
                    { "type": "CapsuleCollider", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0] },
                    { "type": "NavMeshAgent", "enabled": false },
                    { "type": "NavMeshTest", "enabled": false } ] }
] })";

class PrizeCeremonyTest : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Hall", kHall);
        Step();
    }
    // A teleport alone reports nothing; the 0.2 s that follow let physics deliver the zone's entry
    // or exit. That time also counts towards any timer the entry starts.
    void Place(const char* who, vec3 at) {
        Obj(who)->transform().SetPosition(at);
        Run(0.2);
    }
};

TEST_F(PrizeCeremonyTest, TheButtonIsOfferedOnceAndTheFirstWinnerWalksTenSecondsAfterThePress) {
    Button* start = Obj("Canvas/Start")->GetComponent<Button>();
    Place("Girl", vec3(0, 0, 0));
    ASSERT_TRUE(start->gameObject().activeSelf());
    // Leaving and coming back makes a second entry; a handler attached twice would run the
    // ceremony twice on one press.
    Place("Girl", vec3(0, 0, -6));
    Place("Girl", vec3(0, 0, 0));
    EXPECT_EQ(start->onClick.BoundOperations(),
              std::vector<std::string>{"PrizeDistribution.TakePrize_Button"})
        << "a second entry attaches nothing more";

    start->onClick.Invoke();
    EXPECT_FALSE(start->gameObject().activeSelf());
    EXPECT_TRUE(Obj("Banner")->activeSelf());
    EXPECT_FALSE(Obj("Chairs")->activeSelf());
    auto* walker = Obj("Winner2")->GetComponent<NavMeshTest>();
    // The waits straddle the ten seconds: the walker is still off at 9.9 s and on at 10.1 s.
    Run(9.9);
    EXPECT_FALSE(walker->enabled());
    Run(0.2);
    EXPECT_TRUE(walker->enabled());
    EXPECT_TRUE(Obj("Winner2")->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_EQ(walker->Destination.get(), Obj("StagePoint"));
}

TEST_F(PrizeCeremonyTest, TheStageReceivesOnlyTheWinnersByName) {
    auto* stage = Obj("Stage")->GetComponent<PrizeTake>();
    Place("Girl", vec3(10, 0, 0));  // the girl bears neither name
    EXPECT_FALSE(stage->temp);
    Place("Girl", vec3(0, 0, -6));

    // This test skips the button press that would switch the agent on, so it does that itself
    // before the stage sends the winner on.
    Obj("Winner2")->GetComponent<NavMeshAgent>()->SetEnabled(true);
    Place("Winner2", vec3(10, 0, 0));
    EXPECT_EQ(stage->temp.get(), Obj("Winner2"));
    // Counting the 0.2 s inside Place, the winner is not yet cheering at 0.8 s, cheers by 1.2 s,
    // the next object is up by 1.7 s and the exit is set by 2.7 s.
    Run(0.6);
    EXPECT_FALSE(Obj("Winner2")->GetComponent<Animator>()->IsInState("IdleCheer"));
    Run(0.4);
    EXPECT_TRUE(Obj("Winner2")->GetComponent<Animator>()->IsInState("IdleCheer"));
    Run(0.5);
    EXPECT_TRUE(Obj("Next")->activeSelf());
    Run(1);
    // The walker had no destination in the layout, so the exit can only have come from the stage.
    EXPECT_EQ(Obj("Winner2")->GetComponent<NavMeshTest>()->Destination.get(), Obj("Exit"));
}

}  // namespace
}  // namespace wf::test
