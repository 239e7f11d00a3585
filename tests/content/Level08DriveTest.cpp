// Level 8 played with inputs alone: start the race and run it, jumping the hurdles, to win;
// and stand at the start to see a runner cross the line first.
#include <gtest/gtest.h>

#include "content/LevelDrive.h"
#include "engine/GameObject.h"

namespace wf::test {
namespace {

constexpr float kHurdles[] = {32, 46, 60, 74, 88};

class Level08Drive : public LevelDriveTest {
protected:
    void StartRace() {
        StartLevel(8);
        ConfirmInstructions();
        Wait(1);
        // The gate holds her at the line until the start.
        ASSERT_TRUE(Active("RaceTrack/StartLine"));
        for (const char* stick : {"Vertical", "Horizontal"}) {
            Axis(stick, 1);
            Wait(1);
            Axis(stick, 0);
        }
        EXPECT_LT(Girl().z, 20.5f);
        EXPECT_NEAR(Girl().x, -125.75f, 0.5f);
        EXPECT_LT(Obj("RaceTrack/Racer1")->transform().position().z, 19.5f);
        Click("RaceStarter.LetsRun");
        EXPECT_FALSE(Active("RaceTrack/StartLine"));
        EXPECT_FALSE(Active("RaceTrack/RaceSetUp"));
    }
    vec3 Girl() { return Obj("Girl1")->transform().position(); }
    void Jump(bool down) {
        Send({{"cmd", "button"}, {"name", "Jump"}, {"state", down ? "down" : "up"}});
    }
};

TEST_F(Level08Drive, RunTheRaceJumpingTheHurdlesAndWin) {
    StartRace();
    Axis("Vertical", 1);
    size_t next = 0;
    int holdFrames = 0;
    bool reminded = false;
    for (int frame = 0; frame < 60 * 25 && !Won(); ++frame) {
        const float z = Girl().z;
        if (next < std::size(kHurdles) && z > kHurdles[next] - 2.4f) {
            Jump(true);
            holdFrames = 6;
            ++next;
        } else if (holdFrames > 0 && --holdFrames == 0) {
            Jump(false);
        }
        Send({{"cmd", "step"}, {"frames", 1}});
        reminded = reminded || Active("RaceTrack/JumpCanvas/JumpText");
        if (z > 101) Axis("Vertical", 0);
    }
    Axis("Vertical", 0);
    EXPECT_TRUE(reminded);
    EXPECT_GT(Girl().z, 100);
    ASSERT_TRUE(WaitForWin(5));
    EXPECT_FALSE(Lost());
}

TEST_F(Level08Drive, ARunnerCrossingFirstLosesTheRace) {
    StartRace();
    // The runners keep to their lanes over the hurdles.
    const float lanes[] = {-127.25f, -124.25f, -122.75f};
    const char* racers[] = {"RaceTrack/Racer1", "RaceTrack/Racer2", "RaceTrack/Racer3"};
    for (int second = 0; second < 10; ++second) {
        Wait(1);
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(Obj(racers[r])->transform().position().x, lanes[r], 0.4f) << racers[r];
    }
    EXPECT_GT(Obj("RaceTrack/Racer3")->transform().position().z, 50);
    for (int i = 0; i < 80 && !Lost(); ++i) Wait(0.25);
    EXPECT_TRUE(Lost());
    EXPECT_FALSE(Won());
}

}  // namespace
}  // namespace wf::test
