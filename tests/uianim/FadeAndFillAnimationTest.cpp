// Fades and fills on enabling and disabling: the default jump after the delay, the other
// object, the fill values, and the enabling tween that a quick disable does not cancel.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "support/Harness.h"
#include "uianim/FadeAnimation.h"
#include "uianim/FillAnimation.h"

namespace wf::test {
namespace {

// Loads a text at alpha 0.2 and an inactive panel whose image starts at alpha 0 and fill 0.3. The
// panel carries the animation under test, which therefore waits until a test switches the panel
// on.
class FadeAndFillAnimationTest : public EngineTest {
protected:
    // `component` is spliced in as the last entry of the panel's component list, so it must be one
    // complete JSON object.
    void Load(const std::string& component) {
        LoadInline("Fade", R"({ "scene": "Fade", "objects": [
            { "name": "Label", "id": "label",
              "components": [ { "type": "Text", "color": [1, 1, 1, 0.2] } ] },
            { "name": "Panel", "active": false,
              "components": [ { "type": "Image", "color": [1, 0, 0, 0], "fillAmount": 0.3 },
                              )" +
                               component + R"( ] } ] })");
        panel = Obj("Panel");
        image = panel->GetComponent<Image>();
    }
    GameObject* panel = nullptr;
    Image* image = nullptr;
};

TEST_F(FadeAndFillAnimationTest, FadeWithDefaultDurationJumpsToItsValueAfterTheDelay) {
    Load(R"({ "type": "FadeAnimation", "delay": 0.2, "value": 0.8 })");
    Time::SetTimeScale(0);  // runs in a paused game too
    panel->SetActive(true);
    // 0.15 s falls short of the 0.2 s delay; the next run brings the total to 0.25 s, just past
    // it.
    engine.RunSeconds(0.15);
    EXPECT_EQ(image->color.a, 0);
    engine.RunSeconds(0.1);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    EXPECT_EQ(image->color.r, 1);
    panel->SetActive(false);
    engine.RunSeconds(0.05);
    // The way out does not wait for the delay: 0.05 s after disabling, the alpha is already half
    // of 0.8.
    EXPECT_NEAR(image->color.a, 0.4f, 0.03f);
    engine.RunSeconds(0.1);
    EXPECT_EQ(image->color.a, 0);
}

TEST_F(FadeAndFillAnimationTest, FadeOfAnotherObjectsText) {
    Load(R"({ "type": "FadeAnimation", "objectToAnimate": "@label", "text": true,
              "duration": 0.5 })");
    panel->SetActive(true);
    engine.RunSeconds(0.25);
    // Halfway through 0.5 s, from the label's own 0.2 towards 1: 0.2 + 0.8 / 2 = 0.6.
    EXPECT_NEAR(Obj("Label")->GetComponent<Text>()->color.a, 0.6f, 0.02f);
    EXPECT_EQ(image->color.a, 0);
}

TEST_F(FadeAndFillAnimationTest, ADisableDuringTheFadeInLeavesBothTweensWritingUntilEachEnds) {
    Load(R"({ "type": "FadeAnimation", "duration": 1 })");
    panel->SetActive(true);
    engine.RunSeconds(0.3);
    panel->SetActive(false);
    engine.RunSeconds(0.2);  // the fade-out has ended; the fade-in writes on
    // The fade-in has run 0.3 + 0.2 = 0.5 s of its 1 s, so its value is the one left showing.
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    engine.RunSeconds(0.6);
    EXPECT_EQ(image->color.a, 1);
}

TEST_F(FadeAndFillAnimationTest, FillFillsOnEnablingAndEmptiesOnDisabling) {
    Load(R"({ "type": "FillAnimation", "initialValue": 0.2, "finalValue": 0.8, "duration": 0.6,
              "delay": 0.1 })");
    auto* fill = panel->GetComponent<FillAnimation>();
    // Before the first play the value is the initial one, while the image still holds the scene's
    // 0.3.
    EXPECT_FLOAT_EQ(fill->Value(), 0.2f);
    panel->SetActive(true);
    engine.RunSeconds(0.05);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.3f);  // untouched during the delay
    // 0.4 s in total, less the 0.1 s delay, is half of the 0.6 s duration: midway from 0.2 to 0.8.
    engine.RunSeconds(0.35);
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.01f);
    engine.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.8f);
    panel->SetActive(false);
    engine.RunSeconds(0.15);
    // Emptying goes back to initialValue, not to the 0.3 of the scene, and is done well before the
    // 0.6 s that filling takes.
    EXPECT_FLOAT_EQ(image->fillAmount, 0.2f);
}

}  // namespace
}  // namespace wf::test
