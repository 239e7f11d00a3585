/*
 * Registers the text's fields by name with the type builder; the strings must match what reflected
 * data uses.
 */
#include "engine/Text.h"

namespace wf {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("raycastTarget", &Text::raycastTarget);
}

}  // namespace wf
