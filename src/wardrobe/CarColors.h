// The car paint chooser: each button paints the car with one of the paints and stores the
// choice under "color". Nothing reads the stored choice back, so a new run starts with the car's
// own paint.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
struct Material;
}  // namespace wf
class GameManager;

class CarColors : public wf::Behaviour {
public:
    std::vector<const wf::Material*> mat;  // the paints
    wf::Ref<GameManager> GM;               // found in the scene when it starts
    wf::Ref<wf::GameObject> LamboModel;    // the car body that is painted

    void Start() override;
    void ChangeMaterial(int value);

    static void Reflect(wf::TypeBuilder<CarColors>& t);
};
