/*
 * Drives a game world: it advances time, runs component callbacks in a fixed phase order, and
 * looks after the objects, scenes, coroutines and delayed calls behind them. Frame is the centre:
 * a pending scene load comes first, then pointer input, Start, fixed steps, Update, sequences,
 * delayed calls, system ticks, LateUpdate, rendering and end-of-frame waits, with deletions last.
 * Changes made inside callbacks are mostly deferred: Enroll and Withdraw edit queues or blank out
 * slots, Destroy only marks, and RemoveDestroyed frees. The running engine is published through
 * g_current, which the free functions at the end depend on.
 */
#include "engine/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <typeinfo>

#include "engine/Assets.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/FrameProfile.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NavigationSystem.h"
#include "engine/PhysicsWorld.h"
#include "engine/SceneLibrary.h"
#include "engine/SequenceState.h"
#include "engine/SettingsStore.h"

namespace wf {
namespace {
// Entry points that run callbacks save this, point it at themselves and restore it on the way out,
// so one engine can be stepped while another is current.
Engine* g_current = nullptr;
// Added to the clock side of due-time tests, so a clock at 0.9999999999 counts as having reached
// 1.0 instead of waiting one more frame.
constexpr double kTimeEpsilon = 1e-9;  // frame steps of 1/60 s summed in doubles
}  // namespace

// One requested scene load, waiting for FinishPendingLoad. A plain load fills in only the scene
// name; an async one also carries the caller's handle and the background parse.
struct Engine::Pending {
    std::string scene;
    bool async = false;
    std::shared_ptr<AsyncLoad> handle;
    // Comes from std::async with launch::async, so destroying it blocks until the parse has
    // finished. Dropping or replacing a pending async load can therefore wait.
    std::future<std::pair<std::shared_ptr<const SceneDesc>, std::string>> parse;
    bool parsed = false;  // the parse is in and progress shows 0.9; the build comes next frame
    std::shared_ptr<const SceneDesc> desc;
    std::string error;
};

// One delayed or repeating call by name. It is held by pointer, so RunInvokes can keep addresses
// to it while callbacks add more.
struct Engine::Invocation {
    Ref<Behaviour> owner;
    // Identity for comparing with an owner passed in. An address can be reused after the owner is
    // gone, so comparisons also check that the owner reference is still set.
    const Behaviour* raw = nullptr;
    const OpInfo* op = nullptr;
    // In scaled game time, so a delayed call stands still while timeScale is 0.
    double due = 0;
    // Seconds between calls; zero or less means the call happens once.
    float repeat = 0;
    uint64_t order = 0;
    // Only a mark. The entry is erased at the end of RunInvokes, which lets an operation cancel
    // itself or others while the due list is being run.
    bool cancelled = false;
};

Engine::Engine()
    : settings_(std::make_unique<SettingsStore>()),
      input_(std::make_unique<Input>()),
      device_(std::make_unique<Device>()),
      assets_(&Assets::Shared()),
      scenes_(std::make_unique<SceneLibrary>()) {
    // Remembers the engine that was current before, so the destructor can hand the role back.
    previous_ = g_current;
    g_current = this;
    TypeRegistry::ResetStatics();
    // Systems step and tick in the order they are added, so physics runs ahead of navigation in
    // both the fixed steps and the per-frame tick.
    AddSystem(std::make_unique<PhysicsWorld>());
    AddSystem(std::make_unique<NavigationSystem>());
}

// Lists a transform for the next TakeMoved and flags it as listed. There is no search for
// duplicates here; noted_ is what tells that a transform is already in the list. Once 8192 are
// held, further ones only raise the overflow flag and stay unflagged.
void Engine::NoteMoved(Transform& t) {
    // Past this many nobody is taking them: stop listing, the taker looks at everything.
    constexpr size_t kMaxMoved = 8192;
    if (moved_.size() >= kMaxMoved) {
        movedOverflow_ = true;
        return;
    }
    moved_.push_back(&t);
    t.noted_ = true;
}

void Engine::ForgetMoved(const Transform&) {
    // A listed object is going: rather than search the list, drop it and say everything moved
    // (one whole look at the scene, once per batch of deletions).
    for (Transform* t : moved_) t->noted_ = false;
    moved_.clear();
    movedOverflow_ = true;
}

// Hands over the listed transforms and starts a new list. False means the list is incomplete,
// after an overflow or a ForgetMoved, and the caller must treat everything as moved. Clearing
// noted_ lets each transform be listed again.
bool Engine::TakeMoved(std::vector<Transform*>& out) {
    out.clear();
    out.swap(moved_);
    for (Transform* t : out) t->noted_ = false;
    const bool listed = !movedOverflow_;
    movedOverflow_ = false;
    return listed;
}

// Teardown order matters: coroutine frames go first, while the objects they refer to still exist,
// then delayed calls, then the pending load, then the objects, and the systems last because
// DeleteObject still notifies them.
Engine::~Engine() {
    for (auto& s : sequences_) {
        if (s->root) s->root.destroy();
        s->root = nullptr;
        s->done = true;
    }
    sequences_.clear();
    invokes_.clear();
    // Waits for a background parse to end. That parse holds a raw pointer to the scene library, so
    // it has to finish before the library member is destroyed.
    pendingLoad_.reset();
    // Callbacks may still reach the engine while objects go, so keep it current until the end.
    Engine* saved = g_current;
    g_current = this;
    std::vector<GameObject*> roots = sceneRoots_;
    roots.insert(roots.end(), keptRoots_.begin(), keptRoots_.end());
    for (GameObject* r : roots) Destroy(r);
    RemoveDestroyed();
    objects_.clear();
    systems_.clear();
    // If this engine was the current one, the engine before it takes over; otherwise whichever was
    // current stays so.
    g_current = saved == this ? previous_ : saved;
}

// The assert disappears in builds with NDEBUG, so code that may run without an engine has to ask
// HasCurrent first.
Engine& Engine::Current() {
    assert(g_current && "no engine");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::UseSettings(std::unique_ptr<SettingsStore> store) {
    // Takes ownership and destroys the old store, so references into the previous settings end
    // here.
    settings_ = std::move(store);
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
}

// ---- frame ------------------------------------------------------------------------------------

void Engine::Frame(float dt) {
    Engine* saved = g_current;
    g_current = this;
    // A negative step counts as zero, so neither clock runs backwards because of dt.
    if (dt < 0) dt = 0;
    TimeState& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = dt;
    // A long hitch is cut to 0.1 s of game time before scaling, while the unscaled clock takes it
    // whole. With dt 0.5 and timeScale 1, time grows by 0.1 and unscaledTime by 0.5. The cut also
    // bounds how many fixed steps one frame can owe.
    t.deltaTime = std::min(dt, 0.1f) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    input_->BeginFrame();
    device_->Advance(dt);

    // The profiled path runs the same phases in the same order; a phase added or moved in one has
    // to be changed in the other too.
    if (profile_) {
        ProfiledFrame();
        g_current = saved;
        return;
    }
    FinishPendingLoad();                 // 1
    EventSystem::ProcessPointer(*this);  // pointer clicks land before Start and Update
    RunStarts();                         // 2
    RunFixedSteps();                     // 3
    RunUpdates(false);                   // 4
    ResumeSequences(false);              // 5
    RunInvokes();
    // By index: a system's callbacks may add a system (a tween system on first use).
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Tick(t.deltaTime);  // 6
    RunUpdates(true);                                                             // 7
    if (renderHook_) renderHook_();                                               // 8
    ResumeSequences(true);                                                        // 9
    // Last, so objects destroyed during the frame stay allocated through the phases above, and
    // pointers held by those loops remain usable.
    RemoveDestroyed();
    g_current = saved;
}

// The same frame as above, with a stopwatch between the steps.
void Engine::ProfiledFrame() {
    using P = FrameProfile;
    FrameProfile& p = *profile_;
    TimeState& t = time_;
    const uint64_t loadsBefore = loadSteps_;
    // The clock was already advanced by Frame, so this steps back to the game time at which the
    // frame began.
    const double startTime = t.time - t.deltaTime;
    p.BeginFrame();
    FinishPendingLoad();
    p.EndPhase(P::SceneLoad);
    EventSystem::ProcessPointer(*this);
    p.EndPhase(P::Pointer);
    RunStarts();
    p.EndPhase(P::Starts);
    RunFixedSteps();
    p.EndPhase(P::FixedSteps);
    RunUpdates(false);
    p.EndPhase(P::Updates);
    ResumeSequences(false);
    p.EndPhase(P::Sequences);
    RunInvokes();
    p.EndPhase(P::Invokes);
    for (size_t i = 0; i < systems_.size(); ++i) {
        p.Split();
        systems_[i]->Tick(t.deltaTime);
        p.EndSystem(SystemName(i));
    }
    p.EndPhase(P::Systems);
    RunUpdates(true);
    p.EndPhase(P::LateUpdates);
    if (renderHook_) renderHook_();
    p.EndPhase(P::Render);
    ResumeSequences(true);
    p.EndPhase(P::EndOfFrame);
    RemoveDestroyed();
    p.EndPhase(P::Cleanup);
    // The last argument is true when a load moved forward in this frame, either by a parse
    // arriving or by a scene going live, since both raise loadSteps_.
    p.EndFrame(t.frameCount, startTime, activeScene_, loadSteps_ != loadsBefore);
}

// Names are worked out once per system and cached by position, which holds because AddSystem only
// appends. The loop fills every gap up to the index asked for, so a system added later gets its
// name on first use.
const std::string& Engine::SystemName(size_t index) {
    while (systemNames_.size() <= index) {
        const EngineSystem& s = *systems_[systemNames_.size()];
        const char* mangled = typeid(s).name();
        int status = 0;
        char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        systemNames_.emplace_back(status == 0 && plain ? plain : mangled);
        // The demangler allocates its result with malloc, so it is released with free; on failure
        // it is null, which free accepts.
        std::free(plain);
    }
    return systemNames_[index];
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Frame(dt);
}

void Engine::RunSeconds(double seconds, float dt) {
    // Rounds to the nearest whole number of frames instead of covering the exact span: 1.0 s at
    // 0.3 s gives 3.33 + 0.5, cut to 3 frames. The step must not be zero.
    const int frames = static_cast<int>(seconds / dt + 0.5);
    StepFrames(frames, dt);
}

void Engine::RunStarts() {
    // Starts may enable or add more components; those start in this same step.
    for (int guard = 0; guard < 64 && !startQueue_.empty(); ++guard) {
        // Swapping the queue out lets Start callbacks push to startQueue_ without disturbing this
        // loop; what they add is taken by the next round. After 64 rounds the rest waits for the
        // next frame, so components that keep creating components cannot hang it.
        std::vector<Behaviour*> queue;
        queue.swap(startQueue_);
        for (Behaviour* b : queue) {
            if (!b) continue;
            // Cleared even if the behaviour is skipped below, so one that was disabled before its
            // Start is queued again when it is next enabled.
            b->queuedForStart_ = false;
            if (b->started_ || !b->enabledCalled_ || b->destroyPending()) continue;
            // Set before the call, so disabling and enabling itself inside Start does not lead to
            // a second Start.
            b->started_ = true;
            b->Start();
        }
    }
}

void Engine::RunFixedSteps() {
    TimeState& t = time_;
    // With timeScale 0 no fixed steps run and the accumulator keeps its remainder.
    if (t.deltaTime <= 0) return;
    double& acc = fixedAccumulator_;
    acc += t.deltaTime;
    // Runs as many whole steps as the accumulated time covers and carries the rest over. With a
    // fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 remains. The epsilon may let
    // the remainder dip just below zero, which the next frame evens out.
    while (acc + kTimeEpsilon >= t.fixedDeltaTime) {
        acc -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        for (size_t i = 0; i < systems_.size(); ++i) {
            if (profile_) profile_->Split();
            systems_[i]->FixedStep(t.fixedDeltaTime);
            if (profile_) profile_->EndSystem(SystemName(i) + " (fixed)");
        }
        // Systems step before FixedUpdate. A behaviour joins this list only in RunUpdates, which
        // comes later in the frame, so its first FixedUpdate is in a following frame at the
        // earliest.
        for (size_t i = 0; i < fixedUpdating_.size(); ++i) {
            Behaviour* b = fixedUpdating_[i].behaviour;
            if (b && b->started_ && b->enabledCalled_ && !b->destroyPending()) b->FixedUpdate();
        }
        t.inFixedStep = false;
    }
}

// Runs one Update or LateUpdate pass in creation order. New entries are merged before the loop and
// Withdraw only blanks entries, so positions do not shift while callbacks enable and disable each
// other.
void Engine::RunUpdates(bool late) {
    // Behaviours enabled since the last pass join their lists now, in creation order.
    if (!toEnroll_.empty()) {
        std::vector<Behaviour*> pending;
        pending.swap(toEnroll_);
        auto insert = [](std::vector<Entry>& list, Behaviour* b) {
            const uint64_t order = b->creationIndex_;
            auto it = std::lower_bound(list.begin(), list.end(), order,
                                       [](const Entry& e, uint64_t o) { return e.order < o; });
            // A behaviour disabled and enabled again before the sweep still has its blanked slot,
            // so that slot is refilled instead of adding a duplicate. Otherwise the order decides
            // the place: 5 joins 3, 7, 9 between 3 and 7.
            if (it != list.end() && it->order == order) {
                it->behaviour = b;
            } else {
                list.insert(it, Entry{order, b});
            }
        };
        for (Behaviour* b : pending) {
            if (!b || !b->enabledCalled_ || b->destroyPending()) continue;
            if (b->type().hasUpdate) insert(updating_, b);
            if (b->type().hasLateUpdate) insert(lateUpdating_, b);
            if (b->type().hasFixedUpdate) insert(fixedUpdating_, b);
        }
    }
    std::vector<Entry>& list = late ? lateUpdating_ : updating_;
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i].behaviour;
        // A behaviour enabled for the first time during Update may already be listed for
        // LateUpdate, but is skipped until RunStarts has given it its Start in the next frame.
        if (!b || !b->started_ || !b->enabledCalled_ || b->destroyPending()) continue;
        if (late) {
            b->LateUpdate();
        } else {
            b->Update();
        }
    }
}

// Called after OnEnable. The update lists are joined later, in RunUpdates, and Start is queued at
// most once, since a behaviour enabled again after its Start needs only the lists.
void Engine::Enroll(Behaviour& b) {
    toEnroll_.push_back(&b);
    if (!b.started_ && !b.queuedForStart_) {
        b.queuedForStart_ = true;
        startQueue_.push_back(&b);
    }
}

// Takes a behaviour out of every list and queue without erasing anything, because an index loop
// over those lists may be on the stack. The blanked entry keeps its order number, so the binary
// searches still work until RemoveDestroyed sweeps it.
void Engine::Withdraw(Behaviour& b) {
    auto drop = [&](std::vector<Entry>& list) {
        auto it = std::lower_bound(list.begin(), list.end(), b.creationIndex_,
                                   [](const Entry& e, uint64_t o) { return e.order < o; });
        if (it != list.end() && it->order == b.creationIndex_) {
            it->behaviour = nullptr;
            sweepLists_ = true;
        }
    };
    drop(updating_);
    drop(lateUpdating_);
    drop(fixedUpdating_);
    std::replace(toEnroll_.begin(), toEnroll_.end(), &b, static_cast<Behaviour*>(nullptr));
    std::replace(startQueue_.begin(), startQueue_.end(), &b, static_cast<Behaviour*>(nullptr));
    b.queuedForStart_ = false;
}

// ---- objects and lifecycle ----------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    // The engine owns objects through objects_, while parent and child links are plain pointers.
    // The stored position lets DeleteObject find the owner slot without a search.
    raw->indexInEngine_ = objects_.size();
    objects_.push_back(std::move(obj));
    raw->inScene_ = true;
    if (parent) {
        raw->parent_ = parent;
        Transform::HierarchyChanged();
        parent->children_.push_back(raw);
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        raw->inScene_ = parent->inScene_;
        // A child of a detached parent is detached as well, and stays inactive even if the
        // parent's flag were set.
        raw->activeInHierarchy_ = raw->inScene_ && parent->activeInHierarchy_;
    } else {
        sceneRoots_.push_back(raw);
        raw->activeInHierarchy_ = true;
    }
    return raw;
}

// Makes an object outside the live scene: it is inactive and in no root list, so components added
// to it get no Awake until GoLive or a discard decides its fate.
GameObject* Engine::CreateDetached(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    raw->indexInEngine_ = objects_.size();
    objects_.push_back(std::move(obj));
    raw->inScene_ = false;
    raw->activeInHierarchy_ = false;
    if (parent) {
        raw->parent_ = parent;
        Transform::HierarchyChanged();
        parent->children_.push_back(raw);
    }
    return raw;
}

// Deletes at once instead of queueing, and without OnDisable or OnDestroy. An object in the live
// scene is refused and has to go through Destroy.
void Engine::DiscardDetached(GameObject* root) {
    if (!root || root->inScene_) return;
    if (root->parent_) {
        auto& sib = root->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
        root->parent_ = nullptr;
    }
    DeleteObject(root);
}

// Frees an object and its subtree. The caller must already have unlinked it from its parent or
// root list and run any teardown callbacks; here only the engine lists and the systems are told,
// while the components still exist.
void Engine::DeleteObject(GameObject* o) {
    Transform::HierarchyChanged();
    // Children first; they are never in a root list of their own.
    std::vector<GameObject*> kids = o->children_;
    for (GameObject* c : kids) {
        c->parent_ = nullptr;
        DeleteObject(c);
    }
    o->children_.clear();
    for (auto& c : o->components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) Withdraw(*b);
        for (auto& s : systems_) s->ComponentRemoved(*c);
    }
    for (auto& s : systems_) s->ObjectRemoved(*o);
    const size_t i = o->indexInEngine_;
    assert(i < objects_.size() && objects_[i].get() == o);
    // Fills the gap with the last object so removal takes constant time. Deleting position 2 of 5
    // moves the object at 4 into 2 and corrects its stored index; a stale index would trip the
    // assert above later on.
    if (i != objects_.size() - 1) {
        std::swap(objects_[i], objects_.back());
        objects_[i]->indexInEngine_ = i;
    }
    objects_.pop_back();
}

void Engine::DetachRoot(GameObject* o) {
    auto drop = [o](std::vector<GameObject*>& v) {
        v.erase(std::remove(v.begin(), v.end(), o), v.end());
    };
    drop(sceneRoots_);
    drop(keptRoots_);
}

void Engine::AttachRoot(GameObject* o) {
    (o->dontDestroyOnLoad_ ? keptRoots_ : sceneRoots_).push_back(o);
}

void Engine::ComponentAdded(Component& c) {
    // Assigned to detached components too, so creation order is already settled when a whole scene
    // goes live.
    c.creationIndex_ = nextCreationIndex_++;
    GameObject& o = c.gameObject();
    if (!o.inScene_ || !o.activeInHierarchy_) return;
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed the component, deactivated its object or toggled enabled, so
    // everything is checked again. enabledCalled_ being set already means OnEnable has run.
    if (c.destroyPending() || !o.activeInHierarchy_ || !c.enabledSelf() || c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
    // OnEnable may have disabled the component again, so it joins the lists only if it is still
    // enabled.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->enabledCalled_) Enroll(*b);
}

// Brings a subtree to life, an object's components before its children. Awake runs once in a
// component's life; OnEnable runs on each later activation too. State is read again after each
// callback, since any of them may deactivate or destroy what is being walked.
void Engine::WakeSubtree(GameObject& o) {
    if (!o.activeInHierarchy_ || o.destroyPending()) return;
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->destroyPending() || !o.activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (!o.activeInHierarchy_ || c->destroyPending()) continue;
        if (c->enabledSelf() && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
            if (auto* b = dynamic_cast<Behaviour*>(c); b && b->enabledCalled_) Enroll(*b);
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) WakeSubtree(*o.children_[i]);
}

void Engine::DisableSubtree(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (!c->enabledCalled_) continue;
        // Cleared before the callback, so a nested disable does not call OnDisable twice.
        c->enabledCalled_ = false;
        if (auto* b = dynamic_cast<Behaviour*>(c)) Withdraw(*b);
        c->OnDisable();
    }
    for (size_t i = 0; i < o.children_.size(); ++i) DisableSubtree(*o.children_[i]);
}

void Engine::ActivationChanged(GameObject& root, bool nowActive) {
    // The flags for the subtree are updated first because the walks below read them to decide what
    // to wake. A root counts as having an active parent.
    root.UpdateActiveInHierarchy(root.parent_ ? root.parent_->activeInHierarchy_ : true);
    if (nowActive) {
        WakeSubtree(root);
    } else {
        DisableSubtree(root);
        StopSequencesInactive();
    }
}

// Expects enabled_ to hold the new value already and brings the callbacks in line with it. On an
// inactive object nothing happens; WakeSubtree picks the flag up later. Disabling does not stop
// the behaviour's sequences: those end when its object goes inactive or it is destroyed.
void Engine::EnabledChanged(Behaviour& b) {
    GameObject& o = b.gameObject();
    if (!o.inScene_ || !o.activeInHierarchy_ || b.destroyPending()) return;
    if (b.enabled_ && !b.enabledCalled_) {
        if (!b.awoken_) {
            b.awoken_ = true;
            b.Awake();
        }
        b.enabledCalled_ = true;
        b.OnEnable();
        if (b.enabledCalled_) Enroll(b);
    } else if (!b.enabled_ && b.enabledCalled_) {
        b.enabledCalled_ = false;
        Withdraw(b);
        b.OnDisable();
    }
}

// Marks the whole subtree at once, so searches and update loops skip it from now on, but leaves
// the memory alone until RemoveDestroyed. Destroying something twice, or a child of something
// already destroyed, does nothing.
void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyPending()) return;
    struct Marker {
        static void Mark(GameObject& o) {
            o.destroyPending_ = true;
            for (auto& c : o.components_) c->destroyPending_ = true;
            for (GameObject* ch : o.children_) Mark(*ch);
        }
    };
    Marker::Mark(*object);
    destroyObjects_.push_back(object);
    StopSequencesInactive();
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending()) return;
    component->destroyPending_ = true;
    destroyComponents_.push_back(component);
    StopSequencesInactive();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The flag belongs to whole trees, so a call on a child keeps its root and everything below
    // it. A detached root only gets the flag, and AttachRoot files it under the kept roots when it
    // goes live.
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    if (root->dontDestroyOnLoad_) return;
    root->dontDestroyOnLoad_ = true;
    if (root->inScene_) {
        sceneRoots_.erase(std::remove(sceneRoots_.begin(), sceneRoots_.end(), root),
                          sceneRoots_.end());
        keptRoots_.push_back(root);
    }
}

void Engine::RemoveDestroyed() {
    // Removal may destroy more (OnDestroy handlers), so loop until quiet.
    for (int guard = 0; guard < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty());
         ++guard) {
        // The batch is swapped out so that callbacks can queue further deletions for the next
        // round. Sixteen rounds at most run here; anything still queued waits for the next call.
        std::vector<Component*> comps;
        comps.swap(destroyComponents_);
        for (Component* c : comps) {
            GameObject& o = c->gameObject();
            if (o.destroyPending()) continue;  // goes with its object
            // OnDisable is called only to match an earlier OnEnable, and OnDestroy only to match
            // an earlier Awake.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                if (auto* b = dynamic_cast<Behaviour*>(c)) Withdraw(*b);
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            if (auto* b = dynamic_cast<Behaviour*>(c)) Withdraw(*b);
            for (auto& s : systems_) s->ComponentRemoved(*c);
            auto& list = o.components_;
            list.erase(
                std::remove_if(list.begin(), list.end(),
                               [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                list.end());
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyObjects_);
        for (GameObject* o : objs) {
            // A child destroyed together with its parent is removed with the parent.
            bool ancestorToo = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (std::find(objs.begin(), objs.end(), p) != objs.end()) ancestorToo = true;
            if (ancestorToo) continue;
            struct Teardown {
                // Runs the callbacks over the whole subtree before any of it is freed, so an
                // OnDestroy handler can still reach its children and siblings.
                static void Run(GameObject& g) {
                    for (size_t i = 0; i < g.components_.size(); ++i) {
                        Component* c = g.components_[i].get();
                        if (c->enabledCalled_) {
                            c->enabledCalled_ = false;
                            c->OnDisable();
                        }
                        if (c->awoken_) c->OnDestroy();
                    }
                    for (size_t i = 0; i < g.children_.size(); ++i) Run(*g.children_[i]);
                }
            };
            if (o->inScene_) Teardown::Run(*o);
            if (o->parent_) {
                auto& sib = o->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
                o->parent_ = nullptr;
            } else {
                DetachRoot(o);
            }
            DeleteObject(o);
        }
    }
    // The slots blanked by Withdraw are finally erased here, keeping the remaining entries in
    // order.
    if (sweepLists_) {
        for (auto* list : {&updating_, &lateUpdating_, &fixedUpdating_})
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [](const Entry& e) { return e.behaviour == nullptr; }),
                        list->end());
        sweepLists_ = false;
    }
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const std::unique_ptr<SequenceState>& s) {
                                        // A state that is still running is in use by a ResumeOne
                                        // further up the stack, for example when a sequence loads
                                        // a scene directly, so it stays until a later sweep.
                                        return s->done && !s->running;
                                    }),
                     sequences_.end());
}

// Returns a copy with scene roots ahead of kept ones, so a visitor may add or remove roots during
// a walk.
std::vector<GameObject*> Engine::AllRoots() const {
    std::vector<GameObject*> all = sceneRoots_;
    all.insert(all.end(), keptRoots_.begin(), keptRoots_.end());
    return all;
}

namespace {

// Depth first from every root, skipping what is being destroyed (and, if asked, what is
// inactive); stops when `visit` says false.
void WalkRoots(const std::vector<GameObject*>& roots, const std::function<bool(GameObject&)>& visit,
               bool activeOnly) {
    struct Walker {
        const std::function<bool(GameObject&)>& visit;
        bool activeOnly;
        bool Go(GameObject& o) {
            // Returning true skips this object with its whole subtree but lets the walk go on with
            // its siblings.
            if (o.destroyPending() || (activeOnly && !o.activeInHierarchy())) return true;
            if (!visit(o)) return false;
            for (size_t i = 0; i < o.children().size(); ++i)
                if (!Go(*o.children()[i])) return false;
            return true;
        }
    } w{visit, activeOnly};
    for (GameObject* r : roots)
        if (!w.Go(*r)) return;
}

}  // namespace

void Engine::Walk(const std::function<bool(GameObject&)>& visit) const {
    WalkRoots(AllRoots(), visit, false);
}

void Engine::WalkActive(const std::function<bool(GameObject&)>& visit) const {
    WalkRoots(AllRoots(), visit, true);
}

// Finds an object by a path of names from a root, inactive ones included. "A/B/C" splits into "A"
// and "B/C"; if the first root named "A" has no such descendant, the next "A" is tried. A trailing
// slash leaves an empty rest and yields the object itself.
GameObject* Engine::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // First match in hierarchy order, trying every object with a matching name at each level.
    struct Search {
        static GameObject* Down(GameObject& at, std::string_view p) {
            if (p.empty()) return &at;
            const size_t s = p.find('/');
            const std::string_view part = p.substr(0, s);
            const std::string_view more =
                s == std::string_view::npos ? std::string_view() : p.substr(s + 1);
            for (GameObject* c : at.children())
                if (c->name == part && !c->destroyPending())
                    if (GameObject* g = Down(*c, more)) return g;
            return nullptr;
        }
    };
    for (GameObject* r : AllRoots())
        if (r->name == first && !r->destroyPending())
            if (GameObject* g = Search::Down(*r, rest)) return g;
    return nullptr;
}

// Matches a single name, not a path, among active objects only, and returns null if there is none.
// The first match in walk order wins.
GameObject* Engine::Find(std::string_view name) const {
    GameObject* found = nullptr;
    WalkActive([&](GameObject& o) {
        if (o.name == name) found = &o;
        return !found;
    });
    return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    WalkActive([&](GameObject& o) {
        if (o.tag == tag) found = &o;
        return !found;
    });
    return found;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    WalkActive([&](GameObject& o) {
        if (o.tag == tag) out.push_back(&o);
        return true;
    });
    return out;
}

Component* Engine::FindObjectOfType(const TypeInfo& type, bool includeInactive) const {
    Component* found = nullptr;
    const auto visit = [&](GameObject& o) {
        found = o.GetComponent(type);
        return !found;
    };
    includeInactive ? Walk(visit) : WalkActive(visit);
    return found;
}

std::vector<Component*> Engine::FindObjectsOfType(const TypeInfo& type,
                                                  bool includeInactive) const {
    std::vector<Component*> out;
    const auto visit = [&](GameObject& o) {
        // Collects each matching component, so one object can contribute several.
        for (auto& c : o.components())
            if (!c->destroyPending() && c->type().IsA(type)) out.push_back(c.get());
        return true;
    };
    includeInactive ? Walk(visit) : WalkActive(visit);
    return out;
}

// ---- sequences ----------------------------------------------------------------------------------

SequenceHandle Engine::StartSequence(Behaviour& owner, Sequence sequence) {
    // Release passes the coroutine to the engine, so from here on each way out must either destroy
    // it or store it.
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    if (owner.destroyPending() || !owner.gameObject().activeInHierarchy()) {
        // Like a sequence started on an inactive object: it never runs.
        h.destroy();
        return {};
    }
    auto state = std::make_unique<SequenceState>();
    state->id = nextSequenceId_++;
    state->owner = &owner;
    state->root = h;
    state->current = h;
    h.promise().state = state.get();
    SequenceState& s = *state;
    // The state lives on the heap, so the reference taken above and the pointer in the promise
    // survive growth of the vector.
    sequences_.push_back(std::move(state));
    // Runs the body up to its first wait before returning to the caller, so a sequence without
    // waits is already finished when the handle comes back.
    ResumeOne(s);
    return SequenceHandle{s.id};
}

// Runs a sequence until its next wait. The wait is reset first so that an old one cannot match
// again. A coroutine cannot be destroyed while it executes, so a stop requested from inside is
// only noted in stopped and carried out here after control returns. Execution goes on in current,
// but root is what gets destroyed.
void Engine::ResumeOne(SequenceState& s) {
    s.wait = WaitKind::None;
    s.running = true;
    s.current.resume();
    s.running = false;
    if ((s.stopped || s.done) && s.root) {
        s.root.destroy();
        s.root = nullptr;
        s.done = true;
    }
}

// Ids count upwards, so the handle of a finished sequence matches nothing live and is ignored. A
// running sequence is only flagged, and ResumeOne destroys it.
void Engine::StopSequence(SequenceHandle handle) {
    for (auto& s : sequences_) {
        if (s->id != handle.id || s->done) continue;
        s->stopped = true;
        if (!s->running && s->root) {
            s->root.destroy();
            s->root = nullptr;
            s->done = true;
        }
    }
}

void Engine::StopSequencesOf(const Behaviour& owner) {
    for (auto& s : sequences_)
        if (!s->done && s->owner.get() == &owner) StopSequence({s->id});
}

// Ends sequences whose owner is gone, being destroyed or on an inactive object. A merely disabled
// owner keeps its sequences.
void Engine::StopSequencesInactive() {
    for (size_t i = 0; i < sequences_.size(); ++i) {
        SequenceState& s = *sequences_[i];
        if (s.done) continue;
        Behaviour* b = s.owner.get();
        if (!b || b->destroyPending() || !b->gameObject().activeInHierarchy()) StopSequence({s.id});
    }
}

size_t Engine::runningSequences() const {
    size_t n = 0;
    for (auto& s : sequences_)
        if (!s->done) ++n;
    return n;
}

void Engine::ResumeSequences(bool endOfFrame) {
    inEndOfFrame_ = endOfFrame;
    const uint64_t frame = time_.frameCount;
    const size_t count = sequences_.size();  // sequences started now wait for the next pass
    for (size_t i = 0; i < count; ++i) {
        SequenceState& s = *sequences_[i];
        if (s.done || s.stopped || s.running) continue;
        bool ready = false;
        switch (s.wait) {
            case WaitKind::Scaled:
                // Comparing frames keeps a wait from ending in the frame stored with it, so even a
                // wait of zero seconds lasts until a later frame.
                ready = !endOfFrame && frame > s.frame && time_.time + kTimeEpsilon >= s.until;
                break;
            case WaitKind::Realtime:
                ready =
                    !endOfFrame && frame > s.frame && time_.unscaledTime + kTimeEpsilon >= s.until;
                break;
            case WaitKind::NextFrame:
                ready = !endOfFrame && frame > s.frame;
                break;
            case WaitKind::EndOfFrame:
                // A wait requested earlier in the frame ends in that frame's closing pass; one
                // requested during the closing pass itself has to wait for the next frame's.
                ready = endOfFrame && (frame > s.frame || !s.requestedAtEndOfFrame);
                break;
            case WaitKind::Until:
                // The condition is called at most once per frame for a sequence, and not at all in
                // the stored frame. A missing condition acts like a wait for the next frame.
                ready = !endOfFrame && frame > s.frame && (!s.condition || s.condition());
                break;
            case WaitKind::None:
                break;
        }
        if (ready) ResumeOne(s);
    }
    inEndOfFrame_ = false;
}

// ---- delayed calls ------------------------------------------------------------------------------

void Engine::Invoke(Behaviour& owner, std::string_view op, float delay, float repeat) {
    // Looks the operation up now, so a wrong name is reported at the call. Unknown names are
    // logged once per type and operation, which keeps a call made each frame from flooding the
    // log.
    const OpInfo* info = owner.type().FindOp(op);
    if (!info) {
        std::string key = owner.typeName() + "." + std::string(op);
        if (std::find(unknownInvokes_.begin(), unknownInvokes_.end(), key) ==
            unknownInvokes_.end()) {
            unknownInvokes_.push_back(key);
            Log::Error(fmt::format("Invoke: {} has no operation '{}'", owner.typeName(), op));
        }
        return;
    }
    if (info->arg != ArgKind::None) {
        Log::Error(fmt::format("Invoke: {}.{} takes an argument and cannot be invoked by name",
                               owner.typeName(), op));
        return;
    }
    auto inv = std::make_unique<Invocation>();
    inv->owner = &owner;
    inv->raw = &owner;
    inv->op = info;
    // A negative delay counts as zero. Calls are run after Update, so a zero delay asked for in
    // Update fires in the same frame.
    inv->due = time_.time + std::max(0.0f, delay);
    inv->repeat = repeat;
    static uint64_t order = 0;
    // Breaks ties between calls due at the same moment, in the order they were requested.
    inv->order = ++order;
    invokes_.push_back(std::move(inv));
}

// An empty name cancels all of the owner's calls. This also works from inside a running call,
// since RunInvokes checks the mark again before each one.
void Engine::CancelInvoke(const Behaviour& owner, std::string_view op) {
    for (auto& inv : invokes_)
        if (inv->raw == &owner && inv->owner && (op.empty() || inv->op->name == op))
            inv->cancelled = true;
}

bool Engine::IsInvoking(const Behaviour& owner, std::string_view op) const {
    for (auto& inv : invokes_)
        if (!inv->cancelled && inv->raw == &owner && inv->owner &&
            (op.empty() || inv->op->name == op))
            return true;
    return false;
}

void Engine::RunInvokes() {
    // The due calls are collected before any runs, so calls scheduled by these callbacks wait for
    // the next frame even with no delay.
    std::vector<Invocation*> due;
    for (auto& inv : invokes_)
        if (!inv->cancelled && time_.time + kTimeEpsilon >= inv->due) due.push_back(inv.get());
    std::stable_sort(due.begin(), due.end(), [](const Invocation* a, const Invocation* b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (Invocation* inv : due) {
        Behaviour* b = inv->owner.get();
        if (inv->cancelled || !b || b->destroyPending()) {
            inv->cancelled = true;
            continue;
        }
        if (inv->repeat > 0) {
            // Counts from the planned time, not the current one, so repeats do not drift: due 1.0
            // with repeat 0.5 gives 1.5 even if the frame ran at 1.02. Each entry fires at most
            // once per frame, so an interval shorter than a frame falls behind.
            inv->due += inv->repeat;
        } else {
            // Marked before the call, so IsInvoking no longer counts a one-time call while it
            // runs, and the operation can schedule itself anew.
            inv->cancelled = true;
        }
        inv->op->call(b, OpArg{});
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const std::unique_ptr<Invocation>& i) {
                                      return i->cancelled || !i->owner;
                                  }),
                   invokes_.end());
}

// ---- scenes -------------------------------------------------------------------------------------

void Engine::LoadScene(std::string_view name) {
    // Only records the request; parsing and building happen at the start of the next frame. A
    // second request before then replaces this one.
    pendingLoad_ = std::make_unique<Pending>();
    pendingLoad_->scene = std::string(name);
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
    auto p = std::make_unique<Pending>();
    p->scene = std::string(name);
    p->async = true;
    p->handle = std::make_shared<AsyncLoad>();
    p->handle->scene_ = p->scene;
    // The worker thread gets the library pointer and its own copy of the name, so it does not
    // touch the Pending object, which may be replaced meanwhile.
    SceneLibrary* lib = scenes_.get();
    std::string scene = p->scene;
    p->parse = std::async(std::launch::async, [lib, scene] {
        std::string error;
        auto desc = lib->Parse(scene, &error);
        return std::make_pair(desc, error);
    });
    auto handle = p->handle;
    pendingLoad_ = std::move(p);
    return handle;
}

bool Engine::LoadSceneNow(std::string_view name) {
    Engine* saved = g_current;
    g_current = this;
    std::string error;
    auto desc = scenes_->Parse(name, &error);
    std::vector<GameObject*> roots;
    // The new scene is built detached while the old one is still live, so a failed parse or build
    // leaves the old scene in place.
    bool ok = desc && BuildScene(*this, *desc, &roots, &error);
    if (ok) {
        // The old scene is deleted before this returns, so pointers into it are dead afterwards.
        GoLive(std::string(name), std::move(roots));
    } else {
        lastLoadError_ = error;
        Log::Error(fmt::format("Scene '{}' could not be loaded: {}", name, error));
    }
    g_current = saved;
    return ok;
}

void Engine::FinishPendingLoad() {
    if (!pendingLoad_) return;
    Pending& p = *pendingLoad_;
    if (p.async && !p.parsed) {
        // Blocks for the parse so that the frame in which the scene appears does not depend on
        // thread timing.
        if (deterministicLoads_) p.parse.wait();
        if (p.parse.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        auto [desc, error] = p.parse.get();
        p.desc = desc;
        p.error = error;
        // The future can be read only once; this flag keeps the next frame from reading it again
        // and sends it straight to the build.
        p.parsed = true;
        ++loadSteps_;
        // A successful parse in frame 10 shows 0.9 and the build follows in frame 11. A failed one
        // falls through and is reported right away.
        if (p.desc) {
            p.handle->progress_ = 0.9f;
            return;  // built at the start of the next frame
        }
    }
    // Moved out before building, so a LoadScene called from an Awake or a listener is kept as a
    // new request instead of being lost with this one.
    std::unique_ptr<Pending> taken = std::move(pendingLoad_);
    std::string error = taken->error;
    std::shared_ptr<const SceneDesc> desc = taken->desc;
    if (!taken->async) desc = scenes_->Parse(taken->scene, &error);
    std::vector<GameObject*> roots;
    const bool ok = desc && BuildScene(*this, *desc, &roots, &error);
    if (ok) {
        GoLive(taken->scene, std::move(roots));
    } else {
        lastLoadError_ = error;
        Log::Error(fmt::format("Scene '{}' could not be loaded: {}", taken->scene, error));
    }
    if (taken->handle) {
        taken->handle->failed_ = !ok;
        // A failed load keeps the progress it had reached, 0.9 if the build was what failed. It is
        // still marked done, so callers should look at failed_ as well.
        taken->handle->progress_ = ok ? 1.0f : taken->handle->progress_;
        taken->handle->done_ = true;
    }
}

// Destroys the scene's own roots and leaves the kept ones. Removal happens at once so that the old
// scene's OnDestroy handlers run before anything in the new scene wakes.
void Engine::UnloadScene() {
    std::vector<GameObject*> old = sceneRoots_;
    for (GameObject* r : old) Destroy(r);
    RemoveDestroyed();
}

bool Engine::GoLive(const std::string& name, std::vector<GameObject*> roots) {
    UnloadScene();
    lastLoadError_.clear();
    activeScene_ = name;
    ++loadSteps_;
    struct Place {
        static void Run(GameObject& o) {
            o.inScene_ = true;
            for (GameObject* c : o.children_) Run(*c);
        }
    };
    // Every root is placed and has its active flags set before any of them wakes, so an Awake can
    // find objects in any part of the new scene.
    for (GameObject* r : roots) {
        Place::Run(*r);
        AttachRoot(r);
        r->UpdateActiveInHierarchy(true);
    }
    for (GameObject* r : roots) WakeSubtree(*r);
    for (auto& s : systems_) s->SceneBuilt();
    // Copied because a listener may add or remove listeners. They are called after Awake and
    // OnEnable but before the new behaviours get their Start.
    auto listeners = sceneListeners_;
    for (auto& l : listeners) l(name);
    return true;
}

// ---- shorthands ---------------------------------------------------------------------------------

void Destroy(GameObject* object) {
    // These free functions act on the current engine, so one has to exist when they are called.
    Engine::Current().Destroy(object);
}
void Destroy(Component* component) {
    Engine::Current().Destroy(component);
}
void DontDestroyOnLoad(GameObject* object) {
    Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace wf
