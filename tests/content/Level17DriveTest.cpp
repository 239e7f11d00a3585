// Level 17, the birthday cake, played from its opening flight to the win by clicks and the stick.
#include <gtest/gtest.h>

#include "content/LevelDrive.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace wf::test {
namespace {

// Walks to the counter, presses one button six times and carries the cake to the table. The press
// number ties the checks together: press 3 must leave Stage3 active and the animator in state
// Cake3. The serve spot sits under Stage6, and the walk to the table starts only after it is
// active.
class Level17Drive : public LevelDriveTest {};

TEST_F(Level17Drive, SixLayersAtTheCounterThenTheCakeToTheTableWinsTheLevel) {
    StartLevel(17);
    ConfirmInstructions();

    EXPECT_FALSE(Active("Level17/CakeScene"));
    ASSERT_TRUE(WalkTo("Girl1", vec3(-33.3f, 0.1f, -16.2f), 30, 0.3f));
    Wait(0.1);
    ASSERT_TRUE(Active("Level17/CakeScene"));
    EXPECT_FALSE(Active("Level17/CakeScene/CakeCanvas/CakeButton")) << "three seconds first";
    EXPECT_FALSE(Active("GameCanvas/Controls/Jump")) << "no other buttons while she bakes";

    const std::string button = "Level17/CakeScene/CakeCanvas/CakeButton";
    for (int press = 1; press <= 6; ++press) {
        // Waits at most 5 seconds (50 x 0.1) for the button, which hides after each press.
        for (int i = 0; i < 50 && !Active(button); ++i) Wait(0.1);
        ASSERT_TRUE(Active(button)) << "press " << press;
        EXPECT_FALSE(Active("Level17/CakeScene/Cake/Stage6/ServeSpot"));
        ClickPath(button);
        Wait(0.05);
        EXPECT_FALSE(Active(button));
        EXPECT_TRUE(Active("Level17/CakeScene/Cake/Stage" + std::to_string(press)));
        EXPECT_EQ(Obj("Level17/CakeScene/Cake")->GetComponent<Animator>()->currentStateName(),
                  "Cake" + std::to_string(press));
    }
    // The button is hidden right after any press, so only a wait can show that it stays away after
    // the sixth.
    Wait(4);
    EXPECT_FALSE(Active(button)) << "no seventh press";
    ASSERT_TRUE(Active("Level17/CakeScene/Cake/Stage6/ServeSpot"));

    Wait(10);
    EXPECT_FALSE(Active("Level17/Tasks/CakeSpot")) << "the counter is done with";
    // Taken before the cake is delivered, so the reward check holds for any starting balance.
    const int before = Coins();
    ASSERT_TRUE(WalkTo("Girl1", vec3(-41, 0.1f, -17.4f), 40, 0.3f));
    Wait(0.3);
    EXPECT_TRUE(Active("Level17/Tasks/TableCake"));
    EXPECT_FALSE(Active("Level17/CakeScene/Cake/Stage1")) << "carried off the counter";
    ASSERT_TRUE(WaitForWin(15));
    EXPECT_EQ(Coins(), before + 525);
}

}  // namespace
}  // namespace wf::test
