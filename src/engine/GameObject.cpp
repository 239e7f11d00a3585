/*
 * Links objects into a tree, works out which of them count as active, and adds and looks up
 * components. Each object has its own flag, activeSelf_, and an effective one that also depends on
 * its ancestors. SetActive and SetParent work out the effective value again and call the engine
 * only when it flips; outside a scene they change just flags and links.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"

namespace wf {

GameObject::GameObject(Engine& engine, std::string n)
    : name(std::move(n)), engine_(engine), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!inScene_) return;  // a scene being built: flags only
    // A root counts as having an active parent. Switching on an object under an inactive parent
    // gives now = false, as before, so only activeSelf_ changes.
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool now = active && parentActive;
    if (now != activeInHierarchy_) engine_.ActivationChanged(*this, now);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive && inScene_;
    for (GameObject* c : children_) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is false for the object itself, hence the separate test. A cycle would make the
    // walks up the parents endless.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
    // Read before relinking, while the pose still comes through the old parent.
    const vec3 pos = transform_.position();
    const quat rot = transform_.rotation();
    const vec3 scale = transform_.lossyScale();

    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (inScene_) {
        engine_.DetachRoot(this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else if (inScene_) {
        engine_.AttachRoot(this);
    }
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        const vec3 ps = parent_ ? parent_->transform_.lossyScale() : vec3(1.0f);
        // World scale 2 under a parent of scale 4 gives local 0.5; a zero parent axis gives 0
        // rather than a division by zero.
        for (int i = 0; i < 3; ++i) transform_.localScale[i] = ps[i] != 0 ? scale[i] / ps[i] : 0;
    }
    transform_.Touch();
    if (!inScene_) return;
    const bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    if (now != activeInHierarchy_) engine_.ActivationChanged(*this, now);
}

// An empty path gives this object. The first live child of a matching name is taken for good: with
// two "Panel" children, "Panel/Button" fails if only the second has a "Button".
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : at->children_)
            if (c->name == part && !c->destroyPending()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    assert(type.create && "abstract component types cannot be added");
    if (!type.create) return nullptr;
    std::unique_ptr<Component> c = type.create();
    Component* raw = c.get();
    // Owner and type are set before ComponentAdded, so the engine receives a component that knows
    // both.
    raw->gameObject_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(c));
    engine_.ComponentAdded(*raw);
    return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyPending() && c->type().IsA(type)) return c.get();
    return nullptr;
}

}  // namespace wf
