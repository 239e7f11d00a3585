// A coloured sprite filling its RectTransform. fillAmount shows part of it (timers, progress
// bars), growing from the left, the bottom, or clockwise from the top.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wf {

struct Sprite;

class Image : public Behaviour {
public:
    enum class FillMethod : int { Horizontal, Vertical, Radial360 };

    const Sprite* sprite = nullptr;
    Color color;
    float fillAmount = 1;  // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    // Takes clicks: over a button it is the button's face, elsewhere it stops clicks reaching
    // what lies beneath (a panel in front of the menu).
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Image>& t);
};

}  // namespace wf
