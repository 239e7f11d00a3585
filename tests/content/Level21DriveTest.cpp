// Level 21, prize day, played from its opening flight to the win by clicks and the stick only.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "content/LevelDrive.h"
#include "engine/GameObject.h"

namespace wf::test {
namespace {

// Plays the whole level in one run, where each stage brings on the next: the entrance spot offers
// a button, the button starts the ceremony, the first winner's arrival brings the second, and the
// second's prize opens the spot that wins. State carries over from step to step, so the order of
// the walks and clicks matters. FromCentre is how the test tells a winner who is still waiting
// from one who has moved off.
class Level21Drive : public LevelDriveTest {
protected:
    // Only x and z count, so a change of height adds nothing to the distance.
    float FromCentre(const std::string& path) {
        const vec3 at = Obj(path)->transform().position();
        return glm::distance(vec2(at.x, at.z), vec2(10, 77.2f));
    }
};

TEST_F(Level21Drive, TheCeremonyAtTheEntranceThenTwoWinnersThenHerPrizeWinsTheLevel) {
    StartLevel(21);
    ConfirmInstructions();

    EXPECT_FALSE(Active("PrizeStage"));
    ASSERT_TRUE(WalkTo("Girl1", vec3(1.5f, 0.1f, 60.2f), 30, 0.35f));
    Wait(0.2);
    ASSERT_TRUE(Active("Level21/CeremonyCanvas/StartButton"));
    ClickPath("Level21/CeremonyCanvas/StartButton");
    Wait(0.1);
    EXPECT_FALSE(Active("Level21/CeremonyCanvas/StartButton"));
    EXPECT_TRUE(Active("EyeBlinkCanvas/EyeCutScene"));
    EXPECT_TRUE(Active("PrizeStage"));
    EXPECT_TRUE(Active("Level21/FrontRow"));
    // Walking out and back does not offer the ceremony again.
    ASSERT_TRUE(WalkTo("Girl1", vec3(4, 0.1f, 62), 20, 0.4f));
    ASSERT_TRUE(WalkTo("Girl1", vec3(1.5f, 0.1f, 60.2f), 20, 0.35f));
    EXPECT_FALSE(Active("Level21/CeremonyCanvas/StartButton"));

    const float waiting = FromCentre("Level21/WinnerOne");
    Wait(8);
    EXPECT_NEAR(FromCentre("Level21/WinnerOne"), waiting, 0.05f) << "ten seconds before the first";
    EXPECT_FALSE(Active("Level21/WinnerTwo"));
    // Polls for up to 30 seconds (120 quarter seconds) and stops early once she appears.
    for (int i = 0; i < 120 && !Active("Level21/WinnerTwo"); ++i) Wait(0.25);
    ASSERT_TRUE(Active("Level21/WinnerTwo")) << "the first winner reached the stage";
    EXPECT_FALSE(Active("Level21/Tasks/PrizeSpot"));
    Wait(3);
    EXPECT_GT(FromCentre("Level21/WinnerOne"), 1.0f) << "sent on to the side";

    for (int i = 0; i < 120 && !Active("Level21/Tasks/PrizeSpot"); ++i) Wait(0.25);
    ASSERT_TRUE(Active("Level21/Tasks/PrizeSpot")) << "the second winner had her prize";
    EXPECT_TRUE(Active("Level21/Tasks/Prize"));
    const int before = Coins();
    ASSERT_TRUE(WalkTo("Girl1", vec3(10, 1, 75.3f), 40, 0.35f));
    Wait(0.3);
    EXPECT_FALSE(Active("Level21/Tasks/Prize")) << "in her hands";
    ASSERT_TRUE(WaitForWin(15));
    EXPECT_EQ(Coins(), before + 625);
}

}  // namespace
}  // namespace wf::test
