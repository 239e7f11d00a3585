// Types textToWrite into its element's text widget: the number of shown characters (UTF-16
// code units, as the text's length counts them) follows the tween, rounded to the nearest whole
// number with halves to the even one. Values past the length (the back-out overshoot) leave
// the text as it is; a surrogate pair shows only once both halves are in.
//
// Scene data: TweenType (ease, default OutBack), textToWrite, setup, textComponent (the
// element's own when empty), Instruction (carried).
#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"
#include "platform/tween/Ease.h"
#include "uianim/UIAnimationBase.h"

namespace wf {
class Text;
}

class WriteTextAnimation : public UIAnimationBase {
public:
    tween::Ease TweenType = tween::Ease::OutBack;
    std::string textToWrite;
    bool setup = false;
    wf::Ref<wf::Text> textComponent;
    bool Instruction = false;

    tween::Tween Animate() override;
    void SetUpAnimation() override;

    // The nearest whole number; exact halves go to the even neighbour.
    static long RoundHalfToEven(double value);
    // Length of UTF-8 text in UTF-16 code units, and its first n units as UTF-8.
    static size_t Utf16Length(std::string_view utf8);
    static std::string Utf16Prefix(std::string_view utf8, size_t units);

    static void Reflect(wf::TypeBuilder<WriteTextAnimation>& t);
};
