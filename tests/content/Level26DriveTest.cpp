// Level 26, the family trip, won by inputs alone: the family walks to the car, the girl follows
// and gets in, a tyre bursts on Main Street, the wheel is changed, and the drive ends at the town
// sign.
#include "CarLevelDrive.h"

namespace wf::test {
namespace {

class Level26Drive : public CarLevelDriveTest {};

TEST_F(Level26Drive, WalkTheFamilyToTheCarDriveThroughTheBurstAndOutOfTownWinsIt) {
    StartLevel(26);
    ConfirmInstructions();
    const int coins = Coins();
    // Placed on the front path and walking to the garage.
    EXPECT_TRUE(Active("Level26/Father"));
    EXPECT_TRUE(Get("Level26/Father", "NavMeshTest", "enabled"));
    EXPECT_TRUE(Get("Level26/Son", "NavMeshAgent", "enabled"));

    WalkToTheCarAndGetIn();
    EXPECT_FALSE(Active("Level26/Father"));
    EXPECT_FALSE(Active("Level26/Daughter"));
    EXPECT_TRUE(Active("NextTargets/NextTarget26"));
    EXPECT_FALSE(Active("NextTargets/NextTarget24"));

    // The burst: the roadside camera for four seconds, the car slowed, no dashboard.
    Drive({{-28, -3}, {-20, -1.5}, {90, -1.5}}, [this] { return Active("Level26/BurstCamera"); });
    ASSERT_TRUE(Active("Level26/BurstCamera"));
    EXPECT_FALSE(Active("CarCamera"));
    EXPECT_EQ(Get("FamilyCar", "Rigidbody", "drag"), 5.0);
    EXPECT_FALSE(Get("DashboardCanvas", "Canvas", "enabled"));
    EXPECT_FALSE(Active("Level26/Tasks/Repair"));
    Wait(4.1);
    EXPECT_TRUE(Active("CarCamera"));
    EXPECT_FALSE(Active("Level26/BurstCamera"));
    ASSERT_TRUE(Active("Level26/Tasks/Repair"));

    // Crawling on to the roadside stop, where the wheel is changed.
    Drive(
        {{95, -1.5}}, [this] { return !Exists("Level26/Tasks/Repair/Roadside"); }, 20, 0.5);
    Wait(3.2);
    EXPECT_TRUE(Active("Level26/Spare"));
    EXPECT_EQ(Get("Level26/NoticeCanvas/Notice", "Text", "text"),
              "The wheel is changed. Drive on out of town!");
    EXPECT_NEAR(Get("FamilyCar", "Rigidbody", "drag").get<double>(), 0.05, 1e-6);
    ASSERT_TRUE(Active("Level26/Tasks/Away"));

    // The sign turns on its post while she drives up to it.
    const double yaw = Send({{"cmd", "transform"}, {"path", "Level26/SignBoard"}})["rotation"][1];
    Drive(
        {{128, -1.5}, {150, -1.5}}, [this] { return Won(); }, 30);
    ASSERT_TRUE(WaitForWin(5));
    EXPECT_NE(
        Send({{"cmd", "transform"}, {"path", "Level26/SignBoard"}})["rotation"][1].get<double>(),
        yaw);
    EXPECT_TRUE(Active("SuccessFailCam"));
    EXPECT_EQ(Coins(), coins + 750);
}

}  // namespace
}  // namespace wf::test
