// A scene object: name, tag, active flag, parent and ordered children, a Transform and its
// components in order. Objects are owned by the engine; use Engine::CreateObject and Destroy.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace wf {

class Engine;

class GameObject final : public Object {
public:
    explicit GameObject(Engine& engine, std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Keeps the world pose by default, as a re-parented object should not jump.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // A child by name path ("Panel/Button"), searching direct children in order at each step.
    GameObject* FindChild(std::string_view path) const;
    std::string Path() const;  // names from the root, joined by "/"
    bool IsChildOf(const GameObject& ancestor) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = c->template As<T>(); t && !c->destroyPending()) return t;
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = c->template As<T>(); t && !c->destroyPending()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* c : children_)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

private:
    friend class Engine;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (GameObject* c : children_) c->CollectInChildren(out, includeInactive);
    }
    void UpdateActiveInHierarchy(bool parentActive);

    Engine& engine_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when placed in a scene
    bool inScene_ = false;            // false while a scene is being built, before it goes live
    bool dontDestroyOnLoad_ = false;
    size_t indexInEngine_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace wf
