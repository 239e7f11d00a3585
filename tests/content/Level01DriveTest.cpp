// Level 1, breakfast, played from its opening flight to the win by clicks and the stick only.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "content/LevelDrive.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace wf::test {
namespace {

// Plays breakfast as a chain of spots, each of which appears only when the step before it is done:
// sink, counter tray, table, chair. The test walks the girl to each spot with WalkTo, waits out
// the scripted moment there, and checks what was shown, hidden or removed before going on. The
// waits add up along the way, so changing one shifts the moment at which the later checks look.
class Level01Drive : public LevelDriveTest {
protected:
    bool Carrying() { return Obj("Girl1")->GetComponent<Animator>()->GetBool("tray"); }
    // Measured on the ground plane only: the second number of `to` is a world z, and height is
    // ignored.
    float Distance(const std::string& path, vec2 to) {
        const vec3 at = Obj(path)->transform().position();
        return glm::distance(vec2(at.x, at.z), to);
    }
};

TEST_F(Level01Drive, HandsWashedThenTheTrayFromTheCounterToTheTableThenHerChairWinsTheLevel) {
    StartLevel(1);
    ConfirmInstructions();

    // The sink first: the tray waits until her hands are clean.
    EXPECT_FALSE(Active("Level01/Tasks/TraySpot"));
    ASSERT_TRUE(WalkTo("Girl1", vec3(-33.3f, 0.1f, -17.4f), 30, 0.3f));
    Wait(1.6);  // behind the black fade
    EXPECT_FALSE(Active("Girl1"));
    EXPECT_TRUE(Active("Level01/Tasks/WashShot/Camera"));
    EXPECT_TRUE(Active("Level01/Tasks/WashShot/Hands1"));
    EXPECT_FALSE(Active("Level01/Tasks/WashShot/Hands2"));
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
    Wait(4);
    EXPECT_TRUE(Active("Girl1"));
    EXPECT_FALSE(Active("Level01/Tasks/WashShot/Camera"));
    EXPECT_FALSE(Active("Level01/Tasks/WashShot/Hands1"));
    // Null rather than inactive: the spot is removed from the scene once used, so it cannot start
    // the washing again.
    EXPECT_EQ(Obj("Level01/Tasks/WashSpot"), nullptr);
    ASSERT_TRUE(Active("Level01/Tasks/TraySpot"));
    EXPECT_TRUE(Active("GameCanvas/Joystick"));

    EXPECT_FALSE(Active("Level01/Tasks/ServeSpot"));
    ASSERT_TRUE(WalkTo("Girl1", vec3(-33.3f, 0.1f, -14.9f), 30, 0.3f));
    Wait(0.2);
    EXPECT_FALSE(Active("GameCanvas/Joystick")) << "she stops to take the tray";
    Wait(1);
    EXPECT_TRUE(Carrying());
    EXPECT_FALSE(Active("Level01/Tasks/CounterTray"));
    // About 3.2 seconds after she arrives, the stick is back and the next spot is up.
    Wait(2);
    ASSERT_TRUE(Active("Level01/Tasks/ServeSpot"));
    EXPECT_TRUE(Active("GameCanvas/Joystick"));
    EXPECT_EQ(Obj("Level01/Tasks/TraySpot"), nullptr);
    EXPECT_FALSE(Active("Level01/Tasks/PlayerSeat"));

    ASSERT_TRUE(WalkTo("Girl1", vec3(-41, 0.1f, -17.3f), 40, 0.3f));
    Wait(0.1);
    // Found under the girl's own path, which shows that the tray has become her child; it is
    // hidden once its double stands on the table.
    GameObject* carried = Obj("Girl1/CarriedTray");
    ASSERT_NE(carried, nullptr) << "the tray rode along in her hands";
    EXPECT_FALSE(carried->activeSelf());
    EXPECT_TRUE(Active("Level01/Tasks/TableTray"));
    EXPECT_FALSE(Active("Level01/Tasks/Toast"));
    Wait(3);
    EXPECT_FALSE(Carrying()) << "put down";
    ASSERT_TRUE(Active("Level01/Tasks/PlayerSeat"));

    // The mother has brought the jug and sits; the father is at his place.
    for (int i = 0; i < 80 && !Active("Level01/TableJug"); ++i) Wait(0.25);
    // The loop before this gives the mother up to 20 seconds (80 waits of 0.25) and ends as soon
    // as the jug is on the table.
    EXPECT_TRUE(Active("Level01/TableJug"));
    EXPECT_FALSE(Active("Level01/Mother/CarriedJug"));
    Wait(6);
    EXPECT_LT(Distance("Level01/Mother", vec2(-39.85f, -15.5f)), 0.3f) << "on her chair";
    EXPECT_LT(Distance("Level01/Father", vec2(-39.85f, -16.4f)), 0.6f);

    // Read before she walks to the chair, because sitting down is what leads to the win and its
    // 125 coins.
    const int before = Coins();
    ASSERT_TRUE(WalkTo("Girl1", vec3(-42.6f, 0.1f, -15.5f), 30, 0.3f));
    Wait(3);
    // The point walked to is at x -42.6, 0.45 from the chair, so being within 0.15 shows that the
    // level seated her and not the stick.
    EXPECT_LT(Distance("Girl1", vec2(-42.15f, -15.5f)), 0.15f) << "on her chair";
    EXPECT_EQ(Obj("Girl1")->GetComponent<Animator>()->currentStateName(), "Sit");
    ASSERT_TRUE(WaitForWin(15));
    EXPECT_EQ(Coins(), before + 125);
}

}  // namespace
}  // namespace wf::test
