// The in-level settings popup where the player picks an on-screen control scheme.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class CharacterControls : public wf::Behaviour {
public:
    // One control scheme: the objects it is made of.
    struct PlayerControls {
        std::vector<wf::Ref<wf::GameObject>> PControl;

        static void Reflect(wf::RecordBuilder<PlayerControls>& r);
    };

    wf::Ref<wf::GameObject> Setting;
    std::vector<wf::Ref<wf::GameObject>> AllControls;
    std::vector<PlayerControls> Controls;
    wf::Ref<GameManager> GM;  // found in the scene when the popup starts

    void Start() override;
    void SettingPopUp();
    // Stores the choice and switches on the chosen scheme's first object.
    void ControlsChange(int ControlValue);
    void ControlsOk();

    static void Reflect(wf::TypeBuilder<CharacterControls>& t);
};
