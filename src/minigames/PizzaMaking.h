// The pizza place's kitchen scene: a kitchen camera, and one action button pressed seven times
// through the recipe (dough, tomato, into the oven, ten minutes later, out, serving) while the
// oven, the tray and the camera animate; then the girl walks again.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class PizzaMaking : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> Oven;    // animator bool "close"
    wf::Ref<wf::GameObject> Camera;  // animator bools "one", "two", "three"
    wf::Ref<GameManager> GM;
    wf::Ref<wf::GameObject> KachaPizza;  // raw
    wf::Ref<wf::GameObject> Tamatar;     // topping
    wf::Ref<wf::GameObject> PakkaPizza;  // baked
    wf::Ref<wf::GameObject> Tawaa;       // tray; its animator has "one" and "two"
    wf::Ref<wf::GameObject> ButtonRakho;
    int step = 1;

    void Start() override;
    void ShuruKroPizza();
    void PizzaBnao();
    void starto();
    void ButtonOn();
    void PizzaKado();
    void Finish();

    static void Reflect(wf::TypeBuilder<PizzaMaking>& t);
};
