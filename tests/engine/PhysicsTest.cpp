/*
 * Runs the engine's physics on small scenes and checks the outcome against numbers worked out by
 * hand, from trigger and collision callbacks to ray queries and the character controller. A spy
 * component writes callbacks into one static journal, and tests compare its lines, order and step
 * numbers with expected text. The fixture's helpers build in whichever engine is current, so a
 * test looping over cases can open a local Engine for a fresh world whose steps count from zero.
 * The journal outlives those engines and must be cleared between runs. Walking tests call Move
 * before Frame, so the fixed steps see the new position.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/CharacterController.h"
#include "engine/MeshCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records physics callbacks as "label:Kind:other@step", step being the fixed step's number.
class PhysicsSpy : public Behaviour {
public:
    std::string label;
    // One journal serves the spies on both sides of a contact, which is what lets a test check who
    // is told first. Being static, it keeps its lines when an engine goes away.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    static void Reflect(TypeBuilder<PhysicsSpy>& t) { t.field("label", &PhysicsSpy::label); }

    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }
    void OnCollisionEnter(Collision& c) override {
        Note("Collide", *c.collider);
        // Stored by value, so the contacts can be read after the callback has returned; the
        // pointers inside still refer to objects of the running engine.
        collisions.push_back(c);
        // Taken inside the callback, because the body goes on moving in the steps that follow and
        // its landing place would be lost.
        positionAtCollision = transform().position();
    }

    std::vector<Collision> collisions;
    vec3 positionAtCollision{0.0f};

private:
    void Note(const char* kind, Collider& other) {
        // Rounded rather than cut off: the time is a sum of 0.02 s steps, and a quotient such as
        // 2.9999 has to count as step 3.
        const long step = std::lround(Engine::Current().time().fixedTime / 0.02);
        Journal().push_back((label.empty() ? gameObject().name : label) + ":" + kind + ":" +
                            other.gameObject().name + "@" + std::to_string(step));
    }
};

// Fixture for the tests below. Its constructor registers the spy before a scene names it by type,
// and empties the journal that an earlier test may have filled.
class Physics : public EngineTest {
protected:
    Physics() {
        Register<PhysicsSpy>("PhysicsSpy");
        PhysicsSpy::Journal().clear();
    }
    std::vector<std::string>& journal() { return PhysicsSpy::Journal(); }

    // Helpers work on the current engine, so a case may bring its own.
    static Engine& Now() { return Engine::Current(); }
    // Frames of exactly one fixed step each.
    void FixedSteps(int n) { Now().StepFrames(n, 0.02f); }

    // Places a box by its centre, with no Rigidbody, so it is static until the caller adds one or
    // parents it to a body. Returning the object lets a caller chain a spy onto it.
    GameObject* Box(const std::string& name, vec3 at, vec3 size, bool trigger = false) {
        GameObject* o = Now().CreateObject(name);
        o->transform().SetPosition(at);
        // It joins the world as a unit box; the world notices the new fields.
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }
    // One metre thick and centred at -0.5, so the walking surface is y = 0 and reaches 30 m from
    // the origin along x and z.
    GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }
    // The capsule's centre is raised by 1 m so that the object's position is the point between the
    // feet: standing on the floor reads as y = 0.
    CharacterController* Player(vec3 feet) {
        GameObject* o = Now().CreateObject("Player");
        o->transform().SetPosition(feet);
        auto* cc = o->AddComponent<CharacterController>();
        cc->center = {0, 1, 0};
        o->AddComponent<PhysicsSpy>();
        return cc;
    }
    // A dynamic body that falls unless the test turns gravity off or makes it kinematic. The tag
    // is there for the checks that identify the other party of a collision.
    Rigidbody* Ball(vec3 at, float radius = 0.1f) {
        GameObject* o = Now().CreateObject("Ball");
        o->tag = "Ball";
        o->transform().SetPosition(at);
        o->AddComponent<SphereCollider>()->radius = radius;
        o->AddComponent<PhysicsSpy>();
        return o->AddComponent<Rigidbody>();
    }
    // Walks the controller along x at `speed` with a little gravity, one Move per frame.
    void Walk(CharacterController* cc, float speed, int frames) {
        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < frames; ++i) {
            cc->Move(vec3(speed * dt, -2 * dt, 0));
            Now().Frame(dt);
        }
    }
};

// ---- triggers -----------------------------------------------------------------------------------

constexpr const char* kZoneScene = R"({ "scene": "Zone", "objects": [
    { "name": "Floor", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "size": [60, 1, 60] } ] },
    { "name": "Zone", "position": [5, 0, 0],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "center": [0, 1.5, 0],
                        "size": [2, 3, 2] },
                      { "type": "PhysicsSpy" } ] },
    { "name": "Player",
      "components": [ { "type": "CharacterController", "center": [0, 1, 0], "radius": 0.5,
                        "height": 2, "stepOffset": 0.3, "slopeLimit": 45 },
                      { "type": "PhysicsSpy" } ] }
] })";

TEST_F(Physics, WalkingThroughATriggerEntersStaysEachStepAndExits) {
    LoadInline("Zone", kZoneScene);
    auto* cc = Obj("Player")->GetComponent<CharacterController>();
    float xAtEnter = -1;
    // The walk needs about 180 frames to reach x = 9, well past the volume's end at 6; the limit
    // of 240 stops the loop if the player gets stuck.
    for (int i = 0; i < 240 && Obj("Player")->transform().position().x < 9; ++i) {
        Walk(cc, 3, 1);
        if (xAtEnter < 0 && !journal().empty()) xAtEnter = Obj("Player")->transform().position().x;
    }
    // The capsule (radius 0.5) meets the volume (x from 4) at x = 3.5: an exact test, not boxes.
    EXPECT_GE(xAtEnter, 3.5f);
    // The slack is two frames of 0.05 m: one for the move that crosses the boundary, one for a
    // frame without a fixed step, in which the entry is not yet noticed.
    EXPECT_LE(xAtEnter, 3.5f + 0.1f);
    EXPECT_TRUE(cc->isGrounded());

    // Both sides hear of it; a stay on every step in between, none on the enter step.
    std::vector<long> zoneStays;
    long enter = -1, exit = -1;
    for (const std::string& line : journal()) {
        const long step = std::stol(line.substr(line.find('@') + 1));
        if (line.rfind("Zone:Enter:Player@", 0) == 0) enter = step;
        if (line.rfind("Zone:Exit:Player@", 0) == 0) exit = step;
        if (line.rfind("Zone:Stay:Player@", 0) == 0) zoneStays.push_back(step);
    }
    ASSERT_GT(enter, 0);
    ASSERT_GT(exit, enter);
    // With an entry on step 10 and an exit on step 14, stays are due on 11, 12 and 13, which is 14
    // - 10 - 1 = 3. The exit step brings no stay either.
    ASSERT_EQ(static_cast<long>(zoneStays.size()), exit - enter - 1);
    for (size_t i = 0; i < zoneStays.size(); ++i) EXPECT_EQ(zoneStays[i], enter + 1 + long(i));
    const std::string at = "@" + std::to_string(enter);
    // Taking two lines is in range because the assertions above have already found an entry and a
    // later exit. The trigger's side is told before the visitor's.
    EXPECT_THAT(std::vector<std::string>(journal().begin(), journal().begin() + 2),
                ElementsAre("Zone:Enter:Player" + at, "Player:Enter:Zone" + at));
    EXPECT_EQ(journal().back(), "Player:Exit:Zone@" + std::to_string(exit));
    // The world's own record of the pair must be gone too, not just the reports about it.
    EXPECT_EQ(engine.GetSystem<PhysicsWorld>()->overlapCount(), 0u);
}

TEST_F(Physics, LeavingTheWorldDropsOverlapsSilentlyAndComingBackEntersAgain) {
    // A way to take one side out of the world and a way to bring it back. A destroyed trigger
    // cannot return, so its second function is empty.
    struct Case {
        const char* name;
        std::function<void(GameObject&zone, GameObject&player)> leave, back;
    };
    const std::vector<Case> cases = {
        {"trigger disabled",
         [](GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetEnabled(false); },
         [](GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetEnabled(true); }},
        {"controller disabled",
         [](GameObject&, GameObject& p) {
             p.GetComponent<CharacterController>()->SetEnabled(false);
         },
         [](GameObject&, GameObject& p) {
             p.GetComponent<CharacterController>()->SetEnabled(true);
         }},
        {"trigger object deactivated", [](GameObject& z, GameObject&) { z.SetActive(false); },
         [](GameObject& z, GameObject&) { z.SetActive(true); }},
        {"player deactivated", [](GameObject&, GameObject& p) { p.SetActive(false); },
         [](GameObject&, GameObject& p) { p.SetActive(true); }},
        {"trigger destroyed", [](GameObject& z, GameObject&) { Destroy(&z); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        GameObject* zone = Box("Zone", {0, 1, 0}, {3, 3, 3}, true);
        zone->AddComponent<PhysicsSpy>();
        // The player stands inside the volume from the start, and as nothing calls Move she stays
        // there without a floor.
        GameObject* player = &Player({0, 0, 0})->gameObject();
        FixedSteps(3);
        ASSERT_EQ(journal().size(), 6u);  // enter and two stays, on both sides
        journal().clear();
        c.leave(*zone, *player);
        FixedSteps(3);
        // Unlike walking out, being disabled, deactivated or destroyed gives no exit, to either
        // side.
        EXPECT_THAT(journal(), IsEmpty());
        EXPECT_EQ(e.GetSystem<PhysicsWorld>()->overlapCount(), 0u);
        // An empty std::function tests false, and calling it would throw, so the case without a
        // return ends here.
        if (!c.back) continue;
        c.back(*zone, *player);
        FixedSteps(1);
        // The return counts as a new entry rather than another stay. Three steps before leaving
        // and three while away make this step 7.
        EXPECT_THAT(journal(), ElementsAre("Zone:Enter:Player@7", "Player:Enter:Zone@7"));
        journal().clear();
    }
}

TEST_F(Physics, CallbacksThatDisableAColliderStopItsLaterReports) {
    // A volume that switches itself off on entry (a pick-up): the player's side still hears the
    // entry that happened, and nothing follows.
    struct OffOnEnter : Behaviour {
        void OnTriggerEnter(Collider&) override { GetComponent<BoxCollider>()->SetEnabled(false); }
    };
    Register<OffOnEnter>("PhysicsTestOffOnEnter");
    GameObject* zone = Box("Zone", {0, 1, 0}, {3, 3, 3}, true);
    zone->AddComponent<OffOnEnter>();
    zone->AddComponent<PhysicsSpy>();
    Player({0, 0, 0});
    FixedSteps(4);
    // Four steps are run but both lines carry step 1: no stay and no exit follow in steps 2 to 4.
    EXPECT_THAT(journal(), ElementsAre("Zone:Enter:Player@1", "Player:Enter:Zone@1"));
}

TEST_F(Physics, TeleportedPlayerEntersTheVolumeAtHerNewPlace) {
    Floor();
    Box("Zone", {20, 1.5f, 0}, {2, 3, 2}, true)->AddComponent<PhysicsSpy>();
    CharacterController* cc = Player({0, 0, 0});
    FixedSteps(2);
    EXPECT_THAT(journal(), IsEmpty());
    // Goes straight to x = 20 without passing through the space between; the volume reaches from
    // 19 to 21, so the next step finds her inside.
    cc->transform().SetPosition({20, 0, 0});
    FixedSteps(1);
    EXPECT_THAT(journal(), ElementsAre("Zone:Enter:Player@3", "Player:Enter:Zone@3"));
    journal().clear();
    // Being moved out through the transform is an ordinary exit, reported to both sides, in
    // contrast to leaving by being disabled.
    cc->transform().SetPosition({0, 0, 0});
    FixedSteps(1);
    EXPECT_THAT(journal(), ElementsAre("Zone:Exit:Player@4", "Player:Exit:Zone@4"));
    // She moves on from where she was put.
    cc->Move({0.1f, -0.05f, 0});
    // The move must start from the position just set, 0 + 0.1; starting from a remembered place in
    // the volume would end near 20.1. The floor absorbs the downward part.
    EXPECT_NEAR(cc->transform().position().x, 0.1f, 1e-4f);
}

TEST_F(Physics, TriggersIgnoreStaticCollidersButSeeBodies) {
    Box("Zone", {0, 0, 0}, {4, 4, 4}, true)->AddComponent<PhysicsSpy>();
    // Sits wholly inside the volume but has no Rigidbody, so the zone's spy must not mention it.
    // The ball differs in having one, and its entry is reported.
    Box("Crate", {0, 0, 0}, {1, 1, 1});
    Rigidbody* ball = Ball({1, 0, 0});
    ball->useGravity = false;
    FixedSteps(1);
    EXPECT_THAT(journal(), ElementsAre("Zone:Enter:Ball@1", "Ball:Enter:Zone@1"));
}

TEST_F(Physics, PartsOfABodyReportToTheBodysObjectToo) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}, true)->AddComponent<PhysicsSpy>();
    GameObject* car = Now().CreateObject("Car");
    car->transform().SetPosition({10, 0, 0});
    car->AddComponent<PhysicsSpy>();
    car->AddComponent<Rigidbody>()->useGravity = false;
    // It has no Rigidbody or spy of its own. Half a metre wide and centred at 11, its leading face
    // starts at 10.75, which is 9.75 m from the volume's face at x = 1.
    GameObject* bumper = Box("Bumper", {11, 0, 0}, {0.5f, 0.5f, 0.5f});
    bumper->SetParent(car);  // now part of the car's body
    car->GetComponent<Rigidbody>()->velocity = {-20, 0, 0};
    FixedSteps(30);
    // The two sides name different objects: the zone is given the collider it met, the bumper,
    // while the report for the moving side goes to the car that owns the body. 9.75 / 0.4 = 24.4,
    // so the touch falls on step 25.
    EXPECT_THAT(
        std::vector<std::string>(journal().begin(), journal().begin() + 2),
        ElementsAre("Zone:Enter:Bumper@25", "Car:Enter:Zone@25"));  // 9.75 m at 0.4 m a step
    // Thirty steps last 0.6 s, so the bumper ends at 11 - 12 = -1: the child's transform moves
    // with the body's.
    EXPECT_NEAR(bumper->transform().position().x, 11 - 20 * 0.6f, 1e-3f);
}

// ---- rigid bodies -------------------------------------------------------------------------------

TEST_F(Physics, BallPushedForOneStepLandsWhereTheHandComputationSays) {
    Floor();
    Rigidbody* ball = Ball({0, 1, 0});
    ball->mass = 2;
    ball->AddForce({100, 0, 0});  // 50 N/kg for 0.02 s: 1 m/s
    FixedSteps(1);
    EXPECT_NEAR(ball->velocity.x, 1.0f, 1e-4f);
    // The first step already includes gravity, -0.1962 m/s, so velocity is updated within the step
    // that the force acts in.
    EXPECT_NEAR(ball->velocity.y, -9.81f * 0.02f, 1e-4f);
    FixedSteps(1);
    EXPECT_NEAR(ball->velocity.x, 1.0f, 1e-4f);  // the force is spent
    // Brings the total to 42 steps or 0.84 s, about twice the falling time, so the ball has landed
    // and come to rest before the checks.
    FixedSteps(40);
    auto* spy = ball->gameObject().GetComponent<PhysicsSpy>();
    ASSERT_EQ(spy->collisions.size(), 1u);
    // Falling 0.9 m takes sqrt(2 * 0.9 / 9.81) = 0.428 s, so it lands 0.428 m on.
    EXPECT_NEAR(spy->positionAtCollision.x, 0.428f, 0.03f);
    EXPECT_NEAR(ball->transform().position().y, 0.1f, 0.01f);
}

TEST_F(Physics, ForceModesAndDrag) {
    struct Case {
        ForceMode mode;
        float expectedVx;  // after one step, mass 2, push 10
    };
    // The four modes differ in whether mass and step length count. A push of 10 on mass 2 gives 10
    // / 2 * 0.02 = 0.1 as a force, 10 * 0.02 = 0.2 as an acceleration, 10 / 2 = 5 as an impulse
    // and 10 as a velocity change.
    for (const Case& c :
         {Case{ForceMode::Force, 10 / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 10 * 0.02f},
          Case{ForceMode::Impulse, 10 / 2.0f}, Case{ForceMode::VelocityChange, 10}}) {
        Engine e;
        Rigidbody* ball = Ball({0, 10, 0});
        ball->useGravity = false;
        ball->mass = 2;
        ball->AddForce({10, 0, 0}, c.mode);
        FixedSteps(1);
        EXPECT_NEAR(ball->velocity.x, c.expectedVx, 1e-4f) << int(c.mode);
    }
    Rigidbody* ball = Ball({0, 10, 0});
    ball->useGravity = false;
    ball->velocity = {6, 0, 0};
    ball->drag = 5;
    FixedSteps(1);
    // Drag divides the speed by 1 + drag * step: 1 + 5 * 0.02 = 1.1, giving 5.4545. Multiplying by
    // 1 - 0.1 instead would give 5.4, which the tolerance tells apart.
    EXPECT_NEAR(ball->velocity.x, 6 / 1.1f, 1e-4f);
    EXPECT_NEAR(ball->transform().position().y, 10, 1e-5f);
}

TEST_F(Physics, BallHittingTheGoalRaisesCollisionEnterOnBothOnce) {
    GameObject* goal = Box("Goal", {0, -0.5f, 0}, {2, 1, 2});
    goal->tag = "Goal";
    goal->AddComponent<PhysicsSpy>();
    Rigidbody* ball = Ball({0, 1, 0});
    FixedSteps(60);  // lands, then rests
    auto* ballSpy = ball->gameObject().GetComponent<PhysicsSpy>();
    auto* goalSpy = goal->GetComponent<PhysicsSpy>();
    // The ball lies on the goal for the rest of the 60 steps, yet that lasting contact must count
    // as one collision, not a new one per step.
    ASSERT_EQ(ballSpy->collisions.size(), 1u);
    ASSERT_EQ(goalSpy->collisions.size(), 1u);
    const Collision& seenByBall = ballSpy->collisions[0];
    EXPECT_TRUE(seenByBall.gameObject().CompareTag("Goal"));
    // The goal is a static box, so there is no body to name; the goal's own report does name the
    // ball's.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    ASSERT_FALSE(seenByBall.contacts.empty());
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1, 1e-3f);  // from the goal up to the ball
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0, 0.02f);
    // Positive although the ball falls: the value is the other side's velocity minus the
    // receiver's own, 0 - (-4.2).
    EXPECT_GT(seenByBall.relativeVelocity.y, 3.5f);  // fell 0.9 m: about 4.2 m/s
    const Collision& seenByGoal = goalSpy->collisions[0];
    EXPECT_TRUE(seenByGoal.gameObject().CompareTag("Ball"));
    EXPECT_EQ(seenByGoal.rigidbody, ball);
    // Both reports describe the same contact from the receiver's point of view, so the normal,
    // like the relative velocity below, changes sign.
    EXPECT_NEAR(seenByGoal.contacts[0].normal.y, -1, 1e-3f);
    EXPECT_FLOAT_EQ(seenByGoal.relativeVelocity.y, -seenByBall.relativeVelocity.y);
}

TEST_F(Physics, KinematicBodyFollowsItsTransformAndCarriesNoGravity) {
    Box("Zone", {3, 0.5f, 0}, {2, 2, 2}, true)->AddComponent<PhysicsSpy>();
    GameObject* lift = Box("Lift", {0, 5, 0}, {1, 1, 1});
    auto* rb = lift->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    FixedSteps(5);
    EXPECT_EQ(lift->transform().position(), vec3(0, 5, 0));
    EXPECT_THAT(journal(), IsEmpty());

    lift->transform().SetPosition({3, 0.5f, 0});
    RaycastHit hit;
    // Asked before any step has run since the move, so the query itself must notice the new
    // position. Triggers are left out because the zone's top at 1.5 would be met before the lift's
    // at 1.0.
    ASSERT_TRUE(wf::Physics::Raycast({3, 10, 0}, {0, -1, 0}, 20, &hit, false));
    EXPECT_EQ(hit.gameObject(), lift);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    FixedSteps(1);
    EXPECT_THAT(journal(), ElementsAre("Zone:Enter:Lift@6"));

    // A dynamic ball resting on it rides up with it.
    Rigidbody* ball = Ball({3, 1.1f, 0});
    // Raises the lift by 1 cm a step to 0.6, which should leave the ball at 0.6 + 0.5 + 0.1 = 1.2.
    for (int i = 1; i <= 10; ++i) {
        rb->MovePosition({3, 0.5f + 0.01f * i, 0});
        FixedSteps(1);
    }
    FixedSteps(30);
    EXPECT_NEAR(lift->transform().position().y, 0.6f, 1e-5f);
    EXPECT_NEAR(ball->transform().position().y, 1.2f, 0.02f);
}

TEST_F(Physics, NothingMovesOrStaysWhileTimeStandsStill) {
    Floor();
    Box("Zone", {0, 1, 0}, {3, 3, 3}, true)->AddComponent<PhysicsSpy>();
    Player({0, 0, 0});
    Rigidbody* ball = Ball({5, 3, 0});
    Step(3);
    Time::SetTimeScale(0);
    // Emptied after the clock is stopped, so whatever is in the journal below was reported during
    // the standstill. The player stands in the volume throughout and would give stays if steps
    // ran.
    journal().clear();
    const vec3 before = ball->transform().position();
    Step(30);
    EXPECT_EQ(ball->transform().position(), before);
    EXPECT_THAT(journal(), IsEmpty());
    Time::SetTimeScale(1);
    Step(6);
    EXPECT_LT(ball->transform().position().y, before.y);
    EXPECT_FALSE(journal().empty());
}

TEST_F(Physics, TheSameRunGivesTheSameResultBitForBit) {
    // Builds the scene from nothing in its own engine and hands back positions by value, since the
    // objects die with that engine when the function returns.
    auto run = [this](std::vector<std::string>& log) {
        Engine e;
        journal().clear();
        Floor();
        Box("Zone", {1, 1, 0}, {2, 2, 2}, true)->AddComponent<PhysicsSpy>();
        std::vector<Rigidbody*> balls;
        // Neighbouring centres are about 0.304 m apart, less than two radii of 0.2, so the balls
        // begin overlapping and have to be pushed apart. That makes the outcome sensitive to the
        // order in which contacts are handled.
        for (int i = 0; i < 6; ++i) balls.push_back(Ball({0.05f * i, 1.0f + 0.3f * i, 0}, 0.2f));
        CharacterController* cc = Player({-3, 0, 0});
        for (int i = 0; i < 150; ++i) {
            cc->Move({0.05f, -0.03f, 0.001f * i});
            Now().Frame(1.0f / 60.0f);
        }
        std::vector<vec3> where;
        for (Rigidbody* b : balls) where.push_back(b->transform().position());
        where.push_back(cc->transform().position());
        // Copied out because the next run clears the shared journal.
        log = journal();
        return where;
    };
    std::vector<std::string> first, second;
    const std::vector<vec3> a = run(first);
    const std::vector<vec3> b = run(second);
    // Compared exactly, without tolerance: a difference in the last bit of a coordinate fails the
    // test.
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, second);
    // Two empty journals would be equal as well, so this makes sure the comparison had something
    // to compare.
    EXPECT_FALSE(first.empty());
}

// ---- queries ------------------------------------------------------------------------------------

TEST_F(Physics, LinecastFromBehindAWallReportsItsNearSide) {
    GameObject* wall = Box("Wall", {5, 1, 0}, {1, 4, 4});
    GameObject* mist = Box("Mist", {8, 1, 0}, {1, 4, 4}, true);
    RaycastHit hit;
    ASSERT_TRUE(wf::Physics::Linecast({10, 1, 0}, {0, 1, 0}, &hit, false));
    EXPECT_EQ(hit.gameObject(), wall);
    // The wall spans x from 4.5 to 5.5 and the line comes from x = 10, so it meets 5.5 after 4.5
    // m, with the normal pointing back to the start.
    EXPECT_NEAR(hit.point.x, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, 1, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    ASSERT_TRUE(wf::Physics::Linecast({10, 1, 0}, {0, 1, 0}, &hit));
    EXPECT_EQ(hit.gameObject(), mist);  // triggers count unless left out
    // The range is respected: 3 m reaches x = 7, short of the face at 5.5, while 5 m reaches x =
    // 5.
    EXPECT_FALSE(wf::Physics::Raycast({10, 1, 0}, {-1, 0, 0}, 3, &hit, false));
    EXPECT_TRUE(wf::Physics::Raycast({10, 1, 0}, {-1, 0, 0}, 5, &hit, false));
    EXPECT_FALSE(wf::Physics::Linecast({5, 1, 0}, {0, 1, 0}, &hit, false));  // starts inside

    // Code moves and switches colliders between steps; queries see it at once.
    wall->transform().SetPosition({2, 1, 0});
    ASSERT_TRUE(wf::Physics::Linecast({10, 1, 0}, {0, 1, 0}, &hit, false));
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(wf::Physics::Linecast({10, 1, 0}, {0, 1, 0}, &hit, false));
}

TEST_F(Physics, ShapesTakeTheirSizeCentreAxisAndScale) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> make;
        float x;    // where a ray comes straight down
        float top;  // the height it meets
    };
    const std::vector<Case> cases = {
        {"box",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>()->size = {2, 4, 2};
         },
         0, 2},
        {"box scaled, off centre",
         [](GameObject& o) {
             // Scale applies to the offset as well as the size: the centre goes to 1 * 3 = 3 and
             // the half height to 0.5 * 3 = 1.5, so the top is at 4.5.
             o.AddComponent<BoxCollider>()->center = {0, 1, 0};
             o.transform().localScale = {1, 3, 1};
         },
         0, 4.5f},
        {"sphere scaled",
         [](GameObject& o) {
             o.AddComponent<SphereCollider>();
             o.transform().localScale = vec3(2.0f);
         },
         0, 1},
        {"upright capsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>()->height = 3; }, 0,
         1.5f},
        {"capsule along x",
         [](GameObject& o) {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->height = 3;
             c->direction = 0;
         },
         1.2f, std::sqrt(0.25f - 0.04f)},  // over the cap, 0.2 past the cylinder's end
        {"hull of points",
         [](GameObject& o) {
             // The slanted face passes through y = 1.6 under the ray. The margin is measured along
             // the face's normal, (1, 0.5, 1) / 1.5, so 5 mm there lifts the surface by 0.005 * 3
             // = 0.015 vertically, more than the tolerance of 0.01.
             o.AddComponent<MeshCollider>()->points = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 2, 0}};
         },
         0.1f, 1.615f},  // x + z + y / 2 = 1 at z = 0.1, and the hull's 5 mm margin
        {"plane primitive",
         [](GameObject& o) {
             // The collider gets no points of its own here; the renderer on the same object tells
             // it the shape. The ray at x = 4 checks that the plane reaches that far.
             o.AddComponent<MeshRenderer>()->primitive = PrimitiveType::Plane;
             o.AddComponent<MeshCollider>();
         },
         4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        GameObject* o = Now().CreateObject(c.name);
        c.make(*o);
        // The hull has a side face lying in the plane z = 0, which a ray at z = 0 would merely
        // graze; 0.1 takes it through the inside.
        const float z = std::string(c.name) == "hull of points" ? 0.1f : 0.0f;
        RaycastHit hit;
        ASSERT_TRUE(wf::Physics::Raycast({c.x, 10, z}, {0, -1, 0}, 20, &hit));
        EXPECT_EQ(hit.gameObject(), o);
        EXPECT_NEAR(hit.point.y, c.top, 0.01f);
    }
}

TEST_F(Physics, OverlapSphereListsTouchingColliders) {
    GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1});
    GameObject* t = Box("T", {2, 0, 0}, {1, 1, 1}, true);
    Box("Far", {10, 0, 0}, {1, 1, 1});
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject().name);
        return out;
    };
    // The sphere covers x from 0.4 to 1.6 and so reaches 0.1 into both boxes, whose faces are at
    // 0.5 and 1.5. With radius 0.4 it covers 0.6 to 1.4 and falls short of both.
    EXPECT_THAT(names(wf::Physics::OverlapSphere({1, 0, 0}, 0.6f)), ElementsAre("A", "T"));
    EXPECT_THAT(names(wf::Physics::OverlapSphere({1, 0, 0}, 0.6f, false)), ElementsAre("A"));
    EXPECT_THAT(names(wf::Physics::OverlapSphere({1, 0, 0}, 0.4f)), IsEmpty());
    a->transform().localScale = vec3(2.0f);
    // The scale was written as a plain field, so Touch has to tell the world before the next
    // query. A's face is then at x = 1, the sphere's centre.
    a->transform().Touch();
    EXPECT_THAT(names(wf::Physics::OverlapSphere({1, 0, 0}, 0.4f)), ElementsAre("A"));
    (void)t;
}

// The world looks only at what the engine lists as moved: a move through the setters is seen by
// the next query, a child moves with its parent, and a field written without a touch is seen
// within the steps between whole looks; listed objects that go leave nothing behind.
TEST_F(Physics, MovesAreSeenAtOnceAndUntouchedEditsWithinAFewSteps) {
    GameObject* wall = Box("Wall", {0, 0, 0}, {1, 4, 4});
    GameObject* post = Box("Post", {0, 0, 0}, {0.2f, 4, 0.2f});
    // Passing false keeps the local pose instead of the world pose; the local position set next
    // puts the post 3 m along z from the wall, clear of its edge at 2.
    post->SetParent(wall, false);
    post->transform().localPosition = {0, 0, 3};
    post->transform().Touch();
    FixedSteps(3);
    RaycastHit hit;
    auto hits = [&](vec3 from) { return wf::Physics::Raycast(from, {0, -1, 0}, 20, &hit); };
    ASSERT_TRUE(hits({0, 10, 0}));
    EXPECT_TRUE(hits({0, 10, 3}));

    wall->transform().SetPosition({10, 0, 0});  // no step between the move and the queries
    EXPECT_FALSE(hits({0, 10, 0}));
    EXPECT_TRUE(hits({10, 10, 0}));
    EXPECT_TRUE(hits({10, 10, 3})) << "the child goes with its parent";

    // The new length reaches z = 6. The ray at 5.5 misses both the old wall, which ended at 2, and
    // the post at 3, so a hit proves the new size is in use.
    wall->GetComponent<BoxCollider>()->size = {1, 4, 12};  // no touch: found by a whole look
    FixedSteps(30);
    EXPECT_TRUE(hits({10, 10, 5.5f}));

    GameObject* gone = Box("Gone", {0, 0, 0}, {1, 1, 1});
    // Moved and destroyed with no step between, so the object is on the list of moved things when
    // it goes.
    gone->transform().SetPosition({0, 0, -5});
    Now().Destroy(gone);
    FixedSteps(2);
    EXPECT_FALSE(hits({0, 10, -5}));
}

// A crate turned 45 degrees off the cube's edge: their boxes' bounds overlap long before they do.
TEST_F(Physics, TurnedBoxesMeetOnlyWhenTheyTouch) {
    Box("Cube", {0, 0, 0}, {2, 2, 2}, true)->AddComponent<PhysicsSpy>();
    // Its near face lies 1.5 * sqrt(2) - 0.5 = 1.62 m out along the diagonal, against 1.41 m for
    // the cube's edge. Its bounds, however, begin at x = 1.5 - 0.707 = 0.79, inside the cube's.
    GameObject* crate = Box("Crate", {1.5f, 0, 1.5f}, {1, 1, 1});
    // A body is needed for the trigger to notice the crate at all; kinematic keeps gravity from
    // pulling it away.
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    crate->transform().SetEulerAngles({0, 45, 0});
    FixedSteps(2);  // 0.21 m from the cube's edge along the diagonal
    EXPECT_THAT(journal(), IsEmpty());
    crate->transform().SetPosition({1.2f, 0, 1.2f});  // 0.22 m into it
    FixedSteps(1);
    EXPECT_THAT(journal(), ElementsAre("Cube:Enter:Crate@3"));
}

// Spheres and capsules meet boxes at the boxes' surfaces, edges rounded by the 0.04 m margin: a
// 2 m cube turned 45 degrees reaches 0.96 * sqrt(2) + 0.04 = 1.3977 m along its diagonal.
TEST_F(Physics, RoundShapesMeetTurnedBoxesAtTheirSurfaces) {
    // Each pair of radii brackets a gap by about 0.01 m: 2.5 - 1 = 1.5 at the face and 2 - 1.3977
    // = 0.6023 at the edge. With a sharp edge at 1.4142 the second gap would be 0.5858, and the
    // radius 0.59 would wrongly meet.
    struct Case {
        const char* what;
        vec3 turn, center;
        float radius;
        bool meets;
    } cases[] = {
        {"face, short", {0, 0, 0}, {0, 0, 2.5f}, 1.49f, false},
        {"face, reaching", {0, 0, 0}, {0, 0, 2.5f}, 1.51f, true},
        {"edge, short", {0, 45, 0}, {2, 0, 0}, 0.59f, false},
        {"edge, reaching", {0, 45, 0}, {2, 0, 0}, 0.61f, true},
        {"inside", {10, 20, 30}, {0.2f, 0.1f, 0}, 0.1f, true},
    };
    GameObject* box = Box("Cube", {0, 0, 0}, {2, 2, 2}, true);
    for (const Case& c : cases) {
        box->transform().SetEulerAngles(c.turn);
        EXPECT_EQ(wf::Physics::OverlapSphere(c.center, c.radius).size(), c.meets ? 1u : 0u)
            << c.what;
    }

    // A capsule lying along x over the cube turned about x, whose top edge runs along x.
    box->transform().SetEulerAngles({45, 0, 0});
    box->AddComponent<PhysicsSpy>();
    GameObject* bar = Now().CreateObject("Bar");
    auto* capsule = bar->AddComponent<CapsuleCollider>();
    capsule->direction = 0;
    capsule->radius = 0.25f;
    bar->AddComponent<Rigidbody>()->isKinematic = true;
    // Set before the first step runs, so the bar is never seen at the origin, inside the cube,
    // where it was created. The capsule's underside is now 0.02 m above the edge; the later
    // position puts it 0.02 m below.
    bar->transform().SetPosition({0, 1.3977f + 0.25f + 0.02f, 0});
    FixedSteps(2);
    EXPECT_THAT(journal(), IsEmpty());
    bar->transform().SetPosition({0, 1.3977f + 0.25f - 0.02f, 0});
    FixedSteps(1);
    EXPECT_THAT(journal(), ElementsAre("Cube:Enter:Bar@3"));
}

// ---- character controller -----------------------------------------------------------------------

TEST_F(Physics, CharacterSlidesAlongAWallAndStaysGroundedOnTheFloor) {
    Floor();
    Box("Wall", {2.5f, 2, 0}, {1, 4, 40});  // its face at x = 2
    CharacterController* cc = Player({0, 0, 0});
    const float dt = 1.0f / 60.0f;
    int sides = 0;
    for (int i = 0; i < 120; ++i) {
        // Over 120 frames this asks for 4 m along x and 4 m along z. The wall stops x at 2 - 0.5 =
        // 1.5 after some 45 frames, leaving about 75 that touch it, which the count above 60
        // allows for.
        const int flags = cc->Move(vec3(2 * dt, -2 * dt, 2 * dt));
        if (flags & CharacterController::Sides) ++sides;
        Now().Frame(dt);
    }
    const vec3 p = cc->transform().position();
    EXPECT_NEAR(p.x, 1.5f, 0.02f);  // radius 0.5 from the wall
    EXPECT_NEAR(p.z, 4.0f, 0.05f);  // the sliding keeps the along-wall motion
    EXPECT_NEAR(p.y, 0.0f, 0.02f);
    EXPECT_GT(sides, 60);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(cc->collisionFlags() & CharacterController::Below);

    cc->Move(vec3(0, 1, 0));  // a jump: nothing under her any more
    // No frame is run after the jump: Move itself brings the grounded state up to date.
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(Physics, CharacterClimbsLowStepsOnly) {
    struct Case {
        float stepHeight;
        float minX, maxX, expectedY;  // 3 m of walking; the step's face is at x = 2
    };
    for (const Case& c : {Case{0.2f, 2.7f, 3.0f, 0.2f}, Case{0.5f, 1.47f, 1.5f, 0.0f}}) {
        SCOPED_TRACE(c.stepHeight);
        Engine e;
        Floor();
        // Centred at half its height, so it stands on the floor whatever the case's height, and
        // its near face is at 4 - 2 = 2.
        Box("Step", {4, c.stepHeight / 2, 0}, {4, c.stepHeight, 4});  // from x = 2
        CharacterController* cc = Player({0, 0, 0});
        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < 90; ++i) {
            cc->Move(vec3(2 * dt, -2 * dt, 0));
            Now().Frame(dt);
        }
        const vec3 p = cc->transform().position();
        // The low step may cost a little of the 3 m walked. The high one holds the capsule a
        // radius before its face, at 2 - 0.5 = 1.5.
        EXPECT_GE(p.x, c.minX);
        EXPECT_LE(p.x, c.maxX);
        EXPECT_NEAR(p.y, c.expectedY, 0.02f);
        EXPECT_TRUE(cc->isGrounded());
    }
}

TEST_F(Physics, CharacterWalksUpSlopesWithinTheSlopeLimitOnly) {
    for (float degrees : {30.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        Engine e;
        Floor();
        // A long ramp whose top surface rises from the ground at x = 2.
        const quat tilt = EulerToQuat({0, 0, degrees});
        // In the box's own axes the upper near edge is at (-4, 0.1). Offsetting the centre by the
        // turned opposite, (4, -0.1), puts that edge at (2, 0), so the slope starts at ground
        // level whatever the angle.
        GameObject* ramp = Box("Ramp", vec3(2, 0, 0) + tilt * vec3(4, -0.1f, 0), {8, 0.2f, 4});
        ramp->transform().SetRotation(tilt);
        CharacterController* cc = Player({0, 0, 0});
        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < 120; ++i) {
            cc->Move(vec3(2 * dt, -2 * dt, 0));
            Now().Frame(dt);
        }
        const vec3 p = cc->transform().position();
        if (degrees < cc->slopeLimit) {
            EXPECT_NEAR(p.x, 4, 0.1f);  // the full pace across the ground
            // The round bottom (radius 0.5) rests r (1 / cos - 1) above the slope under her.
            const float a = glm::radians(degrees);
            // At 30 degrees and x = 4 this is 2 * 0.577 = 1.155 for the slope plus 0.5 * 0.155 =
            // 0.077 for the round bottom, about 1.23.
            EXPECT_NEAR(p.y, (p.x - 2) * std::tan(a) + 0.5f * (1 / std::cos(a) - 1), 0.02f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            // On the steep ramp the capsule's side meets the surface before her centre reaches its
            // foot, and she must not be lifted.
            EXPECT_LT(p.x, 2);
            EXPECT_LT(p.y, 0.05f);
        }
    }
}

TEST_F(Physics, CharacterIsBlockedByBodiesButNotByTriggersOrWhatSheCarries) {
    Floor();
    Box("Mist", {2, 1, 0}, {1, 2, 4}, true);
    CharacterController* cc = Player({0, 0, 0});
    GameObject* tray = Box("Tray", {0.9f, 1, 0}, {0.4f, 0.1f, 0.4f});
    // Keeps its place in the world, 0.9 m ahead of her and right in her path. If her own children
    // blocked her, the 3 m move below would fall short.
    tray->SetParent(&cc->gameObject());
    cc->Move({3, -0.01f, 0});
    EXPECT_NEAR(cc->transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(tray->transform().position().x, 3.9f, 1e-3f);

    Rigidbody* ball = Ball({5, 0.5f, 0}, 0.5f);
    // Kinematic, so the ball neither falls nor gives way. Capsule and ball touch when their
    // centres are 0.5 + 0.5 = 1 m apart, so she stops near x = 4 instead of 6.
    ball->isKinematic = true;
    cc->Move({3, -0.01f, 0});
    EXPECT_NEAR(cc->transform().position().x, 4 - 0.01f, 0.01f);
    cc->SetEnabled(false);
    // A disabled controller ignores the request: it reports no contact and leaves the position
    // where the last move ended.
    EXPECT_EQ(cc->Move({1, 0, 0}), CharacterController::None);
    EXPECT_NEAR(cc->transform().position().x, 4 - 0.01f, 0.01f);
}

// Static geometry follows its ancestors: moved grandparent, another parent, and a parent moved
// while the world is not looking (between steps, without a query).
TEST_F(Physics, StaticCollidersFollowTheirAncestorsAndNewParents) {
    GameObject* town = engine.CreateObject("Town");
    GameObject* street = engine.CreateObject("Street", town);
    GameObject* wall = Box("Wall", {0, 1, 10}, {4, 2, 0.5f});
    wall->SetParent(street);
    GameObject* other = engine.CreateObject("Other");
    other->transform().SetPosition({30, 0, 0});
    FixedSteps(1);
    // Returns the name of what the line meets, or an empty string for a miss, so one comparison
    // covers both outcomes.
    auto hitAt = [](vec3 from, vec3 to) {
        RaycastHit hit;
        return wf::Physics::Linecast(from, to, &hit) ? hit.collider->gameObject().name
                                                     : std::string();
    };
    EXPECT_EQ(hitAt({0, 1, 0}, {0, 1, 20}), "Wall");

    town->transform().SetPosition({0, 0, 5});  // two levels up
    FixedSteps(1);
    // The wall's near face has gone from z = 9.75 to 14.75. A line ending at 14 would still hit
    // the old place, so a miss shows that nothing was left behind there.
    EXPECT_EQ(hitAt({0, 1, 0}, {0, 1, 14}), "");
    EXPECT_EQ(hitAt({0, 1, 0}, {0, 1, 20}), "Wall");
    EXPECT_NEAR(wall->transform().position().z, 15, 1e-4f);

    wall->SetParent(other, false);  // keeps its local pose: now at x 30
    FixedSteps(1);
    EXPECT_EQ(hitAt({0, 1, 0}, {0, 1, 20}), "");
    EXPECT_EQ(hitAt({30, 1, 0}, {30, 1, 20}), "Wall");

    // Takes the wall from z = 10 to 5. The line ends at z = 7, short of the former near face at
    // 9.75, so it can hit only if the query picks up the parent's move.
    other->transform().Translate({0, 0, -5}, true);
    EXPECT_EQ(hitAt({30, 1, 0}, {30, 1, 7}), "Wall");  // a query syncs too
}

}  // namespace
}  // namespace wf::test
