// The slider control scheme (forward/back and turning sliders, the W and S keys, the run
// toggle) and the in-level popup that picks a scheme.
#include "player/PlayerControl.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SettingsStore.h"
#include "engine/Slider.h"
#include "levels/GameManager.h"
#include "player/CharacterControls.h"
#include "player/PlayerRotate.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Both sliders rest at 0.5, the middle, where they ask for nothing. The keys can then be tested
// without a slider interfering.
constexpr const char* kSliders = R"({ "scene": "Sliders", "objects": [
    { "name": "Girl", "id": "girl",
      "components": [ { "type": "Animator", "controller": "Girl" } ] },
    { "name": "Forward", "components": [ { "type": "Slider", "value": 0.5 },
                                         { "type": "PlayerControl", "CurrentPlayer": "@girl" } ] },
    { "name": "Turn", "components": [ { "type": "Slider", "value": 0.5 },
                                      { "type": "PlayerRotate", "CurrentPlayer": "@girl" } ] }
] })";

// The scene is loaded and stepped once before each test body, so the components have started by
// the time a test moves a slider or presses a key.
class Sliders : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Sliders", kSliders);
        animator = Obj("Girl")->GetComponent<Animator>();
        forward = Obj("Forward")->GetComponent<Slider>();
        turn = Obj("Turn")->GetComponent<Slider>();
        Step();
    }
    // Every state on, at an odd speed, so that what is left alone shows.
    void Preset() {
        for (const char* p : {"walk", "back", "run"}) animator->SetBool(p, true);
        animator->speed = 0.7f;
    }
    // Lists the states that are on, always in the order walk, back, run, so that one string
    // comparison covers all three. Walk and run together give "walk,run", none gives an empty
    // string.
    std::string States() const {
        std::string s;
        for (const char* p : {"walk", "back", "run"})
            if (animator->GetBool(p)) s += s.empty() ? p : std::string(",") + p;
        return s;
    }

    Animator* animator = nullptr;
    Slider* forward = nullptr;
    Slider* turn = nullptr;
};

// The states and speed are those expected after Preset and one step, so "run" or 0.7 in a row can
// simply be what Preset left there.
struct SliderCase {
    const char* name;
    float value;
    bool runToggle;
    const char* states;
    float speed;
};

void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.name;
}

class ForwardSlider : public Sliders, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(ForwardSlider, SetsTheStates) {
    const SliderCase c = GetParam();
    // The toggle is static and belongs to no object in the scene, so each case writes it, also
    // when it is false.
    GameManager::Run = c.runToggle;
    // Preset comes before the slider moves. At 0.2 walk and run must then be switched off while
    // the speed stays at 0.7; at 0.8 back goes off and the speed becomes 1, or 1.6 with the run
    // toggle.
    Preset();
    forward->value = c.value;
    Step();
    EXPECT_EQ(States(), c.states);
    EXPECT_FLOAT_EQ(animator->speed, c.speed);
}

INSTANTIATE_TEST_SUITE_P(
    Slider, ForwardSlider,
    ::testing::Values(SliderCase{"Back", 0.2f, false, "back", 0.7f},
                      SliderCase{"Walk", 0.8f, false, "walk,run", 1},
                      SliderCase{"WalkWithRunToggle", 0.8f, true, "walk,run", 1.6f},
                      SliderCase{"MiddleChangesNothing", 0.5f, false, "walk,back,run", 0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sliders, KeysWalkRunAndStop) {
    Input& input = engine.input();
    input.SetKey("W", true);
    Step();
    EXPECT_EQ(States(), "walk");
    input.SetKey("W", false);
    Step();
    EXPECT_EQ(States(), "");

    // With the toggle on, the same W key gives run in place of walk, and walk stays off.
    Obj("Forward")->GetComponent<PlayerControl>()->RunFast();
    ASSERT_TRUE(GameManager::Run);
    input.SetKey("W", true);
    Step();
    EXPECT_EQ(States(), "run");
    // W is still down here, so back wins while both keys are held.
    input.SetKey("S", true);
    Step();
    EXPECT_EQ(States(), "back");
    // W stays down through this release as well. Letting go of S clears everything, and the held W
    // does not start her again in that step.
    input.SetKey("S", false);
    Step();
    EXPECT_EQ(States(), "") << "letting go of either key stops her";
}

// Slider value 0 would ask for back and W for walk, and either would clear some of the preset
// states. All three surviving shows that both inputs are ignored.
TEST_F(Sliders, StopControlsFreezesTheSliderAndKeys) {
    PlayerControl::stopControls = true;
    Preset();
    forward->value = 0;
    engine.input().SetKey("W", true);
    Step(2);
    EXPECT_EQ(States(), "walk,back,run");
}

// The slider's side sets only the direction. One second to the right gives 50 degrees, then two
// seconds to the left give 50 - 100 = -50, read back as 310.
TEST_F(Sliders, TurnSliderTurnsFiftyDegreesASecondUntilPutBack) {
    GameObject* girl = Obj("Girl");
    turn->value = 0.9f;
    Run(1);
    EXPECT_NEAR(girl->transform().eulerAngles().y, 50, 0.5);
    turn->value = 0.1f;
    Run(2);
    EXPECT_NEAR(girl->transform().eulerAngles().y, 310, 0.5);
    // This call puts the slider back in the middle; the second that follows shows that the turning
    // really ends there and keeps the angle reached.
    Obj("Turn")->GetComponent<PlayerRotate>()->abc();
    EXPECT_FLOAT_EQ(turn->value, 0.5f);
    Run(1);
    EXPECT_NEAR(girl->transform().eulerAngles().y, 310, 0.5);
}

// The first scheme lists two objects and the second one, all inactive at first, so whatever is
// active later was switched on by a pick. Setting points at the chooser's own object, which is why
// closing it hides Schemes.
constexpr const char* kPopup = R"({ "scene": "Popup", "objects": [
    { "name": "GM", "components": [ { "type": "GameManager", "PopupCanvas": "@popup:Canvas",
                                      "PlayModeGUI": ["@pause"] } ] },
    { "name": "Pause", "id": "pause" },
    { "name": "Popup", "id": "popup", "active": false, "components": [ { "type": "Canvas" } ] },
    { "name": "Schemes", "id": "schemes", "components": [ { "type": "CharacterControls",
        "Setting": "@schemes", "Controls": [
        { "PControl": ["@joy", "@joyextra"] }, { "PControl": ["@slider"] } ] } ] },
    { "name": "Joystick", "id": "joy", "active": false },
    { "name": "JoystickExtra", "id": "joyextra", "active": false },
    { "name": "SliderScheme", "id": "slider", "active": false }
] })";

using ControlSchemePopup = EngineTest;

TEST_F(ControlSchemePopup, OpensPicksAndCloses) {
    LoadInline("Popup", kPopup);
    Step();
    auto* popup = Obj("Schemes")->GetComponent<CharacterControls>();
    // Opening shows the canvas and hides the play mode controls listed in the GameManager;
    // ControlsOk later reverses both.
    popup->SettingPopUp();
    EXPECT_TRUE(Obj("Popup")->activeSelf());
    EXPECT_FALSE(Obj("Pause")->activeSelf());

    popup->ControlsChange(0);
    EXPECT_EQ(engine.settings().GetInt("C_Num"), 0);
    EXPECT_TRUE(Obj("Joystick")->activeSelf());
    EXPECT_FALSE(Obj("JoystickExtra")->activeSelf()) << "only the scheme's first object";
    popup->ControlsChange(1);
    EXPECT_EQ(engine.settings().GetInt("C_Num"), 1);
    EXPECT_TRUE(Obj("SliderScheme")->activeSelf());
    EXPECT_TRUE(Obj("Joystick")->activeSelf()) << "the other schemes stay as they are";
    // Counted before the pick of a missing scheme, so exactly the two valid picks are in the log.
    EXPECT_EQ(log.Count("3"), 2);
    popup->ControlsChange(7);  // no such scheme: nothing to switch on
    // The number is stored even though the list has just two entries, so C_Num is not proof that a
    // scheme exists.
    EXPECT_EQ(engine.settings().GetInt("C_Num"), 7);

    popup->ControlsOk();
    EXPECT_FALSE(Obj("Popup")->activeSelf());
    // The chooser closes too, so the next popup shown on the canvas comes up alone.
    EXPECT_FALSE(Obj("Schemes")->activeSelf());
    EXPECT_TRUE(Obj("Pause")->activeSelf());
    EXPECT_TRUE(log.Contains("4"));
}

}  // namespace
}  // namespace wf::test
