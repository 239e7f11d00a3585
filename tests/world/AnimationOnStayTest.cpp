/*
 * Checks a trigger that keeps an Animator bool true while a body with its tag is inside and clears
 * it when that body leaves. The animator sits on a separate cupboard, so the volume reaches it
 * only through its Obj reference. Two walkers with different tags go in and out to show which of
 * them counts.
 */
#include "world/AnimationOnStay.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "world/TriggerScene.h"

namespace wf::test {
namespace {

class AnimationOnStayCupboard : public TriggerTest {
protected:
    void SetUp() override {
        LoadInline("Stay", R"({ "objects": [)" + ControllerObjects() + "," +
                               Walker("Mate", "OtherPlayers", 10) + R"(,
  { "name": "Cupboard", "id": "cupboard", "components": [ { "type": "Animator", "controller": "Prop" } ] },
  { "name": "AtCupboard", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "AnimationOnStay", "Obj": "@cupboard:Animator",
                      "Playertag": "OtherPlayers", "AnimName": "show" } ] } ] })");
        // Runs the starts while both walkers are still outside the volume.
        Step();
    }
    bool Bool(const char* object, const char* name) {
        return Obj(object)->GetComponent<Animator>()->GetBool(name);
    }
};

TEST_F(AnimationOnStayCupboard, AnimationOnStayHoldsItsBoolForItsTagOnly) {
    Put("Girl", {0, 0, 0});
    Step(2);
    EXPECT_FALSE(Bool("Cupboard", "show"));
    // The box is 2 wide around the origin and spans x from -1 to 1, so the mate at 0.5 is inside
    // together with the girl. She has already been shown to leave the bool alone, so the change is
    // the mate's doing.
    Put("Mate", {0.5f, 0, 0});
    Step(2);  // the stays begin on the step after the entry
    EXPECT_TRUE(Bool("Cupboard", "show"));
    // Cleared by someone else while the mate stays: the next step sets it again.
    Obj("Cupboard")->GetComponent<Animator>()->SetBool("show", false);
    Step(2);
    EXPECT_TRUE(Bool("Cupboard", "show"));
    // She leaves while the mate is still inside, so an exit that ignored the tag would clear the
    // bool here.
    Put("Girl", {0, 0, -20});
    EXPECT_TRUE(Bool("Cupboard", "show")) << "the player leaving is not its tag";
    Put("Mate", {0, 0, -30});
    EXPECT_FALSE(Bool("Cupboard", "show"));
}

}  // namespace
}  // namespace wf::test
