// A character's figure as the renderer draws it: body, skirt, head, hair, arms and legs made of
// unit primitives, posed from the character's animation state. The figure stands on its object's
// origin, about 1.5 m tall, facing +z.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/MeshRenderer.h"

namespace wf {

class GameObject;

struct FigurePart {
    // What the part is painted with: the character's material, or the fixed colours around it.
    // Outfit is the top (body, upper arms); Skirt and Legs the lower garment.
    enum class Paint { Outfit, Skirt, Legs, Skin, Hair, Shoes };
    const char* name;  // "head", "leftThigh", "rightForearm", ...
    PrimitiveType shape;
    glm::mat4 local;  // from the unit shape to the figure's (object's) space
    Paint paint;
};

// Poses: "idle", "walk", "run", "sit", "cheer", "dance"; anything else stands idle. `time` is
// seconds into the clip, `cycle` the clip's length (one stride of a walk, one beat of a dance).
std::vector<FigurePart> PoseFigure(std::string_view pose, float time, float cycle);

struct PoseState {
    std::string pose = "idle";
    float time = 0;
    float cycle = 1;
};
// The pose an object's figure shows: its Animator's current clip, else its legacy Animation's,
// looked for on the object and then its parents; "idle" without either.
PoseState PoseOf(const GameObject& object);

}  // namespace wf
