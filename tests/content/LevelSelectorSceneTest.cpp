// The real level selector scene, seen through the automation interface as a player would.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Drive.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"
#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using nlohmann::json;

// Opens the LevelSelector scene and checks its level buttons, partly through JSON commands
// answered by a Drive and partly by reading engine objects directly. Open has to run before the
// other helpers, because it loads the scene and creates the Drive; a stored value the scene should
// start from is set before that. The tests cover the order of the buttons, which levels are open,
// and which group is scrolled into view. Level numbers count from 0 here, while the labels on the
// buttons count from 1.
constexpr const char* kLevels = "SelectorCanvas/LevelPanel/Levels/";

class LevelSelectorSceneTest : public EngineTest {
protected:
    void Open() {
        ASSERT_TRUE(engine.LoadSceneNow("LevelSelector")) << engine.lastLoadError();
        drive = std::make_unique<Drive>(engine);
        Ask(R"({"cmd":"step","frames":1})");
    }
    json Ask(const std::string& command) {
        json answer = json::parse(drive->Answer(command));
        // An answer without an ok field counts as a failure. The check does not stop the test, and
        // the answer is still returned to the caller.
        EXPECT_TRUE(answer.value("ok", false)) << command << " -> " << answer.dump();
        return answer;
    }
    GameObject& Level(int n) {
        // Object names carry two digits, so 3 gives Level03 and 22 gives Level22.
        return *Obj(std::string(kLevels) + (n < 10 ? "Level0" : "Level") + std::to_string(n));
    }
    // Whether the level's button lies on the screen, where a pointer can reach it.
    bool OnScreen(int n) {
        const Rect r = Level(n).GetComponent<RectTransform>()->canvasRect();
        // The whole rectangle must lie inside 1280 by 720; a button cut by the edge counts as off
        // the screen.
        return r.min.x >= 0 && r.max.x <= 1280 && r.min.y >= 0 && r.max.y <= 720;
    }

    // Empty until Open creates it for the loaded scene.
    std::unique_ptr<Drive> drive;
};

TEST_F(LevelSelectorSceneTest, ButtonsListTheThirtyTwoLevelsInOrder) {
    Open();
    std::vector<std::string> labels;
    bool back = false, reset = false, video = false;
    // Kept in a named variable because the loop walks a part of it, which must outlive the loop.
    const json answer = Ask(R"({"cmd":"buttons"})");
    for (const json& b : answer["buttons"]) {
        const std::vector<std::string> ops = b["ops"];
        if (ops == std::vector<std::string>{"CLManager.LevelSelect"}) {
            labels.push_back(b["label"]);
            EXPECT_TRUE(b["interactable"].get<bool>()) << b.dump();
        }
        back = back || ops == std::vector<std::string>{"CLManager.back"};
        reset = reset || ops == std::vector<std::string>{"CLManager.reset"};
        video = video || ops == std::vector<std::string>{"CLManager.AfterWatch_Video"};
    }
    ASSERT_EQ(labels.size(), 32u);
    // Labels were collected in the order of the answer, so this checks the order too: entry 0 must
    // read 1 and entry 31 must read 32.
    for (int n = 0; n < 32; ++n) EXPECT_EQ(labels[n], std::to_string(n + 1));
    EXPECT_TRUE(back);
    EXPECT_TRUE(reset);
    EXPECT_TRUE(video);
}

TEST_F(LevelSelectorSceneTest, FreshStoreShowsTheFirstGroupWithOnlyLevelOneOpen) {
    Open();
    EXPECT_EQ(Level(0).GetComponent<Image>()->sprite->name, "level_open");
    EXPECT_TRUE(Level(0).GetComponent<Animator>()->enabled());
    for (int n = 1; n < 32; ++n) {
        EXPECT_EQ(Level(n).GetComponent<Image>()->sprite->name, "level_lock") << n;
        EXPECT_FALSE(Level(n).GetComponent<Animator>()->enabled()) << n;
    }
    // The first group shows two runs, 0 to 3 and 16 to 19. Checking their ends and the neighbours
    // 4, 15 and 20 pins down where the group stops.
    for (int n : {0, 3, 16, 19}) EXPECT_TRUE(OnScreen(n)) << n;
    for (int n : {4, 15, 20, 31}) EXPECT_FALSE(OnScreen(n)) << n;

    // Clicking a locked level is still answered with ok, as Ask expects; the refusal shows only in
    // the scene staying the same.
    Ask(R"({"cmd":"click","path":"SelectorCanvas/LevelPanel/Levels/Level01"})");
    EXPECT_EQ(Ask(R"({"cmd":"step","frames":1})")["scene"], "LevelSelector");
    Ask(R"({"cmd":"click","path":"SelectorCanvas/LevelPanel/Levels/Level00"})");
    EXPECT_EQ(Ask(R"({"cmd":"step","frames":1})")["scene"], "Loading");
    EXPECT_EQ(engine.settings().GetInt(Keys::Level), 0);
}

TEST_F(LevelSelectorSceneTest, TheSavedLevelsGroupIsScrolledIntoView) {
    engine.settings().SetInt(Keys::SavedLevel, 22);
    Open();
    EXPECT_FLOAT_EQ(Obj("SelectorCanvas/Scroll")->GetComponent<Scrollbar>()->value, 0.333808f);
    EXPECT_TRUE(Level(22).GetComponent<Animator>()->enabled());
    // Level 22 belongs to the run 20 to 23, which shares the screen with 4 to 7, so both runs must
    // be in view and their neighbours 8, 19 and 24 must not.
    for (int n : {4, 7, 20, 23}) EXPECT_TRUE(OnScreen(n)) << n;
    for (int n : {0, 8, 19, 24}) EXPECT_FALSE(OnScreen(n)) << n;
}

}  // namespace
}  // namespace wf::test
