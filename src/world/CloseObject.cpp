#include "world/CloseObject.h"

#include "engine/GameObject.h"

void CloseObject::Start() {
    Invoke("CloseThisObject", static_cast<float>(CloseinGivenTime));
}

void CloseObject::CloseThisObject() {
    gameObject().SetActive(false);
}

void CloseObject::Reflect(wf::TypeBuilder<CloseObject>& t) {
    t.field("CloseinGivenTime", &CloseObject::CloseinGivenTime)
        .op("CloseThisObject", &CloseObject::CloseThisObject);
}
