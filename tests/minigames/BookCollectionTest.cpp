#include "minigames/BookCollection.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// A shelf of four book buttons, each calling Selected_book with its index.
std::string Shelf(bool library) {
    std::string books;
    for (int i = 0; i < 4; ++i) {
        books += std::string(i ? "," : "") + R"(
      { "name": "Book)" +
                 std::to_string(i) + R"(", "id": "book)" + std::to_string(i) + R"(",
        "components": [ { "type": "RectTransform", "anchoredPosition": [)" +
                 std::to_string(i * 150 - 225) + R"(, 0], "size": [100, 200] },
                        { "type": "Image" },
                        { "type": "Button", "onClick": [ { "target": "@shelf:BookCollection",
                          "op": "Selected_book", "arg": )" +
                 std::to_string(i) + " } ] } ] }";
    }
    return std::string(R"({ "objects": [
  { "name": "GM", "components": [ { "type": "GameManager", "Player": ["@girl"],
      "Joystick": "@joystick", "CharacterGUI": ["@jump", "@sprint"], "PlayModeGUI": ["@pause"] } ] },
  { "name": "Joystick", "id": "joystick" },
  { "name": "Jump", "id": "jump" },
  { "name": "Sprint", "id": "sprint" },
  { "name": "Pause", "id": "pause" },
  { "name": "Girl", "id": "girl", "components": [ { "type": "Animator", "controller": "Girl" } ] },
  { "name": "Bag", "id": "bag", "components": [ { "type": "Animator", "controller": "Girl" } ] },
  { "name": "Books", "id": "books", "active": false },
  { "name": "Books_1", "id": "books1", "active": false },
  { "name": "Notices", "components": [ { "type": "Canvas", "sortingOrder": 2 } ],
    "children": [
      { "name": "Library", "id": "libtext", "active": false, "components": [ { "type": "Text" } ] },
      { "name": "Home", "id": "hometext", "active": false, "components": [ { "type": "Text" } ] } ] },
  { "name": "Shelf", "id": "shelf",
    "components": [ { "type": "Canvas" },
                    { "type": "BookCollection", "Libray": )") +
           (library ? "true" : "false") + R"(,
                      "ClickBtn": ["@book0:Button", "@book1:Button", "@book2:Button", "@book3:Button"],
                      "LibrayText": "@libtext:Text", "SelectedBooktext": "@hometext:Text",
                      "animator": "@bag:Animator", "Books": "@books", "Books_1": "@books1",
                      "anim": "IdleCheer" } ],
    "children": [ )" +
           books + R"( ] } ] })";
}

class BookCollectionShelf : public EngineTest {
protected:
    void Load(bool library) {
        LoadInline("Shelf", Shelf(library));
        Step();
    }
    bool Click(int book) {
        return EventSystem::ClickButton(
            *Obj("Shelf/Book" + std::to_string(book))->GetComponent<Button>());
    }
    bool Shown(const char* path) { return Obj(path)->activeInHierarchy(); }
    std::string State(const char* path) {
        return Obj(path)->GetComponent<Animator>()->currentStateName();
    }
};

TEST_F(BookCollectionShelf, WhileTheShelfIsUpThePlayButtonsJoystickAndJumpAreAway) {
    Load(false);
    EXPECT_FALSE(Shown("Pause"));
    EXPECT_FALSE(Shown("Joystick"));
    EXPECT_FALSE(Shown("Jump"));
    EXPECT_TRUE(Shown("Sprint")) << "only the first character button";
    EXPECT_EQ(Obj("Shelf")->GetComponent<BookCollection>()->Playeranimator.get(),
              Obj("Girl")->GetComponent<Animator>());
}

TEST_F(BookCollectionShelf, AtHomeTheFirstBookClosesTheShelfPlaysAndShowsTheBooks) {
    Load(false);
    ASSERT_TRUE(Click(0));
    EXPECT_FALSE(Shown("Shelf"));
    EXPECT_EQ(State("Bag"), "IdleCheer");
    EXPECT_EQ(State("Girl"), "IdleCheer");
    EXPECT_TRUE(Shown("Books"));
    EXPECT_TRUE(Shown("Books_1"));
    EXPECT_TRUE(Shown("Pause"));
    EXPECT_TRUE(Shown("Joystick"));
    EXPECT_TRUE(Shown("Jump"));
}

TEST_F(BookCollectionShelf, InTheLibraryOnlyTheFourthBookIsRight) {
    Load(true);
    ASSERT_TRUE(Click(0));
    EXPECT_TRUE(Shown("Shelf"));
    EXPECT_TRUE(Shown("Notices/Library"));
    EXPECT_FALSE(Shown("Notices/Home"));
    ASSERT_TRUE(Click(3));
    EXPECT_FALSE(Shown("Shelf"));
    EXPECT_TRUE(Shown("Joystick"));
    EXPECT_FALSE(Shown("Books")) << "the library has no homework books";
    EXPECT_NE(State("Girl"), "IdleCheer");
}

TEST_F(BookCollectionShelf, AWrongBookIsRefusedForGoodWithAHalfSecondNoticeEachTime) {
    Load(false);
    ASSERT_TRUE(Click(2));
    const Text* notice = Obj("Notices/Home")->GetComponent<Text>();
    EXPECT_TRUE(Shown("Notices/Home"));
    EXPECT_EQ(notice->text, "Wrong book select");
    EXPECT_FALSE(Click(2)) << "disabled for the rest of the shelf";
    Run(0.3);
    ASSERT_TRUE(Click(1));  // a second wrong book keeps its notice up its full time
    Run(0.4);
    EXPECT_TRUE(Shown("Notices/Home"));
    Run(0.15);
    EXPECT_FALSE(Shown("Notices/Home"));
    EXPECT_FALSE(Click(1));
    EXPECT_FALSE(Click(2));
    EXPECT_TRUE(Shown("Shelf"));
    EXPECT_TRUE(Click(0));
}

TEST_F(BookCollectionShelf, ABookNumberWithoutAButtonIsAnErrorNotACrash) {
    Load(false);
    Obj("Shelf")->GetComponent<BookCollection>()->Selected_book(7);
    EXPECT_TRUE(
        log.Contains("BookCollection on 'Shelf': Selected_book(7) has no book button "
                     "(the shelf has 4)"));
    EXPECT_TRUE(Shown("Shelf"));
}

}  // namespace
}  // namespace wf::test
