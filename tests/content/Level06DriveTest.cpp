// Level 6, the library, played from its opening flight to the win by clicks and the stick only.
#include <gtest/gtest.h>

#include "content/LevelDrive.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace wf::test {
namespace {

// Plays the library level from the lift to the reading table, with each spot appearing only after
// the one before it is done. At the shelf the stick gives way to the books: a wrong one is refused
// and the right one opens the way to the table.
class Level06Drive : public LevelDriveTest {
protected:
    float HalfWidth() { return Obj("Level06/ShelfCamera")->GetComponent<Camera>()->rect.z; }
};

TEST_F(Level06Drive, TheLiftUpThenTheScienceBookThenTheReadingTableWinsTheLevel) {
    StartLevel(6);
    ConfirmInstructions();

    EXPECT_FALSE(Active("Level06/Tasks/ShelfSpot"));
    ASSERT_TRUE(WalkTo("Girl1", vec3(-8.75f, 0.1f, 68.75f), 40, 0.35f))
        << "through the doors into the lift";
    Wait(0.2);
    EXPECT_EQ(Obj("Level06/Tasks/LiftSpot"), nullptr);
    ASSERT_TRUE(Active("Level06/Tasks/ShelfSpot"));
    // No input is given here: within 15 seconds the level itself has to bring her from z 68.75
    // past 70.5.
    for (int i = 0; i < 60 && Obj("Girl1")->transform().position().z < 70.5f; ++i) Wait(0.25);
    EXPECT_GT(Obj("Girl1")->transform().position().y, 4) << "upstairs";
    Wait(1);

    ASSERT_TRUE(WalkTo("Girl1", vec3(-14, 4.2f, 72.5f), 40, 0.35f));
    Wait(0.2);
    ASSERT_TRUE(Active("Level06/LibraryShelf"));
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
    EXPECT_FALSE(Active("GameCanvas/Sprint")) << "only the books to press";
    // Lets the side view finish opening before its width is measured.
    Wait(0.5);
    EXPECT_NEAR(HalfWidth(), 0.5f, 0.03f) << "the shelf's side view over half the screen";

    ClickPath("Level06/LibraryShelf/Book0");
    Wait(0.1);
    EXPECT_TRUE(Active("Level06/LibraryShelf/WrongBook"));
    // The shelf stays open after a wrong pick, so the right book can still be pressed.
    EXPECT_FALSE(Interactable("Level06/LibraryShelf/Book0")) << "refused for good";
    EXPECT_FALSE(Active("Level06/Tasks/ReadSpot"));
    ClickPath("Level06/LibraryShelf/Book3");
    Wait(0.1);
    EXPECT_FALSE(Active("Level06/LibraryShelf"));
    EXPECT_TRUE(Active("GameCanvas/Joystick"));
    ASSERT_TRUE(Active("Level06/Tasks/ReadSpot"));
    Wait(1);
    EXPECT_FALSE(Active("Level06/ShelfCamera")) << "the side view closed";

    // Taken before the walk, since reaching the table starts the win.
    const int before = Coins();
    ASSERT_TRUE(WalkTo("Girl1", vec3(-10.4f, 4.2f, 75.5f), 40, 0.35f));
    ASSERT_TRUE(WaitForWin(15));
    EXPECT_EQ(Coins(), before + 250);
}

}  // namespace
}  // namespace wf::test
