// The skip button of the clip cutscenes: before the story introduction was ever seen it stops
// the introduction (which then counts as seen and opens the main menu); in a level it stops the
// level's opening clip cutscene if that is still playing.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Button;
}
namespace Tessaly {
class Cutscene;
}

class SkipCutScene : public wf::Behaviour {
public:
    wf::Ref<wf::Button> skipButton;
    wf::Ref<Tessaly::Cutscene> introduction;

    // Binds skipCut to the button, so tools see the button's action by name.
    void Start() override;
    void skipCut();

    static void Reflect(wf::TypeBuilder<SkipCutScene>& t);
};
