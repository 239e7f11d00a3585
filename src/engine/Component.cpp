#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace wf {

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (hasObject()) gameObject().engine().EnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && hasObject() && gameObject().activeInHierarchy();
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    return gameObject().engine().StartSequence(*this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle handle) {
    gameObject().engine().StopSequence(handle);
}

void Behaviour::StopAllSequences() {
    gameObject().engine().StopSequencesOf(*this);
}

void Behaviour::Invoke(std::string_view operation, float seconds) {
    gameObject().engine().Invoke(*this, operation, seconds, 0);
}

void Behaviour::InvokeRepeating(std::string_view operation, float seconds, float repeatRate) {
    gameObject().engine().Invoke(*this, operation, seconds, repeatRate);
}

void Behaviour::CancelInvoke() {
    gameObject().engine().CancelInvoke(*this, {});
}

void Behaviour::CancelInvoke(std::string_view operation) {
    if (!operation.empty()) gameObject().engine().CancelInvoke(*this, operation);
}

bool Behaviour::IsInvoking(std::string_view operation) const {
    return gameObject().engine().IsInvoking(*this, operation);
}

void Behaviour::Reflect(TypeBuilder<Behaviour>& t) {
    t.field("enabled", &Behaviour::enabled_);
}

}  // namespace wf
