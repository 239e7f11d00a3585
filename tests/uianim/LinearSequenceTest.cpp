// Linear sequences: the members' shares of the time and their start times, the sequence's
// events in place of the first and last member's, members switched to Controller, the timing
// fixed at the first play, an empty sequence, and gathering members from the hierarchy.
#include "uianim/LinearSequence.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "support/Harness.h"
#include "uianim/FlyAnimation.h"
#include "uianim/LerpAlphaAnimation.h"
#include "uianim/ScaleAnimation.h"
#include "uianim/WriteTextAnimation.h"

namespace wf::test {
namespace {

using PlayType = UIAnimationBase::AnimationPlayType;

// A 5 ms frame divides all the expected start and end times (50, 125, 200, 275 and 350 ms), so
// each event falls on a frame of its own time and not on a later one.
constexpr float kDt = 0.005f;

class LinearSequenceTest : public EngineTest {
protected:
    // A panel "Seq" (inactive) with four image children M0..M3 that each fade in.
    void LoadFour() {
        std::string members;
        // The ids m0 to m3 given here are what the "@m0:LerpAlphaAnimation" style references in
        // the sequence's list point to, so the two must stay in step.
        for (int i = 0; i < 4; ++i)
            members += std::string(i ? "," : "") + R"({ "name": "M)" + std::to_string(i) +
                       R"(", "id": "m)" + std::to_string(i) +
                       R"(", "components": [ { "type": "RectTransform" }, { "type": "Image" },
                          { "type": "LerpAlphaAnimation" } ] })";
        LoadInline("Seq", R"({ "scene": "Seq", "objects": [
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Seq", "active": false, "components": [ { "type": "LinearSequence",
                  "animations": [ "@m0:LerpAlphaAnimation", "@m1:LerpAlphaAnimation",
                                  "@m2:LerpAlphaAnimation", "@m3:LerpAlphaAnimation" ] } ],
                "children": [ )" +
                              members + R"( ] } ] } ] })");
        seq = Obj("Canvas/Seq")->GetComponent<LinearSequence>();
        for (int i = 0; i < 4; ++i)
            member[i] = Obj("Canvas/Seq/M" + std::to_string(i))->GetComponent<LerpAlphaAnimation>();
    }
    // Records "what@seconds since t0" for every event of the sequence and its members.
    void Listen() {
        // Builds a listener for one event. The label is captured by value because the listener
        // runs long after this call has returned, and the time is read when the event fires, not
        // when the listener is added.
        auto at = [this](std::string what) {
            return [this, what] { events.push_back(what + "@" + std::to_string(Since())); };
        };
        seq->OnSequenceStart.AddListener(at("seq start"));
        seq->OnSequenceEnd.AddListener(at("seq end"));
        for (int i = 0; i < 4; ++i) {
            member[i]->OnAnimationStart.AddListener(at("start " + std::to_string(i)));
            member[i]->OnAnimationEnd.AddListener(at("end " + std::to_string(i)));
        }
    }
    // Seconds since the sequence was switched on, to the millisecond.
    int Since() { return static_cast<int>((engine.time().unscaledTime - t0) * 1000 + 0.5); }

    LinearSequence* seq = nullptr;
    // Filled by LoadFour in the same order as the sequence's own list, so index i is also the
    // place in the sequence.
    LerpAlphaAnimation* member[4] = {};
    std::vector<std::string> events;
    // Each test sets this just before it starts the sequence; the recorded times are counted from
    // it, rounded to the nearest millisecond.
    double t0 = 0;
};

TEST_F(LinearSequenceTest, FourMembersShareTheTimeAndStartOneAfterAnother) {
    LoadFour();
    // Listeners and t0 have to be in place before the panel is switched on, since that starts the
    // sequence at once.
    Listen();
    t0 = engine.time().unscaledTime;
    Obj("Canvas/Seq")->SetActive(true);  // Enabled: plays now
    // The members split 0.3 s into four shares of 0.075 s after a delay of 0.05 s, so member i
    // starts at 0.05 + i * 0.075; member 2, for example, at 0.2 s.
    const float delays[] = {0.05f, 0.125f, 0.2f, 0.275f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(member[i]->Delay, delays[i]) << i;
        EXPECT_FLOAT_EQ(member[i]->Duration, 0.075f) << i;
        EXPECT_EQ(member[i]->PlayType, PlayType::Controller) << i;
    }
    EXPECT_TRUE(seq->typeChanged);
    // 80 frames of 5 ms make 0.4 s, enough to pass the last end at 0.35 s.
    engine.StepFrames(80, kDt);
    // The sequence's events replace the first member's start and the last member's end.
    EXPECT_EQ(events,
              (std::vector<std::string>{"seq start@50", "end 0@125", "start 1@125", "end 1@200",
                                        "start 2@200", "end 2@275", "start 3@275", "seq end@350"}));
}

// Plays the sequence twice. The first play hands out the members' delays and durations, and the
// second must reuse them although the sequence's own fields have changed in between.
TEST_F(LinearSequenceTest, MembersStartOnlyThroughTheSequenceAndTheTimingStaysAsFirstSet) {
    LoadFour();
    Obj("Canvas/Seq")->SetActive(true);
    engine.StepFrames(80, kDt);
    // If these values were taken up, each member would last 4 / 4 = 1 s and member 2 would start
    // at 1 + 2 * 1 = 3 s. The checks below still find 0.2 s and 0.075 s.
    seq->Duration = 4;
    seq->Delay = 1;
    member[3]->gameObject().SetActive(false);
    member[3]->gameObject().SetActive(true);  // a Controller member does not start itself
    // Switching the object off and on would have started a tween on it if the member still played
    // on enabling.
    EXPECT_FALSE(tween::TweenSystem::Of(engine).IsTweening(member[3]->gameObject()));
    // Listening begins after the first play, so the journal holds events of the second one alone.
    Listen();
    t0 = engine.time().unscaledTime;
    const std::vector<tween::Tween> tweens = seq->AnimateSequence();
    // One tween comes back for each member, in list order. The size is asserted because the lines
    // below index into the vector.
    ASSERT_EQ(tweens.size(), 4u);
    EXPECT_FLOAT_EQ(tweens[2].delay(), 0.2f);
    EXPECT_FLOAT_EQ(tweens[2].duration(), 0.075f);
    EXPECT_TRUE(tweens[0].unscaled());
    engine.StepFrames(80, kDt);
    // Measured from the new t0, the second play ends at the same 350 ms as the first.
    EXPECT_EQ(events.back(), "seq end@350");
}

TEST_F(LinearSequenceTest, AnEmptySequenceReturnsNothingAndRaisesNothing) {
    // The Script play type keeps the sequence from playing on load, so the call below is its first
    // play.
    LoadInline("Empty", R"({ "scene": "Empty", "objects": [
        { "name": "Seq", "components": [ { "type": "LinearSequence", "PlayType": "Script" } ] } ] })");
    auto* empty = Obj("Seq")->GetComponent<LinearSequence>();
    int raised = 0;
    empty->OnSequenceStart.AddListener([&] { ++raised; });
    empty->OnSequenceEnd.AddListener([&] { ++raised; });
    EXPECT_TRUE(empty->AnimateSequence().empty());
    // Gives any delayed event a full second to show up before the count is checked.
    engine.RunSeconds(1);
    EXPECT_EQ(raised, 0);
    // The set-up is marked as done even though there was no member to set up.
    EXPECT_TRUE(empty->SequenceSetUp);
}

// The tree holds the cases that tell the two ways of gathering apart: an animation on the
// sequence's own object, a child without one, a child with two, a grandchild, and an inactive
// child.
TEST_F(LinearSequenceTest, GatheringMembersFromChildrenOrFromTheWholeTree) {
    LoadInline("Tree", R"({ "scene": "Tree", "objects": [
        { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Seq", "components": [
              { "type": "RectTransform" }, { "type": "LinearSequence", "PlayType": "Script" },
              { "type": "ScaleAnimation", "PlayType": "Script" } ],
            "children": [
              { "name": "A", "components": [ { "type": "RectTransform" },
                  { "type": "FlyAnimation", "PlayType": "Script" } ] },
              { "name": "Plain" },
              { "name": "C", "components": [ { "type": "RectTransform" },
                  { "type": "ScaleAnimation", "PlayType": "Script" },
                  { "type": "ScaleAnimation", "PlayType": "Script" } ],
                "children": [ { "name": "D", "components": [ { "type": "Text" },
                    { "type": "WriteTextAnimation", "PlayType": "Script" } ] } ] },
              { "name": "E", "active": false, "components": [ { "type": "Image" },
                  { "type": "LerpAlphaAnimation", "PlayType": "Script" } ] } ] } ] } ] })");
    auto* s = Obj("Canvas/Seq")->GetComponent<LinearSequence>();
    // Lists the members as "object:type" in list order. It reads the list anew on each call, so it
    // can be used after each gathering.
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& m : s->animations) out.push_back(m->gameObject().name + ":" + m->typeName());
        return out;
    };
    // Takes the first animation of each direct child: C gives one of its two, Plain gives none,
    // and the inactive E counts. Seq itself and the grandchild D are left out.
    s->AddAllChilds();
    EXPECT_EQ(names(), (std::vector<std::string>{"A:FlyAnimation", "C:ScaleAnimation",
                                                 "E:LerpAlphaAnimation"}));
    // Replaces the earlier list instead of adding to it. The walk starts at Seq itself and goes
    // depth first, so D, below C, comes before E, and both animations of C are taken.
    s->AddAllChildsIncludingSubChilds();
    EXPECT_EQ(names(), (std::vector<std::string>{"Seq:ScaleAnimation", "A:FlyAnimation",
                                                 "C:ScaleAnimation", "C:ScaleAnimation",
                                                 "D:WriteTextAnimation", "E:LerpAlphaAnimation"}));
    // Reading the list makes them all Controller members, once.
    s->Animations();
    // All six were loaded as Script, so a Controller here comes from the call above.
    for (auto& m : s->animations) EXPECT_EQ(m->PlayType, PlayType::Controller);
}

}  // namespace
}  // namespace wf::test
