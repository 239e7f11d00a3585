// Level 0, the first morning, won by inputs alone: the chooser after the opening shot, out of the
// front door, round to the garage, into the car and along Main Street to the school's bay.
#include "CarLevelDrive.h"

namespace wf::test {
namespace {

class Level00Drive : public CarLevelDriveTest {};

TEST_F(Level00Drive, OutOfTheFrontDoorIntoTheCarAndToSchoolWinsIt) {
    StartLevel(0);
    // The shot table's shot ends on the scheme chooser; its OK types the instructions.
    ASSERT_TRUE(WaitFor("PopupCanvas/ControlsChooser", true, 10));
    ClickPath("PopupCanvas/ControlsChooser/Joystick");
    ClickPath("PopupCanvas/ControlsChooser/OkButton");
    ConfirmInstructions();
    // Only the stick: no jump or sprint in the first level; the hint says how to walk.
    EXPECT_TRUE(Active("GameCanvas/Joystick"));
    EXPECT_FALSE(Active("GameCanvas/Controls/Jump"));
    EXPECT_TRUE(Active("GameCanvas/TutorialHint"));
    EXPECT_TRUE(Get("Doors/HouseFrontDoor/Volume", "MainDoor", "UnLocked"));
    const int coins = Coins();

    // The car waits until she is outside.
    EXPECT_FALSE(Active("Seats/CarSeat"));
    ASSERT_TRUE(WalkTo("Girl1", vec3(-50, 0.06f, -9.6f), 40, 0.4f)) << "not out of the front door";
    EXPECT_FALSE(Active("GameCanvas/TutorialHint"));
    Wait(0.2);
    EXPECT_TRUE(Active("Seats/CarSeat"));
    EXPECT_FALSE(Active("NextTargets/NextTarget0"));
    WalkToTheCarAndGetIn();
    // Getting in lights the school's beacon, and only that one.
    EXPECT_TRUE(Active("NextTargets/NextTarget0"));
    EXPECT_FALSE(Active("NextTargets/NextTarget24"));
    EXPECT_FALSE(Active("Level00/Tasks/Drive/DropOff"));

    // Out of the garage and along the street; past the crossing the drop-off comes up.
    Drive({{-28, -3}, {-20, -1.5}, {-5, -1.5}, {26, 2}},
          [this] { return Get("FamilyCar", "Rigidbody", "drag") == 5.0; });
    // Stopped in the bay, then the finish beside it.
    EXPECT_EQ(Get("FamilyCar", "Rigidbody", "drag"), 5.0);
    EXPECT_FALSE(Active("Level00/Tasks/Drive/Finish"));
    Wait(1.2);
    ASSERT_TRUE(Active("Level00/Tasks/Drive/Finish"));
    EXPECT_NEAR(Get("FamilyCar", "Rigidbody", "drag").get<double>(), 0.05, 1e-6);
    Drive(
        {{24, 5.2}}, [this] { return Won(); }, 10, 0.5);
    ASSERT_TRUE(WaitForWin(5));
    EXPECT_EQ(Coins(), coins + 100);
}

}  // namespace
}  // namespace wf::test
