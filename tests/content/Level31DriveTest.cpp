// Level 31, graduation, the last level: up onto the stage wins it and ends the game.
#include <gtest/gtest.h>

#include "content/LevelDrive.h"

namespace wf::test {
namespace {

class Level31Drive : public LevelDriveTest {};

TEST_F(Level31Drive, TheCertificateOnTheStageWinsTheLastLevelWithTheEndPanel) {
    StartLevel(31);
    ConfirmInstructions();

    const int before = Coins();
    ASSERT_TRUE(WalkTo("Girl1", vec3(10, 1, 76.5f), 40, 0.35f));
    Wait(0.3);
    EXPECT_FALSE(Active("Level31/Tasks/Certificate/Scroll")) << "in her hands";
    for (int i = 0; i < 60 && !Active("PopupCanvas/WinEnd"); ++i) Wait(0.25);
    EXPECT_TRUE(Active("PopupCanvas/WinEnd")) << "the end-of-game panel";
    EXPECT_FALSE(Won()) << "no next level to offer";
    EXPECT_EQ(Coins(), before + 875);
}

}  // namespace
}  // namespace wf::test
