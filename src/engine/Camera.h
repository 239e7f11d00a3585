// A camera as data: the app draws every enabled camera on an active object, lowest depth first,
// into its viewport rectangle.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace wf {

class Engine;

class Camera : public Behaviour {
public:
    float depth = 0;
    vec4 rect{0, 0, 1, 1};   // viewport x, y, width, height as fractions of the window
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color clearColor{0.19f, 0.30f, 0.47f, 1};

    // The first enabled camera on an active object tagged "MainCamera", in hierarchy order.
    static Camera* main();
    // Enabled cameras on active objects in drawing order: by depth, ties in hierarchy order.
    static std::vector<Camera*> AllEnabled(const Engine& engine);

    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace wf
