// Level 25 played through the automation interface: the girl walks onto the dance floor, and
// the five moves are pressed as they are offered, one at a time, until the level is won.
#include <string>

#include <gtest/gtest.h>

#include "SportsLevelDrive.h"

namespace wf::test {
namespace {

class Level25Drive : public SportsLevelDrive {};

TEST_F(Level25Drive, FiveMovesWinTheDance) {
    OpenLevel(25);
    ConfirmInstructions();
    ASSERT_TRUE(WalkUntilActive("SchoolDance/DanceController", 4)) << "the dance never began";
    EXPECT_FALSE(Pressable("DoTheDance.Dance"));

    const char* moves[] = {"Move1", "Move2", "Move3", "Move4", "Move5"};
    for (int move = 0; move < 5; ++move) {
        SCOPED_TRACE(move);
        ASSERT_TRUE(WaitForButton("DoTheDance.Dance", 5)) << "no move offered";
        const std::string button = std::string("SchoolDance/DanceCanvas/") + moves[move];
        ASSERT_TRUE(Active(button)) << "the moves come in order";
        Send({{"cmd", "click"}, {"path", button}});
        EXPECT_FALSE(Active(button));
        EXPECT_FALSE(Active("GameCanvas/Joystick")) << "the on-foot controls go for the dance";
        EXPECT_EQ(Get("SchoolDance/DanceController", "DoTheDance", "count"), move);
    }
    EXPECT_FALSE(Won());
    Wait(4 + 2.2);
    EXPECT_TRUE(Won());
    EXPECT_FALSE(Pressable("DoTheDance.Dance"));
    // The level ends on the dance's own camera.
    EXPECT_TRUE(Active("SchoolDance/DanceController/DanceCamera"));
    EXPECT_FALSE(Active("SuccessFailCam"));
}

}  // namespace
}  // namespace wf::test
