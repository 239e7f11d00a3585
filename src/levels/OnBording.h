// The menus' onboarding arrows: they point at the buttons to press until a first level is won.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Image;
}

class OnBording : public wf::Behaviour {
public:
    std::vector<wf::Ref<wf::Image>> ArrowUI;
    wf::Ref<wf::Image> ModeArrow;
    int tutroilValue = 0;

    void Start() override;

    static void Reflect(wf::TypeBuilder<OnBording>& t);
};
