// The wardrobe in the real scenes: the school uniform the level controller puts on at the start
// of a school level, and the car paints of the character screen.
#include <string>

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/MeshRenderer.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "levels/GameManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"
#include "wardrobe/InAppPurchase.h"

namespace wf::test {
namespace {

class WardrobeSceneTest : public EngineTest {
protected:
    void StartLevel(int level, int girl) {
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, level);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
        // The girl is chosen after the scene has loaded and before its first frame, so the step
        // below starts the level with her. ID 0 goes with "Girl1" and 1 with "Girl2".
        InAppPurchase::ID = girl;
        Step();
    }
    const Texture* Wears(const char* girl, size_t slot) {
        const auto& m = Obj(girl)->GetComponent<SkinnedMeshRenderer>()->materials;
        // A slot beyond the list, an empty slot and a material without a texture all give null. A
        // girl with one material therefore has null at slot 1.
        return slot < m.size() && m[slot] ? m[slot]->texture : nullptr;
    }
    static const Texture* Tex(const char* n) { return Assets::Shared().FindTexture(n); }
};

TEST_F(WardrobeSceneTest, SchoolLevelsPutOnEachGirlsUniform) {
    StartLevel(3, 0);
    EXPECT_EQ(Wears("Girl1", 1), Tex("uniform_top"));
    EXPECT_EQ(Wears("Girl1", 2), Tex("uniform_skirt"));
    // The scene is loaded afresh for the second girl. Her uniform is a single dress in slot 1,
    // where the first girl's is a top and a skirt in slots 1 and 2.
    StartLevel(31, 1);
    EXPECT_EQ(Wears("Girl2", 1), Tex("dress_uniform"));
    EXPECT_FALSE(Obj("GameCanvas/DressCanvas")->activeSelf());  // the shop stays closed
}

TEST_F(WardrobeSceneTest, OtherLevelsLeaveHerInHerOwnLook) {
    StartLevel(1, 0);
    // Just one material means that no clothing slots were added to her own look.
    EXPECT_EQ(Obj("Girl1")->GetComponent<SkinnedMeshRenderer>()->materials.size(), 1u);
}

TEST_F(WardrobeSceneTest, TheCharacterScreensSwatchesPaintTheCar) {
    ASSERT_TRUE(engine.LoadSceneNow("InAppurchase")) << engine.lastLoadError();
    Step();
    // The swatch's handler is invoked directly, without a pointer hit. It must both change the
    // car's material and store the choice, which for green is 3.
    Obj("WardrobeCanvas/CarPaints/Green")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Obj("Environment/Car/Body")->GetComponent<MeshRenderer>()->material(),
              Assets::Shared().FindMaterial("car_paint_green"));
    EXPECT_EQ(engine.settings().GetInt(Keys::Color), 3);
}

}  // namespace
}  // namespace wf::test
