/*
 * Connects components to the engine that runs them. Behaviours keep only their flags here;
 * sequences and delayed calls are forwarded to the engine with the behaviour as owner, so those
 * calls need an object. The type numbering at the top serves the cast cache in Component::As.
 */
#include "engine/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace wf {

uint32_t detail::DynamicTypeSlot(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, uint32_t> slots;
    std::lock_guard<std::mutex> lock(mutex);
    auto [it, added] = slots.try_emplace(std::type_index(type), 0);
    // The size already counts the new entry, so the first type gets 1 and the second 2. Zero stays
    // free, which As reads as "no slot yet".
    if (added) it->second = static_cast<uint32_t>(slots.size());
    return it->second;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the engine is told, so that it sees the new state when it reacts.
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
    // The zero marks a single call; InvokeRepeating passes its interval in this place.
    gameObject().engine().Invoke(*this, operation, seconds, 0);
}

void Behaviour::InvokeRepeating(std::string_view operation, float seconds, float repeatRate) {
    gameObject().engine().Invoke(*this, operation, seconds, repeatRate);
}

void Behaviour::CancelInvoke() {
    gameObject().engine().CancelInvoke(*this, {});
}

void Behaviour::CancelInvoke(std::string_view operation) {
    // An empty name is what CancelInvoke() passes to cancel everything, so it must not get through
    // from here.
    if (!operation.empty()) gameObject().engine().CancelInvoke(*this, operation);
}

bool Behaviour::IsInvoking(std::string_view operation) const {
    return gameObject().engine().IsInvoking(*this, operation);
}

void Behaviour::Reflect(TypeBuilder<Behaviour>& t) {
    t.field("enabled", &Behaviour::enabled_);
}

}  // namespace wf
