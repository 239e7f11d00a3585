// Fades its element's image from initialAlpha to finalAlpha (linear), keeping its colour.
//
// Scene data: initialAlpha (0), finalAlpha (1), image (the element's own when empty), setUp.
#pragma once

#include "engine/Object.h"
#include "uianim/UIAnimationBase.h"

namespace wf {
class Image;
}

class LerpAlphaAnimation : public UIAnimationBase {
public:
    float initialAlpha = 0;
    float finalAlpha = 1;
    wf::Ref<wf::Image> image;
    bool setUp = false;

    tween::Tween Animate() override;
    void SetUpAnimation() override;

    static void Reflect(wf::TypeBuilder<LerpAlphaAnimation>& t);
};
