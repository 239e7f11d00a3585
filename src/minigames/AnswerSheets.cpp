/*
 * Stateless helpers working on the caller's lists and index, with missing references skipped
 * instead of treated as errors.
 */
#include "minigames/AnswerSheets.h"

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace AnswerSheets {

namespace {

void SetAt(const std::vector<wf::Ref<wf::GameObject>>& objects, int index, bool on) {
    if (index < 0 || index >= static_cast<int>(objects.size())) return;
    if (const auto& object = objects[static_cast<size_t>(index)]) object->SetActive(on);
}

}  // namespace

void ShowQuestion(const std::vector<wf::Ref<wf::GameObject>>& numbers,
                  const std::vector<wf::Ref<wf::GameObject>>& sheets, int index, bool on) {
    SetAt(numbers, index, on);
    // Each list is checked on its own: with index 4, five numbers and four sheets, the label
    // changes and no sheet does.
    SetAt(sheets, index, on);
}

void DisablePressedButton() {
    // Relies on the selection still being the pressed answer, so call it from within the press.
    wf::Ref<wf::GameObject> pressed = wf::EventSystem::currentSelected();
    if (!pressed) return;
    if (auto* button = pressed->GetComponent<wf::Button>()) button->interactable = false;
}

void Praise(const wf::Ref<wf::Text>& notice, std::span<const char* const> lines, int index) {
    if (!notice) return;
    notice->gameObject().SetActive(true);
    if (index >= 0 && index < static_cast<int>(lines.size()))
        notice->text = lines[static_cast<size_t>(index)];
}

}  // namespace AnswerSheets
