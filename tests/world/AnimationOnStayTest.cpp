// The two stay-driven animator switches: a bool held while the tagged collider stands inside.
#include "world/AnimationOnStay.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "world/ShutterTrigger.h"
#include "world/TriggerScene.h"

namespace wf::test {
namespace {

class StaySwitches : public TriggerTest {
protected:
    void SetUp() override {
        LoadInline("Stay", R"({ "objects": [)" + ControllerObjects() + "," +
                               Walker("Mate", "OtherPlayers", 10) + R"(,
  { "name": "Cupboard", "id": "cupboard", "components": [ { "type": "Animator", "controller": "Prop" } ] },
  { "name": "Shutter", "id": "shutter", "components": [ { "type": "Animator", "controller": "Prop" } ] },
  { "name": "AtCupboard", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "AnimationOnStay", "Obj": "@cupboard:Animator",
                      "Playertag": "OtherPlayers", "AnimName": "show" } ] },
  { "name": "AtShutter", "position": [10, 1, 10],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "ShutterTrigger", "Shutter": "@shutter" } ] } ] })");
        Step();
    }
    bool Bool(const char* object, const char* name) {
        return Obj(object)->GetComponent<Animator>()->GetBool(name);
    }
};

TEST_F(StaySwitches, AnimationOnStayHoldsItsBoolForItsTagOnly) {
    Put("Girl", {0, 0, 0});
    Step(2);
    EXPECT_FALSE(Bool("Cupboard", "show"));
    Put("Mate", {0.5f, 0, 0});
    Step(2);  // the stays begin on the step after the entry
    EXPECT_TRUE(Bool("Cupboard", "show"));
    // Cleared by someone else while the mate stays: the next step sets it again.
    Obj("Cupboard")->GetComponent<Animator>()->SetBool("show", false);
    Step(2);
    EXPECT_TRUE(Bool("Cupboard", "show"));
    Put("Girl", {0, 0, -20});
    EXPECT_TRUE(Bool("Cupboard", "show")) << "the player leaving is not its tag";
    Put("Mate", {0, 0, -30});
    EXPECT_FALSE(Bool("Cupboard", "show"));
}

TEST_F(StaySwitches, ShutterIsUpWhileThePlayerStandsAtIt) {
    Put("Mate", {10, 0, 10});
    Step(2);
    EXPECT_FALSE(Bool("Shutter", "up"));
    Put("Girl", {10, 0, 10});
    Step(2);
    EXPECT_TRUE(Bool("Shutter", "up"));
    Put("Girl", {0, 0, -20});
    EXPECT_FALSE(Bool("Shutter", "up"));
}

}  // namespace
}  // namespace wf::test
