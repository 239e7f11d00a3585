// A level's opening shot of its task: the step's camera (or the main camera) shows it, OK comes
// up after a moment, and OK goes back to the main camera and asks for the level's instructions.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class Tutorial : public wf::Behaviour {
public:
    struct Ttutorial {
        wf::Ref<wf::GameObject> Image;
        wf::Ref<wf::GameObject> Arrow;
        wf::Ref<wf::GameObject> Text;
        wf::Ref<wf::GameObject> Camera;  // optional: the shot's camera

        static void Reflect(wf::RecordBuilder<Ttutorial>& r);
    };

    // How long the shot runs before OK is offered, in scaled seconds.
    static constexpr double kOkDelay = 2;

    std::vector<Ttutorial> tt;
    wf::Ref<wf::GameObject> OkButton;
    int counter = 0;
    wf::Ref<GameManager> GM;

    void Start() override;
    void chaloOk();

    static void Reflect(wf::TypeBuilder<Tutorial>& t);

private:
    wf::Sequence ShowOkLater();
};
