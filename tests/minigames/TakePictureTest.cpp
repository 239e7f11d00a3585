/*
 * Exercises a photo booth in its two stages, taking the picture and printing the card. Both tests
 * load the same scene and press its buttons through the event system. The shutter press starts a
 * short timed sequence, so that test steps through it in small waits; the print press takes effect
 * at once and is checked without advancing time. Sound is judged by the plays recorded on the
 * controller's audio source.
 */
#include "minigames/TakePicture.h"

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class TakePictureBooth : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Booth", R"({ "objects": [
  { "name": "GM", "components": [ { "type": "GameManager" },
                                  { "type": "AudioSource", "playOnAwake": false } ] },
  { "name": "BoothCam", "id": "boothcam" },
  { "name": "PrinterCam", "id": "printercam", "active": false },
  { "name": "Card", "id": "card", "active": false },
  { "name": "Profile", "id": "profile", "active": false },
  { "name": "Booth", "id": "booth",
    "components": [ { "type": "Canvas" },
                    { "type": "TakePicture", "buttonImage": "@shutter:Image",
                      "ClickPicture": "@shutter:Button", "CardProfil": "@profile",
                      "PictureCamer": "@boothcam", "printerCamer": "@printercam", "Card": "@card",
                      "CameraCaptureClip": "click" } ],
    "children": [ { "name": "Shutter", "id": "shutter",
                    "components": [ { "type": "RectTransform", "size": [100, 100] },
                                    { "type": "Image", "color": [1, 0.8, 0.2, 1] },
                                    { "type": "Button" } ] },
                  { "name": "Print", "id": "print",
                    "components": [ { "type": "RectTransform", "anchoredPosition": [0, -200], "size": [100, 100] },
                                    { "type": "Image" },
                                    { "type": "Button", "onClick": [ { "target": "@booth:TakePicture", "op": "PrintCard" } ] } ] } ] } ] })");
        // The first frame lets the booth start up. The layout gives the shutter no click handler,
        // unlike the print button, so the booth has to attach its own before a test presses it.
        Step();
        shutter = Obj("Booth/Shutter");
        booth = Obj("Booth")->GetComponent<TakePicture>();
    }
    size_t Shots() { return Obj("GM")->GetComponent<AudioSource>()->plays().size(); }
    Color Tint() { return shutter->GetComponent<Image>()->color; }
    GameObject* shutter = nullptr;
    TakePicture* booth = nullptr;
};

TEST_F(TakePictureBooth, TheShutterSoundsAfterATenthAndTheProfileComesAfterAFifth) {
    const Color original{1, 0.8f, 0.2f, 1};
    EXPECT_EQ(booth->originalColor, original);
    ASSERT_TRUE(EventSystem::ClickButton(*shutter->GetComponent<Button>()));
    EXPECT_EQ(Tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
    // The waits end at 0.09, 0.12 and 0.22 s after the press, on either side of the sound at 0.1 s
    // and just past the profile at 0.2 s.
    Run(0.09);
    EXPECT_EQ(Shots(), 0u);
    Run(0.03);
    // This has to stop the test on failure, because the next lines read the first recorded play.
    ASSERT_EQ(Shots(), 1u);
    EXPECT_EQ(Obj("GM")->GetComponent<AudioSource>()->plays()[0].clip, "click");
    EXPECT_FLOAT_EQ(Obj("GM")->GetComponent<AudioSource>()->plays()[0].volume, 1);
    EXPECT_EQ(Tint(), original);
    EXPECT_FALSE(Obj("Profile")->activeSelf());
    Run(0.1);
    EXPECT_TRUE(Obj("Profile")->activeSelf());
    EXPECT_FALSE(shutter->activeSelf());
}

TEST_F(TakePictureBooth, PrintingSwapsTheViewsShowsTheCardAndWinsOnce) {
    Button* print = Obj("Booth/Print")->GetComponent<Button>();
    ASSERT_TRUE(EventSystem::ClickButton(*print));
    EXPECT_FALSE(Obj("BoothCam")->activeSelf());
    EXPECT_TRUE(Obj("PrinterCam")->activeSelf());
    EXPECT_TRUE(Obj("Card")->activeSelf());
    EXPECT_FALSE(Obj("Booth")->activeSelf());
    // The scene has no coin wallet, so paying the win's reward logs this line instead; one
    // occurrence means one win.
    EXPECT_EQ(log.Count("No coin wallet: 0 coins of level 0 not paid"), 1);
    EXPECT_FALSE(EventSystem::ClickButton(*print)) << "the print button went with the booth";
}

}  // namespace
}  // namespace wf::test
