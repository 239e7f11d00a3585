// Components and behaviours, and when the engine calls them.
//
// Lifecycle (hooks are called by the engine on the main thread only):
//   Awake      once, when the component first exists in an active hierarchy: at once for an
//              active object, else at its first activation. All fields from the scene file are
//              set and every object of the scene being built exists (references resolve).
//   OnEnable   each time it becomes enabled and active in the hierarchy (after Awake).
//   Start      once, before its first Update, in the frame's start step, only while enabled and
//              active. Every Awake/OnEnable of a scene load has run before any Start.
//   Update, LateUpdate   each frame while enabled, active and started; FixedUpdate each fixed step.
//   OnDisable  when it stops being enabled or active; also before OnDestroy.
//   OnDestroy  when it is removed at the end of the frame in which it was destroyed (only if it
//              had woken).
//   OnTriggerEnter/Stay/Exit, OnCollisionEnter   from the physics step, to every component of both
//              objects, disabled ones included.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/TypeRegistry.h"

namespace wf {

class GameObject;
class Transform;
class Collider;
struct Collision;

namespace detail {
// GetComponent<T> runs thousands of times a frame; dynamic_cast walks the class tree comparing
// type names each time. Its answer only depends on the pair (dynamic type, T), so it is asked once
// per pair and kept: each dynamic type gets a small dense number, and each T a row of verdicts.
inline constexpr uint32_t kCastSlots = 1024;
uint32_t DynamicTypeSlot(const std::type_info& type);  // 1.., thread-safe
template <class T>
inline std::atomic<uint8_t> castVerdict[kCastSlots];  // 0 not asked yet, 1 is a T, 2 is not
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    bool hasObject() const { return gameObject_ != nullptr; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    const std::string& typeName() const { return type_->name; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // This component as a T, or null: what dynamic_cast answers, remembered per pair of types.
    template <class T>
    T* As();
    bool CompareTag(std::string_view tag) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}

    // Enabled flag for components that have one (behaviours, colliders, renderers); a plain
    // component is always enabled.
    virtual bool enabledSelf() const { return true; }

    bool awoken() const { return awoken_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t creationIndex_ = 0;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    uint32_t typeSlot_ = 0;       // of the dynamic type, given on the first As
};

template <class T>
T* Component::As() {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return this;
    } else if constexpr (!std::is_base_of_v<Component, Plain>) {
        return dynamic_cast<T*>(this);
    } else {
        if (typeSlot_ == 0) typeSlot_ = detail::DynamicTypeSlot(typeid(*this));
        if (typeSlot_ >= detail::kCastSlots) return dynamic_cast<T*>(this);
        std::atomic<uint8_t>& verdict = detail::castVerdict<Plain>[typeSlot_];
        uint8_t v = verdict.load(std::memory_order_relaxed);
        if (v == 0) {
            v = dynamic_cast<T*>(this) ? 1 : 2;
            verdict.store(v, std::memory_order_relaxed);
        }
        return v == 1 ? static_cast<T*>(this) : nullptr;
    }
}

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool enabledSelf() const override { return enabled_; }
    bool isActiveAndEnabled() const;

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}

    // Timed sequences: run at once up to the first wait; end when this object is deactivated or
    // destroyed (disabling the behaviour alone does not end them).
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Delayed call of one of this type's registered operations, in scaled time. Still runs if the
    // behaviour is disabled or its object deactivated meanwhile; dropped if it is destroyed.
    void Invoke(std::string_view operation, float seconds);
    void InvokeRepeating(std::string_view operation, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    bool started() const { return started_; }

    static void Reflect(TypeBuilder<Behaviour>& t);

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool started_ = false;
    bool queuedForStart_ = false;
};

}  // namespace wf
