#include "app/WidgetDrag.h"

#include <gtest/gtest.h>

#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class WidgetDragTest : public EngineTest {
protected:
    WidgetDragTest() {
        // A volume slider across the middle (x 240..1040), a vertical one at the left
        // (y 160..560), a scrollbar at the right (y 60..660) and a button over the slider's right
        // end.
        LoadInline("Widgets", R"({ "scene": "Widgets", "objects": [
            { "name": "Spy", "id": "spy", "components": [ { "type": "Spy" } ] },
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Volume", "components": [
                { "type": "RectTransform", "size": [800, 40] },
                { "type": "Image" },
                { "type": "Slider", "value": 0.5,
                  "onValueChanged": [ { "target": "@spy:Spy", "op": "Ping" } ] } ],
                "children": [ { "name": "Handle", "components": [
                  { "type": "RectTransform", "size": [40, 40] }, { "type": "Image" } ] } ] },
              { "name": "Upright", "components": [
                { "type": "RectTransform", "anchoredPosition": [-560, 0], "size": [40, 400] },
                { "type": "Slider", "minValue": 10, "maxValue": 20, "wholeNumbers": true } ] },
              { "name": "List", "components": [
                { "type": "RectTransform", "anchoredPosition": [600, 0], "size": [20, 600] },
                { "type": "Scrollbar", "value": 0, "size": 0.25 } ] },
              { "name": "Close", "components": [
                { "type": "RectTransform", "anchoredPosition": [380, 0], "size": [60, 60] },
                { "type": "Image" }, { "type": "Button" } ] } ] } ] })");
        volume = Obj("Canvas/Volume")->GetComponent<Slider>();
        upright = Obj("Canvas/Upright")->GetComponent<Slider>();
        list = Obj("Canvas/List")->GetComponent<Scrollbar>();
    }

    WidgetDrag drag;
    Slider* volume = nullptr;
    Slider* upright = nullptr;
    Scrollbar* list = nullptr;
};

TEST_F(WidgetDragTest, ASliderTakesTheValueUnderThePointerWhileHeld) {
    Spy::Journal().clear();
    drag.Press(engine, {440, 360});
    EXPECT_TRUE(drag.dragging());
    EXPECT_FLOAT_EQ(volume->value, 0.25f);
    drag.Move({840, 500});  // far off the slider: it still follows along its length
    EXPECT_FLOAT_EQ(volume->value, 0.75f);
    drag.Move({2000, 360});
    EXPECT_FLOAT_EQ(volume->value, 1);
    drag.Release();
    drag.Move({240, 360});
    EXPECT_FLOAT_EQ(volume->value, 1);
    EXPECT_EQ(Spy::Journal(), (std::vector<std::string>{"Spy:Ping", "Spy:Ping", "Spy:Ping"}));

    // Its handle is part of it; an upright slider runs from the bottom.
    drag.Press(engine, {640, 360});
    EXPECT_FLOAT_EQ(volume->value, 0.5f);
    drag.Press(engine, {80, 260});
    EXPECT_FLOAT_EQ(upright->value, 13) << "a quarter up, whole numbers";
}

TEST_F(WidgetDragTest, ButtonsAndUnusableSlidersGrabNothing) {
    drag.Press(engine, {1010, 360});  // on the button over the slider's end
    EXPECT_FALSE(drag.dragging());
    EXPECT_FLOAT_EQ(volume->value, 0.5f);

    volume->interactable = false;
    drag.Press(engine, {440, 360});
    EXPECT_FALSE(drag.dragging());
    volume->interactable = true;
    drag.Press(engine, {440, 360});
    ASSERT_TRUE(drag.dragging());
    // Hidden mid-drag, it lets go.
    Obj("Canvas/Volume")->SetActive(false);
    drag.Move({840, 360});
    EXPECT_FALSE(drag.dragging());
    EXPECT_FLOAT_EQ(volume->value, 0.25f);
    drag.Press(engine, {100, 100});
    EXPECT_FALSE(drag.dragging()) << "nothing there";
}

TEST_F(WidgetDragTest, AScrollbarsHandleKeepsItsPlaceUnderThePointer) {
    // The handle is a quarter of 600: y 60..210 at value 0.
    drag.Press(engine, {1240, 100});
    EXPECT_FLOAT_EQ(list->value, 0) << "taken by the handle, nothing jumps";
    drag.Move({1240, 325});  // 225 up of the 450 the handle can travel
    EXPECT_FLOAT_EQ(list->value, 0.5f);
    drag.Release();
    // Pressed on the track, the handle's middle comes to the pointer.
    drag.Press(engine, {1240, 585});
    EXPECT_FLOAT_EQ(list->value, 1);
}

}  // namespace
}  // namespace wf::test
