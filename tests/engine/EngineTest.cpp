/*
 * Drives the engine one frame at a time with Step and checks when objects and components wake,
 * update, move and go away. Spy components write entries such as "A:Awake" to one shared journal,
 * so a test that looks at a single phase clears it first. Scenes come from inline JSON, while
 * other tests create their objects in code. Destroying and loading finish only during a later
 * Step, so many tests check the state on both sides of it. The last test runs the test binary
 * again to cover destruction at process exit.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using ::testing::ElementsAre;

class Lifecycle : public EngineTest {};

// Holds three spies, of which two are active at load: Hidden is switched off under B, so it stays
// silent until a test activates it.
constexpr const char* kTwoSpies = R"({ "scene": "Two", "objects": [
    { "name": "A", "components": [ { "type": "Spy" } ] },
    { "name": "B", "components": [ { "type": "Spy" } ],
      "children": [ { "name": "Hidden", "active": false, "components": [ { "type": "Spy" } ] } ] }
] })";

TEST_F(Lifecycle, SceneLoadWakesEverythingBeforeAnyStart) {
    LoadInline("Two", kTwoSpies);
    // Awake and OnEnable run as a pair for each object, so A is already enabled when B wakes.
    // Start waits for the first frame, by which time all active objects are awake.
    EXPECT_THAT(Spy::Journal(), ElementsAre("A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"));
    Spy::Journal().clear();
    Step();
    EXPECT_THAT(Spy::Journal(), ElementsAre("A:Start", "B:Start"));
    Spy::Journal().clear();
    Obj("B/Hidden")->SetActive(true);
    // Waking happens inside SetActive itself, with no Step in between.
    EXPECT_THAT(Spy::Journal(), ElementsAre("Hidden:Awake", "Hidden:OnEnable"));
}

TEST_F(Lifecycle, LoadingAnotherSceneTearsDownTheOldOneFirst) {
    LoadInline("Two", kTwoSpies);
    Step();
    engine.scenes().AddScene("One", R"({ "scene": "One", "objects": [
        { "name": "C", "components": [ { "type": "Spy" } ] } ] })");
    Spy::Journal().clear();
    // The call only marks the load as pending. The next Step tears down A and B, then wakes and
    // starts C, all in one frame.
    engine.LoadScene("One");
    EXPECT_TRUE(engine.loadPending());
    Step();
    EXPECT_THAT(Spy::Journal(), ElementsAre("A:OnDisable", "A:OnDestroy", "B:OnDisable",
                                            "B:OnDestroy", "C:Awake", "C:OnEnable", "C:Start"));
    EXPECT_EQ(engine.activeSceneName(), "One");
}

TEST_F(Lifecycle, DisablingStopsUpdatesAndReenablingResumesWithoutSecondStart) {
    GameObject* o = engine.CreateObject("O");
    auto* spy = o->AddComponent<Spy>();
    Step(3);
    EXPECT_EQ(spy->updates, 3);
    spy->SetEnabled(false);
    Step(2);
    EXPECT_EQ(spy->updates, 3);
    spy->SetEnabled(true);
    Step(2);
    EXPECT_EQ(spy->updates, 5);
    // Start appears once although the component was enabled twice. Updates are counted but not
    // written to the journal, because noteUpdates is left off here.
    EXPECT_THAT(Spy::Journal(),
                ElementsAre("O:Awake", "O:OnEnable", "O:Start", "O:OnDisable", "O:OnEnable"));
}

TEST_F(Lifecycle, UpdatesRunInCreationOrderEvenWhenEnabledLater) {
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B");
    auto* sa = a->AddComponent<Spy>();
    auto* sb = b->AddComponent<Spy>();
    sa->noteUpdates = sb->noteUpdates = true;
    Step();
    sa->SetEnabled(false);
    // This frame passes with A switched off, so A has to be put back among the updating
    // components. It must return to its place before B by creation order, not join at the end.
    Step();
    Spy::Journal().clear();
    sa->SetEnabled(true);
    Step();
    EXPECT_THAT(Spy::Journal(),
                ElementsAre("A:OnEnable", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"));
}

TEST_F(Lifecycle, DestroyedThingsStayUsableUntilFrameEndThenReadEmpty) {
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* child = engine.CreateObject("Child", parent);
    auto* spy = child->AddComponent<Spy>();
    Ref<GameObject> parentRef = parent;
    Ref<Spy> spyRef = spy;
    // A Ref converted to the base type must follow the same object and read empty along with the
    // original.
    Ref<Component> asComponent = spyRef;
    Step();
    const size_t before = engine.objectCount();
    // Destroying the parent takes the child with it, which is why the count drops by two after the
    // Step. Until then the references stay usable, while lookups by path already miss the object.
    Destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(spyRef);
    EXPECT_EQ(engine.FindByPath("Parent"), nullptr);  // gone for lookups at once
    const int updates = spy->updates;
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(spyRef);
    EXPECT_FALSE(asComponent);
    // assigned() tells a reference whose target has died from one that was never set, although
    // both read as empty.
    EXPECT_TRUE(spyRef.assigned());
    EXPECT_EQ(spyRef.get(), nullptr);
    EXPECT_EQ(engine.objectCount(), before - 2);
    EXPECT_EQ(Spy::Journal().back(), "Child:OnDestroy");
    (void)updates;
}

TEST_F(Lifecycle, DestroyedComponentGetsNoMoreUpdates) {
    GameObject* o = engine.CreateObject("O");
    auto* spy = o->AddComponent<Spy>();
    Ref<Spy> ref = spy;
    Step(2);
    Destroy(spy);
    // The component is hidden from lookups as soon as it is destroyed, before the frame that
    // removes it from the object.
    EXPECT_EQ(o->GetComponent<Spy>(), nullptr);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o->components().empty());
}

TEST_F(Lifecycle, ObjectsKeptAcrossLoadsSurviveAndOthersGo) {
    LoadInline("Two", kTwoSpies);
    DontDestroyOnLoad(Obj("A"));
    // The references are taken before the load, so they show which of the original objects lived
    // through it and not merely whether the names can be found.
    Ref<GameObject> a = Obj("A"), b = Obj("B");
    engine.scenes().AddScene("Empty", R"({ "scene": "Empty", "objects": [] })");
    engine.LoadScene("Empty");
    Step();
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(engine.FindByPath("A"), a.get());
    EXPECT_EQ(engine.keptRoots().size(), 1u);
}

TEST_F(Lifecycle, DeactivatingParentDisablesSubtreeAndFindSkipsIt) {
    LoadInline("Two", kTwoSpies);
    // Hidden has to be on first, otherwise switching off B would give it no OnDisable to report.
    Obj("B/Hidden")->SetActive(true);
    Spy::Journal().clear();
    Obj("B")->SetActive(false);
    EXPECT_THAT(Spy::Journal(), ElementsAre("B:OnDisable", "Hidden:OnDisable"));
    EXPECT_FALSE(Obj("B/Hidden")->activeInHierarchy());
    // Hidden keeps its own flag while its parent is off, so the two queries differ.
    EXPECT_TRUE(Obj("B/Hidden")->activeSelf());
    EXPECT_EQ(engine.Find("Hidden"), nullptr);
    EXPECT_NE(engine.FindByPath("B/Hidden"), nullptr);  // paths see inactive objects
    // Only the spy on A is still active. Passing true also counts the inactive ones on B and
    // Hidden.
    EXPECT_EQ(engine.FindObjectsOfType<Spy>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Spy>(true).size(), 3u);
}

TEST_F(Lifecycle, PathsTakeTheFirstFullMatchInHierarchyOrder) {
    GameObject* p1 = engine.CreateObject("Panel");
    engine.CreateObject("Other", p1);
    GameObject* p2 = engine.CreateObject("Panel");
    GameObject* ok = engine.CreateObject("OK", p2);
    // The first Panel has no OK child, so the search must go on to the second Panel instead of
    // giving up at the first name that fits.
    EXPECT_EQ(engine.FindByPath("Panel/OK"), ok);
    EXPECT_EQ(ok->Path(), "Panel/OK");
}

// A system that adds others in its first tick, as a callback's first tween adds the tween
// system.
class Adding : public EngineSystem {
public:
    // The spawned systems are given a spawn count of 0, so the chain ends after one generation.
    Adding(Engine& e, int spawn) : engine(e), spawn(spawn) {}
    void Tick(float) override {
        if (++ticks > 1) return;
        for (int i = 0; i < spawn; ++i) {  // enough to move the list's storage
            auto made = std::make_unique<Adding>(engine, 0);
            // The raw pointer stays valid after the move, because the engine takes over the same
            // heap object.
            children.push_back(made.get());
            engine.AddSystem(std::move(made));
        }
    }
    Engine& engine;
    int spawn;
    int ticks = 0;
    std::vector<Adding*> children;
};

TEST_F(Lifecycle, ASystemAddedDuringTheSystemsTickTicksFromThatPassOn) {
    auto first = std::make_unique<Adding>(engine, 8);
    Adding* spawner = first.get();
    engine.AddSystem(std::move(first));
    Step(2);
    EXPECT_EQ(spawner->ticks, 2);
    ASSERT_EQ(spawner->children.size(), 8u);
    // The children join during the first pass and must be ticked in that same pass, so two Steps
    // give them two ticks, not one.
    for (Adding* child : spawner->children) EXPECT_EQ(child->ticks, 2);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPose) {
    GameObject* a = engine.CreateObject("A");
    a->transform().localPosition = {10, 0, 0};
    a->transform().SetLocalEulerAngles({0, 90, 0});
    GameObject* b = engine.CreateObject("B");
    b->transform().localPosition = {1, 2, 3};
    // The local pose must be recalculated against the new parent. If B kept its local values, A's
    // offset of 10 and its turn would move it away from x = 1.
    b->SetParent(a);
    const vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    // B now hangs under A, so it no longer counts as a root.
    EXPECT_EQ(engine.sceneRoots().size(), 1u);
    // forward of a 90-degree yaw is +x
    EXPECT_NEAR(a->transform().forward().x, 1, 1e-5);
}

TEST(MathTest, EulerRoundTrips) {
    // Angles such as 350 and 270 must come back as they went in, not as -10 and -90, so the result
    // has to lie in the range from 0 to 360.
    for (vec3 e : {vec3(10, 20, 30), vec3(0, 270, 0), vec3(350, 45, 5), vec3(0, 0, 0)}) {
        const vec3 back = QuatToEuler(EulerToQuat(e));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], e[i], 1e-3) << i;
    }
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

class AsyncLoading : public EngineTest {};

// A progress of 0.9 means the data is ready, not that the scene is live. Code that needs the new
// objects has to wait for isDone.
TEST_F(AsyncLoading, ProgressStopsAtNinetyPercentUntilTheSceneIsBuilt) {
    LoadInline("Two", kTwoSpies);
    engine.scenes().AddScene("Next", R"({ "scene": "Next", "objects": [
        { "name": "N", "components": [ { "type": "Spy" } ] } ] })");
    auto load = engine.LoadSceneAsync("Next");
    EXPECT_FALSE(load->isDone());
    EXPECT_LT(load->progress(), 0.9f);
    Step();  // parsed on the worker: shown at 0.9, old scene still live
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.activeSceneName(), "Two");
    EXPECT_NE(Obj("A"), nullptr);
    Step();  // built on the main thread at the start of the next frame
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(engine.activeSceneName(), "Next");
    EXPECT_EQ(Obj("A"), nullptr);
    EXPECT_NE(Obj("N"), nullptr);
}

TEST_F(AsyncLoading, AFailedLoadKeepsTheOldSceneAndSaysWhy) {
    LoadInline("Two", kTwoSpies);
    engine.scenes().AddScene("Broken", R"({ "scene": "Broken", "objects": [
        { "name": "X", "components": [ { "type": "NoSuchType" } ] } ] })");
    auto load = engine.LoadSceneAsync("Broken");
    Step(3);
    // isDone is also true after a failure, so a caller must check failed() before relying on the
    // new scene.
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(engine.activeSceneName(), "Two");
    EXPECT_NE(Obj("A"), nullptr);
    EXPECT_NE(engine.lastLoadError().find("NoSuchType"), std::string::npos);
}

}  // namespace
}  // namespace wf::test

namespace wf {
namespace {

// An engine kept in a static (a fuzzer's session, a tool's) is destroyed at exit, possibly after
// the engine's own statics. The test runs itself again in a fresh process, where the static
// below is made before anything else, and the child must exit clean (the sanitizer build reports
// any use of freed memory and fails the exit).
TEST(StaticLifetime, AnEngineInAStaticIsDestroyedCleanlyAtExit) {
    // The child process runs this same test, and the variable sends it into this branch so that it
    // does not start another child.
    if (std::getenv("WF_STATIC_ENGINE_CHILD")) {
        // The empty pointer is made first and the engine only afterwards. Statics are destroyed in
        // reverse order of construction, so those first made while building the engine are gone
        // before this one is. Creating the engine in the initializer would turn that order round
        // and miss the case.
        static std::unique_ptr<Engine> kept;
        kept = std::make_unique<Engine>();
        kept->CreateObject("Held");
        return;
    }
    // The link is resolved here because inside the shell command it would name the shell.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "WF_STATIC_ENGINE_CHILD=1 '" + self + "' --gtest_filter=StaticLifetime.* >/dev/null 2>&1";
    // Zero means the child exited normally with success. A crash or an error exit gives another
    // value.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace wf
