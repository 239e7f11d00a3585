/*
 * Checks how an Animator moves through a controller's states, how the older Animation component
 * switches between clips, and whether the shipped controllers answer their bools. Clips builds a
 * small controller and its clips in memory, and both fixtures keep their own copy for the
 * components to point into. A test sets bools or plays a state by name, steps frames of a sixtieth
 * of a second, then reads the state, time or position. Warnings are read from the captured log.
 * The shipped controllers come from the shared assets instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using State = AnimatorController::State;
using Transition = AnimatorController::Transition;

// A small controller: Idle -> Walk -> Run on "walk" (one step per frame), back to Idle when it
// clears, and "Any" -> Wave while "wave" holds. Idle has two transitions on "walk"; the first one
// wins. Hold, a walk, is left only for Wave.
struct Clips {
    // The expected values in the tests rest on these numbers: length in seconds, whether the clip
    // loops, and velocity in metres per second. Walk lasts 1 s, so 30 frames bring it to half;
    // wave lasts 0.5 s and does not loop.
    AnimationClip idle{"idle", 2, true, vec3(0.0f), "idle"};
    AnimationClip walk{"walk", 1, true, vec3(0, 0, 1.5f), "walk"};
    AnimationClip run{"run", 1, true, vec3(0, 0, 3), "run"};
    AnimationClip wave{"wave", 0.5f, false, vec3(0, 0, 2), "cheer"};
    AnimatorController controller;
    AnimatorController other;

    Clips() {
        controller.name = "Test";
        controller.defaultState = "Idle";
        // The states point at the clip members of this same object, so they are valid only as long
        // as it lives. Hold shares the walk clip but has no transition on "walk", which lets tests
        // play a walk that stays put.
        controller.states = {State{"Idle", &idle}, State{"Walk", &walk}, State{"Run", &run},
                             State{"Wave", &wave}, State{"Hold", &walk}};
        controller.parameters = {"walk", "wave"};
        controller.transitions = {
            Transition{"Idle", "Walk", {{"walk", true}}},
            Transition{"Idle", "Run", {{"walk", true}}},
            Transition{"Walk", "Run", {{"walk", true}}},
            Transition{"Walk", "Idle", {{"walk", false}}},
            Transition{"Run", "Idle", {{"walk", false}}},
            Transition{"Any", "Wave", {{"wave", true}}},
            Transition{"Wave", "Idle", {{"wave", false}}},
        };
        // The copy has the same states, clips and parameters and differs only in name, which is
        // what the test of repeated warnings needs.
        other = controller;
        other.name = "Other";
    }
};

class AnimatorTest : public EngineTest {
protected:
    Animator* MakeAnimator(const AnimatorController* c = nullptr,
                           const std::string& name = "Girl") {
        GameObject* go = engine.CreateObject(name);
        auto* a = go->AddComponent<Animator>();
        // Null stands for the test's own controller, not for none. A test that wants an animator
        // without a controller has to clear the field afterwards.
        a->controller = c ? c : &clips.controller;
        return a;
    }
    int Warnings() const {
        int n = 0;
        // Each comparison adds 0 or 1. The count covers the whole log so far, so expected totals
        // grow as a test goes on.
        for (const LogLine& l : log.lines()) n += l.level == LogLevel::Warning;
        return n;
    }

    Clips clips;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndFollowsItsBools) {
    Animator* a = MakeAnimator();
    // The default state is already reported before the first frame, although the controller was
    // assigned after the component had been added.
    EXPECT_EQ(a->currentStateName(), "Idle");
    Step();
    EXPECT_EQ(a->currentStateName(), "Idle");

    a->SetBool("walk", true);
    EXPECT_TRUE(a->GetBool("walk"));
    Step();
    EXPECT_EQ(a->currentStateName(), "Walk") << "the first matching transition wins";
    Step();
    EXPECT_EQ(a->currentStateName(), "Run") << "one transition per frame";
    Step();
    // Run has no transition for "walk" being true, so a third frame with the bool held changes
    // nothing.
    EXPECT_EQ(a->currentStateName(), "Run");
    EXPECT_FALSE(a->IsInTransition());

    a->SetBool("walk", false);
    Step();
    EXPECT_EQ(a->currentStateName(), "Idle");

    // "Any" reaches Wave from anywhere, but never re-enters it: its time runs on.
    a->SetBool("wave", true);
    Step();
    EXPECT_TRUE(a->IsInState("Wave"));
    Step(5);
    // One frame entered Wave and five more followed: 6 / 60 = 0.1 s. Had "Any" entered Wave again
    // on each frame, the time would have stayed near zero.
    EXPECT_NEAR(a->stateTime(), 6.0f / 60, 1e-4f) << "the frame it entered counts";
    EXPECT_EQ(a->currentClip(), &clips.wave);
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndKeepsARunningStateGoing) {
    Animator* a = MakeAnimator();
    a->Play("Hold");
    EXPECT_EQ(a->currentStateName(), "Hold");
    Step(30);
    // 30 frames are 0.5 s of a 1 s clip. The 60 frames further down bring the total to 1.5 s,
    // hence 1.5: the value is not wrapped back into 0 to 1 for a looping clip.
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
    a->Play("Hold");
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f) << "a looping state repeated goes on";
    Step(60);
    EXPECT_NEAR(a->normalizedTime(), 1.5f, 1e-4f) << "the whole part counts loops";

    // Wave goes back to Idle when "wave" is false, so the bool must be set before playing it, or
    // the next frame would leave the state.
    a->SetBool("wave", true);
    a->Play("Wave");
    Step(60);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1) << "a clip that does not loop stops at its end";
    a->Play("Wave");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0) << "an ended clip played again starts over";

    // A name the controller lacks leaves the current state running, and asking twice warns once.
    a->Play("Fly");
    a->Play("Fly");
    EXPECT_EQ(a->currentStateName(), "Wave");
    EXPECT_EQ(log.Count("Animator on 'Girl': controller 'Test' has no state 'Fly'"), 1);
}

TEST_F(AnimatorTest, UnknownParameterWarnsOncePerControllerAndName) {
    Animator* a = MakeAnimator();
    Animator* b = MakeAnimator(nullptr, "Boy");
    Animator* c = MakeAnimator(&clips.other, "Dog");
    a->SetBool("jump", true);
    a->SetBool("jump", true);
    b->SetBool("jump", true);
    EXPECT_FALSE(a->GetBool("jump"));
    // Three calls from two animators give one warning, because they share a controller and a
    // parameter name. The object's name plays no part, so only 'Girl', who asked first, is
    // mentioned.
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(log.Contains("Animator on 'Girl': controller 'Test' has no parameter 'jump'"));
    c->SetBool("jump", true);
    a->SetBool("fly", true);
    // The total goes from 1 to 3: "jump" is new for the controller 'Other', and "fly" is new for
    // 'Test'.
    EXPECT_EQ(Warnings(), 3) << "another controller or another name warns again";

    Animator* none = MakeAnimator(nullptr, "Prop");
    // MakeAnimator turned the null into the test controller, so it is removed here. Every call
    // must then be harmless, with an empty state name and a warning of its own wording.
    none->controller = nullptr;
    none->SetBool("walk", true);
    none->Play("Idle");
    EXPECT_EQ(none->currentStateName(), "");
    Step();
    EXPECT_TRUE(log.Contains("Animator on 'Prop' has no controller; parameter 'walk' ignored"));
}

TEST_F(AnimatorTest, RootMotionMovesByTheClipVelocityTurnedByTheObject) {
    Animator* a = MakeAnimator();
    Transform& t = a->transform();
    // The walk's velocity points along the object's own +z. A turn of 90 degrees about y makes
    // that the world's +x, so the distance has to show up in x and z must stay at 0.
    t.SetEulerAngles(vec3(0, 90, 0));  // facing +x
    a->speed = 2;
    // Hold is used because it keeps walking without any bool set; Walk would fall back to Idle on
    // the next frame.
    a->Play("Hold");
    Run(1);
    EXPECT_NEAR(glm::length(t.position()), 0, 1e-4f) << "no root motion unless applied";

    a->applyRootMotion = true;
    Run(1);
    EXPECT_NEAR(t.position().x, 3, 1e-3f);  // 1.5 m/s x speed 2 x 1 s
    EXPECT_NEAR(t.position().z, 0, 1e-3f);

    // A clip that does not loop moves the object only while it plays.
    a->speed = 1;
    t.SetPosition(vec3(0.0f));
    a->SetBool("wave", true);
    a->Play("Wave");
    Run(2);
    // The run lasts 2 s but the clip only 0.5 s, so 2 x 0.5 = 1 m. Movement that went on after the
    // clip's end would give 4 m.
    EXPECT_NEAR(t.position().x, 1, 1e-3f);  // 2 m/s for its 0.5 s
}

TEST_F(AnimatorTest, NothingMovesOrChangesAtTimeScaleZero) {
    Animator* a = MakeAnimator();
    a->applyRootMotion = true;
    a->SetBool("walk", true);
    // Two frames lead through Walk to Run and the other four keep running. By then she has moved,
    // so the position compared during the pause is not just the origin.
    Step(6);
    ASSERT_EQ(a->currentStateName(), "Run");
    const vec3 before = a->transform().position();
    ASSERT_GT(before.z, 0);
    const float time = a->stateTime();
    Time::SetTimeScale(0);
    a->SetBool("walk", false);
    Step(30);
    EXPECT_EQ(a->transform().position(), before);
    EXPECT_EQ(a->stateTime(), time);
    EXPECT_EQ(a->currentStateName(), "Run") << "bools set while paused wait for time to run";
    // The bool cleared during the pause was kept, and the first frame with time running acts on
    // it.
    Time::SetTimeScale(1);
    Step();
    EXPECT_EQ(a->currentStateName(), "Idle");

    Time::SetTimeScale(0);
    a->Play("Hold");
    // No frame is stepped between Play and this check, so the switch does not depend on the clock.
    EXPECT_EQ(a->currentStateName(), "Hold") << "Play acts at once, paused or not";
}

TEST_F(AnimatorTest, EnablingStartsTheDefaultStateUnlessPlayNamedOneMeanwhile) {
    Animator* a = MakeAnimator();
    a->SetBool("wave", true);
    Step();
    ASSERT_EQ(a->currentStateName(), "Wave");

    a->gameObject().SetActive(false);
    Step();
    a->gameObject().SetActive(true);
    // Switching the object on again drops the state but not the bools. That is why Idle is seen
    // only until the next step, when "wave", still true, leads back to Wave.
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(a->GetBool("wave")) << "parameters keep their values";
    Step();
    EXPECT_EQ(a->currentStateName(), "Wave");

    a->SetEnabled(false);
    // A state named while the animator is disabled is remembered. Enabling it then keeps Run
    // instead of returning to the default, unlike the reactivation above where nothing was played.
    a->Play("Run");
    Step(10);
    EXPECT_EQ(a->stateTime(), 0) << "a disabled animator does not advance";
    a->SetBool("wave", false);
    a->SetEnabled(true);
    EXPECT_EQ(a->currentStateName(), "Run");
}

TEST_F(AnimatorTest, SceneFilesSetTheFieldsAndNameShippedControllers) {
    LoadInline("Anim", R"({ "scene": "Anim", "objects": [
        { "name": "Girl", "components": [ { "type": "Animator", "controller": "Girl",
                                            "speed": 1.5, "applyRootMotion": true } ] },
        { "name": "Fan", "components": [ { "type": "Animation", "clip": "idle",
                                           "clips": ["walk", "run"], "playAutomatically": false } ] } ] })");
    auto* a = Obj("Girl")->GetComponent<Animator>();
    ASSERT_TRUE(a && a->controller);
    // The name in the scene file must resolve to the very controller object held by the shared
    // assets, not to an equal copy.
    EXPECT_EQ(a->controller, Assets::Shared().FindController("Girl"));
    EXPECT_EQ(a->speed, 1.5f);
    EXPECT_TRUE(a->applyRootMotion);
    auto* fan = Obj("Fan")->GetComponent<Animation>();
    ASSERT_TRUE(fan);
    // The default clip "idle" is a field of its own and is not added to the list, so two entries
    // remain.
    EXPECT_EQ(fan->clips.size(), 2u);
    EXPECT_FALSE(fan->isPlaying());
}

// ---- the shipped controllers ------------------------------------------------------------------

struct ShippedCase {
    const char* controller;
    const char* played;  // played first, if set
    // Set in this order once the state above has been played. An empty list leaves every parameter
    // at its initial value.
    std::vector<std::pair<const char*, bool>> bools;
    const char* expected;
};

TEST_F(AnimatorTest, ShippedControllersFollowTheirBools) {
    // Some rows matter as pairs. With "walk" set, the family's Idle_Neutral_1 stays, while with
    // nothing set it returns to Idle. Where two bools are true, the row tells which one wins:
    // "tray" over "walk", and "OneHand" over "tray".
    const std::vector<ShippedCase> cases = {
        {"Girl", nullptr, {}, "Idle"},
        {"Girl", nullptr, {{"walk", true}}, "walk"},
        {"Girl", nullptr, {{"walk", true}, {"run", true}}, "run"},
        {"Girl", nullptr, {{"back", true}}, "back"},
        {"Girl", "walk", {{"walk", false}}, "Idle"},
        {"Girl", nullptr, {{"walk", true}, {"tray", true}}, "tray"},
        {"Girl", nullptr, {{"tray", true}, {"OneHand", true}}, "OneHand"},
        {"Girl", "tray", {{"tray", false}, {"walk", true}}, "walk"},
        {"Girl", "Sit", {{"idle", true}}, "Sit"},
        {"Girl", "Sit", {{"cheat", true}}, "cheat"},
        {"Girl", "cheat", {{"cheat", false}}, "Sit"},
        {"Girl", "Sit", {{"walk", true}}, "walk"},
        {"Girl", "IdleCheer", {{"idle", true}}, "IdleCheer"},
        {"Girl", "Dance3", {{"walk", true}}, "walk"},
        {"Family", nullptr, {{"walk", true}}, "walk"},
        {"Family", "Idle_Neutral_1", {{"walk", true}}, "Idle_Neutral_1"},
        {"Family", "Idle_Neutral_1", {}, "Idle"},
        {"Family", nullptr, {{"tray", true}}, "tray"},
        {"Teacher", "agressiveTalk", {{"walk", true}}, "walk"},
        {"Dog", nullptr, {}, "walk"},
        {"Dog", nullptr, {{"run", true}}, "run"},
        {"Dog", nullptr, {{"idle", true}}, "Idle"},
        {"Door", nullptr, {{"openOut", true}}, "DoorOpenOut"},
        {"Door", "DoorOpen", {{"open", false}}, "DoorClosed"},
        {"Door", "DoorOpenIn", {{"openIn", true}, {"close", true}}, "DoorClosed"},
        {"Minimap", nullptr, {{"show", true}}, "MapShown"},
        {"Prop", nullptr, {{"up", true}}, "PropUp"},
        {"Marker", nullptr, {}, "TargetMove"},
    };
    for (const ShippedCase& c : cases) {
        const AnimatorController* controller = Assets::Shared().FindController(c.controller);
        ASSERT_TRUE(controller) << c.controller;
        Animator* a = MakeAnimator(controller);
        // Playing comes first so that the bools act on the named state, not on the default one.
        if (c.played) a->Play(c.played);
        for (auto [name, value] : c.bools) a->SetBool(name, value);
        // An animator takes one transition per frame, so four frames leave room for a target that
        // is reached through states in between.
        Step(4);
        EXPECT_EQ(a->currentStateName(), c.expected)
            << c.controller << " from " << (c.played ? c.played : "default");
        engine.Destroy(&a->gameObject());
    }
    // Unknown parameters and states warn, so a count of zero also proves that every name used in
    // the table exists in its controller.
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(AnimatorTest, ShippedCharacterStatesHaveClipsOfTheirNames) {
    // Scripts name the state to play by a clip: each state's clip must carry the state's name.
    for (const char* name : {"Girl", "Family", "Teacher", "Dog"}) {
        const AnimatorController* c = Assets::Shared().FindController(name);
        ASSERT_TRUE(c) << name;
        for (const State& s : c->states) {
            ASSERT_TRUE(s.clip) << name << "." << s.name;
            EXPECT_EQ(s.clip->name, s.name) << name;
        }
    }
    const AnimationClip* walk = Assets::Shared().FindAnimation("walk");
    const AnimationClip* run = Assets::Shared().FindAnimation("run");
    // With root motion these velocities become distance covered: running must gain on walking, and
    // sitting must not slide the girl along.
    EXPECT_GT(run->velocity.z, walk->velocity.z);
    EXPECT_EQ(Assets::Shared().FindAnimation("Sit")->velocity, vec3(0.0f));
}

// ---- legacy clip animation --------------------------------------------------------------------

class LegacyAnimationTest : public EngineTest {
protected:
    Animation* MakeAnimation(bool playAutomatically = true) {
        auto* a = engine.CreateObject("Fan")->AddComponent<Animation>();
        a->playAutomatically = playAutomatically;
        a->clip = &clips.idle;
        // The null at the end stands for an empty entry, which a search by name has to pass over,
        // as the one for 'die' does when no clip matches.
        a->clips = {&clips.idle, &clips.walk, &clips.run, &clips.wave, nullptr};
        return a;
    }
    Clips clips;
};

TEST_F(LegacyAnimationTest, PlaysTheDefaultClipAndSwitchesByName) {
    Animation* a = MakeAnimation();
    Step();
    EXPECT_TRUE(a->IsPlaying("idle")) << "played automatically";
    Step(30);
    a->Play("walk");
    EXPECT_TRUE(a->IsPlaying("walk"));
    EXPECT_FALSE(a->IsPlaying("idle"));
    // Changing to another clip starts it at zero, even though idle had been running for half a
    // second. Only a repeat of the clip already playing keeps its time.
    EXPECT_EQ(a->time(), 0);
    Step(30);
    a->Play("walk");
    EXPECT_NEAR(a->time(), 0.5f, 1e-4f) << "the clip playing goes on without rewinding";

    a->Play("wave");
    Step(60);
    EXPECT_FALSE(a->isPlaying()) << "a clip that does not loop ends by itself";
    EXPECT_FALSE(a->IsPlaying("wave"));
    // An ended clip stays the current one, held at its end, though it no longer counts as playing.
    // That is what lets Play tell a restart from a repeat.
    EXPECT_EQ(a->currentClip(), &clips.wave);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1);
    a->Play("wave");
    EXPECT_TRUE(a->IsPlaying("wave")) << "and plays again from its start";

    a->Play("die");
    a->Play("die");
    EXPECT_TRUE(a->IsPlaying("wave"));
    EXPECT_EQ(log.Count("Animation on 'Fan' has no clip 'die'"), 1);

    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    // Without a name, Play returns to the default clip and not to wave, the one that was stopped.
    a->Play();
    EXPECT_TRUE(a->IsPlaying("idle"));
}

TEST_F(LegacyAnimationTest, CrossFadeSwitchesAtOnceKeepingTheStep) {
    Animation* a = MakeAnimation(false);
    EXPECT_FALSE(a->isPlaying());
    a->CrossFade("walk");
    Step(15);  // a quarter of the walk
    a->CrossFade("run", 0.2f);
    EXPECT_TRUE(a->IsPlaying("run"));
    // Fading between looping clips carries over the share of the cycle already done: 15 of walk's
    // 60 frames give 0.25, and run goes on from there. Another 15 frames of the 1 s run make it
    // 0.5.
    EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-4f);
    Step(15);
    a->CrossFade("run");
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f) << "fading to the clip playing changes nothing";
    a->CrossFade("wave");
    EXPECT_EQ(a->time(), 0) << "a clip that does not loop starts at its beginning";
}

TEST_F(LegacyAnimationTest, EachClipHasItsOwnSpeedAndTimeScaleZeroHoldsIt) {
    Animation* a = MakeAnimation(false);
    // A speed can be set before the clip is played and belongs to that clip alone. 15 frames are
    // 0.25 s, so run at speed 2 reaches 0.5 s, while walk, left at 1, reaches 0.25 s.
    a->SetSpeed("run", 2);
    EXPECT_EQ(a->GetSpeed("run"), 2);
    EXPECT_EQ(a->GetSpeed("walk"), 1);
    a->Play("run");
    Step(15);
    EXPECT_NEAR(a->time(), 0.5f, 1e-4f);
    a->Play("walk");
    Step(15);
    EXPECT_NEAR(a->time(), 0.25f, 1e-4f);

    Time::SetTimeScale(0);
    Step(30);
    // The clock was stopped with walk at 0.25 s, and 30 further frames must not add to it.
    EXPECT_NEAR(a->time(), 0.25f, 1e-4f);
}

}  // namespace
}  // namespace wf::test
