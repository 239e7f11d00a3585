/*
 * Converts between euler angles in degrees and quaternions, and supplies small helpers for
 * stepping and blending values. EulerToQuat and QuatToEuler rely on the same rotation order, so a
 * change to one needs the matching change in the other.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace wf {

quat EulerToQuat(const vec3& d) {
    const vec3 r = glm::radians(d);
    const quat qx = glm::angleAxis(r.x, vec3(1, 0, 0));
    const quat qy = glm::angleAxis(r.y, vec3(0, 1, 0));
    const quat qz = glm::angleAxis(r.z, vec3(0, 0, 1));
    return qy * qx * qz;
}

vec3 QuatToEuler(const quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
    // For the product qy * qx * qz this element is -sin(x). Rounding can push it just past 1,
    // where asin would give NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold z into y
        // cos(x) is near 0 here, so y and z can no longer be told apart. For x = 90, y = 50, z =
        // 20 the result is y = 30, z = 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // -0.0001 first wraps to 359.9999 and then becomes 0.
        return deg >= 359.9995f ? 0.0f : deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

quat LookRotation(const vec3& forward, const vec3& up) {
    if (glm::length(forward) < 1e-6f) return quat(1, 0, 0, 0);
    vec3 f = glm::normalize(forward);
    vec3 u = up;
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = vec3(0, 0, 1);
    return glm::quatLookAtLH(f, u);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

vec3 MoveTowards(const vec3& current, const vec3& target, float maxDelta) {
    const vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

}  // namespace wf
