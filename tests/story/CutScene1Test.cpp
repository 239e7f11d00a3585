// The circling, rising camera: its rise slows by 0.5 m/s every second and turns into a sink.
#include "story/CutScene1.h"

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

TEST(CutScene1Defaults, RisesAtSixMetresASecondAtFirst) {
    EXPECT_FLOAT_EQ(CutScene1().val, 6);
}

using CutScene1Test = EngineTest;

TEST_F(CutScene1Test, CirclesSidewaysAndRisesEverSlowerThenSinks) {
    // A target far ahead keeps the camera's axes still, so the path reads straight off them.
    LoadInline("Circle", R"({ "scene": "Circle", "objects": [
        { "name": "Far", "id": "far", "position": [0, 0, 100000] },
        { "name": "Cam", "components": [ { "type": "CutScene1", "Target": "@far" } ] } ] })");
    auto* circle = Obj("Cam")->GetComponent<CutScene1>();
    Run(2);
    const vec3 at2 = Obj("Cam")->transform().position();
    EXPECT_NEAR(at2.x, 4, 0.05);                // 2 m/s to its right
    EXPECT_NEAR(at2.y, 6 * 2 - 0.25 * 4, 0.1);  // 6t - t²/4
    EXPECT_NEAR(circle->val, 5, 0.01);
    Run(10);
    EXPECT_NEAR(circle->val, 0, 0.02);
    const float top = Obj("Cam")->transform().position().y;
    EXPECT_NEAR(top, 36, 0.2);
    Run(2);
    EXPECT_LT(Obj("Cam")->transform().position().y, top);  // sinking now
}

}  // namespace
}  // namespace wf::test
