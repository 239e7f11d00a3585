/*
 * Checks a chair that slides a short way along one of its own axes and then stops for good. The
 * parameterised test goes through the direction flags on a turned chair, to show which flag wins
 * and that the movement is local. The other test covers enabling: a disabled chair waits, and a
 * second enable does not start another slide.
 */
#include "world/ChairBack.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

struct Slide {
    // Pasted straight after the speed value, so it must begin with a comma or be empty.
    const char* directions;  // fields set on the chair
    vec3 moved;              // after its 0.5 s, in world units
};

class ChairBackSlide : public EngineTest, public ::testing::WithParamInterface<Slide> {};

// The chair is turned 90 degrees, so its own +z is the world's +x.
TEST_P(ChairBackSlide, MovesAlongTheFirstSetDirectionOfItsOwnAxesForItsTime) {
    const Slide slide = GetParam();
    LoadInline("Chair", std::string(R"({ "objects": [ { "name": "Chair", "rotation": [0, 90, 0],
        "components": [ { "type": "ChairBack", "speed": 0.5 )") +
                            slide.directions + " } ] } ] }");
    // Well past the end of the slide, so the position read is the final one and stopped() has had
    // time to become true.
    Run(1.5);
    const vec3 at = Obj("Chair")->transform().position();
    EXPECT_NEAR(at.x, slide.moved.x, 0.02);
    EXPECT_NEAR(at.z, slide.moved.z, 0.02);
    EXPECT_TRUE(Obj("Chair")->GetComponent<ChairBack>()->stopped());
}

// With a yaw of 90 the chair's +z points to the world's +x and its +x to the world's -z, so right
// gives z = -0.5 and left gives 0.5. The pairs show the precedence: forward beats right, back
// beats left and right beats left. With no flag set the chair stays put but still has to report
// that it stopped.
INSTANTIATE_TEST_SUITE_P(
    Directions, ChairBackSlide,
    ::testing::Values(Slide{R"(, "forward": true, "right": true)", {0.5f, 0, 0}},
                      Slide{R"(, "back": true, "left": true)", {-0.5f, 0, 0}},
                      Slide{R"(, "right": true, "left": true)", {0, 0, -0.5f}},
                      Slide{R"(, "left": true)", {0, 0, 0.5f}}, Slide{"", {0, 0, 0}}));

using ChairBackLife = EngineTest;

TEST_F(ChairBackLife, ADisabledChairWaitsAndSlidesOnceInItsLifetime) {
    // This chair is not turned, so forward is the world's +z. With a speed of 0.3 it ends 0.3
    // units away, just as 0.5 gave 0.5 above.
    LoadInline("Chair", R"({ "objects": [ { "name": "Chair",
        "components": [ { "type": "ChairBack", "enabled": false, "forward": true, "speed": 0.3 } ] } ] })");
    GameObject* chair = Obj("Chair");
    auto* slide = chair->GetComponent<ChairBack>();
    Run(1);
    EXPECT_FLOAT_EQ(chair->transform().position().z, 0);
    slide->SetEnabled(true);
    Run(1);
    EXPECT_NEAR(chair->transform().position().z, 0.3, 0.02);
    // Off and on again with no frame in between; a slide started afresh would carry the chair on
    // to about 0.6.
    slide->SetEnabled(false);
    slide->SetEnabled(true);
    Run(1);
    EXPECT_NEAR(chair->transform().position().z, 0.3, 0.02)
        << "a second enable does not slide again";
}

}  // namespace
}  // namespace wf::test
