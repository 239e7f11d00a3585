/*
 * Registers the button's fields under the names used for reflection.
 */
#include "engine/Button.h"

namespace wf {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

}  // namespace wf
