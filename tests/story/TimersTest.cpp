/*
 * Checks countdown timers at two levels: single timers ticked by hand with chosen deltas, and
 * timers handed to the shared manager, which ticks them as the engine steps frames. A tick adds to
 * the passed time, reports it to the update actions, fires the callbacks that are due and, once
 * the total is reached, runs the finish action. The tests record these events in a journal, so its
 * order shows the order inside a tick and between timers. The manager tests also cover its
 * lifetime: creation on first add, survival across scene loads, and replacement after destruction.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "story/TimedCallback.h"
#include "story/Timer.h"
#include "story/TimersManager.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using Tessaly::Utilities::Timer::TimedCallback;
using Tessaly::Utilities::Timer::TimersManager;
using ::testing::ElementsAre;
using Timer = Tessaly::Utilities::Timer::Timer;

constexpr float kFrame = 1.0f / 60.0f;

class TimersTest : public EngineTest {
protected:
    // A timer that writes what happens to it into `journal`.
    std::shared_ptr<Timer> Journaled(const std::string& name, float total) {
        // The name is captured by value because the actions run long after this call has returned.
        // Updates are written as "a:0.016667" and the finish as "a:done".
        auto t =
            std::make_shared<Timer>(total, [this, name] { journal.push_back(name + ":done"); });
        t->AddOnUpdateAction(
            [this, name](float passed) { journal.push_back(name + ":" + std::to_string(passed)); });
        return t;
    }
    std::shared_ptr<TimedCallback> Note(float time, std::string what) {
        return std::make_shared<TimedCallback>(time, [this, what] { journal.push_back(what); });
    }

    std::vector<std::string> journal;
};

// One tick of 0.5 s passes a total of 0, so everything happens at once: the update sees 0.5, then
// the callbacks run, then the finish action. "at 0.5" comes before "at 0" because callbacks are
// not sorted by time.
TEST_F(TimersTest, ZeroTotalFinishesOnItsFirstTickAfterOneUpdateAndTheDueCallbacks) {
    std::vector<float> seen;
    Timer t(0, [this] { journal.push_back("done"); });
    t.AddOnUpdateAction([&](float passed) { seen.push_back(passed); });
    // Due at or below the tick's delta fire, in order of addition; the later one never does.
    t.AddCallback(Note(0.5f, "at 0.5"));
    t.AddCallback(Note(0.0f, "at 0"));
    t.AddCallback(Note(0.6f, "at 0.6"));
    t.Tick(0.5f);
    EXPECT_THAT(seen, ElementsAre(0.5f));
    EXPECT_THAT(journal, ElementsAre("at 0.5", "at 0", "done"));
    EXPECT_TRUE(t.IsFinished());
}

// The second tick brings the passed time to 1.2 s, past the total of 1 s, and ends the timer. A
// callback set for 1.5 s lies beyond that last value, so it stays unfired.
TEST_F(TimersTest, FinishingTickOvershootsAndCallbacksBeyondItNeverFire) {
    Timer t(1.0f, [this] { journal.push_back("done"); });
    std::vector<float> seen;
    t.AddOnUpdateAction([&](float passed) { seen.push_back(passed); });
    auto late = t.AddCallback(Note(1.5f, "late"));
    auto early = t.AddCallback(Note(0.2f, "early"));
    t.Tick(0.6f);
    t.Tick(0.6f);
    EXPECT_THAT(seen, ElementsAre(0.6f, 1.2f));  // never clamped to the total
    EXPECT_FLOAT_EQ(t.passedTime, 1.2f);
    EXPECT_THAT(journal, ElementsAre("early", "done"));
    EXPECT_TRUE(early->isFired);
    EXPECT_FALSE(late->isFired);
}

// The time given is compared inclusively: 0.05 is too early for 0.1, while exactly 0.1 fires. A
// null action still marks the callback as fired, and that mark is what blocks a second call.
TEST_F(TimersTest, CallbackFiresOnceEvenWithoutAnAction) {
    TimedCallback empty(0.1f, nullptr);
    empty.TryInvoke(0.05f);
    EXPECT_FALSE(empty.isFired);
    empty.TryInvoke(0.1f);
    EXPECT_TRUE(empty.isFired);

    int calls = 0;
    TimedCallback once(0, [&] { ++calls; });
    once.TryInvoke(1);
    once.TryInvoke(2);
    EXPECT_EQ(calls, 1);
}

// The setters return the timer itself, while AddCallback returns the callback it was given, so it
// has to come last in a chain. A null finish action is accepted.
TEST_F(TimersTest, SettersChainAndAddCallbackHandsBackTheCallback) {
    GameObject* owner = engine.CreateObject("Owner");
    auto t = std::make_shared<Timer>(1.0f, nullptr);
    Timer& chained = t->SetOwner(owner).UseUnscaledTime(true).AddOnUpdateAction([](float) {});
    EXPECT_EQ(&chained, t.get());
    EXPECT_TRUE(t->ownerIsSet);
    EXPECT_TRUE(t->UsesUnscaledTime());

    auto cb = std::make_shared<TimedCallback>(0.5f, nullptr);
    EXPECT_EQ(t->AddCallback(cb), cb);
    ASSERT_EQ(t->timedCallbacks.size(), 1u);
    EXPECT_EQ(t->timedCallbacks[0], cb);
}

// The refusal is logged rather than thrown, and the earlier owner stays in force, so the timer
// remains tied to that object.
TEST_F(TimersTest, NullOwnerIsRefusedAndLeavesTheOwnerAsItWas) {
    GameObject* owner = engine.CreateObject("Owner");
    Timer t(1.0f, nullptr);
    t.SetOwner(owner);
    t.SetOwner(nullptr);
    EXPECT_TRUE(log.Contains("Setting a null owner is not allowed."));
    EXPECT_TRUE(t.ownerIsSet);
    EXPECT_EQ(t.owner.get(), owner);
}

// Asking for the count must stay free of side effects: it answers 0 without creating the holder
// object.
TEST_F(TimersTest, CountingWithoutAManagerMakesNone) {
    EXPECT_EQ(TimersManager::TimersCount(), 0);
    EXPECT_EQ(engine.FindByPath("~Timer"), nullptr);
    EXPECT_EQ(engine.objectCount(), 0u);
}

// The timer is added before another scene loads, so it finishes only if its manager survives the
// load. The holder stays even when its last timer is gone.
TEST_F(TimersTest, ManagerLivesOnItsOwnKeptObjectAndDropsFinishedTimers) {
    TimersManager::Add(Journaled("a", 0.05f));
    GameObject* holder = engine.FindByPath("~Timer");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->dontDestroyOnLoad());
    EXPECT_EQ(TimersManager::TimersCount(), 1);
    LoadInline("Other", R"({ "scene": "Other", "objects": [ { "name": "X" } ] })");
    Step(4);  // 4 frames: past 0.05 s
    EXPECT_EQ(journal.back(), "a:done");
    EXPECT_EQ(TimersManager::TimersCount(), 0);
    EXPECT_EQ(engine.FindByPath("~Timer"), holder);
}

TEST_F(TimersTest, PassTicksNewestFirstAndTimersAddedMeanwhileWaitAFrame) {
    auto older = std::make_shared<Timer>(10.0f, nullptr);
    auto newer = std::make_shared<Timer>(10.0f, nullptr);
    older->AddOnUpdateAction([this](float) {
        journal.push_back("older");
        // The journal has two entries only in the first pass, right after "newer" and "older", so
        // the extra timer is added once. Being the newest, it then leads the second pass.
        if (journal.size() == 2) {
            auto late = std::make_shared<Timer>(10.0f, nullptr);
            late->AddOnUpdateAction([this](float) { journal.push_back("late"); });
            TimersManager::Add(late);
        }
    });
    newer->AddOnUpdateAction([this](float) { journal.push_back("newer"); });
    TimersManager::Add(older);
    TimersManager::Add(newer);
    Step();
    EXPECT_THAT(journal, ElementsAre("newer", "older"));
    Step();
    EXPECT_THAT(journal, ElementsAre("newer", "older", "late", "newer", "older"));
}

// At scale 0 a full second of frames adds nothing to the scaled timer, while the unscaled one
// passes its 0.5 s, finishes and is removed. The count of 1 is the frozen timer.
TEST_F(TimersTest, TimeScaleZeroFreezesScaledTimersOnly) {
    auto scaled = std::make_shared<Timer>(0.5f, [this] { journal.push_back("scaled"); });
    auto unscaled = std::make_shared<Timer>(0.5f, [this] { journal.push_back("unscaled"); });
    unscaled->UseUnscaledTime(true);
    TimersManager::Add(scaled);
    TimersManager::Add(unscaled);
    Time::SetTimeScale(0);
    Run(1.0);
    EXPECT_THAT(journal, ElementsAre("unscaled"));
    EXPECT_FLOAT_EQ(scaled->passedTime, 0.0f);
    EXPECT_FALSE(scaled->IsFinished());
    EXPECT_EQ(TimersManager::TimersCount(), 1);
}

TEST_F(TimersTest, DestroyedOwnerEndsTheTimerSilently) {
    GameObject* owner = engine.CreateObject("Owner");
    auto t = Journaled("a", 1.0f);
    t->AddCallback(Note(0.5f, "callback"));
    t->SetOwner(owner);
    TimersManager::Add(t);
    Step();
    ASSERT_EQ(journal.size(), 1u);
    engine.Destroy(owner);
    // Sixty frames would carry the timer past both its callback at 0.5 s and its end at 1 s, so an
    // unchanged journal shows that neither ran.
    Step(60);
    EXPECT_EQ(journal.size(), 1u);  // no update, callback or finish after the owner went
    EXPECT_TRUE(t->IsFinished());
    EXPECT_EQ(TimersManager::TimersCount(), 0);
    EXPECT_FALSE(log.Contains("Timer already finished, It shouldn't be ticked again"));
}

// Stop marks the timer finished but leaves it in the manager until the next pass. That pass ticks
// it, logs the warning and drops it, so a further step adds no second warning.
TEST_F(TimersTest, StoppedTimerIsTickedOnceMoreWithTheWarningThenRemoved) {
    auto t = Journaled("a", 1.0f);
    TimersManager::Add(t);
    Step();
    t->Stop();
    Step();
    EXPECT_EQ(log.Count("Timer already finished, It shouldn't be ticked again"), 1);
    EXPECT_EQ(journal.size(), 1u);  // no finish action
    EXPECT_EQ(TimersManager::TimersCount(), 0);
    Step();
    EXPECT_EQ(log.Count("Timer already finished, It shouldn't be ticked again"), 1);
}

// No manager is involved here, so the exception has to be caught inside Tick itself, and the timer
// must count as finished despite it.
TEST_F(TimersTest, FailingFinishActionIsLoggedAndTheTimerStillFinishes) {
    Timer t(0, [] { throw std::runtime_error("finish broke"); });
    t.Tick(kFrame);
    EXPECT_TRUE(t.IsFinished());
    EXPECT_TRUE(log.Contains("finish broke"));
}

// The failing timer was added last and so is ticked first; its exception leaves Tick and ends the
// pass before the older timer's turn. Because the callback is marked as fired even though it
// threw, the second pass gets through and reaches the older timer. Neither timer is dropped.
TEST_F(TimersTest, FailingCallbackEndsThePassButCountsAsFired) {
    auto older = Journaled("older", 10.0f);
    auto failing = std::make_shared<Timer>(10.0f, nullptr);
    auto cb = failing->AddCallback(
        std::make_shared<TimedCallback>(0, [] { throw std::runtime_error("callback broke"); }));
    TimersManager::Add(older);
    TimersManager::Add(failing);
    Step();
    EXPECT_TRUE(cb->isFired);
    EXPECT_TRUE(journal.empty());  // the older timer waits for the next pass
    EXPECT_TRUE(log.Contains("A timer failed: callback broke"));
    Step();
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(TimersManager::TimersCount(), 2);
}

// The count of 1 is the new timer alone: the 10 s timer went with the destroyed manager and is not
// carried over.
TEST_F(TimersTest, DestroyedManagerIsReplacedOnNextUseWithoutItsTimers) {
    TimersManager::Add(std::make_shared<Timer>(10.0f, nullptr));
    GameObject* first = engine.FindByPath("~Timer");
    engine.Destroy(first);
    // Already on its way out: a timer added now goes to a new manager.
    TimersManager::Add(Journaled("b", 10.0f));
    EXPECT_EQ(TimersManager::TimersCount(), 1);
    Step();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_NE(engine.FindByPath("~Timer"), nullptr);
    EXPECT_EQ(TimersManager::TimersCount(), 1);
}

// A manager placed in a scene becomes the shared instance and is kept across loads, just like one
// created on demand. Loading the same scene again therefore brings a second manager while the
// first is alive, and after a frame only the first is left.
TEST_F(TimersTest, PlacedManagerServesAndALaterPlacedCopyGivesWay) {
    const std::string scene = R"({ "scene": "Placed", "objects": [
        { "name": "Timers", "components": [ { "type": "TimersManager" } ] } ] })";
    LoadInline("Placed", scene);
    GameObject* placed = engine.FindByPath("Timers");
    ASSERT_NE(placed, nullptr);
    TimersManager::Add(Journaled("a", 10.0f));
    EXPECT_EQ(engine.FindByPath("~Timer"), nullptr) << "no second manager is made";
    EXPECT_EQ(TimersManager::instance.get(), placed->GetComponent<TimersManager>());
    EXPECT_TRUE(placed->dontDestroyOnLoad());

    // The same scene again: its copy leaves the live manager and its timer alone.
    LoadInline("Placed", scene);
    Step();
    EXPECT_EQ(TimersManager::instance.get(), placed->GetComponent<TimersManager>());
    EXPECT_EQ(TimersManager::TimersCount(), 1);
    EXPECT_EQ(engine.FindObjectsOfType<TimersManager>().size(), 1u);
}

}  // namespace
}  // namespace wf::test
