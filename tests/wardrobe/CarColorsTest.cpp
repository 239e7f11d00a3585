// The car paint chooser, and the portrait and developer texture swap of the same family.
#include "wardrobe/CarColors.h"

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/MeshRenderer.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "progress/DeveloperMode.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"
#include "wardrobe/InAppPurchase.h"

namespace wf::test {
namespace {

// Loads one small garage scene and checks three components in it: a paint picked by index goes
// onto the car and into the settings, the portrait follows the chosen girl, and the texture keys
// act only while the developer flag is on. Each test calls Open, which loads the scene and steps
// one frame, before it looks anything up. InAppPurchase::ID is static, so a test that needs the
// second girl sets it before Open.
constexpr const char* kScene = R"({ "scene": "Garage", "objects": [
    { "name": "Car", "id": "car", "components": [ { "type": "MeshRenderer", "materials": [ "car_paint_red" ] } ] },
    { "name": "Paints", "components": [ { "type": "CarColors", "LamboModel": "@car",
        "mat": [ "car_paint_red", "car_paint_blue", "car_paint_yellow" ] } ] },
    { "name": "Girl", "id": "girl", "components": [ { "type": "SkinnedMeshRenderer", "materials": [ "girl1_skin1" ] } ] },
    { "name": "Badge", "id": "badge", "components": [ { "type": "Image" } ] },
    { "name": "Portrait", "components": [ { "type": "ProfilChange", "Profile": "@badge:Image",
        "ProfileSprite": [ "portrait_girl1", "portrait_girl2" ] } ] },
    { "name": "Swap", "components": [ { "type": "PlayerTexture", "Player": [ "@girl" ],
        "tex1": [ "brick" ], "tex2": [ "grass", "sky" ] } ] } ] })";

class CarColorsTest : public EngineTest {
protected:
    void Open() {
        LoadInline("Garage", kScene);
        Step();
    }
    const Material* Paint() { return Obj("Car")->GetComponent<MeshRenderer>()->material(); }
    static const Material* Mat(const char* n) { return Assets::Shared().FindMaterial(n); }
    CarColors& paints() { return *Obj("Paints")->GetComponent<CarColors>(); }
};

// The choice is written on every change and read by nobody: a new run shows the car's own paint.
TEST_F(CarColorsTest, APaintIsStoredButNotBroughtBack) {
    Open();
    paints().ChangeMaterial(2);
    EXPECT_EQ(Paint(), Mat("car_paint_yellow"));
    EXPECT_EQ(engine.settings().GetInt(Keys::Color), 2);
    paints().ChangeMaterial(1);
    EXPECT_EQ(engine.settings().GetInt(Keys::Color), 1);

    // Opening again rebuilds the scene over the same settings store, so the stored 1 is still
    // there while the car is back in the red its scene gives it.
    Open();
    EXPECT_EQ(Paint(), Mat("car_paint_red"));
    EXPECT_EQ(engine.settings().GetInt(Keys::Color), 1);
}

TEST_F(CarColorsTest, AMissingPaintChangesAndStoresNothing) {
    Open();
    paints().ChangeMaterial(1);
    // mat has entries 0 to 2, so 3 is the first index past the end. Blue was chosen first so that
    // an unchanged car can be told from one put back to red.
    paints().ChangeMaterial(3);
    EXPECT_TRUE(log.Contains("CarColors: no paint 3"));
    EXPECT_EQ(Paint(), Mat("car_paint_blue"));
    EXPECT_EQ(engine.settings().GetInt(Keys::Color), 1);
}

TEST_F(CarColorsTest, ThePortraitIsTheChosenGirls) {
    InAppPurchase::ID = 1;
    Open();
    EXPECT_EQ(Obj("Badge")->GetComponent<Image>()->sprite->name, "portrait_girl2");
}

TEST_F(CarColorsTest, TheTextureSwapKeysActOnlyForDevelopers) {
    InAppPurchase::ID = 1;
    Open();
    auto look = [&] {
        return Obj("Girl")->GetComponent<SkinnedMeshRenderer>()->material()->texture;
    };
    engine.input().SetKey("T", true);
    Step();
    EXPECT_EQ(look(), Assets::Shared().FindTexture("girl1_skin1"));
    // T is still held down, so the flag alone makes the difference between this frame and the
    // last. With ID 1 the result is sky, entry 1 of tex2.
    DeveloperMode::DeveloperKeys = true;
    Step();
    EXPECT_EQ(look(), Assets::Shared().FindTexture("sky"));
    engine.input().SetKey("T", false);
    engine.input().SetKey("O", true);
    Step();
    // The flag is static and would outlive this scene, so it is switched off again.
    DeveloperMode::DeveloperKeys = false;
    EXPECT_EQ(look(), Assets::Shared().FindTexture("brick"));
    // The girl shows brick while the shared material keeps its own texture, so the swap must touch
    // only her renderer's material.
    EXPECT_EQ(Mat("girl1_skin1")->texture, Assets::Shared().FindTexture("girl1_skin1"));
}

}  // namespace
}  // namespace wf::test
