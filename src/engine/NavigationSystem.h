// Navigation of an engine: the mesh of the loaded scenes and the crowd that moves NavMeshAgents.
// Every engine has one. The mesh is built when a scene has loaded and again only on Rebuild();
// objects switched on or moved later do not change it.
//
// What the mesh is built from (CollectGeometry), over active objects of the loaded scenes:
//   - every enabled solid collider (box, sphere, capsule, mesh) that is not a trigger;
//   - the enabled MeshRenderer Box and Plane primitives of objects carrying no collider, so
//     scenery drawn without colliders is walked on and around; objects with colliders are
//     represented by those alone (a trigger volume drawn as a box is walked through);
//   - nothing from an object that moves or is moved: one with a Rigidbody, a
//     CharacterController or a NavMeshAgent (enabled or not), nor anything below it.
// Recast keeps as floor what faces up gently enough (45 degrees) with head room for the agent;
// the rest is obstacle.
//
// Agents join the crowd when enabled and leave it when disabled or destroyed. Each tick (step 6,
// scaled time) the crowd moves them and their objects follow.
#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/NavMesh.h"

namespace wf {

class NavMeshAgent;

class NavigationSystem final : public EngineSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    void SceneBuilt() override;  // builds the mesh
    void Tick(float dt) override;
    void ComponentRemoved(Component& c) override;

    // Builds the mesh from the current engine's loaded scenes now and puts every agent on it
    // again, each going on to its destination. Logs the polygon count and build time.
    bool Rebuild();
    static void CollectGeometry(const Engine& engine, NavMeshGeometry* out);

    const NavMesh& mesh() const;
    // Read at the next build.
    NavMeshSettings& settings();
    // Where meshes are baked to files for later processes (the app's cache folder); none by
    // default, so tests and tools write nothing.
    void SetCacheFolder(const std::string& folder);
    double lastBuildMilliseconds() const;
    size_t agentCount() const;  // enabled agents, on the mesh or not

    // Called by NavMeshAgent.
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    bool Plan(NavMeshAgent& agent);
    void Retarget(NavMeshAgent& agent, const vec3& previous);
    void Halt(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const vec3& position);
    float RemainingDistance(const NavMeshAgent& agent) const;
    vec3 Velocity(const NavMeshAgent& agent) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wf
