/*
 * Attaches a FrameProfile to a running engine and checks what it recorded. A test hands the engine
 * a pointer through SetFrameProfile, steps a known number of frames and detaches with nullptr
 * before it reads the results. The profile is a local that dies before the fixture's engine does,
 * so the detach also keeps the engine from holding a pointer to a dead object.
 */
#include "engine/FrameProfile.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Harness.h"

namespace wf::test {
namespace {

using ::testing::HasSubstr;

class FrameProfiling : public EngineTest {};

constexpr const char* kScene = R"({ "scene": "%s", "objects": [
    { "name": "A", "components": [ { "type": "Spy" } ] } ] })";

std::string Scene(const std::string& name) {
    std::string text = kScene;
    text.replace(text.find("%s"), 2, name);
    return text;
}

TEST_F(FrameProfiling, TimesEveryFrameWhileAttachedAndMarksTheLoads) {
    LoadInline("One", Scene("One"));
    engine.scenes().AddScene("Two", Scene("Two"));
    engine.scenes().AddScene("Three", Scene("Three"));
    FrameProfile profile(100);  // keeps every frame of this run
    engine.SetFrameProfile(&profile);
    Step(3);
    engine.LoadScene("Two");
    Step(2);  // built in the first of them
    engine.LoadSceneAsync("Three");
    Step(3);  // parse taken in, then built
    engine.SetFrameProfile(nullptr);
    Step(5);

    EXPECT_EQ(profile.frames(), 8u);
    // Frames count from 1. Three steps give 1 to 3, "Two" is built in 4 and runs in 5, and the
    // async load spans 6 and 7: frame 6 takes in the parse while the scene is still "Two", frame 7
    // builds "Three". Both are marked as loads.
    std::vector<std::pair<uint64_t, std::string>> loads;
    for (const FrameProfile::Frame& f : profile.slowest()) {
        double phases = 0;
        for (double ms : f.phaseMs) phases += ms;
        EXPECT_NEAR(phases, f.totalMs, 1e-9);
        if (f.sceneLoad) loads.emplace_back(f.frame, f.scene);
    }
    std::sort(loads.begin(), loads.end());
    EXPECT_THAT(loads, ::testing::ElementsAre(std::pair<uint64_t, std::string>{4, "Two"},
                                              std::pair<uint64_t, std::string>{6, "Two"},
                                              std::pair<uint64_t, std::string>{7, "Three"}));
    for (size_t i = 1; i < profile.slowest().size(); ++i)
        EXPECT_GE(profile.slowest()[i - 1].totalMs, profile.slowest()[i].totalMs);
    EXPECT_LE(profile.PercentileMs(50), profile.PercentileMs(99));
    EXPECT_LE(profile.MaxMs(true), profile.MaxMs());
    EXPECT_THAT(profile.Report(), HasSubstr("frames: 8 timed"));
    EXPECT_THAT(profile.Report(), HasSubstr("(scene load)"));
}

TEST_F(FrameProfiling, KeepsOnlyTheSlowestAsked) {
    FrameProfile profile(2);
    engine.SetFrameProfile(&profile);
    Step(10);
    engine.SetFrameProfile(nullptr);
    EXPECT_EQ(profile.frames(), 10u);
    ASSERT_EQ(profile.slowest().size(), 2u);
    std::vector<float> totals = profile.totalsMs();
    // Sorting through reverse iterators puts the largest total first, the order slowest() uses.
    std::sort(totals.rbegin(), totals.rend());
    EXPECT_FLOAT_EQ(static_cast<float>(profile.slowest()[0].totalMs), totals[0]);
    EXPECT_FLOAT_EQ(static_cast<float>(profile.slowest()[1].totalMs), totals[1]);
}

}  // namespace
}  // namespace wf::test
