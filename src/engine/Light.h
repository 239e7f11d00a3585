// A light as data for the renderer. Directional lights shine along the object's forward axis.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wf {

enum class LightType : int { Directional, Point, Spot };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;  // "lightType" in files: "type" names the component
    Color color;
    float intensity = 1;
    float range = 10;      // point and spot
    float spotAngle = 30;  // degrees, spot

    static void Reflect(TypeBuilder<Light>& t);
};

}  // namespace wf
