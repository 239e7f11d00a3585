// Level 20 played with inputs alone: copy while the teacher is at the back of the room, and
// get caught when copying under her eyes.
#include <string>

#include <gtest/gtest.h>

#include "content/LevelDrive.h"

namespace wf::test {
namespace {

class Level20Drive : public LevelDriveTest {
protected:
    void Open() {
        StartLevel(20);
        ConfirmInstructions();
        ASSERT_TRUE(Active("CheatingCanvas"));
    }
    float Meter() { return Get("CheatingCanvas/Meter", "Image", "fillAmount").get<float>(); }
    const std::string copy = "CheatingCanvas/Copy";
};

TEST_F(Level20Drive, CopyWhileTheTeacherIsAwayAndWin) {
    Open();
    Click("CheatingInPaper.GoAndCheat");
    Wait(4);
    Click("CheatingInPaper.ComeBackOnSeat");
    const float copied = Meter();
    EXPECT_NEAR(copied, 4.0f / 14.0f, 0.02f);
    Wait(2);
    EXPECT_FLOAT_EQ(Meter(), copied);
    Click("CheatingInPaper.GoAndCheat");
    ASSERT_TRUE(WaitForWin(13));
    EXPECT_FALSE(Active("ExamRoom/Copying")) << "the full meter ends her copying";
    // The exam's own view stays behind the popup.
    EXPECT_TRUE(Active("ExamRoom/CheatView"));
    EXPECT_FALSE(Active("SuccessFailCam"));
}

TEST_F(Level20Drive, CopyingWhileSheLooksDownTheAisleGetsHerCaught) {
    Open();
    for (int i = 0; i < 240 && !Active("ExamRoom/Stop1/Range"); ++i) Wait(0.25);
    ASSERT_TRUE(Active("ExamRoom/Stop1/Range"));
    Click("CheatingInPaper.GoAndCheat");
    Wait(2.2);
    EXPECT_TRUE(Active("ExamRoom/Teacher/Alert"));
    EXPECT_FALSE(Interactable(copy));
    EXPECT_FALSE(Get("CheatingCanvas", "CheatingInPaper", "ff").get<bool>());
    Wait(6);  // scolded, then let sit again
    EXPECT_TRUE(Interactable(copy));
    EXPECT_FALSE(Won());
}

}  // namespace
}  // namespace wf::test
