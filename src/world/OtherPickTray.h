// A tray point for a named non-player character (the mother, say): when that character walks
// in, she picks up (or puts down) the tray and then walks on. It stays and works every time.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
}

class OtherPickTray : public wf::Behaviour {
public:
    static constexpr double kStepSeconds = 1;

    wf::Ref<wf::GameObject> NextDestination;
    std::vector<wf::Ref<wf::GameObject>> EnableObjects;
    std::vector<wf::Ref<wf::GameObject>> DisableObjects;
    bool DropTray = false;
    std::string CharacterName;  // object name of the carrier; tags do not matter
    wf::Ref<wf::GameObject> Player;

    void OnTriggerEnter(wf::Collider& other) override;

    void Enables();
    void Disables();

    static void Reflect(wf::TypeBuilder<OtherPickTray>& t);

private:
    wf::Sequence Carry();
};
