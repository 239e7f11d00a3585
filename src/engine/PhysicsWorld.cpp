#include "engine/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/TypeRegistry.h"

namespace wf {
namespace {

// Broadphase groups. Bullet pairs only what needs a contact response or may raise
// OnCollisionEnter (something dynamic against anything solid); triggers pair with nothing and
// find their overlaps in the trigger pass, and queries choose the groups they look at.
constexpr int kStatic = 1, kDynamic = 2, kKinematic = 4, kCharacter = 8, kTrigger = 16;
constexpr int kSolid = kStatic | kDynamic | kKinematic | kCharacter;

int MaskOf(int group) {
    if (group == kDynamic) return kSolid;
    if (group == kTrigger || group == 0) return 0;
    return kDynamic;
}

constexpr int kEntryTag = 1, kBodyTag = 2;  // what a btCollisionObject's user pointer is

constexpr float kSkin = 0.01f;          // the gap a character keeps from what blocks it
constexpr float kContactSlop = 0.005f;  // a solid contact begins within this distance
constexpr float kMinExtent = 0.005f;    // floor for half extents and radii of degenerate shapes
constexpr float kBoxMargin = 0.04f;
constexpr float kHullMargin = 0.005f;

btVector3 Bt(const vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
btQuaternion Bt(const quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
vec3 Glm(const btVector3& v) {
    return vec3(v.x(), v.y(), v.z());
}
quat Glm(const btQuaternion& q) {
    return quat(q.w(), q.x(), q.y(), q.z());
}

// What the world last saw of a transform: the versions on its path to the root (they only grow,
// and re-parenting touches the object itself) and its own local fields, which code may also
// write directly.
struct PoseStamp {
    uint64_t signature = 0;
    vec3 position{0.0f};
    quat rotation{1, 0, 0, 0};
    vec3 scale{1.0f};
    bool operator==(const PoseStamp&) const = default;
};

PoseStamp StampOf(const Transform& t) {
    return PoseStamp{t.pathSignature(), t.localPosition, t.localRotation, t.localScale};
}

// Loose enough for float noise far from the origin: a false "moved" would rebuild a body and
// lose its contacts.
bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-6f) return false;
    return std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-6f;
}

std::shared_ptr<btConvexShape> BuildShape(const ColliderShape& s, const vec3& lossyScale) {
    using Kind = ColliderShape::Kind;
    const vec3 scale = glm::abs(lossyScale);
    switch (s.kind) {
        case Kind::Box:
        case Kind::Cylinder: {
            const vec3 half = glm::max(glm::abs(s.size) * scale * 0.5f, vec3(kMinExtent));
            btConvexInternalShape* shape =
                s.kind == Kind::Box ? static_cast<btConvexInternalShape*>(new btBoxShape(Bt(half)))
                                    : new btCylinderShape(Bt(half));
            // Box margins lie inside the extents; keep thin boxes thin.
            shape->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
            return std::shared_ptr<btConvexShape>(shape);
        }
        case Kind::Sphere: {
            const float r =
                std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
            return std::shared_ptr<btConvexShape>(new btSphereShape(r));
        }
        case Kind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            float radial = 0;
            for (int i = 0; i < 3; ++i)
                if (i != axis) radial = std::max(radial, scale[i]);
            const float r = std::max(std::abs(s.radius) * radial, kMinExtent);
            const float length = std::max(std::abs(s.height) * scale[axis] - 2 * r, 0.0f);
            if (axis == 0) return std::shared_ptr<btConvexShape>(new btCapsuleShapeX(r, length));
            if (axis == 2) return std::shared_ptr<btConvexShape>(new btCapsuleShapeZ(r, length));
            return std::shared_ptr<btConvexShape>(new btCapsuleShape(r, length));
        }
        case Kind::Hull: {
            if (!s.points || s.points->empty()) return nullptr;
            auto* hull = new btConvexHullShape();
            for (const vec3& p : *s.points) hull->addPoint(Bt(p * lossyScale), false);
            hull->recalcLocalAabb();
            hull->setMargin(kHullMargin);
            return std::shared_ptr<btConvexShape>(hull);
        }
        case Kind::None:
            break;
    }
    return nullptr;
}

// Squared distance from the segment p..q to the box [-h, h], all in the box's frame. Along the
// segment it is a quadratic on each piece between the points where the segment crosses a face's
// plane, so each piece's minimum has a closed form.
btScalar SegmentBoxDistance2(const btVector3& p, const btVector3& q, const btVector3& h) {
    const btVector3 d = q - p;
    btScalar cuts[8] = {0, 1};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (const btScalar face : {-h[i], h[i]}) {
            const btScalar t = (face - p[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight: insertion
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    auto at = [&](btScalar t) {
        btScalar sum = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar x = p[i] + d[i] * t;
            const btScalar out = x < -h[i] ? x + h[i] : x > h[i] ? x - h[i] : 0;
            sum += out * out;
        }
        return sum;
    };
    btScalar best = at(0);
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar lo = cuts[k], hi = cuts[k + 1];
        const btScalar mid = 0.5f * (lo + hi);
        btScalar num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar x = p[i] + d[i] * mid;
            if (x >= -h[i] && x <= h[i]) continue;
            const btScalar face = x < -h[i] ? -h[i] : h[i];
            num += d[i] * (p[i] - face);
            den += d[i] * d[i];
        }
        const btScalar t = den > 0 ? std::clamp(-num / den, lo, hi) : lo;
        best = std::min({best, at(t), at(hi)});
    }
    return best;
}

// A box against a sphere or a capsule in closed form: the round one's core segment against the
// box's core, then both margins. Same answer as the general test below, without its iterations.
bool RoundBoxOverlap(const btBoxShape& box, const btTransform& tb, const btConvexShape& round,
                     const btTransform& tr) {
    btVector3 p = tr.getOrigin(), q = p;
    btScalar radius = 0;
    if (round.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape&>(round).getRadius();
    } else {
        const auto& capsule = static_cast<const btCapsuleShape&>(round);
        radius = capsule.getRadius();
        btVector3 axis(0, 0, 0);
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
        p = tr(axis);
        q = tr(-axis);
    }
    const btScalar reach = radius + box.getMargin();
    return SegmentBoxDistance2(tb.invXform(p), tb.invXform(q), box.getHalfExtentsWithoutMargin()) <=
           reach * reach;
}

// Whether two boxes, margins included and corners sharp, are apart along one of the 15 axes of
// the separating-axis test. Sharp boxes hold the rounded ones, so apart here is apart there.
bool BoxesApart(const btBoxShape& a, const btTransform& ta, const btBoxShape& b,
                const btTransform& tb) {
    const btVector3 ha = a.getHalfExtentsWithMargin(), hb = b.getHalfExtentsWithMargin();
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    btVector3 ua[3], ub[3];
    for (int i = 0; i < 3; ++i) ua[i] = ra.getColumn(i), ub[i] = rb.getColumn(i);
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    auto apart = [&](const btVector3& axis) {
        if (axis.length2() < 1e-10f) return false;  // parallel edges: the face axes decide
        btScalar reach = 0;
        for (int i = 0; i < 3; ++i)
            reach += ha[i] * std::abs(axis.dot(ua[i])) + hb[i] * std::abs(axis.dot(ub[i]));
        return std::abs(axis.dot(d)) > reach;
    };
    for (int i = 0; i < 3; ++i)
        if (apart(ua[i]) || apart(ub[i])) return true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (apart(ua[i].cross(ub[j]))) return true;
    return false;
}

bool IsRound(const btConvexShape* s) {
    const int type = s->getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// Exact overlap of two convex shapes: GJK on the cores, then the margins, which lie outside them.
// A deep overlap needs no penetration depth, so a volume that swallows a body still counts.
bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb) {
    if (a->getShapeType() == BOX_SHAPE_PROXYTYPE && IsRound(b))
        return RoundBoxOverlap(*static_cast<const btBoxShape*>(a), ta, *b, tb);
    if (b->getShapeType() == BOX_SHAPE_PROXYTYPE && IsRound(a))
        return RoundBoxOverlap(*static_cast<const btBoxShape*>(b), tb, *a, ta);
    if (a->getShapeType() == BOX_SHAPE_PROXYTYPE && b->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        BoxesApart(*static_cast<const btBoxShape*>(a), ta, *static_cast<const btBoxShape*>(b), tb))
        return false;
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (btGjkEpaSolver2::Distance(a, ta, b, tb, guess, r))
        return r.distance <= a->getMargin() + b->getMargin();
    return r.status != btGjkEpaSolver2::sResults::Separated;  // inside, or touching
}

struct Body;

// One collider in the world.
struct Entry {
    Collider* collider = nullptr;
    uint64_t order = 0;
    bool trigger = false;
    bool character = false;
    std::shared_ptr<btConvexShape> shape;       // scaled; null when the collider has no shape
    std::unique_ptr<btCollisionObject> object;  // a static collider, a trigger or a character
    Body* body = nullptr;                       // or a part of a rigid body's compound
    int childIndex = -1;
    btTransform local = btTransform::getIdentity();  // in the body's frame
    // What the shape was built from, to notice edits by code.
    ColliderShape desc;
    std::vector<vec3> points;
    vec3 center{0.0f};
    vec3 scale{1.0f};
    const GameObject* parent = nullptr;  // re-parenting may put it on another body
    PoseStamp stamp;
};

struct Body {
    Rigidbody* rb = nullptr;
    std::map<uint64_t, Entry*> members;                // its solid colliders by join order
    std::vector<Entry*> children;                      // by compound index; null once a member left
    std::vector<std::shared_ptr<btConvexShape>> held;  // the compound's shapes stay alive
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    bool dirty = true;
    // The settings the Bullet body has, to notice edits of the fields.
    float mass = 1;
    bool kinematic = false, gravity = true, freeze = false;
    vec3 velocity{0.0f}, angular{0.0f};  // as last given to or read from the body
    vec3 velocityBeforeStep{0.0f};
    PoseStamp stamp;
};

struct PairKey {
    const Collider* a;
    const Collider* b;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<const void*>{}(k.a) ^
               (std::hash<const void*>{}(k.b) * 0x9e3779b97f4a7c15ull);
    }
};

struct Pair {
    Collider* a = nullptr;  // the trigger, or the older one of two triggers or two solids
    Collider* b = nullptr;
    bool seen = false;
};

struct Report {
    enum Kind { Enter, Stay, Exit, Collide } kind;
    uint64_t pair = 0;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    std::vector<ContactPoint> contacts;  // normals towards a
    vec3 velocityOfB{0.0f};              // relative to a
};

bool Live(const Entry& e) {
    return !e.collider->destroyPending();
}

// The nearest object, the collider's own or an ancestor, that makes it part of a moving thing.
GameObject* OwnerOf(const Collider& c) {
    for (GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o->GetComponent<Rigidbody>() || o->GetComponent<CharacterController>()) return o;
    return nullptr;
}

template <class F>
void Notify(GameObject& o, F& call) {
    // Index loop: a callback may add components.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (!c->destroyPending()) call(*c);
    }
}

// Callbacks reach the collider's object and, for a part of a body below it, the body's object.
template <class F>
void Deliver(Collider& c, F&& call) {
    GameObject& own = c.gameObject();
    GameObject* owner = OwnerOf(c);
    Notify(own, call);
    if (owner && owner != &own) Notify(*owner, call);
}

}  // namespace

struct PhysicsWorld::Impl {
    Impl() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);  // every pose pushed by us updates its box itself
    }
    ~Impl() {
        for (auto& b : bodies)
            if (b->body) world.removeRigidBody(b->body.get());
        for (auto& [order, e] : entries)
            if (e->object) world.removeCollisionObject(e->object.get());
    }

    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        // Small pools: every engine (one per test) has a world, and the pools grow on demand.
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::map<uint64_t, std::unique_ptr<Entry>> entries;  // by join order
    std::vector<Entry*> entryList;  // the same, flat for the per-step walk; rebuilt when stale
    bool entryListStale = false;
    std::map<uint64_t, Entry*> triggers;
    std::unordered_map<const Collider*, Entry*> byCollider;
    std::vector<std::unique_ptr<Body>> bodies;  // by join order
    std::unordered_map<const Rigidbody*, Body*> byBody;
    bool bodiesDirty = false;
    uint64_t nextOrder = 1;

    std::map<uint64_t, Pair> overlaps, contacts;  // by the order they began
    std::unordered_map<PairKey, uint64_t, PairKeyHash> overlapIndex, contactIndex;
    uint64_t nextPair = 1;
    uint64_t lastSyncFrame = UINT64_MAX;
    // Steps and queries look at what the engine says was moved (its list of touched
    // transforms), and at everything when that list overflowed, after joins and leaves, and every
    // kWalkAllSteps steps for fields written without a touch (a collider's size, say).
    Engine* engine = nullptr;  // the one whose colliders these are
    std::vector<Transform*> moved;
    bool walkAll = true;
    int stepsSinceWalkAll = 0;
    static constexpr int kWalkAllSteps = 25;

    // ---- membership ----

    btTransform PoseOf(const Entry& e) const {
        const Transform& t = e.collider->transform();
        const quat rot = t.rotation();
        const vec3 origin =
            t.position() + rot * ((e.collider->center + e.desc.offset) * t.lossyScale());
        // A character's capsule stays upright whatever the object's rotation.
        return btTransform(e.character ? btQuaternion::getIdentity() : Bt(rot), Bt(origin));
    }

    static btTransform FrameOf(const Body& b) {
        const Transform& t = b.rb->transform();
        return btTransform(Bt(t.rotation()), Bt(t.position()));
    }

    btTransform WorldOf(const Entry& e) const {
        if (e.object) return e.object->getWorldTransform();
        return e.body->body->getWorldTransform() * e.local;
    }

    void Describe(Entry& e) {
        const ColliderShape s = e.collider->shape();
        e.desc = s;
        e.desc.points = nullptr;
        e.points = s.points ? *s.points : std::vector<vec3>();
        e.center = e.collider->center;
        e.scale = e.collider->transform().lossyScale();
        e.parent = e.collider->gameObject().parent();
        e.shape = BuildShape(s, e.scale);
        e.stamp = StampOf(e.collider->transform());
    }

    static bool SameShape(const Entry& e, const ColliderShape& s) {
        const ColliderShape& d = e.desc;
        if (s.kind != d.kind || s.size != d.size || s.radius != d.radius || s.height != d.height ||
            s.direction != d.direction || s.offset != d.offset || e.collider->center != e.center)
            return false;
        return s.points ? *s.points == e.points : e.points.empty();
    }

    Body* FindBody(const Collider& c) const {
        for (GameObject* o = &c.gameObject(); o; o = o->parent())
            for (const auto& comp : o->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                    if (auto it = byBody.find(rb); it != byBody.end()) return it->second;
        return nullptr;
    }

    void MarkDirty(Body& b) {
        b.dirty = true;
        bodiesDirty = true;
    }

    void CreateObject(Entry& e) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(e.shape.get());
        int group = kStatic;
        int flags = o->getCollisionFlags();
        if (e.trigger) {
            group = kTrigger;
            flags |=
                btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT;
        } else if (e.character) {
            group = kCharacter;
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        }
        o->setCollisionFlags(flags);
        // Never simulated: Bullet skips their boxes each step, and we update them when they move.
        o->setActivationState(ISLAND_SLEEPING);
        o->setUserPointer(&e);
        o->setUserIndex(kEntryTag);
        o->setWorldTransform(PoseOf(e));
        world.addCollisionObject(o.get(), group, MaskOf(group));
        e.object = std::move(o);
    }

    void Leave(Entry& e) {
        if (e.object) {
            world.removeCollisionObject(e.object.get());
            e.object.reset();
        }
        if (e.body) {
            Body& b = *e.body;
            b.members.erase(e.order);
            if (e.childIndex >= 0 && e.childIndex < static_cast<int>(b.children.size()))
                b.children[e.childIndex] = nullptr;
            MarkDirty(b);
            e.body = nullptr;
            e.childIndex = -1;
        }
    }

    // Puts the collider where it belongs now: into the nearest body above it, or on its own.
    void Place(Entry& e) {
        if (!e.shape) return;
        Body* b = e.trigger || e.character ? nullptr : FindBody(*e.collider);
        if (b) {
            e.body = b;
            b->members[e.order] = &e;
            MarkDirty(*b);
        } else {
            CreateObject(e);
        }
    }

    void Refresh(Entry& e) {
        const bool wasTrigger = e.trigger;
        e.trigger = !e.character && e.collider->isTrigger;
        if (e.trigger != wasTrigger) {
            DropPairs(e.collider);
            if (e.trigger) {
                triggers[e.order] = &e;
            } else {
                triggers.erase(e.order);
            }
        }
        Leave(e);
        Describe(e);
        Place(e);
    }

    // Re-homes the solid colliders at and below `o` after a body joined or left.
    void Rehome(GameObject& o) {
        for (const auto& comp : o.components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            auto it = c ? byCollider.find(c) : byCollider.end();
            if (it == byCollider.end()) continue;
            Entry& e = *it->second;
            if (e.trigger || e.character || !e.shape) continue;
            if (FindBody(*c) != e.body) {
                Leave(e);
                Place(e);
            }
        }
        for (GameObject* child : o.children()) Rehome(*child);
    }

    void Rebuild(Body& b) {
        Rigidbody& rb = *b.rb;
        if (b.body) world.removeRigidBody(b.body.get());
        const btTransform frame = FrameOf(b);
        std::vector<Entry*> children;
        std::vector<std::shared_ptr<btConvexShape>> held;
        std::unique_ptr<btCollisionShape> shape;
        if (b.members.empty()) {
            shape.reset(new btEmptyShape());
        } else {
            auto* compound = new btCompoundShape(true, static_cast<int>(b.members.size()));
            for (auto& [order, e] : b.members) {
                e->local = frame.inverseTimes(PoseOf(*e));
                e->childIndex = static_cast<int>(children.size());
                compound->addChildShape(e->local, e->shape.get());
                children.push_back(e);
                held.push_back(e->shape);
            }
            shape.reset(compound);
        }
        const bool kinematic = rb.isKinematic;
        const float mass = kinematic ? 0.0f : std::max(rb.mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            if (children.size() == 1) {
                children[0]->shape->calculateLocalInertia(mass, inertia);
            } else if (children.empty()) {
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
            } else {
                shape->calculateLocalInertia(mass, inertia);
            }
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = frame;
        auto body = std::make_unique<btRigidBody>(info);
        body->setUserPointer(&b);
        body->setUserIndex(kBodyTag);
        body->setActivationState(DISABLE_DEACTIVATION);  // no sleeping: few bodies, no surprises
        int group = kinematic ? kKinematic : kDynamic;
        if (kinematic)
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        if (children.empty()) group = 0;  // a body without colliders touches nothing
        if (!rb.useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (rb.freezeRotation) body->setAngularFactor(0);
        if (!kinematic && !children.empty()) {
            // Fast small things (a thrown ball) are swept so they do not pass through walls.
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 d = hi - lo;
            const float extent = std::min({d.x(), d.y(), d.z()});
            body->setCcdMotionThreshold(0.5f * extent);
            body->setCcdSweptSphereRadius(0.4f * extent);
        }
        world.addRigidBody(body.get(), group, MaskOf(group));
        if (!rb.useGravity) body->setGravity(btVector3(0, 0, 0));
        if (!kinematic) {
            body->setLinearVelocity(Bt(rb.velocity));
            body->setAngularVelocity(rb.freezeRotation ? btVector3(0, 0, 0)
                                                       : Bt(rb.angularVelocity));
        }
        b.body = std::move(body);
        b.shape = std::move(shape);
        b.children = std::move(children);
        b.held = std::move(held);
        b.kinematic = kinematic;
        b.mass = rb.mass;
        b.gravity = rb.useGravity;
        b.freeze = rb.freezeRotation;
        b.velocity = rb.velocity;
        b.angular = rb.angularVelocity;
        b.velocityBeforeStep = rb.velocity;
        b.stamp = StampOf(rb.transform());
        b.dirty = false;
    }

    // ---- keeping Bullet in step with the scene ----

    void SyncStructure() {
        if (!bodiesDirty) return;
        bodiesDirty = false;
        for (auto& b : bodies)
            if (b->dirty) Rebuild(*b);
    }

    // Brings one collider's pose up to date; false when its shape must be rebuilt.
    bool SyncEntry(Entry& e) {
        const Collider& c = *e.collider;
        if (!e.character && c.isTrigger != e.trigger) return false;
        if (!SameShape(e, c.shape())) return false;
        const PoseStamp stamp = StampOf(c.transform());
        if (stamp == e.stamp) return true;
        if (c.transform().lossyScale() != e.scale || c.gameObject().parent() != e.parent)
            return false;
        e.stamp = stamp;
        if (e.object) {
            e.object->setWorldTransform(PoseOf(e));
            world.updateSingleAabb(e.object.get());
        } else if (e.body && e.body->body && !e.body->dirty) {
            // A part moved on its body (not with it): the compound changes.
            if (!Near(FrameOf(*e.body).inverseTimes(PoseOf(e)), e.local)) MarkDirty(*e.body);
        }
        return true;
    }

    void SyncEntries() {
        if (entryListStale) {
            entryList.clear();
            entryList.reserve(entries.size());
            for (auto& [order, e] : entries) entryList.push_back(e.get());
            entryListStale = false;
        }
        std::vector<Entry*> rebuild;
        // The walk is bound by memory: a few entries ahead, their collider and object are asked
        // for while this one is being looked at.
        constexpr size_t kAhead = 4;
        const size_t n = entryList.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + 3 * kAhead < n) __builtin_prefetch(entryList[i + 3 * kAhead]);
            if (i + 2 * kAhead < n) __builtin_prefetch(entryList[i + 2 * kAhead]->collider);
            if (i + kAhead < n) __builtin_prefetch(&entryList[i + kAhead]->collider->transform());
            if (!SyncEntry(*entryList[i])) rebuild.push_back(entryList[i]);
        }
        for (Entry* e : rebuild) Refresh(*e);
    }

    void ApplyGravity(Body& b) {
        b.gravity = b.rb->useGravity;
        btRigidBody& body = *b.body;
        if (b.gravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(world.getGravity());
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }

    void SyncBodies(bool stepping, float dt) {
        for (auto& owned : bodies) {
            Body& b = *owned;
            Rigidbody& rb = *b.rb;
            if (!b.body) continue;
            if (rb.isKinematic != b.kinematic || rb.mass != b.mass) {
                if (rb.isKinematic && !b.kinematic) rb.velocity = rb.angularVelocity = vec3(0.0f);
                Rebuild(b);
            }
            btRigidBody& body = *b.body;
            if (rb.useGravity != b.gravity) ApplyGravity(b);
            if (rb.freezeRotation != b.freeze) {
                b.freeze = rb.freezeRotation;
                body.setAngularFactor(b.freeze ? 0.0f : 1.0f);
                if (b.freeze) rb.angularVelocity = vec3(0.0f);
            }
            Transform& t = rb.transform();
            if (stepping && rb.hasMovePosition_) t.SetPosition(rb.movePosition_);
            if (stepping && rb.hasMoveRotation_) t.SetRotation(rb.moveRotation_);
            if (stepping) rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
            if (const PoseStamp stamp = StampOf(t); stamp != b.stamp) {
                // Moved by code. A kinematic body keeps its last pose as the step's start, so
                // Bullet gives it the velocity of the move and it pushes what it meets.
                b.stamp = stamp;
                const btTransform frame = FrameOf(b);
                body.setWorldTransform(frame);
                if (!b.kinematic) body.setInterpolationWorldTransform(frame);
                world.updateSingleAabb(&body);
            }
            if (b.kinematic) continue;
            if (rb.velocity != b.velocity) {
                body.setLinearVelocity(Bt(rb.velocity));
                b.velocity = rb.velocity;
            }
            if (rb.angularVelocity != b.angular) {
                body.setAngularVelocity(Bt(rb.angularVelocity));
                b.angular = rb.angularVelocity;
            }
            if (!stepping) continue;
            btVector3 v = body.getLinearVelocity();
            btVector3 w = body.getAngularVelocity();
            if (rb.drag > 0) v /= 1 + rb.drag * dt;
            if (rb.angularDrag > 0) w /= 1 + rb.angularDrag * dt;
            if (!b.freeze) w += Bt(rb.angularAcceleration_) * dt;
            body.setLinearVelocity(v);
            body.setAngularVelocity(w);
            body.applyCentralForce(Bt(rb.force_));
            if (!b.freeze) {
                body.applyTorque(Bt(rb.torque_));
                body.applyTorqueImpulse(Bt(rb.torqueImpulse_));
            }
            rb.force_ = rb.torque_ = rb.angularAcceleration_ = rb.torqueImpulse_ = vec3(0.0f);
            b.velocityBeforeStep = Glm(v);
        }
    }

    // The colliders of what was moved since the last look, or all of them.
    void SyncMoved() {
        if (!engine || !engine->TakeMoved(moved)) walkAll = true;
        if (walkAll || entryListStale) {
            SyncEntries();
            walkAll = false;
            stepsSinceWalkAll = 0;
            return;
        }
        std::vector<GameObject*> objects;
        objects.reserve(moved.size());
        for (Transform* t : moved) objects.push_back(&t->gameObject());
        SyncSubtrees(objects);
    }

    // Everything code changed since the last look, for queries and before a step.
    void PreSync(bool stepping, float dt) {
        if (stepping && ++stepsSinceWalkAll >= kWalkAllSteps) walkAll = true;
        SyncMoved();
        SyncStructure();
        SyncBodies(stepping, dt);
    }

    void WriteBack() {
        for (auto& owned : bodies) {
            Body& b = *owned;
            if (b.kinematic || !b.body) continue;
            btRigidBody& body = *b.body;
            Transform& t = b.rb->transform();
            const btTransform& pose = body.getWorldTransform();
            const vec3 p = Glm(pose.getOrigin());
            const quat q = Glm(pose.getRotation());
            if (p != t.position()) t.SetPosition(p);
            if (q != t.rotation()) t.SetRotation(q);
            b.velocity = b.rb->velocity = Glm(body.getLinearVelocity());
            b.angular = b.rb->angularVelocity = Glm(body.getAngularVelocity());
            b.stamp = StampOf(t);
            world.updateSingleAabb(&body);
        }
    }

    // The colliders on these objects and under them: what moves when they move.
    void SyncSubtrees(const std::vector<GameObject*>& objects) {
        std::vector<Entry*> rebuild;
        for (GameObject* o : objects) {
            if (o->destroyPending()) continue;
            for (Collider* c : o->GetComponentsInChildren<Collider>(true)) {
                auto it = byCollider.find(c);
                if (it == byCollider.end()) continue;
                if (!SyncEntry(*it->second)) rebuild.push_back(it->second);
            }
        }
        std::sort(rebuild.begin(), rebuild.end());
        rebuild.erase(std::unique(rebuild.begin(), rebuild.end()), rebuild.end());
        for (Entry* e : rebuild) Refresh(*e);
    }

    // ---- lookups ----

    static Entry* EntryAt(const btCollisionObject* o, int index) {
        if (o->getUserIndex() == kEntryTag) return static_cast<Entry*>(o->getUserPointer());
        if (o->getUserIndex() != kBodyTag) return nullptr;
        const Body* b = static_cast<const Body*>(o->getUserPointer());
        if (index >= 0 && index < static_cast<int>(b->children.size())) return b->children[index];
        return b->children.size() == 1 ? b->children[0] : nullptr;
    }

    static GameObject* ObjectOf(const btCollisionObject* o) {
        if (o->getUserIndex() == kEntryTag) {
            const Entry* e = static_cast<const Entry*>(o->getUserPointer());
            return e->collider->destroyPending() ? nullptr : &e->collider->gameObject();
        }
        if (o->getUserIndex() == kBodyTag) {
            const Body* b = static_cast<const Body*>(o->getUserPointer());
            return b->rb->destroyPending() ? nullptr : &b->rb->gameObject();
        }
        return nullptr;
    }

    struct Gather : btBroadphaseAabbCallback {
        explicit Gather(std::vector<Entry*>& found) : out(found) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kEntryTag) {
                out.push_back(static_cast<Entry*>(o->getUserPointer()));
            } else if (o->getUserIndex() == kBodyTag) {
                for (Entry* e : static_cast<const Body*>(o->getUserPointer())->children)
                    if (e) out.push_back(e);
            }
            return true;
        }
        std::vector<Entry*>& out;
    };

    void Candidates(const btVector3& lo, const btVector3& hi, std::vector<Entry*>& out) {
        Gather gather(out);
        broadphase.aabbTest(lo, hi, gather);
    }

    // ---- overlaps and contacts ----

    void DropPairs(const Collider* c) {
        auto drop = [c](std::map<uint64_t, Pair>& pairs,
                        std::unordered_map<PairKey, uint64_t, PairKeyHash>& index) {
            for (auto it = pairs.begin(); it != pairs.end();) {
                if (it->second.a == c || it->second.b == c) {
                    index.erase(PairKey{it->second.a, it->second.b});
                    it = pairs.erase(it);
                } else {
                    ++it;
                }
            }
        };
        drop(overlaps, overlapIndex);
        drop(contacts, contactIndex);
    }

    bool Registered(const Collider* c) const {
        return c && !c->destroyPending() && byCollider.count(c);
    }

    void FindOverlaps(std::vector<Report>& events) {
        const TypeInfo* agent = TypeRegistry::Find("NavMeshAgent");
        for (auto& [seq, p] : overlaps) p.seen = false;
        std::vector<std::pair<Entry*, Entry*>> fresh;
        std::vector<Entry*> near;
        for (auto& [order, t] : triggers) {
            if (!t->object || !Live(*t)) continue;
            near.clear();
            const btBroadphaseProxy* proxy = t->object->getBroadphaseHandle();
            Candidates(proxy->m_aabbMin, proxy->m_aabbMax, near);
            GameObject* owner = OwnerOf(*t->collider);
            GameObject* home = owner ? owner : &t->collider->gameObject();
            const bool triggerActs =
                owner || (agent && t->collider->gameObject().GetComponent(*agent));
            const btTransform at = WorldOf(*t);
            for (Entry* c : near) {
                if (c == t || !Live(*c)) continue;
                if (c->trigger && c->order < t->order) continue;  // taken from the older trigger
                // The parent walk once per candidate: it is most of the cost in a big volume.
                GameObject* other = OwnerOf(*c->collider);
                if ((other ? other : &c->collider->gameObject()) == home)
                    continue;  // one body does not overlap itself
                // Triggers report moving things and walkers.
                const bool counts = other ||
                                    (agent && c->collider->gameObject().GetComponent(*agent)) ||
                                    (c->trigger && triggerActs);
                if (!counts || !ConvexOverlap(t->shape.get(), at, c->shape.get(), WorldOf(*c)))
                    continue;
                auto found = overlapIndex.find(PairKey{t->collider, c->collider});
                if (found != overlapIndex.end()) {
                    overlaps[found->second].seen = true;
                } else {
                    fresh.emplace_back(t, c);
                }
            }
        }
        for (auto it = overlaps.begin(); it != overlaps.end();) {
            Pair& p = it->second;
            if (p.seen) {
                events.push_back(Report{Report::Stay, it->first, p.a, p.b, {}, {}, {}, {}});
                ++it;
                continue;
            }
            // Gone from view because it is being destroyed: dropped without a word.
            if (!p.a->destroyPending() && !p.b->destroyPending())
                events.push_back(Report{Report::Exit, it->first, p.a, p.b, {}, {}, {}, {}});
            overlapIndex.erase(PairKey{p.a, p.b});
            it = overlaps.erase(it);
        }
        std::sort(fresh.begin(), fresh.end(), [](const auto& x, const auto& y) {
            return x.first->order != y.first->order ? x.first->order < y.first->order
                                                    : x.second->order < y.second->order;
        });
        for (auto [t, c] : fresh) {
            const uint64_t seq = nextPair++;
            overlaps[seq] = Pair{t->collider, c->collider, true};
            overlapIndex[PairKey{t->collider, c->collider}] = seq;
            events.push_back(Report{Report::Enter, seq, t->collider, c->collider, {}, {}, {}, {}});
        }
    }

    static bool IsDynamic(const Entry& e) { return e.body && !e.body->kinematic; }

    static vec3 VelocityOf(const Entry& e) {
        if (e.body) {
            return e.body->kinematic ? Glm(e.body->body->getLinearVelocity())
                                     : e.body->velocityBeforeStep;
        }
        if (e.character) return static_cast<const CharacterController*>(e.collider)->velocity();
        return vec3(0.0f);
    }

    void FindContacts(std::vector<Report>& events) {
        for (auto& [seq, p] : contacts) p.seen = false;
        struct Touch {
            Entry* a;
            Entry* b;
            std::vector<ContactPoint> points;  // normals towards a
            float nearest;
        };
        std::vector<Touch> touches;
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                Entry* a = EntryAt(m->getBody0(), pt.m_index0);
                Entry* b = EntryAt(m->getBody1(), pt.m_index1);
                if (!a || !b || a == b || !Live(*a) || !Live(*b)) continue;
                if (!IsDynamic(*a) && !IsDynamic(*b)) continue;
                btVector3 normal = pt.m_normalWorldOnB;  // from b towards a
                if (b->order < a->order) {
                    std::swap(a, b);
                    normal = -normal;
                }
                auto it = std::find_if(touches.begin(), touches.end(),
                                       [&](const Touch& t) { return t.a == a && t.b == b; });
                if (it == touches.end()) {
                    touches.push_back(Touch{a, b, {}, pt.getDistance()});
                    it = touches.end() - 1;
                }
                const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
                it->points.push_back(ContactPoint{Glm(mid), Glm(normal), pt.getDistance()});
                it->nearest = std::min(it->nearest, pt.getDistance());
            }
        }
        std::vector<Touch*> fresh;
        for (Touch& t : touches) {
            auto found = contactIndex.find(PairKey{t.a->collider, t.b->collider});
            if (found != contactIndex.end()) {
                contacts[found->second].seen = true;  // a contact lasts while Bullet keeps it
            } else if (t.nearest <= kContactSlop) {
                fresh.push_back(&t);
            }
        }
        for (auto it = contacts.begin(); it != contacts.end();) {
            if (it->second.seen) {
                ++it;
            } else {
                contactIndex.erase(PairKey{it->second.a, it->second.b});
                it = contacts.erase(it);
            }
        }
        std::sort(fresh.begin(), fresh.end(), [](const Touch* x, const Touch* y) {
            return x->a->order != y->a->order ? x->a->order < y->a->order
                                              : x->b->order < y->b->order;
        });
        for (Touch* t : fresh) {
            const uint64_t seq = nextPair++;
            contacts[seq] = Pair{t->a->collider, t->b->collider, true};
            contactIndex[PairKey{t->a->collider, t->b->collider}] = seq;
            Report e{Report::Collide, seq, t->a->collider, t->b->collider, {}, {}, {}, {}};
            e.bodyA = t->a->body ? t->a->body->rb : nullptr;
            e.bodyB = t->b->body ? t->b->body->rb : nullptr;
            e.contacts = std::move(t->points);
            e.velocityOfB = VelocityOf(*t->b) - VelocityOf(*t->a);
            events.push_back(std::move(e));
        }
    }

    void Dispatch(std::vector<Report>& events) {
        for (Report& ev : events) {
            Collider* a = ev.a.get();
            Collider* b = ev.b.get();
            if (!Registered(a) || !Registered(b)) continue;
            switch (ev.kind) {
                case Report::Enter:
                case Report::Stay: {
                    if (!overlaps.count(ev.pair)) continue;  // dropped by an earlier callback
                    const bool enter = ev.kind == Report::Enter;
                    Deliver(*a, [&](Component& c) {
                        enter ? c.OnTriggerEnter(*b) : c.OnTriggerStay(*b);
                    });
                    if (ev.b.get())
                        Deliver(*b, [&](Component& c) {
                            enter ? c.OnTriggerEnter(*a) : c.OnTriggerStay(*a);
                        });
                    break;
                }
                case Report::Exit:
                    Deliver(*a, [&](Component& c) { c.OnTriggerExit(*b); });
                    if (ev.b.get()) Deliver(*b, [&](Component& c) { c.OnTriggerExit(*a); });
                    break;
                case Report::Collide: {
                    if (!contacts.count(ev.pair)) continue;
                    Collision toA;
                    toA.collider = b;
                    toA.rigidbody = ev.bodyB.get();
                    toA.contacts = ev.contacts;
                    toA.relativeVelocity = ev.velocityOfB;
                    Deliver(*a, [&](Component& c) { c.OnCollisionEnter(toA); });
                    if (!ev.b.get()) break;
                    Collision toB;
                    toB.collider = a;
                    toB.rigidbody = ev.bodyA.get();
                    toB.contacts = std::move(ev.contacts);
                    for (ContactPoint& p : toB.contacts) p.normal = -p.normal;
                    toB.relativeVelocity = -ev.velocityOfB;
                    Deliver(*b, [&](Component& c) { c.OnCollisionEnter(toB); });
                    break;
                }
            }
        }
    }

    // ---- character sweeps ----

    struct SweepCallback : btCollisionWorld::ConvexResultCallback {
        SweepCallback(const btCollisionObject* me, GameObject& meObject, const btVector3& way)
            : self(me), selfObject(meObject), direction(way) {
            m_collisionFilterGroup = kCharacter;
            m_collisionFilterMask = kSolid;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!(proxy->m_collisionFilterGroup & kSolid)) return false;
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o == self) return false;
            // What the character carries (its own object and below) does not block it.
            GameObject* owner = ObjectOf(o);
            return owner && owner != &selfObject && !owner->IsChildOf(selfObject);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
            const btVector3 n = inWorld ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              r.m_hitNormalLocal;
            // Surfaces it moves away from or along do not stop it, so a capsule touching (or
            // slightly inside) the floor still walks.
            if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            normal = n;
            point = r.m_hitPointLocal;  // world space for convex casts
            return r.m_hitFraction;
        }
        const btCollisionObject* self;
        GameObject& selfObject;
        btVector3 direction;
        btVector3 normal{0, 1, 0};
        btVector3 point{0, 0, 0};
    };

    struct SweepHit {
        bool hit = false;
        float distance = 0;
        btVector3 normal{0, 1, 0};
        btVector3 point{0, 0, 0};
    };

    SweepHit Sweep(const Entry& e, const btVector3& from, const btVector3& to) {
        SweepHit out;
        const btVector3 delta = to - from;
        const float length = delta.length();
        if (length < 1e-6f) return out;
        SweepCallback cb(e.object.get(), e.collider->gameObject(), delta / length);
        const btTransform a(btQuaternion::getIdentity(), from);
        const btTransform b(btQuaternion::getIdentity(), to);
        world.convexSweepTest(e.shape.get(), a, b, cb, 0.0f);
        if (cb.hasHit()) {
            out.hit = true;
            out.distance = cb.m_closestHitFraction * length;
            out.normal = cb.normal.normalized();
            out.point = cb.point;
        }
        return out;
    }

    // The slope of the surface just beyond a contact, seen from above: a capsule resting on the
    // edge of a step touches it with a slanted normal, though the step's top is flat.
    bool SteepBeyond(const Entry& e, const btVector3& contact, const btVector3& axis,
                     float walkable) {
        btVector3 away = contact - axis;
        away.setY(0);
        if (away.length2() < 1e-10f) return true;
        const btVector3 from = contact + away.normalized() * 0.02f + btVector3(0, 0.1f, 0);
        const btVector3 to = from - btVector3(0, 0.3f, 0);
        struct Down : btCollisionWorld::ClosestRayResultCallback {
            Down(const btVector3& a, const btVector3& b, GameObject& me)
                : ClosestRayResultCallback(a, b), self(me) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                if (!(proxy->m_collisionFilterGroup & kSolid)) return false;
                GameObject* o =
                    ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
                return o && o != &self && !o->IsChildOf(self);
            }
            GameObject& self;
        } down(from, to, e.collider->gameObject());
        world.rayTest(from, to, down);
        return down.hasHit() && down.m_hitNormalWorld.normalized().y() < walkable;
    }

    struct MoveOutcome {
        btVector3 position;
        int flags = CharacterController::None;
        bool landed = false;
        bool steepLanding = false;
        btVector3 landing{0, 0, 0};  // where it touched down
    };

    // Up (the jump and the step lift), sideways sliding along what blocks, then down (the lift
    // back, the fall, and a short probe for the ground).
    MoveOutcome Attempt(const Entry& e, btVector3 p, const btVector3& horizontal, float dy,
                        float lift, float walkable) {
        MoveOutcome out;
        const btVector3 up(0, 1, 0);
        float lifted = 0;
        if (const float rise = std::max(dy, 0.0f) + lift; rise > 0) {
            const SweepHit h = Sweep(e, p, p + up * rise);
            float moved = rise;
            if (h.hit) {
                moved = std::clamp(h.distance - kSkin, 0.0f, rise);
                out.flags |= CharacterController::Above;
            }
            p += up * moved;
            lifted = std::max(0.0f, moved - std::max(dy, 0.0f));
        }
        btVector3 target = p + horizontal;
        for (int i = 0; i < 4; ++i) {
            const btVector3 delta = target - p;
            const float length = delta.length();
            if (length < 1e-5f) break;
            const SweepHit h = Sweep(e, p, target);
            if (!h.hit) {
                p = target;
                break;
            }
            p += delta * (std::clamp(h.distance - kSkin, 0.0f, length) / length);
            btVector3 n = h.normal;
            btVector3 rest = target - p;
            if (n.y() >= walkable) {
                // A slope it can walk: the rest goes up it at the same pace across the ground.
                rest.setY(-(n.x() * rest.x() + n.z() * rest.z()) / n.y());
            } else {
                // A wall, or a slope too steep to climb: slide across it, never up it.
                out.flags |= CharacterController::Sides;
                n.setY(0);
                if (n.length2() < 1e-8f) break;
                n.normalize();
                rest -= n * rest.dot(n);
            }
            target = p + rest;
        }
        const float drop = lifted + std::max(-dy, 0.0f);
        const SweepHit h = Sweep(e, p, p - up * (drop + 2 * kSkin));
        if (h.hit) {
            p -= up * std::clamp(h.distance - kSkin, 0.0f, drop);
            if (h.normal.y() > 1e-3f) {
                out.flags |= CharacterController::Below;
                out.landed = true;
                out.steepLanding = h.normal.y() < walkable;
                out.landing = h.point;
            }
        } else {
            p -= up * drop;
        }
        out.position = p;
        return out;
    }
};

// ---- PhysicsWorld -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

vec3 PhysicsWorld::gravity() const {
    return Glm(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const vec3& g) {
    Impl& m = *impl_;
    m.world.setGravity(Bt(g));
    for (auto& b : m.bodies)
        if (b->body && b->gravity) b->body->setGravity(Bt(g));
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    m.PreSync(true, dt);
    m.world.stepSimulation(dt, 0, dt);
    m.WriteBack();
    m.SyncMoved();  // what rides on the bodies that moved
    std::vector<Report> events;
    m.FindOverlaps(events);
    m.FindContacts(events);
    m.Dispatch(events);
}

void PhysicsWorld::ComponentRemoved(Component& c) {
    if (auto* collider = dynamic_cast<Collider*>(&c)) {
        RemoveCollider(*collider);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
        RemoveBody(*rb);
    }
}

void PhysicsWorld::AddCollider(Collider& c) {
    Impl& m = *impl_;
    if (m.byCollider.count(&c)) return;
    if (!c.physicsOrder_) c.physicsOrder_ = m.nextOrder++;
    auto owned = std::make_unique<Entry>();
    Entry& e = *owned;
    e.collider = &c;
    e.order = c.physicsOrder_;
    e.character = dynamic_cast<CharacterController*>(&c) != nullptr;
    e.trigger = !e.character && c.isTrigger;
    m.Describe(e);
    m.engine = &c.gameObject().engine();
    m.entries[e.order] = std::move(owned);
    m.entryListStale = true;
    m.byCollider[&c] = &e;
    if (e.trigger) m.triggers[e.order] = &e;
    m.Place(e);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    Impl& m = *impl_;
    auto it = m.byCollider.find(&c);
    if (it == m.byCollider.end()) return;
    Entry& e = *it->second;
    const uint64_t order = e.order;
    m.DropPairs(&c);
    m.Leave(e);
    m.triggers.erase(order);
    m.byCollider.erase(it);
    m.entries.erase(order);
    m.entryListStale = true;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    Impl& m = *impl_;
    if (m.byBody.count(&rb)) return;
    auto owned = std::make_unique<Body>();
    Body& b = *owned;
    b.rb = &rb;
    m.bodies.push_back(std::move(owned));
    m.byBody[&rb] = &b;
    m.MarkDirty(b);
    m.Rehome(rb.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    Impl& m = *impl_;
    auto it = m.byBody.find(&rb);
    if (it == m.byBody.end()) return;
    Body* b = it->second;
    if (b->body) m.world.removeRigidBody(b->body.get());
    std::vector<Entry*> members;
    for (auto& [order, e] : b->members) {
        e->body = nullptr;
        e->childIndex = -1;
        members.push_back(e);
    }
    m.byBody.erase(it);
    std::erase_if(m.bodies, [b](const std::unique_ptr<Body>& p) { return p.get() == b; });
    // Its colliders stay: static now, or part of a body further up.
    for (Entry* e : members) m.Place(*e);
}

bool PhysicsWorld::Linecast(const vec3& from, const vec3& to, RaycastHit* hit,
                            bool includeTriggers) {
    Impl& m = *impl_;
    m.PreSync(false, 0);
    const btVector3 a = Bt(from), b = Bt(to);
    const float length = (b - a).length();
    if (length < 1e-6f) return false;

    struct Callback : btCollisionWorld::RayResultCallback {
        Callback(int groups, const btVector3& origin) : mask(groups), from(origin) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return (proxy->m_collisionFilterGroup & mask) != 0;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Entry* e = Impl::EntryAt(r.m_collisionObject, index);
            if (!e || !Live(*e)) return m_closestHitFraction;
            // A ray that starts inside a shape does not see it.
            if (r.m_hitFraction <= 1e-6f && StartsInside(*e, r.m_collisionObject, index))
                return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            entry = e;
            normal = inWorld
                         ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
        bool StartsInside(const Entry& e, const btCollisionObject* o, int index) const {
            btTransform at = o->getWorldTransform();
            if (e.body && index >= 0) at = at * e.local;
            btSphereShape point(1e-4f);
            return ConvexOverlap(&point, btTransform(btQuaternion::getIdentity(), from),
                                 e.shape.get(), at);
        }
        int mask;
        btVector3 from;
        Entry* entry = nullptr;
        btVector3 normal{0, 0, 0};
    } cb(includeTriggers ? kSolid | kTrigger : kSolid, a);

    m.world.rayTest(a, b, cb);
    if (!cb.entry) return false;
    if (hit) {
        hit->collider = cb.entry->collider;
        hit->point = Glm(a.lerp(b, cb.m_closestHitFraction));
        hit->normal = cb.normal.length2() > 0 ? Glm(cb.normal.normalized()) : vec3(0.0f);
        hit->distance = cb.m_closestHitFraction * length;
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const vec3& center, float radius,
                                                   bool includeTriggers) {
    Impl& m = *impl_;
    m.PreSync(false, 0);
    btSphereShape sphere(std::max(radius, kMinExtent));
    const btTransform at(btQuaternion::getIdentity(), Bt(center));
    btVector3 lo, hi;
    sphere.getAabb(at, lo, hi);
    std::vector<Entry*> near;
    m.Candidates(lo, hi, near);
    std::sort(near.begin(), near.end(),
              [](const Entry* x, const Entry* y) { return x->order < y->order; });
    std::vector<Collider*> out;
    for (Entry* e : near) {
        if (!Live(*e) || (e->trigger && !includeTriggers)) continue;
        if (ConvexOverlap(&sphere, at, e->shape.get(), m.WorldOf(*e))) out.push_back(e->collider);
    }
    return out;
}

int PhysicsWorld::MoveCharacter(CharacterController& cc, const vec3& motion) {
    Impl& m = *impl_;
    auto found = m.byCollider.find(&cc);
    if (found == m.byCollider.end()) return CharacterController::None;
    // Other characters push their own poses as they move; everything else is looked at once a
    // frame.
    const uint64_t frame = cc.gameObject().engine().time().frameCount;
    if (frame != m.lastSyncFrame || m.bodiesDirty) {
        m.PreSync(false, 0);
        m.lastSyncFrame = frame;
    } else if (!m.SyncEntry(*found->second)) {
        m.Refresh(*found->second);
    }
    Entry& e = *found->second;
    if (!e.object) return CharacterController::None;

    const btVector3 start = e.object->getWorldTransform().getOrigin();
    const float walkable = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));
    const btVector3 horizontal(motion.x, 0, motion.z);
    Impl::MoveOutcome out = m.Attempt(e, start, horizontal, motion.y, 0, walkable);
    // Blocked while on the ground: perhaps a step. Try again lifted by the step offset, and keep
    // that if it got further and landed on something no higher than a step and not too steep.
    const float lift = std::max(cc.stepOffset, 0.0f);
    if (cc.grounded_ && lift > 0 && (out.flags & CharacterController::Sides)) {
        const Impl::MoveOutcome up = m.Attempt(e, start, horizontal, motion.y, lift, walkable);
        const auto* capsule = static_cast<const btCapsuleShape*>(e.shape.get());
        const float feet = start.y() - capsule->getHalfHeight() - capsule->getRadius();
        auto across = [&](const btVector3& p) {
            return btVector3(p.x() - start.x(), 0, p.z() - start.z()).length();
        };
        const bool climbs =
            up.position.y() <= start.y() + 1e-4f ||
            (up.landed && up.landing.y() - feet <= lift + kSkin &&
             !(up.steepLanding && m.SteepBeyond(e, up.landing, up.position, walkable)));
        if (climbs && across(up.position) > across(out.position) + 1e-4f) out = up;
    }

    const vec3 moved = Glm(out.position - start);
    Transform& t = cc.transform();
    t.SetPosition(t.position() + moved);
    btTransform pose = e.object->getWorldTransform();
    pose.setOrigin(out.position);
    e.object->setWorldTransform(pose);
    m.world.updateSingleAabb(e.object.get());
    e.stamp = StampOf(t);

    const float dt = cc.gameObject().engine().time().deltaTime;
    cc.velocity_ = dt > 0 ? moved / dt : vec3(0.0f);
    cc.flags_ = out.flags;
    cc.grounded_ = (out.flags & CharacterController::Below) != 0;
    return out.flags;
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->entries.size();
}

size_t PhysicsWorld::overlapCount() const {
    return impl_->overlaps.size();
}

}  // namespace wf
