/*
 * Puts two walkers into one seat volume that names just one of them, then follows the timed
 * sequence: the sitter is taken at once, turned about a second later and seated about a second
 * after that. Both walkers carry the same tag, so the name is what tells them apart.
 */
#include "world/PersonSit.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "world/TriggerScene.h"

namespace wf::test {
namespace {

using PersonSitChair = TriggerTest;

TEST_F(PersonSitChair, TheNamedSitterTurnsAfterASecondAndSitsASecondLater) {
    LoadInline("Chair", R"({ "objects": [)" + ControllerObjects() + "," +
                            Walker("Son", "OtherPlayers", 10) + "," +
                            Walker("Father", "OtherPlayers", 20) + R"(,
  { "name": "Face", "id": "face", "position": [50, 0, 50], "rotation": [0, 120, 0] },
  { "name": "Seat", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "PersonSit", "name": "Son", "SitPosition": "@face" } ] } ] })");
    Step();
    // Father goes in first and stays, so the seat must pass over him even while he is the sole
    // occupant.
    Put("Father", {0.5f, 0, 0});
    Put("Son", {-0.5f, 0, 0});
    GameObject* son = Obj("Son");
    EXPECT_EQ(Obj("Seat")->GetComponent<PersonSit>()->Player.get(), son);
    // Put has already run two frames, so at 60 frames a second the wait is at most about 0.98 s
    // here and about 1.08 s after the next Run.
    Run(0.95);
    EXPECT_NEAR(son->transform().eulerAngles().y, 0, 0.01);
    Run(0.1);
    EXPECT_NEAR(son->transform().eulerAngles().y, 120, 0.01);
    EXPECT_NEAR(son->transform().position().x, -0.5f, 0.05) << "only the rotation is taken";
    EXPECT_NE(son->GetComponent<Animator>()->currentStateName(), "Sit");
    Run(1);
    EXPECT_EQ(son->GetComponent<Animator>()->currentStateName(), "Sit");
    EXPECT_NE(Obj("Father")->GetComponent<Animator>()->currentStateName(), "Sit");
    EXPECT_NEAR(Obj("Father")->transform().eulerAngles().y, 0, 0.01);
}

}  // namespace
}  // namespace wf::test
