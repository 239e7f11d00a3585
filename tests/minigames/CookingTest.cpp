// The pizza place's seven presses and the birthday cake's six.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "minigames/CakeMaking.h"
#include "minigames/PizzaMaking.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// The topping sits on the raw pizza, so taking the raw one out takes the topping with it.
constexpr const char* kKitchen = R"({ "objects": [
  { "name": "GameController", "components": [ { "type": "GameManager", "MainCamera": "@main",
      "Joystick": "@stick", "sprint": "@sprint", "Map": "@map", "CharacterGUI": [ "@jump" ] } ] },
  { "name": "Main Camera", "id": "main" },
  { "name": "Joystick", "id": "stick" }, { "name": "Sprint", "id": "sprint" },
  { "name": "Jump", "id": "jump" },
  { "name": "Map", "id": "map", "components": [ { "type": "Animator", "controller": "Minimap" } ] },
  { "name": "Kitchen",
    "components": [ { "type": "PizzaMaking", "Oven": "@oven", "Camera": "@cam",
      "KachaPizza": "@raw", "Tamatar": "@tomato", "PakkaPizza": "@baked", "Tawaa": "@tray",
      "ButtonRakho": "@button" } ] },
  { "name": "Oven", "id": "oven", "components": [ { "type": "Animator", "controller": "Kitchen" } ] },
  { "name": "KitchenCamera", "id": "cam", "active": false,
    "components": [ { "type": "Animator", "controller": "Kitchen" } ] },
  { "name": "Raw", "id": "raw", "children": [ { "name": "Tomato", "id": "tomato" } ] },
  { "name": "Baked", "id": "baked" },
  { "name": "Tray", "id": "tray", "active": false,
    "components": [ { "type": "Animator", "controller": "Kitchen", "enabled": false } ] },
  { "name": "Button", "id": "button", "active": false } ] })";

class PizzaTest : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Kitchen", kKitchen);
        Step();
        pizza = Obj("Kitchen")->GetComponent<PizzaMaking>();
    }
    bool On(const char* path) { return Obj(path)->activeInHierarchy(); }
    bool Bool(const char* path, const char* name) {
        return Obj(path)->GetComponent<Animator>()->GetBool(name);
    }
    // Seconds until the button comes back, to a tenth.
    double UntilButton(double limit = 10) {
        double waited = 0;
        while (!On("Button") && waited < limit) Run(0.1), waited += 0.1;
        return waited;
    }
    PizzaMaking* pizza = nullptr;
};

TEST_F(PizzaTest, SevenPressesThroughTheRecipeThenBackToWalking) {
    pizza->ShuruKroPizza();
    Run(2.9);
    EXPECT_FALSE(On("KitchenCamera"));
    Run(0.2);
    EXPECT_TRUE(On("KitchenCamera"));
    EXPECT_TRUE(On("Tray"));
    EXPECT_FALSE(On("Raw") || On("Baked"));
    for (const char* off : {"Main Camera", "Joystick", "Jump", "Sprint", "Map"})
        EXPECT_FALSE(On(off)) << off;
    EXPECT_NEAR(UntilButton(), 4, 0.15);

    // The button is hidden from each press until its delayed return.
    const double waits[] = {2, 2, 3, 6, 4, 2};
    for (int press = 1; press <= 6; ++press) {
        SCOPED_TRACE(press);
        pizza->PizzaBnao();
        EXPECT_FALSE(On("Button"));
        if (press == 4) {
            Run(2.9);
            EXPECT_TRUE(On("Raw"));
            Run(0.2);
            EXPECT_FALSE(On("Raw")) << "out of the oven 3 s after the press";
            EXPECT_TRUE(On("Baked"));
            EXPECT_NEAR(UntilButton() + 3.1, 6, 0.15);
        } else {
            EXPECT_NEAR(UntilButton(), waits[press - 1], 0.15);
        }
        if (press == 3) {
            EXPECT_TRUE(Bool("Oven", "close"));
            EXPECT_TRUE(Obj("Tray")->GetComponent<Animator>()->enabled());
        }
    }
    EXPECT_TRUE(Bool("KitchenCamera", "three"));
    EXPECT_FALSE(Bool("KitchenCamera", "two"));
    EXPECT_TRUE(Bool("Tray", "two"));

    pizza->PizzaBnao();  // the seventh: serving
    Run(1.9);
    EXPECT_TRUE(On("KitchenCamera"));
    Run(0.2);
    EXPECT_FALSE(On("KitchenCamera"));
    for (const char* on : {"Main Camera", "Joystick", "Jump", "Map"}) EXPECT_TRUE(On(on)) << on;
    EXPECT_FALSE(On("Sprint")) << "the sprint button stays off";
    EXPECT_TRUE(Bool("Map", "show"));
    // Only the baked pizza is left.
    EXPECT_TRUE(On("Baked"));
    EXPECT_FALSE(On("Raw") || On("Raw/Tomato"));
    EXPECT_FALSE(On("Button"));
}

class CakeMakingTest : public EngineTest {};

TEST_F(CakeMakingTest, SixStagesThreeSecondsApartAndNoSeventhButton) {
    LoadInline("Home", R"({ "objects": [
      { "name": "Cake", "components": [ { "type": "CakeMaking", "CakeButton": "@button",
          "AnimationObj": "@anim", "OneByOneEnables": [ "@s1", "@s2", "@s3", "@s4", "@s5", "@s6" ] } ] },
      { "name": "Button", "id": "button", "active": false },
      { "name": "Anim", "id": "anim", "components": [ { "type": "Animator", "controller": "Cake" } ] },
      { "name": "S1", "id": "s1", "active": false }, { "name": "S2", "id": "s2", "active": false },
      { "name": "S3", "id": "s3", "active": false }, { "name": "S4", "id": "s4", "active": false },
      { "name": "S5", "id": "s5", "active": false }, { "name": "S6", "id": "s6", "active": false } ] })");
    auto* cake = Obj("Cake")->GetComponent<CakeMaking>();
    auto* animator = Obj("Anim")->GetComponent<Animator>();
    for (int press = 1; press <= 6; ++press) {
        SCOPED_TRACE(press);
        Run(2.9);
        EXPECT_FALSE(Obj("Button")->activeSelf());
        Run(0.2);
        ASSERT_TRUE(Obj("Button")->activeSelf());
        cake->Making();
        EXPECT_FALSE(Obj("Button")->activeSelf());
        EXPECT_TRUE(Obj("S" + std::to_string(press))->activeSelf());
        EXPECT_EQ(animator->currentStateName(), "Cake" + std::to_string(press));
    }
    Run(5);
    EXPECT_FALSE(Obj("Button")->activeSelf()) << "six stages, no seventh press";
}

}  // namespace
}  // namespace wf::test
