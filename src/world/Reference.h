// A marker without behaviour: it tags the object that carries the dialogue box, so that task
// points can find the box in the scene.
#pragma once

#include "engine/Component.h"

class Reference : public wf::Behaviour {
public:
    static void Reflect(wf::TypeBuilder<Reference>&) {}
};
