// A renderer's own material copies: what a skin, dress or paint change writes to.
#include "engine/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/SkinnedMeshRenderer.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class MeshRendererTest : public EngineTest {
protected:
    // A and B share "wall", so a write that leaked into the shared material would show on B.
    void SetUp() override {
        LoadInline("Props", R"({ "scene": "Props", "objects": [
            { "name": "A", "components": [ { "type": "MeshRenderer", "materials": [ "wall" ] } ] },
            { "name": "B", "components": [ { "type": "MeshRenderer", "materials": [ "wall" ] } ] },
            { "name": "Girl", "components": [ { "type": "SkinnedMeshRenderer", "materials": [ "girl1" ] } ] } ] })");
    }
    static const Material* Mat(const char* n) { return Assets::Shared().FindMaterial(n); }
};

TEST_F(MeshRendererTest, AnOwnMaterialChangesThatRendererAlone) {
    auto& a = *Obj("A")->GetComponent<MeshRenderer>();
    // Called without a slot, it replaces the renderer's first material, the one material()
    // returns, with a private copy that may be written to.
    Material* own = a.OwnMaterial();
    EXPECT_EQ(a.OwnMaterial(), own);  // made once
    EXPECT_EQ(own->name, "wall");
    own->texture = Assets::Shared().FindTexture("grass");
    EXPECT_EQ(a.material(), own);
    EXPECT_EQ(Obj("B")->GetComponent<MeshRenderer>()->material(), Mat("wall"));
    // The copy now has "grass" while the shared asset keeps its "brick".
    EXPECT_EQ(Mat("wall")->texture, Assets::Shared().FindTexture("brick"));
    // A new shared material put on later gets a copy of its own.
    a.SetMaterial(Mat("ground"));
    // SetMaterial put a shared asset back in the slot, so the earlier copy no longer counts and
    // "ground" is copied afresh.
    EXPECT_NE(a.OwnMaterial(), own);
    EXPECT_EQ(a.material()->name, "ground");
}

TEST_F(MeshRendererTest, AnEmptySlotGetsACopyOfTheDefaultLook) {
    auto& girl = *Obj("Girl")->GetComponent<SkinnedMeshRenderer>();
    // The girl has one material, so asking for slot 2 grows the list from 1 to 3. Slot 1 stays
    // null: only the slot asked for is filled.
    Material* clothes = girl.OwnMaterial(2);
    ASSERT_EQ(girl.materials.size(), 3u);
    EXPECT_EQ(girl.materials[0], Mat("girl1"));
    EXPECT_EQ(girl.materials[1], nullptr);
    EXPECT_EQ(girl.materials[2], clothes);
    EXPECT_EQ(clothes->name, "default");
}

}  // namespace
}  // namespace wf::test
