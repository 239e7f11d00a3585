/*
 * Sets the stick once per call to bring the car closer to one goal. Act checks that the player has
 * control of the car, picks a goal in the level, then either carries on backing out or steers by
 * what StickTowards returns. The level number, the reached volumes and two timers carry over
 * between calls; a timer at -1 is not running.
 */
#include "app/DrivePilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "levels/Checkpoint.h"
#include "levels/GameManager.h"
#include "levels/LevelFinisher.h"
#include "platform/vehicles/CarController.h"

namespace wf {
namespace {

constexpr float kPi = 3.14159265f;
// Full lock this far off the nose; beyond about a third of a turn it slows down for the corner.
constexpr float kFullSteer = 25 * kPi / 180;
constexpr float kCorner = 0.6f;
constexpr double kStuckSeconds = 1.5;
constexpr double kReverseSeconds = 1;
// A task volume the car has come this close to counts as reached: it does not drive there again.
constexpr float kReachedMetres = 3;

// The nearest active object under `root` carrying a T, or null.
template <class T>
GameObject* Nearest(GameObject& root, const vec3& from) {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (T* c : root.GetComponentsInChildren<T>()) {
        GameObject& o = c->gameObject();
        if (!o.activeInHierarchy() || c->destroyPending() || o.destroyPending()) continue;
        const float d = glm::distance(o.transform().position(), from);
        if (d < bestDistance) best = &o, bestDistance = d;
    }
    return best;
}

}  // namespace

vec2 DrivePilot::StickTowards(const vec3& at, const vec3& forward, const vec3& target) {
    float off = std::atan2(target.x - at.x, target.z - at.z) - std::atan2(forward.x, forward.z);
    // Headings jump at half a turn, so the difference is wrapped: 170 minus -170 degrees gives
    // 340, which becomes a turn of -20.
    off = std::remainder(off, 2 * kPi);
    // A target 10 degrees off gives steer 0.4 at full throttle; 45 degrees off gives full lock at
    // 0.3.
    return vec2(std::clamp(off / kFullSteer, -1.0f, 1.0f), std::abs(off) < kCorner ? 1.0f : 0.3f);
}

bool DrivePilot::Act(PilotContext& ctx) {
    GameManager* gm = GameManager::Instance;
    GameObject* car = gm ? gm->Car.get() : nullptr;
    const CarController* controller = car ? car->GetComponent<CarController>() : nullptr;
    const Rigidbody* body = car ? car->GetComponent<Rigidbody>() : nullptr;
    GameObject* girl = ctx.Girl();
    // An active girl object means she is outside the car, so the car is left alone.
    const bool driving = controller && controller->isActiveAndEnabled() &&
                         controller->playerInput && body && !body->isKinematic &&
                         !(girl && girl->activeInHierarchy());
    const GameManager::Levels* level = gm ? gm->CurrentLevel() : nullptr;
    GameObject* root = level ? level->LevelData.get() : nullptr;
    if (!driving || !root || ctx.engine.time().timeScale == 0) {
        // Dropping both timers keeps time spent paused or out of the car from counting as being
        // stuck.
        stuckSince_ = reverseUntil_ = -1;
        return false;
    }
    if (gm->LevelID != level_) {
        level_ = gm->LevelID;
        reached_.clear();
    }
    const vec3 at = car->transform().position();
    GameObject* goal = Nearest<Checkpoint>(*root, at);
    // The finish counts only once no active checkpoint is left, however close it is.
    if (!goal) goal = Nearest<LevelFinisher>(*root, at);
    if (!goal) {
        for (Collider* c : ctx.Tasks()) {
            GameObject* o = &c->gameObject();
            if (std::find(reached_.begin(), reached_.end(), Ref<GameObject>(o)) != reached_.end())
                continue;
            if (glm::distance(PilotContext::Centre(*c), at) < kReachedMetres) {
                // The scan goes on in the same call, so the next volume can become the goal
                // without losing a frame.
                reached_.push_back(o);
                continue;
            }
            goal = o;
            break;
        }
    }
    if (!goal) {
        ctx.Stick(0, 0);
        return false;
    }
    const double now = ctx.levelTime();
    if (now < reverseUntil_) {
        ctx.Stick(0, -1);
        return true;
    }
    const vec2 stick = StickTowards(at, car->transform().forward(), goal->transform().position());
    // Held up by a wall: reverse out a little, then try again.
    if (std::abs(controller->speed()) < 0.5f && stick.y > 0) {
        // If the car is slow from 10.0 s on, the reverse is set just after 11.5 s and lasts one
        // second. The frame that sets it still pushes forward.
        if (stuckSince_ < 0) stuckSince_ = now;
        if (now - stuckSince_ > kStuckSeconds) {
            reverseUntil_ = now + kReverseSeconds;
            stuckSince_ = -1;
        }
    } else {
        stuckSince_ = -1;
    }
    ctx.Stick(stick.x, stick.y);
    return true;
}

}  // namespace wf
