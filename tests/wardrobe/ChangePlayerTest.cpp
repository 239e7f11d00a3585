// The work-clothes trigger and the family outfits it uses: the father's three parts, the children.
#include "wardrobe/ChangePlayer.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/BoxCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "support/Harness.h"
#include "wardrobe/Texturing.h"

namespace wf::test {
namespace {

// Drives a wardrobe trigger and the outfit switcher behind it in a small home scene. A collider
// tagged Player entering the wardrobe shows the blink object at once; about two seconds later the
// father's coat, trousers and vest change, the next object is switched on and the wardrobe is
// removed. The second test calls the outfit switcher directly. Uncle wears the same shared vest
// material as the father, so a change made to the material itself would show on him.
constexpr const char* kScene = R"({ "scene": "Home", "objects": [
    { "name": "GameController", "components": [
        { "type": "GameManager", "EyeCutScene": "@eyecut" },
        { "type": "Texturing", "enabled": false,
          "fatherUpperBody": "@coat", "fatherLowerBody": "@pant", "fatherBody": "@father",
          "SonBody": "@son", "DaugtherBody": "@daughter",
          "fatherCoat": [ "father_home_coat", "father_work_coat" ],
          "fatherWaistcoat": [ "father_home_vest", "father_work_vest" ],
          "fatherPant": [ "father_home_pant", "father_work_pant" ],
          "Son": [ "son_own", "son_outfit1" ], "Daughter": [ "daughter_own", "daughter_dress1" ] } ] },
    { "name": "EyeCut", "id": "eyecut", "active": false },
    { "name": "Father", "id": "father",
      "components": [ { "type": "SkinnedMeshRenderer", "materials": [ "father_vest" ] } ],
      "children": [
        { "name": "Coat", "id": "coat",
          "components": [ { "type": "MeshRenderer", "materials": [ "father_coat" ] } ] },
        { "name": "Pant", "id": "pant",
          "components": [ { "type": "MeshRenderer", "materials": [ "father_pant" ] } ] } ] },
    { "name": "Uncle", "components": [ { "type": "SkinnedMeshRenderer", "materials": [ "father_vest" ] } ] },
    { "name": "Son", "id": "son", "components": [ { "type": "SkinnedMeshRenderer", "materials": [ "son_own" ] } ] },
    { "name": "Daughter", "id": "daughter",
      "components": [ { "type": "SkinnedMeshRenderer", "materials": [ "daughter_own" ] } ] },
    { "name": "Girl", "tag": "Player", "components": [ { "type": "BoxCollider" } ] },
    { "name": "Cat", "components": [ { "type": "BoxCollider" } ] },
    { "name": "SeeHimOff", "id": "next", "active": false },
    { "name": "Wardrobe", "components": [
        { "type": "BoxCollider", "isTrigger": true }, { "type": "ChangePlayer", "Next": "@next" } ] } ] })";

class ChangePlayerTest : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Home", kScene);
        Step();
    }
    // Tries the skinned renderer first, which the father, uncle and children have, and falls back
    // to the plain one of the coat and trousers. The object must exist and carry one of the two.
    const Texture* Wears(const std::string& path) {
        GameObject* o = Obj(path);
        if (auto* f = o->GetComponent<SkinnedMeshRenderer>()) return f->material()->texture;
        return o->GetComponent<MeshRenderer>()->material()->texture;
    }
    static const Texture* Tex(const char* n) { return Assets::Shared().FindTexture(n); }
    // Calls the trigger handler directly, so nobody has to be moved into the collider. It cannot
    // be used after the change, when the wardrobe no longer exists.
    void Enter(const char* who) {
        Obj("Wardrobe")
            ->GetComponent<ChangePlayer>()
            ->OnTriggerEnter(*Obj(who)->GetComponent<BoxCollider>());
    }
    Texturing& texturing() { return *Obj("GameController")->GetComponent<Texturing>(); }
};

TEST_F(ChangePlayerTest, TheGirlWalkingInBlinksTheFatherIntoHisWorkClothesOnce) {
    // The cat has a collider but no Player tag, so her entry must not start the blink.
    Enter("Cat");
    EXPECT_FALSE(Obj("EyeCut")->activeSelf());
    Enter("Girl");
    Enter("Girl");  // out and in again during the blink
    EXPECT_TRUE(Obj("EyeCut")->activeSelf());
    // The two runs bracket the change: 1.9 s after the entry the home coat is still on, and at 1.9
    // + 0.2 = 2.1 s the work coat is.
    Run(1.9);
    EXPECT_EQ(Wears("Father/Coat"), Tex("father_home_coat"));
    Run(0.2);
    EXPECT_EQ(Wears("Father/Coat"), Tex("father_work_coat"));
    EXPECT_EQ(Wears("Father/Pant"), Tex("father_work_pant"));
    EXPECT_EQ(Wears("Father"), Tex("father_work_vest"));
    EXPECT_TRUE(Obj("SeeHimOff")->activeSelf());
    // Obj also finds inactive objects, as the check on EyeCut shows, so null means removed and not
    // just hidden.
    EXPECT_EQ(Obj("Wardrobe"), nullptr);
    // Texturing was switched on for the change and off again by it.
    EXPECT_FALSE(texturing().enabled());
    // Only the father's own renderers changed, not the shared material.
    EXPECT_EQ(Wears("Uncle"), Tex("father_home_vest"));
    EXPECT_EQ(Assets::Shared().FindMaterial("father_vest")->texture, Tex("father_home_vest"));
}

TEST_F(ChangePlayerTest, OutfitsByIndexWorkWhetherTexturingIsEnabledOrNot) {
    // The scene has Texturing switched off and nothing switches it on here, so these calls have to
    // work on a disabled component.
    texturing().AllModelTexturesChange(1, 1, 1);
    EXPECT_EQ(Wears("Father"), Tex("father_work_vest"));
    EXPECT_EQ(Wears("Son"), Tex("son_outfit1"));
    EXPECT_EQ(Wears("Daughter"), Tex("daughter_dress1"));
    texturing().SonTextureChange(0);
    EXPECT_EQ(Wears("Son"), Tex("son_own"));
    EXPECT_FALSE(texturing().enabled());
    // Daughter has entries 0 and 1. An index past the end is logged with the name of the list, and
    // dress 1 from the first call stays on.
    texturing().DaughterTextureChange(7);
    EXPECT_TRUE(log.Contains("Texturing: no outfit 7 in Daughter"));
    EXPECT_EQ(Wears("Daughter"), Tex("daughter_dress1"));
}

}  // namespace
}  // namespace wf::test
