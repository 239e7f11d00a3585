// Level 11 played from its opening shot to the win popup with inputs alone: walk to the
// projector, miss one answer, then answer the four questions.
#include <string>

#include <gtest/gtest.h>

#include "content/LevelDrive.h"

namespace wf::test {
namespace {

class Level11Drive : public LevelDriveTest {};

TEST_F(Level11Drive, WalkToTheProjectorAndAnswerTheFourQuestions) {
    StartLevel(11);
    Wait(2.5);  // the shot of the projector, then its OK
    Click("Tutorial.chaloOk");
    ConfirmInstructions();
    ASSERT_TRUE(WalkTo("Girl1", vec3(-21.5f, 0.1f, 44), 40));
    Wait(6.5);  // the fade and the test view
    const std::string quiz = "Classroom/QuizCanvas/";
    ASSERT_TRUE(Active(quiz + "Sheet1"));
    EXPECT_FALSE(Active("Main Camera"));
    ClickPath(quiz + "Sheet1/Answer1");  // 7 x 8 is not 54
    EXPECT_FALSE(Interactable(quiz + "Sheet1/Answer1"));
    const int coins = Coins();
    for (const char* right :
         {"Sheet1/Answer2", "Sheet2/Answer3", "Sheet3/Answer1", "Sheet4/Answer2"}) {
        SCOPED_TRACE(right);
        ClickPath(quiz + right);
        Wait(2.1);
    }
    ASSERT_TRUE(WaitForWin(5));
    EXPECT_EQ(Coins(), coins + 375);
    // The test's own view stays behind the popup.
    EXPECT_TRUE(Active("Classroom/ProjectorCamera"));
    EXPECT_FALSE(Active("SuccessFailCam"));
}

}  // namespace
}  // namespace wf::test
