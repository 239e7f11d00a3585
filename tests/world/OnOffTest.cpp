/*
 * Checks two small switch components by calling their handler methods directly on a freshly loaded
 * scene. Neither test steps a frame, so each effect has to show as soon as the handler returns.
 */
#include "world/OnOff.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "support/Harness.h"
#include "world/TrueButtonEnable.h"

namespace wf::test {
namespace {

using ButtonSwitches = EngineTest;

TEST_F(ButtonSwitches, KroOnOffTogglesItsObjectEachPress) {
    LoadInline("Lamp", R"({ "objects": [ { "name": "Light", "id": "light" },
        { "name": "Switch", "components": [ { "type": "OnOff", "ObjectUsed": "@light" } ] } ] })");
    auto* toggle = Obj("Switch")->GetComponent<OnOff>();
    // The light loads active, so the first press has to hide it and the second has to bring it
    // back.
    toggle->KroOnOff();
    EXPECT_FALSE(Obj("Light")->activeSelf());
    toggle->KroOnOff();
    EXPECT_TRUE(Obj("Light")->activeSelf());
}

TEST_F(ButtonSwitches, EnableButtonStartsTheButtonsAnimator) {
    LoadInline("Done", R"({ "objects": [
        { "name": "True", "id": "true",
          "components": [ { "type": "Animator", "controller": "LevelButton", "enabled": false } ] },
        { "name": "Enabler", "components": [ { "type": "TrueButtonEnable", "TrueButton": "@true" } ] } ] })");
    // The Animator is loaded disabled, so finding it enabled afterwards shows that this call did
    // it.
    Obj("Enabler")->GetComponent<TrueButtonEnable>()->EnableButton();
    EXPECT_TRUE(Obj("True")->GetComponent<Animator>()->enabled());
}

}  // namespace
}  // namespace wf::test
