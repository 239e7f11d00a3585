/*
 * Both callers go through one placement routine: it takes the spot behind and above the target,
 * moves the camera towards it by a blend factor, then aims from the blended position, so the look
 * point stays centred even while the camera lags. Enabling passes a blend of 1, which lands on the
 * spot at once.
 */
#include "platform/vehicles/VehicleCamera.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

void VehicleCamera::Reflect(wf::TypeBuilder<VehicleCamera>& t) {
    t.field("target", &VehicleCamera::target)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("lookHeight", &VehicleCamera::lookHeight)
        .field("followSpeed", &VehicleCamera::followSpeed);
}

void VehicleCamera::OnEnable() {
    Place(1);
}

void VehicleCamera::LateUpdate() {
    const float dt = gameObject().engine().time().deltaTime;
    // Exponential decay keeps the catch-up independent of the frame rate: at 5 per second and a
    // 0.02 s frame the blend is 1 - e^-0.1, about 0.095.
    Place(followSpeed > 0 ? 1 - std::exp(-followSpeed * dt) : 1.0f);
}

void VehicleCamera::Place(float blend) {
    if (!target) return;
    const wf::Transform& car = target->transform();
    const wf::vec3 forward = car.forward();
    // Height is dropped so that a pitching car does not tilt the offset; the tiny z gives
    // normalize a direction when the car points straight up.
    const wf::vec3 flat = glm::normalize(wf::vec3(forward.x, 0, forward.z) + wf::vec3(0, 0, 1e-6f));
    const wf::vec3 wanted = car.position() - flat * distance + wf::vec3(0, height, 0);
    wf::Transform& self = transform();
    const wf::vec3 at = glm::mix(self.position(), wanted, blend);
    const wf::vec3 look = car.position() + wf::vec3(0, lookHeight, 0) - at;
    // With no usable direction the whole pose is kept, position included.
    if (glm::length(look) < 1e-4f) return;
    self.SetPositionAndRotation(at, wf::LookRotation(glm::normalize(look)));
}
