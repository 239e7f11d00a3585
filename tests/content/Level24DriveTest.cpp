// Level 24, shopping, won by inputs alone: cooking at the counter, a paint for the car, then the
// drive to the shop's car park, the stop there, and back to the house's driveway.
#include "CarLevelDrive.h"

namespace wf::test {
namespace {

class Level24Drive : public CarLevelDriveTest {};

TEST_F(Level24Drive, CookPaintTheCarDriveToTheShopAndBackWinsIt) {
    StartLevel(24);
    ConfirmInstructions();
    const int coins = Coins();

    // Cooking takes the stick away; in this level the first stage does not bring it back.
    ASSERT_TRUE(WalkTo("Girl1", vec3(-33.9f, 0.1f, -16.3f), 30, 0.3f))
        << "never reached the counter";
    Wait(0.1);
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
    Wait(2.2);
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
    EXPECT_FALSE(Active("Seats/CarSeat"));
    Wait(2);
    EXPECT_TRUE(Active("GameCanvas/Joystick"));
    EXPECT_TRUE(Active("Seats/CarSeat"));

    // A paint for the car; the choice is stored and the paints go away.
    ASSERT_TRUE(Active("Level24/PaintCanvas/Paints"));
    ClickPath("Level24/PaintCanvas/Paints/Blue");
    EXPECT_EQ(Send({{"cmd", "prefs"}})["prefs"].value("color", -1), 1);
    EXPECT_FALSE(Active("Level24/PaintCanvas/Paints"));

    WalkToTheCarAndGetIn();
    EXPECT_TRUE(Active("NextTargets/NextTarget24"));
    EXPECT_FALSE(Active("NextTargets/NextTarget0"));
    EXPECT_FALSE(Active("NextTargets/NextTarget26"));

    // To the shop: the stop reached by car holds it, then marks the way home.
    Drive({{-28, -3}, {-20, -1.5}, {40, -1.5}, {52, -4}, {52, -12}}, [this] {
        return !Active("GameCanvas/Joystick") && !Exists("Level24/Tasks/Drive/CarPark");
    });
    Wait(1.2);
    EXPECT_EQ(Get("FamilyCar", "Rigidbody", "drag"), 6.0);
    EXPECT_FALSE(Get("DashboardCanvas", "Canvas", "enabled"));
    EXPECT_TRUE(Active("Level24/Tasks/Drive/CarParkExit"));
    Wait(2.2);
    EXPECT_NEAR(Get("FamilyCar", "Rigidbody", "drag").get<double>(), 0.05, 1e-6);

    // Round in the car park and home along Main Street.
    Drive(
        {{52, -4}, {38, 1.5}, {-22, 1.5}, {-28, -4}, {-28, -7}}, [this] { return Won(); }, 60, 2);
    ASSERT_TRUE(WaitForWin(5));
    EXPECT_TRUE(Active("SuccessFailCam"));
    EXPECT_EQ(Coins(), coins + 700);
}

}  // namespace
}  // namespace wf::test
