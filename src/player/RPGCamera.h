// The third-person follow camera on the level controller's main camera. It orbits the chosen
// girl from behind and above, turns with the drag axes, starts each level at that level's yaw,
// pulls in front of walls tagged "Wall", and turns the girl to its heading whenever she moves,
// so pushing the stick forward always walks away from the camera.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace wf {
class GameObject;
}
class GameManager;

class RPGCamera : public wf::Behaviour {
public:
    // Drag axes are per frame, scaled like a 50 Hz step.
    static constexpr float kDragScale = 0.02f;
    // How far in front of a wall the camera stops.
    static constexpr float kWallOffset = 0.1f;

    wf::Ref<wf::GameObject> target;  // set by the level controller
    float targetHeight = 1.2f;
    float targetSide = -0.15f;  // share of distance; negative: the camera is on her right
    float distance = 4;
    float maxDistance = 6;
    float minDistance = 1;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = -10;
    float yMaxLimit = 70;
    float zoomRate = 80;
    float rotationDampening = 3;
    float x = 0;                       // yaw, degrees
    float y = 0;                       // pitch, degrees
    std::vector<float> LevelRotation;  // start yaw of each level, by level number
    wf::Ref<GameManager> GM;
    wf::RaycastHit hit;  // the last wall check
    float val = 0;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Brings an angle into (-360, 360) and then into [min, max].
    static float ClampAngle(float angle, float min, float max);

    static void Reflect(wf::TypeBuilder<RPGCamera>& t);

private:
    // The first collider tagged "Wall" on the segment, looking past anything else in the way.
    bool WallBetween(const wf::vec3& from, const wf::vec3& to);
};
