// Level 19 played with inputs alone: walk to the study table, go through the revision cards,
// start them again, and say she is ready.
#include <string>

#include <gtest/gtest.h>

#include "content/LevelDrive.h"

namespace wf::test {
namespace {

class Level19Drive : public LevelDriveTest {};

TEST_F(Level19Drive, ReviseTheCardsThenSayReady) {
    StartLevel(19);
    Wait(2.5);
    Click("Tutorial.chaloOk");
    ConfirmInstructions();
    ASSERT_TRUE(WalkTo("Girl1", vec3(-16.8f, 0.1f, 62.5f), 30));
    Wait(6.5);
    const std::string deck = "Classroom/RevisionCanvas/";
    ASSERT_TRUE(Active("Classroom/RevisionCanvas"));
    for (int card = 1; card <= 4; ++card) {
        Wait(3.1);  // the card, then its hint and next button
        ASSERT_TRUE(Active(deck + "Card" + std::to_string(card))) << card;
        ClickPath(deck + "Next");
    }
    Wait(3.1);
    ASSERT_TRUE(Active(deck + "Card5"));
    EXPECT_FALSE(Active(deck + "Next"));  // the last card offers no next
    ClickPath(deck + "AllAgain");
    Wait(1.1);
    EXPECT_TRUE(Active(deck + "Card1"));
    ClickPath(deck + "Ready");
    ASSERT_TRUE(WaitForWin(5));
    EXPECT_FALSE(Active("Classroom/RevisionCanvas"));
}

}  // namespace
}  // namespace wf::test
