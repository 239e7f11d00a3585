// The tween library as components use it: timing of the first step, delays, the end value and
// callbacks, unscaled time at time scale 0, ping-pong, cancelling per object, removed objects,
// start values taken after the delay, and callbacks that start or cancel tweens.
#include "platform/tween/TweenSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Transform.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using tween::Ease;
using tween::Tween;
using tween::TweenSystem;

// Frames of at most 0.1 s: the engine clamps a longer scaled step.
class TweenSystemTest : public EngineTest {
protected:
    // EngineTest builds the engine before these members are initialised, so they can use it
    // directly. Two objects are made so that a test can act on one and see that the other is
    // untouched.
    TweenSystem& tweens = TweenSystem::Of(engine);
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B");
    std::vector<std::string> events;

    // A linear 0..10 tween on `o` that records its values and callbacks.
    Tween Counting(GameObject& o, float time, float* value) {
        // The setter writes through the caller's pointer, so that variable must outlive the frames
        // being stepped. Tests start it at -1, outside 0..10, so that -1 means the setter has not
        // run yet.
        return tweens.Value(o, 0.0f, 10.0f, time, [value](float v) { *value = v; })
            .OnStart([this] { events.push_back("start"); })
            .OnComplete([this] { events.push_back("complete"); });
    }
    void Frames(int n, float dt) { engine.StepFrames(n, dt); }
};

TEST_F(TweenSystemTest, AdvancesFromTheNextFrameAndEndsOnTheExactEndValue) {
    float value = -1;
    Tween t = Counting(*a, 0.4f, &value);
    EXPECT_TRUE(t.running());
    EXPECT_TRUE(tweens.IsTweening(*a));
    // The first frame after creation counts in full: 0.1 of 0.4 s is a quarter of the way, so 2.5
    // of 10.
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    Frames(2, 0.1f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Frames(1, 0.1f);
    // Compared exactly, unlike the values on the way: summing 0.1f steps may leave a rounding
    // error, and the end value must not inherit it.
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(t.running());
    EXPECT_FALSE(tweens.IsTweening(*a));
    // A finished handle ignores options.
    t.SetDelay(5).OnComplete([this] { events.push_back("late"); });
    Frames(3, 0.1f);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenSystemTest, ATweenMadeDuringAFrameFirstMovesInTheNextOne) {
    float value = -1;
    // Made from a callback in the frame's system step.
    tweens.Value(*b, 0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] {
        Counting(*a, 1.0f, &value);
    });
    // The tween on b ends in the tenth frame and makes the new one there. A value still at -1
    // shows that the new tween was not advanced in the frame that created it.
    Frames(10, 0.01f);
    EXPECT_EQ(value, -1);
    // One frame of 0.01 s out of 1 s is a hundredth of 0..10, hence 0.1; counting the frame it was
    // made in as well would give 0.2.
    Frames(1, 0.01f);
    EXPECT_NEAR(value, 0.1f, 1e-5);
}

TEST_F(TweenSystemTest, DelayHoldsTheTweenAndItsStartCallback) {
    float value = -1;
    Counting(*a, 0.1f, &value).SetDelay(0.1f);
    Frames(4, 0.02f);
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(tweens.IsTweening(*a));  // waiting counts as running
    Frames(1, 0.02f);                    // the delay is over on this frame
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    // The setter already runs on the frame that ends the delay, so the value is near 0 and no
    // longer -1.
    EXPECT_NEAR(value, 0, 1e-4);
    Frames(5, 0.02f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(events.back(), "complete");
}

TEST_F(TweenSystemTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesStandStill) {
    float scaled = -1, unscaled = -1;
    tweens.Value(*a, 0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
    tweens.Value(*b, 0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }).SetUnscaled().SetDelay(0.2f);
    Time::SetTimeScale(0);
    // 0.7 s is the 0.2 s delay plus the 0.5 s tween, so the delay must run on unscaled time too;
    // counted in scaled time it would never end here.
    engine.RunSeconds(0.7);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_LE(scaled, 0.0f);
    Time::SetTimeScale(1);
    engine.RunSeconds(0.5);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenSystemTest, PingPongSwingsForEverOrForItsLegs) {
    float forever = -1, three = -1;
    int completions = 0;
    tweens.Value(*a, 0.0f, 10.0f, 0.2f, [&](float v) { forever = v; })
        .SetPingPong()
        .OnComplete([&] { ++completions; });
    tweens.Value(*b, 0.0f, 10.0f, 0.2f, [&](float v) { three = v; }).SetPingPong(3).OnComplete([&] {
        ++completions;
    });
    // A leg lasts 0.2 s, so frame 2 ends the first leg at 10, frame 3 is halfway back at 5 and
    // frame 4 ends the second leg at 0.
    Frames(2, 0.1f);
    EXPECT_FLOAT_EQ(forever, 10);
    Frames(1, 0.1f);
    EXPECT_NEAR(forever, 5, 1e-4);  // on the way back
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(forever, 0);
    EXPECT_EQ(completions, 0);
    Frames(2, 0.1f);
    // An odd number of legs finishes on the end value: 0 to 10, 10 to 0, 0 to 10, over at 0.6 s.
    EXPECT_FLOAT_EQ(three, 10);
    EXPECT_EQ(completions, 1);  // the three-leg one, ending where its third leg ends
    Frames(20, 0.1f);
    EXPECT_TRUE(tweens.IsTweening(*a));
    EXPECT_FALSE(tweens.IsTweening(*b));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, CancellingAnObjectStopsOnlyItsTweensWithoutCallbacks) {
    float a1 = -1, a2 = -1, bv = -1;
    Counting(*a, 0.2f, &a1);
    tweens.Value(*a, vec2(0), vec2(1), 0.2f, [&](vec2 v) { a2 = v.x; });
    tweens.Value(*b, vec3(0), vec3(1), 0.2f, [&](vec3 v) { bv = v.y; });
    Frames(1, 0.1f);
    tweens.Cancel(*a);
    EXPECT_FALSE(tweens.IsTweening(*a));
    EXPECT_TRUE(tweens.IsTweening(*b));
    Frames(2, 0.1f);
    // Both of a's tweens keep the halfway values of the one frame they ran; cancelling neither
    // rewinds them nor jumps to the end.
    EXPECT_FLOAT_EQ(a1, 5);
    EXPECT_FLOAT_EQ(a2, 0.5f);
    EXPECT_EQ(bv, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
}

TEST_F(TweenSystemTest, ATweenOfARemovedObjectEndsQuietly) {
    float value = -1;
    Tween t = Counting(*a, 0.4f, &value);
    Frames(1, 0.1f);
    engine.Destroy(a);
    Frames(5, 0.1f);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(tweens.runningCount(), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
}

TEST_F(TweenSystemTest, MoveScaleAndAlphaTakeTheirStartValueWhenTheDelayEnds) {
    a->transform().localScale = vec3(1);
    a->transform().localPosition = vec3(0);
    auto* image = a->AddComponent<Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    tweens.Scale(*a, vec3(3), 0.4f).SetDelay(0.2f);
    tweens.Move(*a, vec3(10, 0, 0), 0.4f).SetDelay(0.2f);
    tweens.Alpha(*image, 0, 0.4f).SetDelay(0.2f);
    Frames(1, 0.1f);
    a->transform().localScale = vec3(2);  // moved meanwhile: the tween starts from here
    a->transform().localPosition = vec3(4, 0, 0);
    image->color.a = 0.5f;
    Frames(3, 0.1f);
    // 0.4 s have passed, 0.2 s of them after the delay, so the tweens are halfway from the changed
    // values: 2 to 3, 4 to 10 and 0.5 to 0. Start values taken at creation would give 2, 5 and 0.5
    // instead.
    EXPECT_FLOAT_EQ(a->transform().localScale.x, 2.5f);
    EXPECT_FLOAT_EQ(a->transform().localPosition.x, 7);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    Frames(2, 0.1f);
    EXPECT_EQ(a->transform().localScale, vec3(3));
    EXPECT_EQ(image->color.a, 0.0f);
}

TEST_F(TweenSystemTest, EaseShapesTheValuesAndZeroLengthJumpsAtOnce) {
    float eased = -1, jump = -1;
    tweens.Value(*a, 0.0f, 1.0f, 0.2f, [&](float v) { eased = v; }).SetEase(Ease::InQuad);
    tweens.Value(*b, 0.0f, 4.0f, 0.0f, [&](float v) { jump = v; }).OnComplete([this] {
        events.push_back("jumped");
    });
    // InQuad squares the progress, so half of 0.2 s gives 0.25. The zero-length tween has no
    // duration to divide by and is done on its first frame.
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(eased, 0.25f);
    EXPECT_EQ(jump, 4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"jumped"}));
}

TEST_F(TweenSystemTest, OneStartAndOneCompletionCallbackASecondReplacesTheFirst) {
    Tween t = tweens.Value(*a, 0.0f, 1.0f, 0.1f, [](float) {});
    t.OnStart([this] { events.push_back("first start"); })
        .OnStart([this] { events.push_back("second start"); })
        .OnComplete([this] { events.push_back("first end"); })
        .OnComplete([this] { events.push_back("second end"); });
    Frames(2, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"second start", "second end"}));
}

TEST_F(TweenSystemTest, ACallbackMayCancelItsOwnObject) {
    float value = -1;
    tweens.Value(*a, 0.0f, 1.0f, 0.4f, [&](float v) { value = v; }).OnUpdate([&](float e) {
        if (e >= 0.5f) tweens.Cancel(*a);
    });
    // Frame 2 reaches 0.5 and cancels from inside the tween's own callback, while the system is
    // still working on that tween. The value of that frame stays, and the two later frames no
    // longer move it.
    Frames(4, 0.1f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(tweens.IsTweening(*a));
}

}  // namespace
}  // namespace wf::test
