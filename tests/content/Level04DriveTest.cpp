// Level 4 played through the automation interface with the kick buttons alone: each kick is
// the one the hint asks for, each goes in, and the fifth goal wins the level in the goal's view.
#include <string>

#include <gtest/gtest.h>

#include "SportsLevelDrive.h"

namespace wf::test {
namespace {

class Level04Drive : public SportsLevelDrive {
protected:
    static constexpr const char* kBall = "FootballGame/Football";
    std::string Instruction() {
        return Get("FootballGame/FootballCanvas/Instruction", "Text", "text");
    }
    int GoalsNeeded() { return Get(kBall, "FootBall", "count"); }
};

TEST_F(Level04Drive, FiveHintedKicksScoreFiveGoals) {
    OpenLevel(4);
    EXPECT_EQ(Instruction(), "5 Goals Remaining");
    ConfirmInstructions();

    bool touchedTheKeeper = false;
    for (int goal = 1; goal <= 5; ++goal) {
        SCOPED_TRACE(goal);
        // The buttons come up with the hint once the zone sees the ball back on its spot.
        std::string hint;
        for (int frame = 0; frame < 10 * 60 && !hint.starts_with("Pass"); frame += 3) {
            StepFrames(3);
            if (Pressable("FootBall.FatherToDaughter")) hint = Instruction();
        }
        const bool toDaughter = hint == "Pass the Ball to Your Daughter";
        ASSERT_TRUE(toDaughter || hint == "Pass the Ball to Your Son") << hint;
        // 5, 3 and 0 goals still needed ask for the daughter; 4, 2 and 1 for the son.
        EXPECT_EQ(toDaughter, goal == 1 || goal == 3);
        Click(toDaughter ? "FootBall.FatherToDaughter" : "FootBall.FatherToSon");
        EXPECT_FALSE(Active("GameCanvas/KickControls"));

        bool scored = false;
        for (int frame = 0; frame < 5 * 60 && !scored; frame += 2) {
            StepFrames(2);
            touchedTheKeeper = touchedTheKeeper || Active("FootballGame/FootballCanvas/Saved");
            scored = Active("FootballGame/FootballCanvas/Goal");
        }
        ASSERT_TRUE(scored) << "kick " << goal << " missed";
        if (goal < 5) {
            EXPECT_EQ(GoalsNeeded(), 5 - goal);
            // A goal hides the save notice, even after a touch off the keeper.
            EXPECT_FALSE(Active("FootballGame/FootballCanvas/Saved"));
        }
    }
    // The daughter's kicks brush the diving keeper on their way in.
    EXPECT_TRUE(touchedTheKeeper);

    Wait(2.5);
    EXPECT_TRUE(Won());
    EXPECT_FALSE(Active("GameCanvas/KickControls"));
    EXPECT_FALSE(Active("SuccessFailCam"));
    EXPECT_FALSE(Active("Main Camera"));
    EXPECT_TRUE(Active("FootballGame/GoalView"));
}

}  // namespace
}  // namespace wf::test
