// The engine: owns every object, runs the frame, keeps time, sequences and delayed calls, loads
// scenes and holds the services (settings store, input, device, assets).
//
// One frame, in this order:
//   1. a pending scene load finishes (old scene removed, new objects created, Awake/OnEnable);
//   2. Start for every enabled, active component that has not started;
//   3. fixed steps: scaled time accumulates; each 0.02 s of it runs the systems' fixed step
//      (physics and its callbacks) and FixedUpdate. Time scale 0 means no fixed steps;
//   4. Update, in creation order;
//   5. sequences whose wait ended resume, then delayed calls that fell due;
//   6. systems tick (tweens, navigation agents, animators, vehicles);
//   7. LateUpdate;
//   8. the render hook (app only);
//   9. end-of-frame waits resume; destroyed objects and components are removed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Sequence.h"

namespace wf {

class SettingsStore;
class Input;
class Device;
class Assets;
class SceneLibrary;
class FrameProfile;
struct SceneDesc;

struct TimeState {
    double time = 0;  // scaled seconds since the run began, at this frame's start
    double unscaledTime = 0;
    float deltaTime = 0;  // scaled, the frame's step clamped to 0.1 s
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// A part of the engine or a platform package that runs in the frame (physics, navigation, tweens).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}       // step 3, before FixedUpdate
    virtual void Tick(float /*dt*/) {}            // step 6
    virtual void SceneBuilt() {}                  // after a scene load finished
    virtual void ObjectRemoved(GameObject&) {}    // just before an object is deleted
    virtual void ComponentRemoved(Component&) {}  // just before a component is deleted
};

class AsyncLoad {
public:
    float progress() const { return progress_; }  // 0..0.9 while reading, 1 when done
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return scene_; }

private:
    friend class Engine;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class Engine {
public:
    Engine();  // an in-memory settings store; call UseSettings for a file
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine components talk to. The newest engine is current; tests make one each.
    static Engine& Current();
    static bool HasCurrent();

    // ---- frame and time ----
    void Frame(float dt);
    void StepFrames(int frames, float dt = 1.0f / 60.0f);
    void RunSeconds(double seconds, float dt = 1.0f / 60.0f);
    TimeState& time() { return time_; }
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    void AddSystem(std::unique_ptr<EngineSystem> system);
    // Times every frame into `profile` (not owned; null stops it).
    void SetFrameProfile(FrameProfile* profile) { profile_ = profile; }
    // Transforms touched since the last TakeMoved, so that physics looks at those and not at the
    // whole scene. False when there were too many to list: then anything may have moved.
    bool TakeMoved(std::vector<Transform*>& out);
    void NoteMoved(Transform& t);
    void ForgetMoved(const Transform& t);

    template <class S>
    S* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }

    // ---- objects ----
    GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // Scene building: objects outside the world. Adding components, setting fields and SetActive
    // run no callbacks until the scene goes live; DiscardDetached deletes a failed build's tree.
    GameObject* CreateDetached(std::string name, GameObject* parent = nullptr);
    void DiscardDetached(GameObject* root);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);  // its root survives scene loads
    const std::vector<GameObject*>& sceneRoots() const { return sceneRoots_; }
    const std::vector<GameObject*>& keptRoots() const { return keptRoots_; }
    // Loaded scenes' roots in hierarchy order: the active scene's, then those kept across loads.
    std::vector<GameObject*> AllRoots() const;
    // First object whose path from a root matches ("Canvas/Panel/OK"), inactive ones included.
    GameObject* FindByPath(std::string_view path) const;
    // First active object with this name or tag, in hierarchy order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    Component* FindObjectOfType(const TypeInfo& type, bool includeInactive = false) const;
    std::vector<Component*> FindObjectsOfType(const TypeInfo& type,
                                              bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        const auto visit = [&](GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        };
        includeInactive ? Walk(visit) : WalkActive(visit);
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        const auto visit = [&](GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        };
        includeInactive ? Walk(visit) : WalkActive(visit);
        return out;
    }
    // Visits loaded objects depth-first in hierarchy order until `visit` returns false.
    void Walk(const std::function<bool(GameObject&)>& visit) const;
    // The same, for objects active in the hierarchy only: an inactive object's subtree is skipped.
    void WalkActive(const std::function<bool(GameObject&)>& visit) const;
    size_t objectCount() const { return objects_.size(); }

    // ---- scenes ----
    // Both finish at the start of a later frame; the synchronous one at the next frame.
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    // Builds a scene now, outside the frame (tests, the headless runner's first scene).
    bool LoadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }
    bool loadPending() const { return pendingLoad_ != nullptr; }
    SceneLibrary& scenes() { return *scenes_; }
    // Called with the name of each scene that goes live.
    void OnSceneLoaded(std::function<void(const std::string&)> listener) {
        sceneListeners_.push_back(std::move(listener));
    }
    // The last load failure's message (empty if none); the failed load leaves the old scene.
    const std::string& lastLoadError() const { return lastLoadError_; }

    // ---- services ----
    SettingsStore& settings() { return *settings_; }
    void UseSettings(std::unique_ptr<SettingsStore> store);
    Input& input() { return *input_; }
    Device& device() { return *device_; }
    Assets& assets() { return *assets_; }

    // ---- used by Behaviour ----
    SequenceHandle StartSequence(Behaviour& owner, Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopSequencesOf(const Behaviour& owner);
    size_t runningSequences() const;
    bool inEndOfFrame() const { return inEndOfFrame_; }
    void Invoke(Behaviour& owner, std::string_view op, float delay, float repeat);
    void CancelInvoke(const Behaviour& owner, std::string_view op);  // empty op: all
    bool IsInvoking(const Behaviour& owner, std::string_view op) const;

    // ---- used by GameObject and Behaviour ----
    void ComponentAdded(Component& c);
    void ActivationChanged(GameObject& root, bool nowActive);
    void EnabledChanged(Behaviour& b);

    // Headless runs and tests: an asynchronous load's parse is awaited at the next frame, so the
    // frame a scene arrives on does not depend on thread timing. The window turns this off.
    void SetDeterministicLoads(bool on) { deterministicLoads_ = on; }

private:
    friend class GameObject;
    struct Pending;
    struct Invocation;
    void FinishPendingLoad();
    bool GoLive(const std::string& name, std::vector<GameObject*> roots);
    void UnloadScene();
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates(bool late);
    void ResumeSequences(bool endOfFrame);
    void RunInvokes();
    void RemoveDestroyed();
    void DeleteObject(GameObject* o);
    void WakeSubtree(GameObject& o);
    void DetachRoot(GameObject* o);
    void AttachRoot(GameObject* o);
    void DisableSubtree(GameObject& o);
    void StopSequencesInactive();
    void Enroll(Behaviour& b);
    void Withdraw(Behaviour& b);
    void ResumeOne(SequenceState& s);
    void ProfiledFrame();
    const std::string& SystemName(size_t index);

    TimeState time_;
    double fixedAccumulator_ = 0;
    std::vector<Transform*> moved_;  // before the objects, which leave it as they go
    bool movedOverflow_ = false;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Device> device_;
    Assets* assets_;
    std::unique_ptr<SceneLibrary> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::function<void()> renderHook_;
    FrameProfile* profile_ = nullptr;
    std::vector<std::string> systemNames_;  // for the profile, by system index
    uint64_t loadSteps_ = 0;                // parses taken in and scenes built, for the profile

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> sceneRoots_, keptRoots_;
    std::string activeScene_;
    uint64_t nextCreationIndex_ = 1;

    // Behaviours enabled and active, by creation order; null entries are swept at frame end.
    struct Entry {
        uint64_t order;
        Behaviour* behaviour;  // null once withdrawn
    };
    std::vector<Entry> updating_, lateUpdating_, fixedUpdating_;
    std::vector<Behaviour*> toEnroll_;
    std::vector<Behaviour*> startQueue_;
    bool sweepLists_ = false;

    std::vector<std::unique_ptr<SequenceState>> sequences_;
    uint64_t nextSequenceId_ = 1;
    bool inEndOfFrame_ = false;
    std::vector<std::unique_ptr<Invocation>> invokes_;

    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;

    std::unique_ptr<Pending> pendingLoad_;
    std::vector<std::function<void(const std::string&)>> sceneListeners_;
    std::string lastLoadError_;
    Engine* previous_ = nullptr;
    bool deterministicLoads_ = true;
    std::vector<std::string> unknownInvokes_;  // logged once each
};

// Shorthands for components, reading the current engine.
namespace Time {
inline float deltaTime() {
    return Engine::Current().time().deltaTime;
}
inline float unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
inline float timeScale() {
    return Engine::Current().time().timeScale;
}
inline void SetTimeScale(float s) {
    Engine::Current().time().timeScale = s < 0 ? 0 : s;
}
inline double time() {
    return Engine::Current().time().time;
}
inline double unscaledTime() {
    return Engine::Current().time().unscaledTime;
}
inline uint64_t frameCount() {
    return Engine::Current().time().frameCount;
}
inline float fixedDeltaTime() {
    return Engine::Current().time().fixedDeltaTime;
}
}  // namespace Time

void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace wf
