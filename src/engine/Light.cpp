/*
 * Registers Light's fields with the type builder; all but lightType keep their member names.
 */
#include "engine/Light.h"

namespace wf {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.field("lightType", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
}

}  // namespace wf
