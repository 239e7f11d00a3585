// The revision deck: cards one at a time, each with its hint coming up bit by bit, no hint on
// the last card, starting again from the first, and the win when the player is ready.
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "minigames/PrepareTest.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

const char* kDeck = R"({ "objects": [
  { "name": "GM", "components": [ { "type": "GameManager", "MainCamera": "@cam" } ] },
  { "name": "Camera", "id": "cam" },
  { "name": "Card0", "id": "c0", "active": false },
  { "name": "Card1", "id": "c1", "active": false },
  { "name": "Card2", "id": "c2", "active": false },
  { "name": "Text", "id": "h0", "active": false },
  { "name": "Arrow", "id": "h1", "active": false },
  { "name": "Next", "id": "h2", "active": false },
  { "name": "Deck", "components": [ { "type": "PrepareTest",
      "Question": ["@c0", "@c1", "@c2"], "ClickToGo": ["@h0", "@h1", "@h2"] } ] }
] })";

class RevisionDeck : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Deck", kDeck);
        Step();
        deck = Obj("Deck")->GetComponent<PrepareTest>();
    }
    bool On(const char* name) { return Obj(name)->activeSelf(); }
    // Which hint parts are up, as "text arrow next" flags.
    std::string Hint() {
        return std::string(On("Text") ? "T" : "-") + (On("Arrow") ? "A" : "-") +
               (On("Next") ? "N" : "-");
    }
    // From the call that brings card `n` up: the card after 1 s, the hint's parts at 2, 2.5, 3 s.
    void ExpectCardWithHint(const char* card) {
        EXPECT_FALSE(On(card));
        Run(1.05);
        EXPECT_TRUE(On(card));
        EXPECT_EQ(Hint(), "---");
        Run(1);
        EXPECT_EQ(Hint(), "T--");
        Run(0.5);
        EXPECT_EQ(Hint(), "TA-");
        Run(0.5);
        EXPECT_EQ(Hint(), "TAN");
    }

    PrepareTest* deck = nullptr;
};

TEST_F(RevisionDeck, GoesThroughTheCardsWithNoHintOnTheLast) {
    EXPECT_FALSE(On("Camera"));  // the deck has a view of its own
    ExpectCardWithHint("Card0");
    deck->NextQuestion();
    EXPECT_FALSE(On("Card0"));
    EXPECT_EQ(Hint(), "---");
    ExpectCardWithHint("Card1");
    deck->NextQuestion();
    Run(5);
    EXPECT_TRUE(On("Card2"));
    EXPECT_EQ(Hint(), "---");
}

TEST_F(RevisionDeck, StartsAgainFromTheFirstCard) {
    Run(3.1);
    deck->NextQuestion();
    Run(1.1);
    ASSERT_TRUE(On("Card1"));
    deck->AllQuestionsAgain();
    EXPECT_FALSE(On("Card1"));
    EXPECT_EQ(Hint(), "---");
    EXPECT_EQ(deck->QuestionNo, 0);
    ExpectCardWithHint("Card0");
}

// A next pressed on the last card (the content offers none) goes past the deck without harm.
TEST_F(RevisionDeck, NextOnTheLastCardShowsNothing) {
    deck->NextQuestion();
    deck->NextQuestion();
    deck->NextQuestion();
    Run(4);
    EXPECT_EQ(deck->QuestionNo, 3);
    EXPECT_FALSE(On("Card0") || On("Card1") || On("Card2"));
    deck->AllQuestionsAgain();
    Run(1.1);
    EXPECT_TRUE(On("Card0"));
}

TEST_F(RevisionDeck, ReadyWinsTheLevel) {
    Run(1.1);
    deck->ReadyForTest();
    EXPECT_FALSE(On("Deck"));
    EXPECT_FALSE(On("Card0"));
    EXPECT_EQ(engine.settings().GetInt(Keys::TutroilValue), 1);
}

}  // namespace
}  // namespace wf::test
