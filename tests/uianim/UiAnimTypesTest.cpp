// The kit's and the screen effects' scene-wired fields, in their declared order, as scene files
// name them: a misspelt or missing one breaks content silently otherwise.
#include "uianim/UiAnimTypes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TypeRegistry.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Adds nothing of its own; the base constructor registers the types that the test looks up.
class UiAnimTypesTest : public EngineTest {};

// Compares each type's registered field names with a written list, then checks that the operations
// called by name exist. Renaming, adding or reordering a field means changing the list here as
// well.
TEST_F(UiAnimTypesTest, FieldsAsSceneFilesNameThem) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;  // bases first
    } cases[] = {
        {"FlyAnimation",
         {"enabled", "PlayType", "Duration", "Delay", "OnAnimationStart", "OnAnimationEnd",
          "fromDirection", "TweenType", "initialAnchoredPosition", "rectTransform", "setUp"}},
        {"ScaleAnimation",
         {"enabled", "PlayType", "Duration", "Delay", "OnAnimationStart", "OnAnimationEnd",
          "TweenType", "initialLocalScale", "setup", "startScale", "loop"}},
        {"LerpAlphaAnimation",
         {"enabled", "PlayType", "Duration", "Delay", "OnAnimationStart", "OnAnimationEnd",
          "initialAlpha", "finalAlpha", "image", "setUp"}},
        {"WriteTextAnimation",
         {"enabled", "PlayType", "Duration", "Delay", "OnAnimationStart", "OnAnimationEnd",
          "TweenType", "textToWrite", "setup", "textComponent", "Instruction"}},
        {"LinearSequence",
         {"enabled", "PlayType", "animations", "OnSequenceStart", "OnSequenceEnd", "typeChanged",
          "SequenceSetUp", "Duration", "Delay"}},
        {"FadeAnimation", {"enabled", "objectToAnimate", "text", "value", "duration", "delay"}},
        {"FillAnimation",
         {"enabled", "objectToAnimate", "initialValue", "finalValue", "duration", "delay"}},
        {"EyeCutScene",
         {"enabled", "GM", "Fill_Images", "SceneText", "TextTime", "Statement", "Camera",
          "textShow", "fillUp", "FillDown"}},
        {"UseEyeCut", {"enabled", "GM", "EnableObjects", "DisableObjects", "Statement", "Time"}},
        {"HalfCamView", {"enabled", "Cam", "width"}},
        {"T_Text", {"enabled", "Statement", "MyText", "clip"}},
        {"textOff", {"enabled", "OffTime"}},
    };
    for (const Case& c : cases) {
        const TypeInfo* type = TypeRegistry::Find(c.type);
        // Asserted and not merely expected, because the pointer is dereferenced right below. An
        // unregistered type therefore ends the test before the remaining cases are looked at.
        ASSERT_NE(type, nullptr) << c.type;
        std::vector<std::string> names;
        for (const FieldInfo* f : type->AllFields()) names.push_back(f->name);
        // Comparing whole lists catches a missing, extra, misspelt or misplaced field at once.
        // Case counts too: FlyAnimation has "setUp" where ScaleAnimation has "setup", and the two
        // are different names.
        EXPECT_EQ(names, c.fields) << c.type;
    }
    // Operations are not part of the field lists, so they are looked up separately. The type
    // itself needs no null check here, as the loop above has already asserted that it is
    // registered.
    for (const char* op : {"Animate", "Stop"})
        EXPECT_NE(TypeRegistry::Find("ScaleAnimation")->FindOp(op), nullptr) << op;
    // The sequence has operation names of its own, for playing and for the two ways of gathering
    // members.
    for (const char* op : {"AnimateSequence", "AddAllChilds", "AddAllChildsIncludingSubChilds"})
        EXPECT_NE(TypeRegistry::Find("LinearSequence")->FindOp(op), nullptr) << op;
    EXPECT_NE(TypeRegistry::Find("HalfCamView")->FindOp("HalfCamOff"), nullptr);
}

}  // namespace
}  // namespace wf::test
