// A shelf of book buttons with one right book: the fourth in the library, the first at home.
// While the shelf is up the play buttons, the joystick and the jump button are away. A wrong
// book is refused for good (its button no longer takes clicks) with a half-second notice; the
// right one closes the shelf and gives the controls back, and at home the bag and the girl play
// `anim` and the homework books appear.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class Button;
class Text;
class Animator;
struct AnimationClip;
}  // namespace wf

class BookCollection : public wf::Behaviour {
public:
    static constexpr int kLibraryBook = 3;
    static constexpr int kHomeBook = 0;
    static constexpr float kNoticeTime = 0.5f;
    static constexpr const char* kWrongBook = "Wrong book select";

    std::vector<wf::Ref<wf::Button>> ClickBtn;  // button i calls Selected_book(i)
    bool Libray = false;
    wf::Ref<wf::Text> LibrayText;
    wf::Ref<wf::Text> SelectedBooktext;
    wf::Ref<wf::Animator> animator;        // the bag
    wf::Ref<wf::Animator> Playeranimator;  // the girl's, taken at start
    wf::Ref<wf::GameObject> Books;
    wf::Ref<wf::GameObject> Books_1;
    const wf::AnimationClip* anim = nullptr;

    void Start() override;
    void Selected_book(int value);
    void Textoff();

    static void Reflect(wf::TypeBuilder<BookCollection>& t);

private:
    void ControlsBack();
    void WrongBook(int value);
};
