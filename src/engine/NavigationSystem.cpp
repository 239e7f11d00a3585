#include "engine/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/OffMeshLink.h"
#include "engine/Rigidbody.h"

namespace wf {
namespace {

constexpr int kInitialCapacity = 64;
constexpr int kCorridorPolys = 256;  // what a crowd agent's corridor holds
constexpr int kPlanPolys = 4096;
constexpr float kMovedByCode = 1e-3f;
constexpr float kArrived = 0.02f;  // path left at which a stopping distance of 0 is met
constexpr float kMinBrakingSpeed = 0.3f;
constexpr float kTurnBelowSpeed = 0.1f;  // slower than this, an agent keeps facing its way
// Where an agent may stand off the mesh and still be put on it: a chair's height, a doorway.
const float kPlaceExtents[3] = {2.0f, 2.0f, 2.0f};
const float kTargetExtents[3] = {2.0f, 4.0f, 2.0f};

vec3 V(const float* f) {
    return vec3(f[0], f[1], f[2]);
}

struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

void AddColliderShape(const Collider& c, NavMeshGeometry& g) {
    using Kind = ColliderShape::Kind;
    const ColliderShape s = c.shape();
    const Transform& t = c.transform();
    const vec3 lossy = t.lossyScale();
    const vec3 scale = glm::abs(lossy);
    const quat rot = t.rotation();
    // Placed as the physics world places it.
    const vec3 center = t.position() + rot * ((c.center + s.offset) * lossy);
    switch (s.kind) {
        case Kind::Box:
            g.AddBox(center, rot, glm::abs(s.size) * scale * 0.5f);
            break;
        case Kind::Cylinder: {
            const vec3 half = glm::abs(s.size) * scale * 0.5f;
            g.AddCylinder(center, rot, 1, half.x, 2 * half.y);
            break;
        }
        case Kind::Sphere:
            g.AddSphere(center, std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}));
            break;
        case Kind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            float radial = 0;
            for (int i = 0; i < 3; ++i)
                if (i != axis) radial = std::max(radial, scale[i]);
            const float r = std::abs(s.radius) * radial;
            g.AddCapsule(center, rot, axis, r, std::max(std::abs(s.height) * scale[axis], 2 * r));
            break;
        }
        case Kind::Hull: {
            if (!s.points) break;
            std::vector<vec3> world;
            world.reserve(s.points->size());
            for (const vec3& p : *s.points) world.push_back(center + rot * (p * lossy));
            g.AddHull(world);
            break;
        }
        case Kind::None:
            break;
    }
}

void AddRendererShape(const MeshRenderer& r, NavMeshGeometry& g) {
    const Transform& t = r.transform();
    if (r.primitive == PrimitiveType::Box) {
        vec3 corners[8];
        for (int i = 0; i < 8; ++i)
            corners[i] = t.TransformPoint(
                vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f));
        g.AddHexahedron(corners);
    } else if (r.primitive == PrimitiveType::Plane) {
        const vec3 corners[4] = {t.TransformPoint(vec3(-5, 0, -5)),
                                 t.TransformPoint(vec3(5, 0, -5)), t.TransformPoint(vec3(5, 0, 5)),
                                 t.TransformPoint(vec3(-5, 0, 5))};
        g.AddQuad(corners, t.rotation() * vec3(0, 1, 0));
    }
}

void Collect(const GameObject& o, NavMeshGeometry& g) {
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    for (const OffMeshLink* l : o.GetComponents<OffMeshLink>()) {
        if (!l->enabled() || !l->endTransform) continue;
        const GameObject& start = l->startTransform ? *l->startTransform : o;
        g.links.push_back({start.transform().position(), l->endTransform->transform().position(),
                           l->radius, l->biDirectional});
    }
    // What moves is no ground, and neither is what it carries.
    if (o.GetComponent<Rigidbody>() || o.GetComponent<CharacterController>() ||
        o.GetComponent<NavMeshAgent>())
        return;
    bool hasCollider = false;
    for (const Collider* c : o.GetComponents<Collider>()) {
        hasCollider = true;
        if (c->enabled() && !c->isTrigger) AddColliderShape(*c, g);
    }
    if (!hasCollider)
        if (const auto* r = o.GetComponent<MeshRenderer>(); r && r->enabled())
            AddRendererShape(*r, g);
    for (const GameObject* child : o.children()) Collect(*child, g);
}

}  // namespace

struct NavigationSystem::Impl {
    NavMesh mesh;
    NavMeshSettings settings;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int capacity = kInitialCapacity;
    std::vector<NavMeshAgent*> agents;  // enabled ones, in joining order
    double buildMs = 0;

    bool Joined(const NavMeshAgent& a) const {
        return std::find(agents.begin(), agents.end(), &a) != agents.end();
    }

    dtCrowdAgent* Agent(const NavMeshAgent& a) const {
        return crowd && a.slot_ >= 0 ? crowd->getEditableAgent(a.slot_) : nullptr;
    }

    dtCrowdAgentParams ParamsOf(NavMeshAgent& a, float maxSpeed) const {
        dtCrowdAgentParams p{};
        p.radius = std::max(a.radius, 0.01f);
        p.height = std::max(a.height, 0.01f);
        p.maxAcceleration = std::max(a.acceleration, 0.0f);
        p.maxSpeed = std::max(maxSpeed, 0.0f);
        p.collisionQueryRange = p.radius * 12;
        p.pathOptimizationRange = p.radius * 30;
        // No separation: it pushes agents apart across several metres, so walkers side by side
        // drift and those arriving together never settle. Collisions still keep them apart.
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        p.userData = &a;
        return p;
    }

    void CreateCrowd() {
        crowd.reset();
        for (NavMeshAgent* a : agents) a->slot_ = -1;
        if (mesh.empty()) return;
        float maxRadius = 1;
        for (NavMeshAgent* a : agents) maxRadius = std::max(maxRadius, a->radius);
        while (capacity < static_cast<int>(agents.size()) * 2) capacity *= 2;
        crowd.reset(dtAllocCrowd());
        if (!crowd || !crowd->init(capacity, maxRadius, mesh.detourMesh())) {
            crowd.reset();
            Log::Error("Navigation: the crowd could not be set up");
            return;
        }
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = 7;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(0, &p);
        for (NavMeshAgent* a : agents) AddToCrowd(*a);
    }

    // Puts an agent in the crowd at its object's position; it stays out while that is off the
    // mesh, until its object is moved.
    void AddToCrowd(NavMeshAgent& a) {
        a.placed_ = a.transform().position();
        a.arrived_ = false;
        a.stopApplied_ = a.isStopped;
        if (!crowd) return;
        dtPolyRef ref = 0;
        float nearest[3];
        mesh.detourQuery()->findNearestPoly(&a.placed_.x, kPlaceExtents, crowd->getFilter(0), &ref,
                                            nearest);
        if (!ref) return;
        const dtCrowdAgentParams params = ParamsOf(a, a.speed);
        int slot = crowd->addAgent(nearest, &params);
        if (slot < 0) {  // full: a bigger crowd takes everyone again, this one included
            capacity *= 2;
            CreateCrowd();
            return;
        }
        a.slot_ = slot;
        if (a.hasDestination_) Plan(a);
    }

    void RemoveFromCrowd(NavMeshAgent& a) {
        if (crowd && a.slot_ >= 0) crowd->removeAgent(a.slot_);
        a.slot_ = -1;
        a.arrived_ = false;
    }

    // Holds the agent still where it is; its path is dropped by the crowd.
    void Stand(NavMeshAgent& a) {
        dtCrowdAgent* ag = Agent(a);
        if (!ag) return;
        crowd->resetMoveTarget(a.slot_);
        for (float* v : {ag->vel, ag->dvel, ag->nvel}) dtVset(v, 0, 0, 0);
    }

    // Path distance left along the crowd's corridor. `exact` follows the whole corridor; without
    // it, a path going on beyond the corners the crowd keeps is measured straight from the last
    // one, which is never more than the truth.
    float Remaining(const dtCrowdAgent& ag, bool exact) const {
        const bool endInCorners =
            ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
        if (endInCorners || !exact) {
            float sum = 0;
            vec3 at = V(ag.npos);
            for (int i = 0; i < ag.ncorners; ++i) {
                sum += glm::distance(at, V(&ag.cornerVerts[i * 3]));
                at = V(&ag.cornerVerts[i * 3]);
            }
            if (!endInCorners) sum += glm::distance(at, V(ag.corridor.getTarget()));
            return sum;
        }
        // A corner per polygon at most, and the two ends.
        constexpr int kMaxCorners = kCorridorPolys + 2;
        float corners[kMaxCorners * 3];
        int n = 0;
        mesh.detourQuery()->findStraightPath(ag.npos, ag.corridor.getTarget(),
                                             ag.corridor.getPath(), ag.corridor.getPathCount(),
                                             corners, nullptr, nullptr, &n, kMaxCorners);
        float sum = 0;
        for (int i = 1; i < n; ++i)
            sum += glm::distance(V(&corners[(i - 1) * 3]), V(&corners[i * 3]));
        return n > 0 ? sum + glm::distance(V(ag.npos), V(corners)) : 0;
    }

    // Finds the path to the agent's destination at once and hands it to the crowd.
    bool Plan(NavMeshAgent& a) {
        a.pathFound_ = false;
        a.complete_ = false;
        a.arrived_ = false;
        dtCrowdAgent* ag = Agent(a);
        if (!ag || !ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID) return false;
        dtNavMeshQuery* q = mesh.detourQuery();
        const dtQueryFilter* filter = crowd->getFilter(0);
        dtPolyRef targetRef = 0;
        float target[3];
        q->findNearestPoly(&a.destination_.x, kTargetExtents, filter, &targetRef, target);
        std::vector<dtPolyRef> path(kPlanPolys);
        int n = 0;
        const dtStatus status = targetRef
                                    ? q->findPath(ag->corridor.getFirstPoly(), targetRef, ag->npos,
                                                  target, filter, path.data(), &n, kPlanPolys)
                                    : DT_FAILURE;
        if (dtStatusFailed(status) || n == 0) {
            Stand(a);
            return false;
        }
        // An unreachable destination is replaced by the nearest place the path reaches.
        a.complete_ = path[n - 1] == targetRef;
        float goal[3];
        if (a.complete_) {
            dtVcopy(goal, target);
        } else {
            q->closestPointOnPoly(path[n - 1], target, goal, nullptr);
        }
        const dtPolyRef goalRef = path[n - 1];
        // A corridor holds the first stretch of a long path; the crowd plans the rest on the way.
        const int keep = std::min(n, kCorridorPolys);
        float end[3];
        if (keep == n) {
            dtVcopy(end, goal);
        } else {
            q->closestPointOnPoly(path[keep - 1], goal, end, nullptr);
        }
        ag->corridor.setCorridor(end, path.data(), keep);
        ag->boundary.reset();
        ag->partial = false;
        ag->targetRef = goalRef;
        dtVcopy(ag->targetPos, goal);
        ag->targetPathqRef = DT_PATHQ_INVALID;
        ag->targetReplan = false;
        ag->targetReplanTime = 0;
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        ag->ncorners = ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys,
                                                DT_CROWDAGENT_MAX_CORNERS, q, filter);
        a.goal_ = V(goal);
        a.pathFound_ = true;
        a.stopApplied_ = a.isStopped;
        if (a.isStopped) {
            a.remaining_ = Remaining(*ag, true);
            Stand(a);
        }
        return true;
    }

    bool Walking(const NavMeshAgent& a) const {
        return a.slot_ >= 0 && a.hasDestination_ && a.pathFound_ && !a.arrived_ && !a.isStopped;
    }

    // Stops an agent whose path left is within its stopping distance; otherwise sets the speed
    // it may have now, lower near the end when it brakes.
    void Steer(NavMeshAgent& a) {
        dtCrowdAgent* ag = Agent(a);
        if (!ag) return;
        float maxSpeed = a.speed;
        // Avoidance also shies from walls, which the path already keeps clear of: use it only
        // with other agents about, so a lone walker does not slow down heading for a wall.
        bool avoid = ag->nneis > 0;
        if (Walking(a) && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            ag->corridor.getLastPoly() == ag->targetRef) {
            const float left = Remaining(*ag, false);
            // Only a path whose end is among the corners ahead is measured in full.
            const bool endAhead =
                ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
            if (endAhead && left <= a.stoppingDistance + kArrived) {
                a.arrived_ = true;
                Stand(a);
            } else if (a.autoBraking) {  // from a distance never more than the truth: early
                const float braking =
                    std::sqrt(2 * std::max(a.acceleration, 0.0f) * (left - a.stoppingDistance));
                maxSpeed = std::clamp(braking, std::min(a.speed, kMinBrakingSpeed), a.speed);
            }
            // The last steps often end at a wall (a counter, the nearest place to somewhere
            // unreachable), where avoidance would only creep.
            avoid = avoid && left > 2 * a.radius;
        }
        dtCrowdAgentParams p = ParamsOf(a, maxSpeed);
        if (!avoid) p.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        crowd->updateAgentParameters(a.slot_, &p);
    }

    void Follow(NavMeshAgent& a, float dt) {
        const dtCrowdAgent* ag = Agent(a);
        if (!ag) return;
        Transform& t = a.transform();
        vec3 at = V(ag->npos);
        // Crossing a link the agent is between floors, at the height the crowd carries it.
        if (ag->state != DT_CROWDAGENT_STATE_OFFMESH) at.y = mesh.FloorHeight(at);
        if (glm::distance(at, a.placed_) > 1e-5f) {
            t.SetPosition(at);
            a.placed_ = at;
        }
        const vec3 heading(ag->vel[0], 0, ag->vel[2]);
        if (glm::length(heading) < kTurnBelowSpeed || a.angularSpeed <= 0) return;
        const quat want = LookRotation(heading);
        const quat now = t.rotation();
        const float angle =
            glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(now, want)))));
        if (angle < 1e-3f) return;
        const float step = a.angularSpeed * dt;
        t.SetRotation(step >= angle ? want : glm::slerp(now, want, step / angle));
    }
};

NavigationSystem::NavigationSystem() : impl_(std::make_unique<Impl>()) {}

NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : impl_->agents) a->slot_ = -1, a->system_ = nullptr;
}

void NavigationSystem::SetCacheFolder(const std::string& folder) {
    impl_->mesh.SetCacheFolder(folder);
}

void NavigationSystem::SceneBuilt() {
    Rebuild();
}

void NavigationSystem::CollectGeometry(const Engine& engine, NavMeshGeometry* out) {
    out->Clear();
    for (const GameObject* root : engine.AllRoots()) Collect(*root, *out);
}

bool NavigationSystem::Rebuild() {
    Impl& m = *impl_;
    const auto begin = std::chrono::steady_clock::now();
    NavMeshGeometry geometry;
    CollectGeometry(Engine::Current(), &geometry);
    m.crowd.reset();
    for (NavMeshAgent* a : m.agents) a->slot_ = -1;
    std::string error;
    const bool ok = m.mesh.Build(geometry, m.settings, &error);
    m.buildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (!ok) {
        Log::Error("Navigation mesh could not be built: " + error);
    } else if (!geometry.empty()) {
        Log::Info(fmt::format("Navigation mesh {}: {} polygons in {:.1f} ms",
                              m.mesh.readFromDisk() ? "read from its file" : "built",
                              m.mesh.polygonCount(), m.buildMs));
    }
    m.CreateCrowd();
    return ok;
}

void NavigationSystem::Tick(float dt) {
    Impl& m = *impl_;
    if (!m.crowd || dt <= 0) return;
    // Index loops: a full crowd is made again, which changes slots but not the list.
    for (size_t i = 0; i < m.agents.size(); ++i) {
        NavMeshAgent& a = *m.agents[i];
        // While a link carries it, the crowd holds the object: what else moves it (gravity on
        // a character between two floors) is undone by the next Follow.
        const dtCrowdAgent* crossing = m.Agent(a);
        const bool onLink = crossing && crossing->state == DT_CROWDAGENT_STATE_OFFMESH;
        if (!onLink && glm::distance(a.transform().position(), a.placed_) > kMovedByCode) {
            m.RemoveFromCrowd(a);
            m.AddToCrowd(a);
        }
        if (a.slot_ < 0) continue;
        if (a.isStopped != a.stopApplied_) {
            a.stopApplied_ = a.isStopped;
            if (a.isStopped) {
                if (const dtCrowdAgent* ag = m.Agent(a)) a.remaining_ = m.Remaining(*ag, true);
                m.Stand(a);
            } else if (a.hasDestination_) {
                m.Plan(a);
            }
        }
        m.Steer(a);
    }
    m.crowd->update(dt, nullptr);
    for (NavMeshAgent* a : m.agents) {
        m.Follow(*a, dt);
        if (m.Walking(*a)) m.Steer(*a);  // arrived during this move: stop now, not next frame
    }
}

void NavigationSystem::ComponentRemoved(Component& c) {
    if (auto* a = dynamic_cast<NavMeshAgent*>(&c)) Leave(*a);
}

const NavMesh& NavigationSystem::mesh() const {
    return impl_->mesh;
}

NavMeshSettings& NavigationSystem::settings() {
    return impl_->settings;
}

double NavigationSystem::lastBuildMilliseconds() const {
    return impl_->buildMs;
}

size_t NavigationSystem::agentCount() const {
    return impl_->agents.size();
}

void NavigationSystem::Join(NavMeshAgent& a) {
    if (impl_->Joined(a)) return;
    impl_->agents.push_back(&a);
    impl_->AddToCrowd(a);
}

void NavigationSystem::Leave(NavMeshAgent& a) {
    auto& list = impl_->agents;
    auto it = std::find(list.begin(), list.end(), &a);
    if (it == list.end()) return;
    impl_->RemoveFromCrowd(a);
    list.erase(it);
}

bool NavigationSystem::Plan(NavMeshAgent& a) {
    return impl_->Plan(a);
}

void NavigationSystem::Retarget(NavMeshAgent& a, const vec3& previous) {
    Impl& m = *impl_;
    dtCrowdAgent* ag = m.Agent(a);
    // A target that moved a little (a walker following someone) slides the path's end along
    // the mesh instead of planning again.
    if (ag && m.Walking(a) && a.complete_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        ag->corridor.getLastPoly() == ag->targetRef &&
        glm::distance(previous, a.destination_) < 1) {
        dtNavMeshQuery* q = m.mesh.detourQuery();
        const dtQueryFilter* filter = m.crowd->getFilter(0);
        dtPolyRef ref = 0;
        float target[3];
        q->findNearestPoly(&a.destination_.x, kTargetExtents, filter, &ref, target);
        if (ref && ag->corridor.moveTargetPosition(target, q, filter) &&
            ag->corridor.getLastPoly() == ref &&
            glm::distance(V(ag->corridor.getTarget()), V(target)) < 0.01f) {
            ag->targetRef = ref;
            dtVcopy(ag->targetPos, target);
            ag->ncorners =
                ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys,
                                         DT_CROWDAGENT_MAX_CORNERS, q, filter);
            a.goal_ = V(target);
            return;
        }
    }
    m.Plan(a);
}

void NavigationSystem::Halt(NavMeshAgent& a) {
    impl_->Stand(a);
    a.arrived_ = false;
}

bool NavigationSystem::Warp(NavMeshAgent& a, const vec3& position) {
    Impl& m = *impl_;
    vec3 onMesh;
    if (!m.mesh.SamplePosition(position, kPlaceExtents[0], &onMesh)) return false;
    a.transform().SetPosition(onMesh);
    if (m.Joined(a)) {
        m.RemoveFromCrowd(a);
        m.AddToCrowd(a);
    }
    return true;
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& a) const {
    const Impl& m = *impl_;
    const dtCrowdAgent* ag = m.Agent(a);
    if (!ag) return 0;
    if (a.arrived_) return glm::distance(V(ag->npos), a.goal_);
    if (a.isStopped && a.stopApplied_) return a.remaining_;
    return m.Remaining(*ag, true);
}

vec3 NavigationSystem::Velocity(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = impl_->Agent(a);
    return ag ? V(ag->vel) : vec3(0.0f);
}

}  // namespace wf
