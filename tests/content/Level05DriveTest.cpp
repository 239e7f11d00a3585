// Level 5, the photo booth, played from its opening shot to the win by clicks and the stick only.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

// Plays the photo booth level in one run: the opening shot, the form, the booth, the shutter and
// the print that wins it. Buttons are pressed by the operation bound to them, and the stick is
// used only between the form and the booth. Most checks come in pairs around a wait, one before a
// change and one after, so the order and length of the waits are part of what is tested.
class Level05Drive : public DrivenGameTest {
protected:
    bool Active(const std::string& path) {
        return Send({{"cmd", "active"}, {"path", path}})["active"];
    }
    void Click(const std::string& op) { Send({{"cmd", "click"}, {"op", op}}); }
    int Coins() { return Send({{"cmd", "get"}, {"static", "ScoreManager.TotalCoins"}})["value"]; }
};

TEST_F(Level05Drive, FormThenBoothThenShutterAndPrintWinTheLevel) {
    // Both settings go in before the load, since the scene is to start on this level.
    engine.settings().SetInt(Keys::Introduction, 1);
    engine.settings().SetInt(Keys::Level, 5);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();

    // The opening shot of the booth, then its OK.
    Wait(1);
    EXPECT_TRUE(Active("Level05/TutorialShot"));
    EXPECT_FALSE(Active("Main Camera"));
    Wait(1.5);
    Click("Tutorial.chaloOk");
    Wait(0.1);
    EXPECT_FALSE(Active("Level05/TutorialShot"));
    EXPECT_TRUE(Active("Main Camera"));
    Wait(8);  // the instructions are typed, then time stops for OK
    // Time stands still until OK is pressed, so no walking can begin before the next click.
    ASSERT_EQ(Send({{"cmd", "timescale"}})["timescale"], 0);
    Click("GameManager.StartOk");
    Wait(0.3);

    // Kept for the whole test, as her position is read again once she sits in the booth.
    GameObject* girl = Obj("Girl1");
    ASSERT_TRUE(WalkTo("Girl1", vec3(1.1f, 0.1f, 42), 30, 0.4f));
    Wait(0.1);
    ASSERT_TRUE(Active("Level05/Level05Canvas/PickButton")) << "the pick button at the form";
    EXPECT_FALSE(Active("Level05/Tasks/BoothMarker"));
    Click("FlashPicks.pickAllItems");
    Wait(0.05);
    EXPECT_TRUE(Active("Level05/Level05Canvas/Flash"));
    EXPECT_FALSE(Active("Level05/Level05Canvas/PickButton"));
    Wait(1);
    EXPECT_FALSE(Active("Level05/Level05Canvas/Flash")) << "faded out";
    EXPECT_EQ(Obj("Level05/Tasks/FormSpot"), nullptr);
    ASSERT_TRUE(Active("Level05/Tasks/BoothMarker"));

    ASSERT_TRUE(WalkTo("Girl1", vec3(10.2f, 0.1f, 47.5f), 30, 0.4f));
    Wait(1.5);  // into the booth behind the black fade
    EXPECT_TRUE(Active("PhotoBoothSet/BoothCamera"));
    EXPECT_FALSE(Active("Main Camera"));
    // She walked to x 10.2 and is now 2.5 further on, so the level placed her on the seat.
    EXPECT_NEAR(girl->transform().position().x, 12.7f, 0.05f) << "on the booth's seat";
    ASSERT_TRUE(Active("PhotoBoothSet/BoothScreen"));

    Click("TakePicture.OnButtonClick");
    // The image is held by pointer so that its colour can still be read after the shutter has been
    // hidden.
    const Image* shutter = Obj("PhotoBoothSet/BoothScreen/Shutter")->GetComponent<Image>();
    EXPECT_EQ(shutter->color, (Color{0.5f, 0.5f, 0.5f, 1})) << "pressed";
    // Long enough for the pressed grey to return to white and for the card to replace the shutter.
    Wait(0.25);
    EXPECT_EQ(shutter->color, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(Active("PhotoBoothSet/BoothScreen/Shutter"));
    ASSERT_TRUE(Active("PhotoBoothSet/BoothScreen/CardProfile"));

    const int before = Coins();
    Click("TakePicture.PrintCard");
    Wait(0.1);
    // The coins are paid within a tenth of a second of printing, while the popup is looked for
    // only about 12 seconds later, after the card has been shown.
    EXPECT_EQ(Coins(), before + 225) << "the level is won";
    EXPECT_TRUE(Active("PhotoBoothSet/PrinterCamera"));
    EXPECT_FALSE(Active("PhotoBoothSet/BoothCamera"));
    EXPECT_FALSE(Active("PhotoBoothSet/BoothScreen"));
    EXPECT_TRUE(Active("PhotoBoothSet/PrintedCard"));
    EXPECT_FALSE(Active("PhotoBoothSet/PrintedCard/Card/Stamp"));
    Wait(1.1);
    // The stamp is missing at 0.1 seconds and present at 1.2; by 2.2 the whole card is gone.
    EXPECT_TRUE(Active("PhotoBoothSet/PrintedCard/Card/Stamp")) << "stamped";
    Wait(1);
    EXPECT_FALSE(Active("PhotoBoothSet/PrintedCard"));
    Wait(10);
    // On failure the engine's log is added to the message.
    EXPECT_TRUE(Active("PopupCanvas/Win")) << Send({{"cmd", "log"}}).dump();
}

}  // namespace
}  // namespace wf::test
