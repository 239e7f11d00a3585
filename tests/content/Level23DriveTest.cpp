// Level 23, the family dinner, won by inputs alone: the family sits down during the opening, the
// talk opens after the instructions, and closing its last line wins in the main camera.
#include "LevelDrive.h"

namespace wf::test {
namespace {

class Level23Drive : public LevelDriveTest {
protected:
    bool Pressable(const std::string& op) {
        const json answer = Send({{"cmd", "buttons"}});
        for (const json& b : answer["buttons"])
            for (const json& o : b["ops"])
                if (o == op && b["interactable"]) return true;
        return false;
    }
    bool WaitForButton(const std::string& op, double seconds) {
        for (double t = 0; t < seconds && !Pressable(op); t += 0.25) Wait(0.25);
        return Pressable(op);
    }
    std::string Line() { return Get("ChatCanvas/DialogBox/Line", "Text", "text"); }
    double Yaw(const std::string& path) {
        return Send({{"cmd", "transform"}, {"path", path}})["rotation"][1].get<double>();
    }
};

TEST_F(Level23Drive, TheFamilySitsDownAndTheTalkAtTheTableWinsIt) {
    StartLevel(23);
    const int coins = Coins();
    ConfirmInstructions();

    // By now the family is at the table: the father turned to his seat, the mother to the table.
    Wait(2);
    EXPECT_NEAR(std::remainder(Yaw("Level23/Father") + 90, 360), 0, 1);
    EXPECT_NEAR(std::remainder(Yaw("Level23/Mother") - 270, 360), 0, 1);
    EXPECT_NEAR(std::remainder(Yaw("Level23/Son") - 90, 360), 0, 1);

    // The talk opened with OK: no stick while it runs; three "next"s, then "close".
    ASSERT_TRUE(Active("ChatCanvas/DialogBox"));
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
    EXPECT_EQ(Line(), "Dinner is ready! How was school today?");
    for (int next = 0; next < 3; ++next) {
        ASSERT_TRUE(WaitForButton("ChatBox.LevelStatements", 1.5)) << "next " << next;
        EXPECT_FALSE(Pressable("ChatBox.BoxOff"));
        Click("ChatBox.LevelStatements");
    }
    EXPECT_EQ(Line(), "A family trip? I can't wait!");
    EXPECT_FALSE(Won());  // showing the winning line does not win yet
    ASSERT_TRUE(WaitForButton("ChatBox.BoxOff", 1.5));
    Click("ChatBox.BoxOff");

    ASSERT_TRUE(WaitForWin(4));
    EXPECT_TRUE(Active("Main Camera"));
    EXPECT_FALSE(Active("SuccessFailCam"));
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
    EXPECT_EQ(Coins(), coins + 675);
}

}  // namespace
}  // namespace wf::test
