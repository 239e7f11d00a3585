// The advert simulation as the automation interface and the command line set it.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Drive.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "app/TempDir.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "platform/adnet/AdSimulation.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using nlohmann::json;

// Sends JSON command lines to a Drive on the fixture's engine and reads the settings of that same
// engine's simulation, so the answer and the real effect can both be checked.
class AdsDriveTest : public EngineTest {
protected:
    // The settings part of an answer; what was shown is checked on its own.
    json Send(const std::string& line) {
        json a = json::parse(drive.Answer(line));
        // Erasing a key that is not there does nothing, so the answers to refused commands can
        // pass through here too.
        a.erase("shown");
        return a;
    }
    adnet::SimSettings& sim() { return adnet::AdSimulation::Of(engine).settings(); }

    Drive drive{engine};
};

TEST_F(AdsDriveTest, AdsCommandSetsWhatItIsGivenAndAnswersTheSettings) {
    EXPECT_EQ(Send(R"({"cmd":"ads"})"),
              json::parse(R"({"ok":true,"fill":true,"rewarded":"watch"})"));
    EXPECT_EQ(Send(R"({"cmd":"ads","fill":false})"),
              json::parse(R"({"ok":true,"fill":false,"rewarded":"watch"})"));
    // The commands run on one simulation and an argument left out keeps its value: fill is still
    // false from the line before, while rewarded changes.
    EXPECT_EQ(Send(R"({"cmd":"ads","rewarded":"close-early"})"),
              json::parse(R"({"ok":true,"fill":false,"rewarded":"close-early"})"));
    EXPECT_FALSE(sim().fill);
    EXPECT_EQ(sim().player, adnet::PlayerBehaviour::CloseEarly);
    EXPECT_EQ(Send(R"({"cmd":"ads","fill":true,"rewarded":"watch"})"),
              json::parse(R"({"ok":true,"fill":true,"rewarded":"watch"})"));
}

TEST_F(AdsDriveTest, AdsCommandListsTheAdvertsShown) {
    json a = json::parse(drive.Answer(R"({"cmd":"ads"})"));
    // Before any advert has been shown the answer still carries the key, as an empty array and not
    // as null.
    ASSERT_TRUE(a["shown"].is_array());
    EXPECT_TRUE(a["shown"].empty());
}

TEST_F(AdsDriveTest, RefusedAdsCommandChangesNothing) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The first case pairs a valid fill of false with a bad rewarded. Since fill must still be
    // true afterwards, no argument may be applied until all of them have been accepted.
    const Case cases[] = {
        {R"({"cmd":"ads","fill":false,"rewarded":"skip"})",
         R"(ads: 'rewarded' must be "watch" or "close-early", got the string "skip")"},
        {R"({"cmd":"ads","fill":"no"})",
         "ads: 'fill' must be true or false, got the string \"no\""},
        {R"({"cmd":"ads","latency":2})", "ads: unknown argument 'latency' (takes fill, rewarded)"},
    };
    for (const Case& c : cases) {
        const json answer = Send(c.line);
        EXPECT_EQ(answer["ok"], false) << c.line;
        EXPECT_EQ(answer["error"], c.error) << c.line;
        EXPECT_TRUE(sim().fill) << c.line;
        EXPECT_EQ(sim().player, adnet::PlayerBehaviour::Watch) << c.line;
    }
}

// Goes without the fixture, because each case needs its own engine prepared from parsed options.
TEST(AdsCommandLine, AdsAndOfflineFlagsReachTheSimulation) {
    struct Case {
        const char* flag;
        bool fill;
        adnet::PlayerBehaviour player;
    };
    const Case cases[] = {
        {"fill", true, adnet::PlayerBehaviour::Watch},
        {"empty", false, adnet::PlayerBehaviour::Watch},
        {"close-early", true, adnet::PlayerBehaviour::CloseEarly},
    };
    RegisterAllTypes();
    for (const Case& c : cases) {
        // Declared before the engine and so destroyed after it: the directory outlives the engine
        // that was given its path.
        TempDir data;
        const ParsedOptions parsed = ParseOptions({"--ads", c.flag, "--offline"});
        ASSERT_TRUE(parsed.ok) << parsed.error;
        Engine engine;
        PrepareEngine(engine, parsed.options, data.path());
        adnet::AdSimulation* sim = engine.GetSystem<adnet::AdSimulation>();
        // The simulation must already be there once PrepareEngine returns; a null stops the test
        // before the pointer is used.
        ASSERT_NE(sim, nullptr) << c.flag;
        EXPECT_EQ(sim->settings().fill, c.fill) << c.flag;
        EXPECT_EQ(sim->settings().player, c.player) << c.flag;
        EXPECT_FALSE(engine.device().internetReachable()) << c.flag;
        // Called while the engine and the directory both still exist, ahead of the destructors at
        // the end of the pass.
        EndRunLogging();
    }
}

}  // namespace
}  // namespace wf::test
