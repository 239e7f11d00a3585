// Base of everything a scene holds (objects and components), and the weak handle Ref<T>.
//
// A Ref never dangles: it names a slot and a generation, and reads empty once the thing it named
// has been removed (at the end of the frame in which it was destroyed). Main thread only.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace wf {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // Destroy() was called; the object stays usable until the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    static Object* Lookup(uint32_t slot, uint32_t generation);
    static size_t LiveCount();  // objects and components alive in the process

protected:
    friend class Engine;
    bool destroyPending_ = false;

private:
    uint32_t slot_;
    uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U* p) {
        if (p) {
            slot_ = p->slot();
            generation_ = p->generation();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : slot_(other.slot_), generation_(other.generation_) {}

    T* get() const {
        Object* o = Object::Lookup(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    explicit operator bool() const { return Object::Lookup(slot_, generation_) != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return get() == p; }
    // Set, even if what it named is gone since (tells "never set" from "destroyed").
    bool assigned() const { return slot_ != 0; }
    void reset() { slot_ = generation_ = 0; }

private:
    template <class U>
    friend class Ref;
    template <class To, class From>
    friend Ref<To> RefCast(const Ref<From>&);
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Checked downcast: empty when `from` is empty or not a To.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace wf
