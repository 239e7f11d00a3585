// Local pose of an object and its world pose derived through the parents. Not a component: every
// GameObject has exactly one, as a member.
#pragma once

#include "engine/Math.h"

namespace wf {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    vec3 localPosition{0.0f};
    quat localRotation{1, 0, 0, 0};
    vec3 localScale{1.0f};

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    vec3 position() const;
    void SetPosition(const vec3& world);
    quat rotation() const;
    void SetRotation(const quat& world);
    vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    vec3 localEulerAngles() const { return QuatToEuler(localRotation); }
    void SetLocalEulerAngles(const vec3& degrees) {
        localRotation = EulerToQuat(degrees);
        Touch();
    }
    vec3 lossyScale() const;
    void SetPositionAndRotation(const vec3& p, const quat& r) {
        SetPosition(p);
        SetRotation(r);
    }

    vec3 forward() const { return rotation() * vec3(0, 0, 1); }
    vec3 right() const { return rotation() * vec3(1, 0, 0); }
    vec3 up() const { return rotation() * vec3(0, 1, 0); }

    vec3 TransformPoint(const vec3& local) const;
    vec3 InverseTransformPoint(const vec3& world) const;
    vec3 TransformDirection(const vec3& local) const { return rotation() * local; }
    vec3 InverseTransformDirection(const vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    void Translate(const vec3& delta, bool worldSpace = false);
    void Rotate(const vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const vec3& worldTarget, const vec3& up = vec3(0, 1, 0));

    // Bumped on every change through this interface or by the engine; physics and rendering use it
    // to notice that code moved the object.
    uint64_t version() const { return version_; }
    void Touch() {
        ++version_;
        ++touches_;
        if (!noted_) Note();
    }
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    // A hash of the versions and identities of this transform and its ancestors: it changes when
    // any of them is touched or the object moves to another parent. Kept until the next touch of
    // any transform, so the objects under one parent share the walk up to the root.
    uint64_t pathSignature() const;
    // For the engine when it links or unlinks objects other than through SetParent.
    static void HierarchyChanged() { ++touches_; }

private:
    friend class Engine;
    void Note();  // onto the engine's list of moved transforms, once until it is taken

    GameObject& owner_;
    bool noted_ = false;
    uint64_t version_ = 0;
    mutable uint64_t pathSignature_ = 0;
    mutable uint64_t pathSignatureAt_ = 0;  // the touch count it was computed at
    static inline uint64_t touches_ = 1;    // of every transform; main thread only
};

}  // namespace wf
