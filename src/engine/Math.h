// Vectors, rotations and colours as the engine uses them: y is up, +z is forward, +x is right,
// and euler angles are degrees applied z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wf {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

quat EulerToQuat(const vec3& degrees);
vec3 QuatToEuler(const quat& q);  // degrees, each in [0, 360)
quat LookRotation(const vec3& forward, const vec3& up = vec3(0, 1, 0));
float MoveTowards(float current, float target, float maxDelta);
vec3 MoveTowards(const vec3& current, const vec3& target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]

}  // namespace wf
