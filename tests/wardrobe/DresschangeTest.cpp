// The dressing-up stage on a small fixture: three people with two dresses each, the four buttons
// (each with a pulse animator), the follow camera and a level controller.
#include "wardrobe/Dresschange.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "levels/GameManager.h"
#include "player/RPGCamera.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Person n: own clothes "wall", dresses "ground" and "girl1"; clothes in slot 1.
std::string Person(int n) {
    // All references are built from n: person 0 is p0, with p0_photo, aside0 and shot0, and the
    // settings key Dress_p0. The ids must match those that Scene gives its objects.
    const std::string p = "p" + std::to_string(n);
    return R"({ "modelRendrer": "@)" + p + R"(:SkinnedMeshRenderer",
        "Dresstochnage": [ "ground", "girl1" ], "TemPmat": "wall", "numofMchange": 1,
        "Model": "@)" +
           p + R"(", "playerSPanpos": "@stage", "playernewposition": "@aside)" + std::to_string(n) +
           R"(", "playerCamepos": "@shot)" + std::to_string(n) + R"(",
        "other": [ "@)" +
           p + R"(_photo:SkinnedMeshRenderer" ],
        "Dress1spri": "white", "Dress2Spri": "panel", "plyerdress": "Dress_)" +
           p + R"(" })";
}

// Builds the whole stage as JSON. Each position depends on n, so that a move to the wrong place
// shows: person n starts at x = 10n, steps aside to x = n - 3, and is filmed from z = -3 - n.
// Person 1 therefore goes from x 10 to the stage, then to x -2, with the camera at z -4.
std::string Scene() {
    std::string people;
    std::string dr;
    for (int n = 0; n < 3; ++n) {
        const std::string p = "p" + std::to_string(n);
        people += R"({ "name": "P)" + std::to_string(n) + R"(", "id": ")" + p +
                  R"(", "position": [)" + std::to_string(10 * n) + R"(, 0, 0],
            "components": [ { "type": "SkinnedMeshRenderer", "materials": [ "default", "wall" ] } ] },
          { "name": "Photo)" +
                  std::to_string(n) + R"(", "id": ")" + p + R"(_photo",
            "components": [ { "type": "SkinnedMeshRenderer", "materials": [ "default", "wall" ] } ] },
          { "name": "Aside)" +
                  std::to_string(n) + R"(", "id": "aside)" + std::to_string(n) +
                  R"(", "position": [)" + std::to_string(n - 3) + R"(, 0, 2] },
          { "name": "Shot)" +
                  std::to_string(n) + R"(", "id": "shot)" + std::to_string(n) +
                  R"(", "position": [0, 1.5, )" + std::to_string(-3 - n) + R"(] },)";
        // The people are followed by more objects, so each piece ends in a comma. The DR entries
        // fill an array of their own, so the comma goes before every entry but the first.
        dr += (n ? ", " : "") + Person(n);
    }
    // Buttons start unusable with their animators off, so a usable button in a test is the work of
    // the component.
    auto button = [](const char* name, const char* id) {
        return std::string(R"({ "name": ")") + name + R"(", "id": ")" + id +
               R"(", "components": [ { "type": "Image" }, { "type": "Button", "interactable": false },
                                     { "type": "Animator", "enabled": false } ] })";
    };
    return R"({ "scene": "Stage", "objects": [
        { "name": "GameController", "components": [ { "type": "GameManager", "MainCamera": "@cam" } ] },
        { "name": "Camera", "id": "cam", "components": [ { "type": "Camera" }, { "type": "RPGCamera" } ] },
        { "name": "Stage", "id": "stage", "position": [0, 0.1, 0], "rotation": [0, 180, 0] },
        )" +
           people + R"(
        { "name": "DressCanvas", "id": "canvas", "active": false, "children": [ )" +
           button("Dress1", "d1") + ", " + button("Dress2", "d2") + ", " + button("Select", "sel") +
           ", " + button("Keep", "keep") + R"( ] },
        { "name": "Dressing", "components": [ { "type": "Dresschange", "DR": [ )" +
           dr + R"( ],
            "Dress1": "@d1:Button", "Dress2": "@d2:Button", "selectbtn": "@sel:Button",
            "dontchnage": "@keep:Button", "change": "select_change", "next": "select_next",
            "compelet": "select_complete", "dresscanv": "@canvas" } ] } ] })";
}

class DresschangeTest : public EngineTest {
protected:
    // Calls dresschange directly, so every test begins at the first person's turn with the stage
    // already open.
    void SetUp() override {
        LoadInline("Stage", Scene());
        Step();
        dc = Obj("Dressing")->GetComponent<Dresschange>();
        dc->dresschange();
    }
    // Each question also checks that the pulse animator runs exactly when the button can be
    // pressed; the button's name is added to a failure message.
    bool Usable(const char* button) {
        auto* b = Obj(std::string("DressCanvas/") + button)->GetComponent<Button>();
        EXPECT_EQ(b->GetComponent<Animator>()->enabled(), b->interactable) << button;
        return b->interactable;
    }
    std::string Face() {
        const Sprite* s = Obj("DressCanvas/Select")->GetComponent<Image>()->sprite;
        return s ? s->name : "";
    }
    // Slot 1 is the clothes slot named by numofMchange. The material itself is compared, not its
    // texture.
    const Material* Clothes(const std::string& path) {
        return Obj(path)->GetComponent<SkinnedMeshRenderer>()->materials.at(1);
    }
    static const Material* Mat(const char* n) { return Assets::Shared().FindMaterial(n); }
    // 0 stands for own clothes or nothing stored, and dress index x is stored as x + 1.
    int Stored(int person) { return engine.settings().GetInt("Dress_p" + std::to_string(person)); }
    bool FollowOn() { return Obj("Camera")->GetComponent<RPGCamera>()->enabled(); }
    // Calls LevelComplete itself, which is ignored with a log line if the level is already won.
    // Ask once and last: a level not yet won could be won by the question, and a second call would
    // then say yes.
    bool Won() {
        GameManager::Instance->LevelComplete();
        return log.Contains("LevelComplete ignored: level 0 is already won");
    }
    // Tries dress x on the current person and confirms it.
    void Choose(int x) {
        dc->dressButton(x);
        dc->SelectDress();
    }

    Dresschange* dc = nullptr;
};

TEST_F(DresschangeTest, EntryOpensTheStageForTheFirstPerson) {
    EXPECT_TRUE(Obj("DressCanvas")->activeSelf());
    EXPECT_FALSE(FollowOn());
    // This is shot0, at z = -3 - 0, and P0 has moved to the position of the stage.
    EXPECT_EQ(Obj("Camera")->transform().position(), vec3(0, 1.5f, -3));
    EXPECT_TRUE(Obj("P0")->activeSelf());
    EXPECT_FALSE(Obj("P1")->activeSelf());
    EXPECT_FALSE(Obj("P2")->activeSelf());
    EXPECT_EQ(Obj("P0")->transform().position(), vec3(0, 0.1f, 0));
    EXPECT_TRUE(Usable("Dress1"));
    EXPECT_TRUE(Usable("Dress2"));
    // No dress has been tried yet, so there is nothing to confirm, and the picture on the button
    // is still the one for changing.
    EXPECT_FALSE(Usable("Select"));
    EXPECT_EQ(Face(), "select_change");
    EXPECT_EQ(Obj("DressCanvas/Dress2")->GetComponent<Image>()->sprite->name, "panel");
}

TEST_F(DresschangeTest, ThreeDressesChosenCompleteTheLevel) {
    dc->dressButton(1);
    EXPECT_EQ(Clothes("P0"), Mat("girl1"));
    EXPECT_EQ(Clothes("Photo0"), Mat("wall"));  // the others only once confirmed
    EXPECT_TRUE(Usable("Select"));
    EXPECT_TRUE(Usable("Keep"));
    dc->SelectDress();
    // Index 1 is stored as 2, because 0 is taken by own clothes.
    EXPECT_EQ(Stored(0), 2);
    EXPECT_EQ(dc->DR[0].tempdressnum, 2);
    EXPECT_EQ(Clothes("Photo0"), Mat("girl1"));
    EXPECT_EQ(Face(), "select_next");
    EXPECT_FALSE(Usable("Dress1"));
    EXPECT_FALSE(Usable("Keep"));
    // Select is the only button left, and the same method now means next and not confirm.
    EXPECT_TRUE(Usable("Select"));
    dc->SelectDress();  // next
    EXPECT_FALSE(Usable("Select"));
    // The move waits about a second, so 1.1 s passes it. P0 then stands at aside0, x = 0 - 3, and
    // the camera at shot1, z = -3 - 1.
    Run(1.1);
    EXPECT_EQ(Obj("P0")->transform().position(), vec3(-3, 0, 2));
    EXPECT_TRUE(Obj("P1")->activeSelf());
    EXPECT_EQ(Obj("Camera")->transform().position(), vec3(0, 1.5f, -4));
    EXPECT_EQ(Face(), "select_change");

    // Person 1 takes index 0, stored as 1, and person 2 takes index 1, stored as 2.
    Choose(0);
    dc->SelectDress();
    Run(1.1);
    Choose(1);
    // playernumber goes up when a dress is confirmed, so it is already 3 before the level is
    // completed.
    EXPECT_EQ(dc->playernumber, 3);
    EXPECT_EQ(Face(), "select_complete");
    dc->SelectDress();  // complete
    Run(1.1);
    EXPECT_FALSE(Obj("DressCanvas")->activeSelf());
    EXPECT_TRUE(FollowOn());
    // The end comes in two steps: the canvas closes and the follow camera returns first, and the
    // dressing object is switched off about a second later.
    Run(1);
    EXPECT_FALSE(Obj("Dressing")->activeSelf());
    EXPECT_EQ(Stored(1), 1);
    EXPECT_EQ(Stored(2), 2);
    EXPECT_TRUE(Won());
}

// Right after the entry a dress counts as being tried: select confirms dress 1, and the model
// shows the dress that was stored.
TEST_F(DresschangeTest, SelectingBeforeTryingConfirmsTheFirstDress) {
    // The select button is not usable at this point, so the method is called directly.
    dc->SelectDress();
    EXPECT_EQ(Stored(0), 1);
    EXPECT_EQ(Clothes("P0"), Mat("ground"));
    EXPECT_EQ(Clothes("Photo0"), Mat("ground"));
    EXPECT_EQ(dc->playernumber, 1);
    EXPECT_EQ(Face(), "select_next");
}

TEST_F(DresschangeTest, KeepingOwnClothesPutsThemBackAndMovesOnByItself) {
    // Without an earlier value, the 0 expected below could not be told from a key that was never
    // written.
    engine.settings().SetInt("Dress_p0", 2);  // a choice from an earlier run
    dc->dressButton(0);
    dc->donchnagedress();
    EXPECT_EQ(Stored(0), 0);
    EXPECT_EQ(dc->DR[0].tempdressnum, 0);
    EXPECT_EQ(Clothes("P0"), Mat("wall"));
    EXPECT_EQ(Clothes("Photo0"), Mat("wall"));
    EXPECT_FALSE(Usable("Select"));
    EXPECT_FALSE(Usable("Keep"));
    EXPECT_FALSE(Usable("Dress1"));
    Run(1.5);
    EXPECT_FALSE(Obj("P1")->activeSelf());  // two waits of 1 s before the next turn
    // 1.5 + 0.6 = 2.1 s, just past both waits.
    Run(0.6);
    EXPECT_EQ(Obj("P0")->transform().position(), vec3(-3, 0, 2));
    EXPECT_TRUE(Obj("P1")->activeSelf());
    EXPECT_TRUE(Usable("Dress1"));
}

// Keeping own clothes for the last person completes at once, without the complete picture.
TEST_F(DresschangeTest, KeepingOwnClothesLastCompletesTheLevel) {
    // Mixes both ways on: person 0 confirms a dress and needs a second press, while person 1 keeps
    // her clothes and the turn passes without one after 2.1 s.
    Choose(0);
    dc->SelectDress();
    Run(1.1);
    dc->donchnagedress();
    Run(2.1);
    dc->dressButton(1);
    dc->donchnagedress();
    EXPECT_NE(Face(), "select_complete");
    Run(1.1);
    EXPECT_FALSE(Obj("DressCanvas")->activeSelf());
    // The canvas is gone after 1.1 s but the camera is not yet following. It follows by 2.1 s, and
    // the dressing object is off by 3.2 s, one wait later than after a chosen dress.
    EXPECT_FALSE(FollowOn());
    Run(1);
    EXPECT_TRUE(FollowOn());
    Run(1.1);
    EXPECT_FALSE(Obj("Dressing")->activeSelf());
    EXPECT_EQ(Stored(0), 1);
    EXPECT_EQ(Stored(1), 0);
    EXPECT_EQ(Stored(2), 0);
    EXPECT_TRUE(Won());
}

TEST_F(DresschangeTest, TooFewPeopleIsAnError) {
    // SetUp has already opened the stage with three people. The list is cut to two and the entry
    // is called again, so the check must run at each entry.
    dc->DR.pop_back();
    dc->dresschange();
    EXPECT_TRUE(log.Contains("Dresschange on Dressing: needs 3 people in DR, has 2"));
}

}  // namespace
}  // namespace wf::test
