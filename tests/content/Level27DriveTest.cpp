// Level 27, bath and bed, played from its opening flight to the win by clicks and the stick only.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "content/LevelDrive.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace wf::test {
namespace {

// Plays the evening as a chain of spots, each opening the next: the bath brings the night spot,
// the night spot brings the bed, and sitting on the bed wins. The same blink screen shows at both
// of the first two spots, so the task objects, not the blink, tell the stages apart.
class Level27Drive : public LevelDriveTest {};

TEST_F(Level27Drive, TheBathThenTheNightBlinkThenTheBedWinsTheLevel) {
    StartLevel(27);
    ConfirmInstructions();

    EXPECT_FALSE(Active("Level27/Tasks/NightSpot"));
    EXPECT_FALSE(Active("Seats/BedSeat"));
    ASSERT_TRUE(WalkTo("Girl1", vec3(-45.4f, 0.1f, -30.2f), 30, 0.35f));
    Wait(0.2);
    EXPECT_FALSE(Active("Level27/Tasks/BathSpot/Marker"));
    EXPECT_FALSE(Active("Level27/Tasks/Towel")) << "away while she bathes";
    Wait(1.2);
    EXPECT_TRUE(Active("EyeBlinkCanvas/EyeCutScene"));
    EXPECT_FALSE(Active("Level27/Tasks/NightSpot"));
    for (int i = 0; i < 40 && !Active("Level27/Tasks/NightSpot"); ++i) Wait(0.25);
    ASSERT_TRUE(Active("Level27/Tasks/NightSpot"));
    EXPECT_TRUE(Active("Level27/Tasks/Towel"));
    EXPECT_EQ(Obj("Level27/Tasks/BathSpot"), nullptr);

    const int before = Coins();
    ASSERT_TRUE(WalkTo("Girl1", vec3(-49.3f, 0.1f, -27), 30, 0.35f));
    Wait(0.3);
    EXPECT_TRUE(Active("EyeBlinkCanvas/EyeCutScene"));
    Wait(2);
    EXPECT_FALSE(Active("Level27/Tasks/NightSpot"));
    ASSERT_TRUE(Active("Seats/BedSeat"));
    ASSERT_TRUE(Active("Level27/Tasks/BedSpot"));
    // A win set off by mistake needs time to show, so the check waits well past the blink.
    Wait(11);
    EXPECT_FALSE(Won()) << "the night's blink does not end the level";
    EXPECT_EQ(Coins(), before);

    ASSERT_TRUE(WalkTo("Girl1", vec3(-54.3f, 0.1f, -30.9f), 30, 0.35f));
    Wait(3);
    // The walk aimed at x -54.3 but the bed check is at -55.3, so passing within 0.1 means she was
    // moved onto the bed, not left where she stopped.
    const vec3 at = Obj("Girl1")->transform().position();
    EXPECT_LT(glm::distance(vec2(at.x, at.z), vec2(-55.3f, -30.9f)), 0.1f) << "on the bed";
    EXPECT_EQ(Obj("Girl1")->GetComponent<Animator>()->currentStateName(), "Sit");
    ASSERT_TRUE(WaitForWin(15));
    EXPECT_EQ(Coins(), before + 775);
}

}  // namespace
}  // namespace wf::test
