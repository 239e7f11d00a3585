// A string drawn in its RectTransform with a font, size, colour and alignment.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace wf {

struct Font;

enum class TextAnchor : int {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Behaviour {
public:
    std::string text;
    const Font* font = nullptr;  // the app's default font when empty
    int fontSize = 14;
    Color color{0.196f, 0.196f, 0.196f, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool raycastTarget = true;  // as Image: a label on a button passes its clicks to the button

    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace wf
