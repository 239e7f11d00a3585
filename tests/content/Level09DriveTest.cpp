// Level 9, the pizza, played from its opening shot to the win by clicks and the stick only.
#include <gtest/gtest.h>

#include "content/LevelDrive.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace wf::test {
namespace {

// Drives the kitchen level in three legs: a walk to the chef's spot, seven presses of one cook
// button and a walk to the table. Cook paces the presses, and the test splits them 3, 1 and 3 so
// that it can check the oven door and the tray in between. Each leg starts only once the one
// before has brought up what it needs.
class Level09Drive : public LevelDriveTest {
protected:
    // Presses the cook button as soon as it is up again, `presses` times.
    void Cook(int presses) {
        for (int p = 0; p < presses; ++p) {
            // Polls for up to 8 seconds (80 x 0.1). The button must be gone 0.05 seconds after a
            // click, so the next pass waits for its return and doesn't press twice on one showing.
            for (int i = 0; i < 80 && !Active("Level09/CookCanvas/CookButton"); ++i) Wait(0.1);
            ASSERT_TRUE(Active("Level09/CookCanvas/CookButton")) << "press " << p + 1;
            ClickPath("Level09/CookCanvas/CookButton");
            Wait(0.05);
            EXPECT_FALSE(Active("Level09/CookCanvas/CookButton"));
        }
    }
};

TEST_F(Level09Drive, TheChefThenSevenPressesThenServingTheTableWinsTheLevel) {
    StartLevel(9);
    ConfirmInstructions();

    EXPECT_FALSE(Active("Level09/Tasks/Serve"));
    ASSERT_TRUE(WalkTo("Girl1", vec3(63, 0.1f, -19.1f), 40, 0.35f));
    Wait(0.2);
    EXPECT_EQ(Obj("Level09/Tasks/ChefSpot"), nullptr) << "the chef's spot is used up";
    EXPECT_TRUE(Active("EyeBlinkCanvas/EyeCutScene")) << "the blink before the kitchen";
    Wait(3.5);
    EXPECT_TRUE(Active("Level09/KitchenCamera"));
    EXPECT_FALSE(Active("Main Camera"));
    EXPECT_FALSE(Active("GameCanvas/Joystick"));

    Cook(3);
    EXPECT_TRUE(Obj("Level09/OvenDoor")->GetComponent<Animator>()->GetBool("close"));
    Cook(1);  // the oven opens and ten minutes pass
    Wait(0.2);
    EXPECT_TRUE(Active("EyeBlinkCanvas/EyeCutScene"));
    Wait(3.2);
    EXPECT_TRUE(Active("Level09/Tray/Baked"));
    EXPECT_FALSE(Active("Level09/Tray/Raw"));
    EXPECT_FALSE(Active("Level09/Tasks/Serve")) << "still cooking";
    Cook(3);
    Wait(2.2);
    EXPECT_FALSE(Active("Level09/KitchenCamera"));
    EXPECT_TRUE(Active("Main Camera"));

    for (int i = 0; i < 60 && !Active("Level09/Tasks/Serve"); ++i) Wait(0.25);
    ASSERT_TRUE(Active("Level09/Tasks/Serve")) << "the table's point once the pizza is out";
    // Read before the serving walk, so the last check measures the reward alone: 100 here must end
    // as 425.
    const int before = Coins();
    ASSERT_TRUE(WalkTo("Girl1", vec3(66, 0.1f, -12.3f), 40, 0.35f));
    Wait(0.3);
    EXPECT_TRUE(Active("Level09/Tasks/Served"));
    ASSERT_TRUE(WaitForWin(15));
    EXPECT_EQ(Coins(), before + 325);
}

}  // namespace
}  // namespace wf::test
