/*
 * Runs small scenes without a window and checks the runner's exit code, its output and the number
 * of frames played. A test component steers the run from inside: it asks for the next scene or
 * quits through the device at a set frame. Announcements and the reason for stopping go to one
 * string stream and load errors to the other, so each test can compare the text exactly.
 */
#include "app/HeadlessRunner.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Loads `next` on its second frame, and quits the game on its `quitAfter`th frame.
class Hopper : public Behaviour {
public:
    std::string next;
    int quitAfter = 0;
    // Counted per instance, so the Hopper in B starts again from 0 whatever A has played.
    int frames = 0;

    static void Reflect(TypeBuilder<Hopper>& t) {
        t.field("next", &Hopper::next).field("quitAfter", &Hopper::quitAfter);
    }
    void Update() override {
        ++frames;
        if (frames == 2 && !next.empty()) gameObject().engine().LoadScene(next);
        // Zero, the default, means this instance never quits the game.
        if (quitAfter > 0 && frames == quitAfter) gameObject().engine().device().Quit();
    }
};

class HeadlessRunnerTest : public EngineTest {
protected:
    HeadlessRunnerTest() {
        // Scenes name the type as text, so it must be registered before one that uses it is
        // loaded.
        Register<Hopper>("Hopper");
        engine.scenes().AddScene("A", R"({ "scene": "A", "objects": [
            { "name": "H", "components": [ { "type": "Hopper", "next": "B" } ] } ] })");
        engine.scenes().AddScene("B", R"({ "scene": "B", "objects": [
            { "name": "H", "components": [ { "type": "Hopper", "quitAfter": 3 } ] } ] })");
    }
    std::ostringstream out, err;
    // Declared after the streams because members are initialised in order and the runner is built
    // from them.
    HeadlessRunner runner{engine, out, err};
};

TEST_F(HeadlessRunnerTest, AnnouncesEachSceneAndStopsWhenTheGameQuits) {
    // The limit is far above the 5 frames needed, so only the quit can end the run; 5 frames at 60
    // a second are 0.083 s, printed as 0.08.
    EXPECT_EQ(runner.Run("A", 1000), 0);
    // A's second frame asks for B, which goes live on frame 3 and quits on its third frame.
    EXPECT_EQ(out.str(),
              "scene: A\n"
              "scene: B\n"
              "stopped: the game quit after 5 frames (0.08 simulated seconds)\n");
    EXPECT_TRUE(runner.quitByGame());
    EXPECT_EQ(engine.time().frameCount, 5u);
    EXPECT_EQ(err.str(), "");
}

TEST_F(HeadlessRunnerTest, StopsAtTheFrameLimit) {
    engine.scenes().AddScene("Still", R"({ "scene": "Still", "objects": [ { "name": "X" } ] })");
    EXPECT_EQ(runner.Run("Still", 90), 0);
    EXPECT_EQ(out.str(),
              "scene: Still\nstopped: frame limit after 90 frames (1.50 simulated seconds)\n");
    EXPECT_FALSE(runner.quitByGame());
    // 90 frames of 1/60 s add up to 1.5; the tolerance allows for rounding in the sum.
    EXPECT_NEAR(engine.time().time, 1.5, 1e-4);
}

TEST_F(HeadlessRunnerTest, AStartSceneThatFailsToLoadIsARuntimeFailure) {
    engine.scenes().AddScene("Broken", R"({ "scene": "Broken", "objects": [
        { "name": "X", "components": [ { "type": "NoSuchType" } ] } ] })");
    EXPECT_EQ(runner.Run("Broken", 10), 1);
    EXPECT_NE(err.str().find("NoSuchType"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(engine.time().frameCount, 0u);
    // Scenes loaded after the run are not announced to a stream that may be gone.
    engine.scenes().AddScene("Later", R"({ "scene": "Later", "objects": [] })");
    // The load has to succeed, or the empty output below would prove nothing.
    ASSERT_TRUE(engine.LoadSceneNow("Later"));
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace wf::test
