#include "world/CloseObject.h"

#include "engine/GameObject.h"

void CloseObject::Start() {
    if (CloseinGivenTime > 0) {
        Invoke("CloseThisObject", static_cast<float>(CloseinGivenTime));
    } else {
        // A delayed call due at once would still run in this frame; the object gets its frame.
        StartSequence(CloseNextFrame());
    }
}

wf::Sequence CloseObject::CloseNextFrame() {
    co_await wf::NextFrame();
    CloseThisObject();
}

void CloseObject::CloseThisObject() {
    gameObject().SetActive(false);
}

void CloseObject::Reflect(wf::TypeBuilder<CloseObject>& t) {
    t.field("CloseinGivenTime", &CloseObject::CloseinGivenTime)
        .op("CloseThisObject", &CloseObject::CloseThisObject);
}
