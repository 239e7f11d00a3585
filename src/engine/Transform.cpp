/*
 * Derives world position, rotation and scale from local values by recursing through the parents on
 * each call. World setters convert back into the parent's space, store the local value and then
 * call Touch.
 */
#include "engine/Transform.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace wf {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Transform::~Transform() {
    if (noted_) owner_.engine().ForgetMoved(*this);
}

void Transform::Note() {
    owner_.engine().NoteMoved(*this);
}

uint64_t Transform::pathSignature() const {
    // The cached hash holds only while touches_ is unchanged; otherwise the whole parent chain is
    // consulted again.
    if (pathSignatureAt_ == touches_) return pathSignature_;
    const Transform* p = parent();
    uint64_t h = p ? p->pathSignature() : 1469598103934665603ull;
    h = (h ^ version_) * 1099511628211ull;
    h = (h ^ reinterpret_cast<uintptr_t>(this)) * 1099511628211ull;
    pathSignature_ = h;
    pathSignatureAt_ = touches_;
    return h;
}

vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const vec3& world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
    Touch();
}

quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const quat& world) {
    const Transform* p = parent();
    localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    Touch();
}

vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies axis by axis and ignores rotations, so a rotated child under a non-uniform scale
    // gets only an approximation.
    return p ? p->lossyScale() * localScale : localScale;
}

vec3 Transform::TransformPoint(const vec3& local) const {
    const vec3 inParent = localPosition + localRotation * (localScale * local);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

vec3 Transform::InverseTransformPoint(const vec3& world) const {
    const Transform* p = parent();
    const vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order: with no rotation, position 1 and scale 2, 5 becomes
    // (5 - 1) / 2 = 2.
    vec3 v = glm::inverse(localRotation) * (inParent - localPosition);
    // A zero scale has no inverse; 0 keeps infinities and NaN out.
    for (int i = 0; i < 3; ++i) v[i] = localScale[i] != 0 ? v[i] / localScale[i] : 0;
    return v;
}

void Transform::Translate(const vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const vec3& eulerDegrees, bool worldSpace) {
    const quat r = EulerToQuat(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about world axes, on the right about the object's own.
        SetRotation(r * rotation());
    } else {
        localRotation = glm::normalize(localRotation * r);
        Touch();
    }
}

void Transform::LookAt(const vec3& worldTarget, const vec3& up) {
    const vec3 d = worldTarget - position();
    // A target at our own position gives no direction, so the rotation stays.
    if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, up));
}

}  // namespace wf
