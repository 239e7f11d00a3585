/*
 * Checks how UI buttons get clicked and how rectangles are laid out, using small object trees
 * built in a real Engine. Clicks are driven in three ways: directly through
 * EventSystem::ClickButton, by asking ButtonAt what lies under a point, and by feeding pointer
 * input and stepping frames. The fixture's button listeners append names to a shared list, so a
 * test reads back which buttons fired and in what order. The current selection is reached through
 * EventSystem's static functions, not through an engine, so it is shared state between scenes.
 * Expected coordinates are in a 1280 by 720 canvas space whose y axis points up.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace wf {

// Found by the test framework next to Rect; static so that no other test file clashes with it.
static void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
}

namespace {

// Gives each test its own engine and click list, because the test framework builds a new fixture
// object per test. The helpers below build the scene inside that engine.
class UiTest : public ::testing::Test {
protected:
    // The component types are registered before any helper adds a component. This runs again for
    // every test in the process, so registration has to tolerate being repeated.
    UiTest() { RegisterEngineTypes(); }

    // With equal sorting orders the canvas created later is on top, so the order of calls to this
    // helper matters in the hit tests.
    GameObject* CanvasObject(const std::string& name, int sortingOrder = 0) {
        GameObject* go = e.CreateObject(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    // A widget anchored at the parent's centre.
    GameObject* Widget(const std::string& name, GameObject* parent, vec2 position, vec2 size) {
        GameObject* go = e.CreateObject(name, parent);
        // Only position and size are set; anchors and pivot keep their defaults, and tests that
        // need others overwrite them afterwards.
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return go;
    }
    // The Image gives pointer hits something to land on. The listener copies the name, since the
    // parameter is gone by the time a click arrives, and it captures the fixture, so the button
    // must not be clicked after the fixture ends.
    Button* MakeButton(const std::string& name, GameObject* parent, vec2 position = vec2(0.0f),
                       vec2 size = vec2(200, 100)) {
        GameObject* go = Widget(name, parent, position, size);
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    Engine e;
    // Names of the clicked buttons in click order, with a repeated click adding a repeated entry.
    std::vector<std::string> clicks;
};

// ---- clicking -------------------------------------------------------------------------------

TEST_F(UiTest, ClickRaisesOnClickAndSelectsTheButton) {
    GameObject* canvas = CanvasObject("Canvas");
    GameObject* panel = Widget("Panel", canvas, vec2(0.0f), vec2(400, 400));
    Button* play = MakeButton("Play", panel);
    // A marker value shows that a successful click leaves the reason string alone.
    std::string why = "untouched";
    std::string selectedDuringClick;
    // Reads the selection from inside the callback. If the button were selected only after onClick
    // was raised, this would record an empty string instead of "Play".
    play->onClick.AddListener([&] {
        selectedDuringClick =
            EventSystem::currentSelected() ? EventSystem::currentSelected()->name : "";
    });
    EXPECT_TRUE(EventSystem::ClickButton(*play, &why));
    EXPECT_EQ(why, "untouched");
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    EXPECT_EQ(EventSystem::currentSelected(), &play->gameObject());
    EXPECT_EQ(selectedDuringClick, "Play") << "listeners see the new selection";
}

// A button in a panel on a canvas, each case changing one thing about it.
struct ClickCase {
    const char* what;
    // Receives the whole scene so that a case can alter any level of it, and runs after the scene
    // is built but before the click.
    std::function<void(Engine&, GameObject& canvas, GameObject& panel, Button&)> change;
    // Compared with the full message, object path included. It must not be null, since the test
    // reads its first character to choose the branch.
    const char* refusal;  // empty: the click goes through
};

TEST(UiClickTest, GoesThroughOnlyWhenTheButtonCanBePressed) {
    RegisterEngineTypes();
    using G = GameObject;
    const std::vector<ClickCase> cases = {
        {"object inactive", [](Engine&, G&, G&, Button& b) { b.gameObject().SetActive(false); },
         "'Canvas/Panel/Play' is inactive"},
        {"parent inactive", [](Engine&, G&, G& panel, Button&) { panel.SetActive(false); },
         "'Canvas/Panel/Play' is inactive"},
        {"button disabled", [](Engine&, G&, G&, Button& b) { b.SetEnabled(false); },
         "the button on 'Canvas/Panel/Play' is disabled"},
        {"not interactable", [](Engine&, G&, G&, Button& b) { b.interactable = false; },
         "the button on 'Canvas/Panel/Play' is not interactable"},
        {"group above not interactable",
         [](Engine&, G&, G& panel, Button&) {
             panel.AddComponent<CanvasGroup>()->interactable = false;
         },
         "the canvas group on 'Canvas/Panel' is not interactable"},
        {"group on the canvas not interactable, an interactable one between",
         [](Engine&, G& canvas, G& panel, Button&) {
             // The interactable group on the panel sits nearer to the button, yet the one on the
             // canvas still refuses: a nearer group does not override those above it unless it
             // ignores its parents.
             canvas.AddComponent<CanvasGroup>()->interactable = false;
             panel.AddComponent<CanvasGroup>();
         },
         "the canvas group on 'Canvas' is not interactable"},
        {"canvas disabled",
         [](Engine&, G& canvas, G&, Button&) { canvas.GetComponent<Canvas>()->SetEnabled(false); },
         "the canvas 'Canvas' is disabled"},
        {"canvas removed",
         [](Engine& e, G& canvas, G&, Button&) { e.Destroy(canvas.GetComponent<Canvas>()); },
         "'Canvas/Panel/Play' is not on a canvas"},
        {"button destroyed", [](Engine& e, G&, G&, Button& b) { e.Destroy(&b); },
         "'Canvas/Panel/Play' is destroyed"},
        {"a disabled group does not count",
         [](Engine&, G&, G& panel, Button&) {
             auto* g = panel.AddComponent<CanvasGroup>();
             g->interactable = false;
             // Disabling the component cancels its interactable = false, so the click succeeds
             // although the flag itself is still off.
             g->SetEnabled(false);
         },
         ""},
        {"a group that ignores its parents shields the button",
         [](Engine&, G& canvas, G& panel, Button&) {
             canvas.AddComponent<CanvasGroup>()->interactable = false;
             // The panel's group is itself interactable and cuts off the search upwards, so the
             // blocking group on the canvas is not consulted.
             panel.AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         ""},
        {"an invisible group still lets clicks through",
         [](Engine&, G&, G& panel, Button&) { panel.AddComponent<CanvasGroup>()->alpha = 0; }, ""},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine fresh;
        std::vector<std::string> clicks;
        // The selection outlives the engine of the previous case. Without this reset, a successful
        // case could leave a selection behind and make the check after a later refusal fail.
        EventSystem::Reset();
        GameObject* canvas = fresh.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = fresh.CreateObject("Panel", canvas);
        GameObject* play = fresh.CreateObject("Play", panel);
        // No Image or RectTransform is added here: ClickButton works from the button's state and
        // its parents, not from a hit position.
        auto* button = play->AddComponent<Button>();
        button->onClick.AddListener([&] { clicks.push_back("Play"); });
        // In the "button destroyed" case the same button reference is passed on to ClickButton
        // afterwards, so the test relies on a destroyed component still being able to report its
        // state and path.
        c.change(fresh, *canvas, *panel, *button);

        std::string why;
        const bool pressed = EventSystem::ClickButton(*button, &why);
        if (*c.refusal) {
            EXPECT_FALSE(pressed);
            EXPECT_EQ(why, c.refusal);
            EXPECT_TRUE(clicks.empty());
            // A refused click must neither call listeners nor move the selection.
            EXPECT_FALSE(EventSystem::currentSelected().assigned());
        } else {
            EXPECT_TRUE(pressed) << why;
            EXPECT_EQ(clicks.size(), 1u);
        }
    }
}

// ---- layout ---------------------------------------------------------------------------------

TEST_F(UiTest, LayoutFollowsAnchorsPivotAndSize) {
    struct Case {
        const char* what;
        // Anchors are fractions of the parent's rectangle, position offsets the pivot from its
        // anchor point, and size is added to the span between the anchors.
        vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // Worked example, the stretched case with a margin: the anchors span 1280 by 720, a size of
    // -20 leaves 1260 by 700, and centring gives (10, 10) to (1270, 710). In the last case the
    // anchors span x 0 to 640; pivot x 1 picks 640, the offset moves it to 650, and the width of
    // 640 puts the left edge at 10.
    const std::vector<Case> cases = {
        {"centred, below the middle",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, -120},
         {240, 64},
         {{520, 208}, {760, 272}}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {{10, 10}, {1270, 710}}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {{10, 660}, {110, 710}}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {{1225, 5}, {1275, 55}}},
        {"a band across the middle",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 40},
         {{0, 340}, {1280, 380}}},
        {"stretched anchors place the pivot between them",
         {0, 0},
         {0.5f, 1},
         {1, 0},
         {10, 0},
         {0, 0},
         {{10, 0}, {650, 720}}},
    };
    GameObject* canvas = CanvasObject("Canvas");
    for (const Case& c : cases) {
        GameObject* go = Widget(c.what, canvas, c.position, c.size);
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        EXPECT_EQ(rt->rect(), c.expected) << c.what;
        // Nothing here is scaled, so the layout rectangle and the one on the canvas must agree;
        // the next test makes them differ.
        EXPECT_EQ(rt->canvasRect(), c.expected) << c.what;
    }
}

TEST_F(UiTest, ChildrenLayOutInTheirParentAndInheritItsScale) {
    GameObject* canvas = CanvasObject("Canvas");
    GameObject* panel = Widget("Panel", canvas, vec2(0.0f), vec2(400, 200));
    GameObject* left = Widget("Left", panel, vec2(0.0f), vec2(0.0f));
    auto* rt = left->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0.5f, 1};
    EXPECT_EQ(RectTransform::LayoutRectOf(*panel), (Rect{{440, 260}, {840, 460}}));
    EXPECT_EQ(rt->rect(), (Rect{{440, 260}, {640, 460}}));
    // Measured from pivot to pivot: the child's is at x 540 and the panel's at 640, hence -100.
    EXPECT_EQ(rt->localPosition(), vec2(-100, 0));

    // Scaling the panel about its centre takes the child along; layout itself is unchanged.
    panel->transform().localScale = vec3(2, 2, 1);
    EXPECT_EQ(RectTransform::CanvasRectOf(*panel), (Rect{{240, 160}, {1040, 560}}));
    EXPECT_EQ(rt->canvasRect(), (Rect{{240, 160}, {640, 560}}));
    EXPECT_EQ(rt->rect(), (Rect{{440, 260}, {640, 460}}));
    // The child's pivot now lies at x 440 on the canvas. Its width of 200 is doubled by the panel
    // and halved by its own scale, giving 340 to 540.
    left->transform().localScale = vec3(-0.5f, 1, 1);  // mirrored: min and max stay ordered
    EXPECT_EQ(rt->canvasRect(), (Rect{{340, 160}, {540, 560}}));

    // Moving by local position moves the pivot to that offset from the parent's pivot.
    panel->transform().localScale = vec3(1);
    // Puts the child's pivot on the panel's at x 640. Its anchor point is at 540, so the anchored
    // position becomes 100. The child's mirrored scale is still set but does not affect rect().
    rt->SetLocalPosition({0, 0});
    EXPECT_EQ(rt->anchoredPosition, vec2(100, 0));
    EXPECT_EQ(rt->rect(), (Rect{{540, 260}, {740, 460}}));

    // An object without a RectTransform covers its parent.
    GameObject* plain = e.CreateObject("Plain", panel);
    GameObject* inner = Widget("Inner", plain, vec2(0.0f), vec2(0.0f));
    inner->GetComponent<RectTransform>()->anchorMin = {0, 0};
    inner->GetComponent<RectTransform>()->anchorMax = {1, 1};
    EXPECT_EQ(RectTransform::LayoutRectOf(*inner), (Rect{{440, 260}, {840, 460}}));
}

// ---- what a click at a point reaches --------------------------------------------------------

TEST_F(UiTest, LaterObjectsAndHigherCanvasesAreOnTop) {
    GameObject* back = CanvasObject("Back");
    Button* under = MakeButton("Under", back);
    Button* over = MakeButton("Over", back, vec2(50, 0));
    const vec2 middle = Canvas::kReferenceSize * 0.5f;
    EXPECT_EQ(EventSystem::ButtonAt(e, middle), over);
    // Under spans x 540 to 740 and Over 590 to 790, so x 550 hits Under alone.
    EXPECT_EQ(EventSystem::ButtonAt(e, middle - vec2(90, 0)), under) << "only Under reaches";
    EXPECT_EQ(EventSystem::ButtonAt(e, vec2(10, 10)), nullptr);

    // A canvas made later, or sorted higher, covers the first one.
    GameObject* front = CanvasObject("Front");
    Button* popup = MakeButton("Popup", front);
    EXPECT_EQ(EventSystem::ButtonAt(e, middle), popup);
    // An explicit lower order beats creation order, putting Front behind Back, whose order is 0.
    front->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(EventSystem::ButtonAt(e, middle), over);
    front->GetComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(EventSystem::ButtonAt(e, middle), popup);
    front->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::ButtonAt(e, middle), over) << "a disabled canvas takes no clicks";
    // At a tenth of its size Popup spans x 630 to 650, so the point at x 690 misses it and falls
    // through to Over. Hit testing therefore uses the scaled rectangle.
    popup->gameObject().transform().localScale = vec3(0.1f);
    front->GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_EQ(EventSystem::ButtonAt(e, middle + vec2(50, 0)), over) << "a shrunk button is small";
}

TEST_F(UiTest, PanelsBlockClicksUnlessTheyLetThemThrough) {
    GameObject* canvas = CanvasObject("Canvas");
    Button* menu = MakeButton("Menu", canvas);
    GameObject* panel = Widget("Panel", canvas, vec2(0.0f), vec2(600, 400));
    // The panel comes after Menu and covers it completely. Its image takes the hit, and since no
    // button sits on or above the panel, the result is null instead of the button underneath.
    auto* backdrop = panel->AddComponent<Image>();
    const vec2 middle = Canvas::kReferenceSize * 0.5f;

    EXPECT_EQ(EventSystem::ButtonAt(e, middle), nullptr) << "the panel swallows the click";
    backdrop->raycastTarget = false;
    EXPECT_EQ(EventSystem::ButtonAt(e, middle), menu);
    // Blocking is switched back on first, so that only the group's setting can explain the click
    // getting through.
    backdrop->raycastTarget = true;
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(EventSystem::ButtonAt(e, middle), menu);
    panel->SetActive(false);
    // Again everything that could let the click through is undone, leaving the inactive object as
    // the only reason.
    panel->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    EXPECT_EQ(EventSystem::ButtonAt(e, middle), menu) << "a hidden panel blocks nothing";
}

TEST_F(UiTest, TheTopmostButtonDecidesEvenWhenItCannotBePressed) {
    GameObject* canvas = CanvasObject("Canvas");
    MakeButton("Below", canvas);
    Button* above = MakeButton("Above", canvas);
    // A child of Above, drawn over its middle, so the hit lands on the label first and the search
    // for a button has to climb to the parent.
    GameObject* label = Widget("Label", &above->gameObject(), vec2(0.0f), vec2(100, 30));
    label->AddComponent<Text>()->text = "Play";
    const vec2 middle = Canvas::kReferenceSize * 0.5f;

    EXPECT_EQ(EventSystem::ButtonAt(e, middle), above) << "a label passes its click up";
    above->interactable = false;
    // Below lies at the same spot and could be pressed, but a click must not fall through a
    // blocked button to the one behind it.
    EXPECT_EQ(EventSystem::ButtonAt(e, middle), nullptr);
    above->interactable = true;
    above->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_EQ(EventSystem::ButtonAt(e, middle), nullptr);
}

TEST_F(UiTest, ClickableButtonsInHierarchyOrder) {
    GameObject* menu = CanvasObject("Menu");
    MakeButton("Play", menu);
    // Still expected in the list: the interactable flag does not filter it, whereas an inactive
    // object, a disabled button or a disabled canvas does.
    MakeButton("Shop", menu)->interactable = false;
    MakeButton("Hidden", menu)->gameObject().SetActive(false);
    MakeButton("Off", menu)->SetEnabled(false);
    GameObject* hud = CanvasObject("Hud");
    MakeButton("Pause", hud);
    GameObject* closed = CanvasObject("Closed");
    MakeButton("Resume", closed);
    closed->GetComponent<Canvas>()->SetEnabled(false);
    // Has no canvas above it, so it must be left out.
    e.CreateObject("Loose")->AddComponent<Button>();

    std::vector<std::string> paths;
    for (Button* b : EventSystem::ClickableButtons(e)) paths.push_back(b->gameObject().Path());
    EXPECT_EQ(paths, (std::vector<std::string>{"Menu/Play", "Menu/Shop", "Hud/Pause"}));
}

TEST_F(UiTest, PointerClicksWhenPressedAndReleasedOverTheSameButton) {
    GameObject* canvas = CanvasObject("Canvas");
    MakeButton("Left", canvas, vec2(-200, 0));
    Button* right = MakeButton("Right", canvas, vec2(200, 0));
    const vec2 middle = Canvas::kReferenceSize * 0.5f;
    Input& in = e.input();
    auto frame = [&] { e.StepFrames(1); };  // the frame runs the pointer step itself

    in.SetPointerPosition(middle + vec2(200, 0));
    in.SetPointer(true);
    frame();
    EXPECT_TRUE(clicks.empty()) << "a press alone does not click";
    in.SetPointer(false);
    frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
    EXPECT_EQ(EventSystem::currentSelected(), &right->gameObject());

    in.SetPointer(true);
    frame();
    // Press and release now belong to different buttons, so neither may be clicked. The list is
    // checked only at the end, where an extra entry from this drag would show up.
    in.SetPointerPosition(middle - vec2(200, 0));  // dragged off onto the other button
    in.SetPointer(false);
    frame();
    // The pointer is already up again when the frame runs, so Input has to remember the press and
    // not just the latest state. The position is still over Left from the drag, which is why Left
    // gets the click.
    in.SetPointer(true);  // a tap between two frames
    in.SetPointer(false);
    frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left"}));
}

}  // namespace
}  // namespace wf
