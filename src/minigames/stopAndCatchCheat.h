// A stopping point of the teacher's patrol. When she arrives she turns to the class, shows her
// warning, then her field of view, and after 12 s in all walks on to the next point, which this
// one switches on before switching itself off.
//
// Scene data: Alert (warning sign), Range (the field of view shown), Next (the next point).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Collider;
}  // namespace wf

class stopAndCatchCheat : public wf::Behaviour {
public:
    wf::Ref<wf::GameObject> Alert;
    wf::Ref<wf::GameObject> Range;
    wf::Ref<wf::GameObject> Next;
    wf::Ref<wf::GameObject> temp;  // the teacher, once she arrived

    void OnTriggerEnter(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<stopAndCatchCheat>& t);

private:
    wf::Sequence Stop();
};
