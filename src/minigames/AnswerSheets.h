// What the two multiple-choice tests share: showing a question's number and sheet, greying out
// the answer just pressed, and the praise after a right one.
#pragma once

#include <span>
#include <vector>

#include "engine/Object.h"

namespace wf {
class GameObject;
class Text;
}  // namespace wf

namespace AnswerSheets {

// Shows or hides the number label and sheet of question `index`; an index past either list
// skips that list.
void ShowQuestion(const std::vector<wf::Ref<wf::GameObject>>& numbers,
                  const std::vector<wf::Ref<wf::GameObject>>& sheets, int index, bool on);

// The button the player has just pressed (the event system's current selection) can no longer
// be pressed.
void DisablePressedButton();

// Shows the praise notice with the line for question `index`; past the table the text stays as
// it was.
void Praise(const wf::Ref<wf::Text>& notice, std::span<const char* const> lines, int index);

}  // namespace AnswerSheets
