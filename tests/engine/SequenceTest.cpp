/*
 * Checks when sequences and delayed calls of a component run, by comparing the frame numbers they
 * leave behind. Each test starts work on a runner, advances the engine by frames or seconds, then
 * matches the recorded marks against an exact list. The expected numbers rest on 60 frames per
 * second of running, so half a second is 30 frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using ::testing::ElementsAre;

// Runs scripted sequences and records when each step happened, by frame.
class Runner : public Behaviour {
public:
    // Shared by all sequences and delayed calls of this runner, so its order is the order in which
    // their steps ran.
    std::vector<std::string> marks;
    void Mark(const std::string& m) {
        marks.push_back(m + "@" + std::to_string(Time::frameCount()));
    }
    Sequence Waits(double seconds) {
        Mark("begin");
        co_await Wait(seconds);
        Mark("end");
    }
    Sequence Realtime(double seconds) {
        co_await WaitRealtime(seconds);
        Mark("real");
    }
    Sequence Frames() {
        Mark("a");
        co_await NextFrame();
        Mark("b");
        co_await EndOfFrame();
        Mark("c");
        co_await EndOfFrame();
        Mark("d");
    }
    Sequence Inner() {
        Mark("inner");
        co_await NextFrame();
        Mark("inner-done");
    }
    Sequence Outer() {
        co_await Inner();
        Mark("outer-done");
    }
    Sequence Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    void Tick() { Mark("tick"); }
    void Update() override {}
    // Makes Tick reachable by its text name, which the delayed-call tests pass to Invoke and
    // InvokeRepeating.
    static void Reflect(TypeBuilder<Runner>& t) { t.op("Tick", &Runner::Tick); }
};

class Sequences : public EngineTest {
protected:
    Sequences() {
        // The expected log texts below contain this registered name, so changing it breaks those
        // tests.
        Register<Runner>("TestSequenceRunner");
        runner = engine.CreateObject("R")->AddComponent<Runner>();
    }
    // Not deleted here, and not to be used once a test has destroyed it or its object.
    Runner* runner;
};

TEST_F(Sequences, RunAtOnceUpToTheFirstWait) {
    runner->StartSequence(runner->Waits(1.0));
    EXPECT_THAT(runner->marks, ElementsAre("begin@0"));
    // Covers 30 of the 60 frames, so the wait must still be pending.
    Run(0.5);
    EXPECT_EQ(runner->marks.size(), 1u);
    Run(0.5);
    EXPECT_THAT(runner->marks, ElementsAre("begin@0", "end@60"));
    EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(Sequences, TinyWaitLastsOneFrame) {
    Step();
    runner->StartSequence(runner->Waits(0.0005));
    // One frame is far longer than 0.0005 s, yet the wait must not end in the frame it began.
    Step();
    EXPECT_THAT(runner->marks, ElementsAre("begin@1", "end@2"));
}

TEST_F(Sequences, ScaledWaitFreezesAtTimeScaleZeroWhileRealtimeRuns) {
    runner->StartSequence(runner->Waits(0.5));
    runner->StartSequence(runner->Realtime(0.5));
    Time::SetTimeScale(0);
    Run(2.0);
    EXPECT_THAT(runner->marks, ElementsAre("begin@0", "real@30"));
    // 120 frames passed while scaled time stood still, so the untouched half second needs 30 more
    // and ends at 150.
    Time::SetTimeScale(1);
    Run(0.5);
    EXPECT_THAT(runner->marks, ElementsAre("begin@0", "real@30", "end@150"));
}

TEST_F(Sequences, FrameAndEndOfFrameWaits) {
    Step();
    runner->StartSequence(runner->Frames());
    Step(3);
    // the first end-of-frame wait ends in the frame it was asked in; the second in the next
    EXPECT_THAT(runner->marks, ElementsAre("a@1", "b@2", "c@2", "d@3"));
}

TEST_F(Sequences, NestedSequenceRunsToItsEndFirst) {
    runner->StartSequence(runner->Outer());
    // The outer sequence resumes in the same frame its inner one ends, so both marks carry frame
    // 1.
    Step(2);
    EXPECT_THAT(runner->marks, ElementsAre("inner@0", "inner-done@1", "outer-done@1"));
}

TEST_F(Sequences, DeactivationEndsThemButDisablingDoesNot) {
    runner->StartSequence(runner->Waits(1.0));
    runner->SetEnabled(false);
    Run(1.1);
    EXPECT_EQ(runner->marks.size(), 2u);  // disabled: still ran to its end

    runner->marks.clear();
    runner->SetEnabled(true);
    runner->StartSequence(runner->Waits(1.0));
    runner->gameObject().SetActive(false);
    EXPECT_EQ(engine.runningSequences(), 0u);
    // Reactivating must not revive the ended sequence: the only mark stays the one made at frame
    // 66, after the 1.1 s above.
    runner->gameObject().SetActive(true);
    Run(2.0);
    EXPECT_THAT(runner->marks, ElementsAre("begin@66"));
}

TEST_F(Sequences, DestroyEndsThemAndStopByHandle) {
    SequenceHandle h = runner->StartSequence(runner->Waits(1.0));
    runner->StopSequence(h);
    Run(1.5);
    EXPECT_EQ(runner->marks.size(), 1u);
    runner->StartSequence(runner->Waits(1.0));
    Destroy(&runner->gameObject());
    // Checked before the next step, so the sequence must be gone as soon as Destroy returns.
    EXPECT_EQ(engine.runningSequences(), 0u);
    Step();
}

TEST_F(Sequences, AThrowingSequenceIsLoggedAndEnded) {
    runner->StartSequence(runner->Throws());
    // The throw comes after a one-frame wait, so it happens while the engine steps and not inside
    // StartSequence.
    Step(2);
    EXPECT_EQ(engine.runningSequences(), 0u);
    EXPECT_TRUE(log.Contains("a sequence of TestSequenceRunner failed and was ended: boom"));
}

TEST_F(Sequences, DelayedCallsByName) {
    runner->Invoke("Tick", 0.5f);
    EXPECT_TRUE(runner->IsInvoking("Tick"));
    Run(0.25);
    runner->SetEnabled(false);  // still runs while disabled
    // Brings the total to 33 frames, just past the call due at 30.
    Run(0.3);
    EXPECT_THAT(runner->marks, ElementsAre("tick@30"));
    runner->Invoke("Tick", 1.0f);
    runner->CancelInvoke("Tick");
    Run(1.5);
    EXPECT_EQ(runner->marks.size(), 1u);

    runner->Invoke("Tick", 0.1f);
    Destroy(runner);
    Run(0.5);  // dropped with its component, no crash
}

TEST_F(Sequences, UnknownDelayedCallIsLoggedOnce) {
    runner->Invoke("Nope", 0.1f);
    runner->Invoke("Nope", 0.1f);
    // The message is expected from the Invoke calls themselves, as no frame runs in this test.
    EXPECT_EQ(log.Count("Invoke: TestSequenceRunner has no operation 'Nope'"), 1);
}

TEST_F(Sequences, RepeatingCallsKeepTheirRate) {
    runner->InvokeRepeating("Tick", 0.5f, 0.5f);
    // Ends at frame 96, between the third call at 90 and a fourth due at 120.
    Run(1.6);
    EXPECT_THAT(runner->marks, ElementsAre("tick@30", "tick@60", "tick@90"));
}

}  // namespace
}  // namespace wf::test
