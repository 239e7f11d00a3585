// Scale-in: growing from nothing when startScale was never set, the resting scale remembered,
// and the looping swing that never ends.
#include "uianim/ScaleAnimation.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class ScaleAnimationTest : public EngineTest {
protected:
    // `fields` continues the JSON object of the animation, so it is either empty or starts with a
    // comma. Linear over 1 s with no delay makes each 0.5 s step exactly half a play.
    void Load(const std::string& fields) {
        LoadInline("Scale", R"({ "scene": "Scale", "objects": [
            { "name": "Panel", "active": false, "scale": [2, 2, 1],
              "components": [ { "type": "ScaleAnimation", "Delay": 0, "Duration": 1,
                                "TweenType": "Linear" )" +
                                fields + R"( } ] } ] })");
        panel = Obj("Panel");
        anim = panel->GetComponent<ScaleAnimation>();
        anim->OnAnimationEnd.AddListener([this] { ++ends; });
    }
    vec3 Scale() const { return panel->transform().localScale; }
    GameObject* panel = nullptr;
    ScaleAnimation* anim = nullptr;
    int ends = 0;
};

TEST_F(ScaleAnimationTest, GrowsFromNothingToTheRestingScaleEveryPlay) {
    Load("");
    panel->SetActive(true);
    // With no startScale given, the panel drops to zero on enabling, before a frame has run.
    EXPECT_EQ(Scale(), vec3(0));
    engine.StepFrames(1, 0.5f);
    EXPECT_EQ(Scale(), vec3(1, 1, 0.5f));
    engine.StepFrames(1, 0.5f);
    EXPECT_EQ(Scale(), vec3(2, 2, 1));
    EXPECT_EQ(ends, 1);
    panel->SetActive(false);
    // A scale set while the panel is hidden must not become the new target; the second play still
    // ends at the (2, 2, 1) found by the first.
    panel->transform().localScale = vec3(5);
    panel->SetActive(true);
    engine.StepFrames(2, 0.5f);
    EXPECT_EQ(Scale(), vec3(2, 2, 1));
}

TEST_F(ScaleAnimationTest, LoopSwingsBetweenStartAndRestingScaleForEver) {
    Load(R"(, "loop": true, "startScale": [1, 1, 1])");
    panel->SetActive(true);
    engine.StepFrames(2, 0.5f);
    EXPECT_EQ(Scale(), vec3(2, 2, 1));
    // Two steps lead up to the resting scale and two back to the start, so a full swing takes
    // four.
    engine.StepFrames(2, 0.5f);
    EXPECT_EQ(Scale(), vec3(1));
    // 41 steps are ten full swings and one step more, which leaves the scale halfway up from 1 to
    // 2.
    engine.StepFrames(41, 0.5f);
    EXPECT_EQ(Scale(), vec3(1.5f, 1.5f, 1));
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(tween::TweenSystem::Of(engine).IsTweening(*panel));
}

}  // namespace
}  // namespace wf::test
