// A drifting look-at camera for scripted shots: it drifts along its own axes at speeds that die
// away, and keeps looking at its target.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class CameraMovement : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> Target;
    bool CarTarget = false;
    bool right = false;
    float rightValue = 0;  // metres per second, losing 1 m/s every second
    bool left = false;
    float leftValue = 0;  // this and the others below lose 0.5 m/s every second
    bool up = false;
    float upValue = 0;
    bool down = false;
    float DownValue = 0;
    bool forward = false;
    float forwardValue = 0;
    bool back = false;
    float backValue = 0;
    wf::Ref<GameManager> GM;
    int SceneTime = 0;

    void Start() override;
    void Update() override;

    static void Reflect(wf::TypeBuilder<CameraMovement>& t);
};
