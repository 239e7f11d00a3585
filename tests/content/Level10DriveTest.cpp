// Level 10, picking up the kids, won by inputs alone: to the school's bay, where the brother and
// sister get in, back home to the driveway, where they get out, and the talk in the car.
#include "CarLevelDrive.h"

namespace wf::test {
namespace {

class Level10Drive : public CarLevelDriveTest {
protected:
    bool Walking(const std::string& path) { return Get(path, "NavMeshTest", "enabled") == true; }
};

TEST_F(Level10Drive, PickUpTheSiblingsBringThemHomeAndTalkInTheCarWinsIt) {
    StartLevel(10);
    ConfirmInstructions();
    const int coins = Coins();
    WalkToTheCarAndGetIn();
    EXPECT_FALSE(Walking("Level10/SonAtSchool"));

    // Out of the driveway the two set off from the school yard to the bay.
    Drive({{-28, -3}}, [] { return false; });
    Wait(0.1);
    EXPECT_TRUE(Walking("Level10/SonAtSchool"));
    EXPECT_TRUE(Walking("Level10/DaughterAtSchool"));
    Drive({{-20, -1.5}, {-5, -1.5}, {21, 3}},
          [this] { return !Exists("Level10/Tasks/Drive/Bay"); });
    EXPECT_FALSE(Active("Level10/Tasks/Home"));
    Wait(3.2);
    EXPECT_FALSE(Active("Level10/SonAtSchool"));
    EXPECT_FALSE(Active("Level10/DaughterAtSchool"));
    EXPECT_TRUE(Active("Level10/Tasks/Home"));
    EXPECT_EQ(Get("Level10/NoticeCanvas/Notice", "Text", "text"),
              "Your brother and sister are in the car. Drive them home!");
    EXPECT_TRUE(Get("DashboardCanvas", "Canvas", "enabled"));

    // Round and home; stopping on the driveway lets them out.
    Drive(
        {{12, 1.5}, {-12, -1.5}, {-22, -1.5}, {-28, -7}},
        [this] { return !Exists("Level10/Tasks/Home/Driveway"); }, 60, 2);
    EXPECT_FALSE(Active("Level10/SonHome"));
    Wait(1.2);
    EXPECT_TRUE(Active("Level10/SonHome"));
    EXPECT_TRUE(Active("Level10/DaughterHome"));

    // On into the garage: the talk in the car.
    Drive(
        {{-28, -10.5}}, [this] { return Active("ChatCanvas/DialogBox"); }, 10, 0.5);
    ASSERT_TRUE(Active("ChatCanvas/DialogBox"));
    for (int next = 0; next < 2; ++next) {
        ASSERT_TRUE(WaitForOp("ChatBox.LevelStatements", 1.5)) << "next " << next;
        Click("ChatBox.LevelStatements");
    }
    ASSERT_TRUE(WaitForOp("ChatBox.BoxOff", 1.5));
    EXPECT_FALSE(Walking("Level10/SonHome"));
    Click("ChatBox.BoxOff");
    // Closing sends the two to the front door and wins; the controls stay off.
    EXPECT_TRUE(Walking("Level10/SonHome"));
    EXPECT_TRUE(Walking("Level10/DaughterHome"));
    ASSERT_TRUE(WaitForWin(4));
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
    EXPECT_EQ(Coins(), coins + 350);
}

}  // namespace
}  // namespace wf::test
