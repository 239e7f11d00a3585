/*
 * Takes the play controls away at start and routes each book press through Selected_book, which
 * either closes the shelf and returns the controls or hands the value to WrongBook. Start and
 * ControlsBack mirror each other: whatever one hides the other must show, or the player is left
 * without it. Both do nothing without a GameManager.
 */
#include "minigames/BookCollection.h"

#include <fmt/format.h>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "levels/GameManager.h"

namespace {
void Show(const wf::Ref<wf::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
// Null for an empty list as well as for an empty first entry, so callers need just one test.
wf::GameObject* FirstCharacterGui(const GameManager& gm) {
    return gm.CharacterGUI.empty() ? nullptr : gm.CharacterGUI.front().get();
}
}  // namespace

void BookCollection::Start() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    gm->GuiOff();
    Show(gm->Joystick, false);
    if (wf::GameObject* jump = FirstCharacterGui(*gm)) jump->SetActive(false);
    if (wf::GameObject* girl = gm->ChosenCharacter()) {
        Playeranimator = girl->GetComponent<wf::Animator>();
        // The animator may sit on a child of the girl's object, so the children are searched when
        // the object itself has none.
        if (!Playeranimator) Playeranimator = girl->GetComponentInChildren<wf::Animator>(true);
    }
}

// The same value can be right or wrong depending on Libray: 3 closes the library shelf, but at
// home it goes to WrongBook(3) and disables the fourth button. The right value is not checked
// against ClickBtn, so it works even when that list is empty.
void BookCollection::Selected_book(int value) {
    if (Libray && value == kLibraryBook) {
        ControlsBack();
        gameObject().SetActive(false);
    } else if (!Libray && value == kHomeBook) {
        gameObject().SetActive(false);
        if (anim) {
            if (animator) animator->Play(anim->name);
            if (Playeranimator) Playeranimator->Play(anim->name);
        }
        Show(Books, true);
        Show(Books_1, true);
        ControlsBack();
    } else {
        WrongBook(value);
    }
}

void BookCollection::ControlsBack() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    gm->GuiOn();
    Show(gm->Joystick, true);
    if (wf::GameObject* jump = FirstCharacterGui(*gm)) jump->SetActive(true);
}

void BookCollection::WrongBook(int value) {
    // Guards the indexing below: with five buttons, a value of 7 is logged and leaves the shelf as
    // it was, with no notice.
    if (value < 0 || value >= static_cast<int>(ClickBtn.size())) {
        wf::Log::Error(
            fmt::format("BookCollection on '{}': Selected_book({}) has no book button "
                        "(the shelf has {})",
                        gameObject().Path(), value, ClickBtn.size()));
        return;
    }
    if (const auto& book = ClickBtn[static_cast<size_t>(value)]) book->interactable = false;
    const wf::Ref<wf::Text>& notice = Libray ? LibrayText : SelectedBooktext;
    if (notice) {
        notice->text = kWrongBook;
        notice->gameObject().SetActive(true);
    }
    // A second wrong book restarts the half second, so each notice stays up its full time.
    CancelInvoke("Textoff");
    Invoke("Textoff", kNoticeTime);
}

// Hides both notices, so it need not know which one WrongBook showed.
void BookCollection::Textoff() {
    if (LibrayText) LibrayText->gameObject().SetActive(false);
    if (SelectedBooktext) SelectedBooktext->gameObject().SetActive(false);
}

void BookCollection::Reflect(wf::TypeBuilder<BookCollection>& t) {
    t.field("ClickBtn", &BookCollection::ClickBtn)
        .field("Libray", &BookCollection::Libray)
        .field("LibrayText", &BookCollection::LibrayText)
        .field("SelectedBooktext", &BookCollection::SelectedBooktext)
        .field("animator", &BookCollection::animator)
        .field("Playeranimator", &BookCollection::Playeranimator)
        .field("Books", &BookCollection::Books)
        .field("Books_1", &BookCollection::Books_1)
        .field("anim", &BookCollection::anim)
        .op("Selected_book", &BookCollection::Selected_book)
        .op("Textoff", &BookCollection::Textoff);
}
