/*
 * Builds a figure out of capsules and spheres, posed by formula from a pose name, a time and a
 * cycle length. PoseOf reads those three values from the animation playing on an object, and
 * PoseFigure turns such values into parts. Choose picks the function that fills a Pose with angles
 * and offsets; PoseFigure then chains each limb from its root to its tip and gives each part a
 * matrix. Nothing is kept between calls, so the same input gives the same figure.
 */
#include "app/FigurePose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"

namespace wf {
namespace {

using glm::mat4;
using glm::vec3;
using Paint = FigurePart::Paint;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float Deg(float degrees) {
    return degrees * kPi / 180.0f;
}

// Sizes in metres.
constexpr float kHipY = 0.74f, kHipHalfWidth = 0.085f;
// Thigh and shin add up to 0.70, so with the hips at 0.74 a straight leg has its ankle at 0.04,
// leaving room for the shoe above the origin. Change these lengths and kHipY together.
constexpr float kThigh = 0.36f, kShin = 0.34f, kLegRadius = 0.055f;
constexpr float kTorso = 0.44f;
constexpr float kShoulderHalfWidth = 0.19f, kShoulderDrop = 0.04f;
constexpr float kUpperArm = 0.26f, kForearm = 0.24f, kArmRadius = 0.038f;
constexpr float kHeadRadius = 0.12f;

// The angles mean the same on both sides of the body: the side factor in Direction mirrors roll,
// and PoseFigure subtracts bend for a leg but adds it for an arm.
struct Limb {
    float pitch = 0;  // swing forward (+z), radians from hanging straight down
    float roll = 0;   // out to the side, away from the body
    float bend = 0;   // knee backwards / elbow forwards
};

// The defaults stand upright with straight limbs, so a pose function sets only what differs.
struct Pose {
    float lift = 0;         // the whole figure, up
    float pelvisY = kHipY;  // hips above the origin
    float sway = 0;         // hips to the side (+x)
    float lean = 0;         // upper body forward
    float tilt = 0;         // upper body to the side
    Limb leftLeg, rightLeg, leftArm, rightArm;
};

// Zero angles give straight down, and a pitch of 90 degrees gives straight ahead (+z). Roll alone
// decides the sideways part: 30 degrees gives 0.5 towards `side` at any pitch.
vec3 Direction(float pitch, float roll, float side) {
    return glm::normalize(vec3(std::sin(roll) * side, -std::cos(roll) * std::cos(pitch),
                               std::cos(roll) * std::sin(pitch)));
}

// A unit capsule (2 m along y, 1 m across) stretched from `from` along `dir`.
mat4 Segment(vec3 from, vec3 dir, float length, float radius) {
    // `dir` must have unit length. A limb hanging straight down is the exact opposite of +y, where
    // the turning axis is arbitrary; that does not show, because the capsule is round about y.
    const mat4 r = glm::toMat4(glm::rotation(vec3(0, 1, 0), dir));
    return glm::translate(mat4(1), from + dir * (length * 0.5f)) * r *
           glm::scale(mat4(1), vec3(2 * radius, length * 0.5f, 2 * radius));
}

// `size` holds full widths, not radii, because the unit sphere is 1 m across.
mat4 Ball(vec3 centre, vec3 size) {
    return glm::translate(mat4(1), centre) * glm::scale(mat4(1), size);
}

Pose Idle(float t) {
    Pose p;
    p.lift = 0.006f * std::sin(2 * kPi * t / 2.5f);
    p.leftArm = p.rightArm = {0, Deg(7), Deg(8)};
    return p;
}

Pose Stride(float t, float cycle, bool running) {
    Pose p;
    const float phase = 2 * kPi * t / cycle;
    const float s = std::sin(phase);
    const float legSwing = Deg(running ? 45 : 25), armSwing = Deg(running ? 45 : 20);
    const float knee = Deg(running ? 75 : 35);
    // A knee folds only while its leg is behind the body. A quarter into a walk s is 1: the left
    // leg is 25 degrees forward with a bend of 3, the right one 25 degrees back with a bend of 38.
    p.leftLeg = {legSwing * s, 0, knee * std::max(0.0f, -s) + Deg(running ? 15 : 3)};
    p.rightLeg = {-legSwing * s, 0, knee * std::max(0.0f, s) + Deg(running ? 15 : 3)};
    // Each arm swings against the leg on its own side.
    p.leftArm = {-armSwing * s, Deg(6), Deg(running ? 80 : 15)};
    p.rightArm = {armSwing * s, Deg(6), Deg(running ? 80 : 15)};
    // The absolute value gives two rises per cycle, one for each step.
    p.lift = (running ? 0.05f : 0.02f) * std::abs(std::sin(phase));
    p.lean = Deg(running ? 12 : 3);
    return p;
}

Pose Sit() {
    Pose p;
    p.pelvisY = 0.42f;
    // The thighs point forward and the bend cancels their pitch, so the shins hang straight down
    // and the ankles end up at 0.08.
    p.leftLeg = p.rightLeg = {Deg(90), 0, Deg(90)};
    p.leftArm = p.rightArm = {Deg(25), Deg(4), Deg(50)};
    return p;
}

Pose Cheer(float t) {
    Pose p;
    const float phase = 2 * kPi * t / 0.6f;
    // Cutting off the negative half gives 0.3 s in the air and 0.3 s on the ground, whatever the
    // clip's length.
    const float hop = std::max(0.0f, std::sin(phase));
    p.lift = 0.1f * hop;
    // The opposite signs make both arms wave to the same side: at the top of the hop the left one
    // is 32 degrees out and the right one 12.
    p.leftArm = {Deg(165), Deg(22) + Deg(10) * std::sin(phase), Deg(10)};
    p.rightArm = {Deg(165), Deg(22) - Deg(10) * std::sin(phase), Deg(10)};
    // The knees are bent on the ground and straighten as the hop rises.
    p.leftLeg = p.rightLeg = {Deg(8) * (1 - hop), 0, Deg(16) * (1 - hop)};
    return p;
}

Pose Dance(float t, float cycle) {
    Pose p;
    const float phase = 2 * kPi * t / cycle;
    const float s = std::sin(phase);
    p.sway = 0.05f * s;
    p.tilt = Deg(8) * s;
    p.lift = 0.03f * std::abs(s);
    p.leftArm = {Deg(90) + Deg(60) * s, Deg(30), Deg(40)};
    p.rightArm = {Deg(90) - Deg(60) * s, Deg(30), Deg(40)};
    // The hips sway to +x while s is positive, so the left leg lifts as the weight moves onto the
    // right one, and the other way round.
    p.leftLeg = {Deg(20) * std::max(0.0f, s), Deg(4), Deg(40) * std::max(0.0f, s)};
    p.rightLeg = {Deg(20) * std::max(0.0f, -s), Deg(4), Deg(40) * std::max(0.0f, -s)};
    return p;
}

// A name that matches none of these, including an empty one, gives the idle pose.
Pose Choose(std::string_view pose, float t, float cycle) {
    if (pose == "walk") return Stride(t, cycle, false);
    if (pose == "run") return Stride(t, cycle, true);
    if (pose == "sit") return Sit();
    if (pose == "cheer") return Cheer(t);
    if (pose == "dance") return Dance(t, cycle);
    return Idle(t);
}

}  // namespace

std::vector<FigurePart> PoseFigure(std::string_view name, float time, float cycle) {
    // The negated test also catches NaN, and no pose divides by a zero cycle.
    if (!(cycle > 0.05f)) cycle = 1;
    const Pose p = Choose(name, time, cycle);
    std::vector<FigurePart> parts;
    const vec3 pelvis(p.sway, p.pelvisY + p.lift, 0);

    // Legs hang from the hips, which do not lean with the body.
    auto leg = [&](const Limb& limb, float side, const char* thigh, const char* shin,
                   const char* shoe) {
        const vec3 hip = pelvis + vec3(side * kHipHalfWidth, 0, 0);
        const vec3 d1 = Direction(limb.pitch, limb.roll, side);
        const vec3 knee = hip + d1 * kThigh;
        // With a pitch of 90 and a bend of 90 the shin's own pitch is 0, straight down.
        const vec3 d2 = Direction(limb.pitch - limb.bend, limb.roll, side);
        const vec3 ankle = knee + d2 * kShin;
        parts.push_back(
            {thigh, PrimitiveType::Capsule, Segment(hip, d1, kThigh, kLegRadius), Paint::Legs});
        parts.push_back({shin, PrimitiveType::Capsule, Segment(knee, d2, kShin, kLegRadius * 0.85f),
                         Paint::Skin});
        // The shoe is not turned with the shin, so it stays level in every pose.
        parts.push_back({shoe, PrimitiveType::Sphere,
                         Ball(ankle + vec3(0, 0, 0.03f), vec3(0.09f, 0.07f, 0.16f)), Paint::Shoes});
    };
    leg(p.leftLeg, -1, "leftThigh", "leftShin", "leftShoe");
    leg(p.rightLeg, 1, "rightThigh", "rightShin", "rightShoe");

    // The upper body turns about the pelvis.
    const mat4 upper = glm::translate(mat4(1), pelvis) *
                       glm::rotate(mat4(1), p.lean, vec3(1, 0, 0)) *
                       glm::rotate(mat4(1), -p.tilt, vec3(0, 0, 1));
    // Parts passed through here are laid out with the pelvis as origin; they are tilted first,
    // then leaned, then moved to the pelvis.
    auto place = [&](const mat4& m) { return upper * m; };
    parts.push_back({"skirt", PrimitiveType::Sphere,
                     place(Ball(vec3(0, -0.04f, 0), vec3(0.34f, 0.3f, 0.26f))), Paint::Skirt});
    // Scaling the 2 m capsule by half of kTorso makes it 0.44 high, from 0.02 up to neckY.
    parts.push_back({"body", PrimitiveType::Capsule,
                     place(glm::translate(mat4(1), vec3(0, kTorso * 0.5f + 0.02f, 0)) *
                           glm::scale(mat4(1), vec3(0.26f, kTorso * 0.5f, 0.18f))),
                     Paint::Outfit});
    const float neckY = kTorso + 0.02f;
    const vec3 headCentre(0, neckY + 0.04f + kHeadRadius, 0);
    parts.push_back({"head", PrimitiveType::Sphere, place(Ball(headCentre, vec3(2 * kHeadRadius))),
                     Paint::Skin});
    // Slightly larger than the head but set back and up, so it covers the top and back and leaves
    // the face free.
    parts.push_back({"hair", PrimitiveType::Sphere,
                     place(Ball(headCentre + vec3(0, 0.02f, -0.03f),
                                vec3(2.15f * kHeadRadius, 2.1f * kHeadRadius, 2.1f * kHeadRadius))),
                     Paint::Hair});

    auto arm = [&](const Limb& limb, float side, const char* upperName, const char* foreName,
                   const char* handName) {
        const vec3 shoulder(side * kShoulderHalfWidth, neckY - kShoulderDrop, 0);
        const vec3 d1 = Direction(limb.pitch, limb.roll, side);
        const vec3 elbow = shoulder + d1 * kUpperArm;
        // Added here, where the leg subtracts it: a running arm at pitch 45 with a bend of 80 has
        // its forearm at 125, above the horizontal.
        const vec3 d2 = Direction(limb.pitch + limb.bend, limb.roll, side);
        const vec3 wrist = elbow + d2 * kForearm;
        parts.push_back({upperName, PrimitiveType::Capsule,
                         place(Segment(shoulder, d1, kUpperArm, kArmRadius)), Paint::Outfit});
        parts.push_back({foreName, PrimitiveType::Capsule,
                         place(Segment(elbow, d2, kForearm, kArmRadius * 0.9f)), Paint::Skin});
        parts.push_back({handName, PrimitiveType::Sphere,
                         place(Ball(wrist + d2 * 0.03f, vec3(0.075f))), Paint::Skin});
    };
    arm(p.leftArm, -1, "leftUpperArm", "leftForearm", "leftHand");
    arm(p.rightArm, 1, "rightUpperArm", "rightForearm", "rightHand");
    return parts;
}

PoseState PoseOf(const GameObject& object) {
    PoseState state;
    // An enabled Animator with a clip wins; without a clip the search falls through to Animation.
    if (const Animator* a = object.GetComponentInParent<Animator>(); a && a->enabled()) {
        if (const AnimationClip* clip = a->currentClip()) {
            state.pose = clip->pose;
            state.time = a->stateTime();
            // With the clip's length as the cycle, a walk, run or dance ends in the pose it began
            // with, so a loop shows no jump.
            state.cycle = clip->length;
            return state;
        }
    }
    if (const Animation* a = object.GetComponentInParent<Animation>(); a && a->enabled()) {
        // A clip that does not loop holds its last pose once it has ended.
        const AnimationClip* clip = a->currentClip();
        // A looping clip that has been stopped is passed over, leaving the default state.
        if (clip && (a->isPlaying() || !clip->loop)) {
            state.pose = clip->pose;
            state.time = a->time();
            state.cycle = clip->length;
        }
    }
    return state;
}

}  // namespace wf
