/*
 * Checks how a 3D body turns forces, drag, frozen axes and its type into motion, mostly by setting
 * fields, running one to three steps and comparing with values worked out by hand. Requests made
 * through AddForce wait in accumulators until a step in which the body integrates uses them up, so
 * the tests look at both the motion and what is left in the accumulators. Gravity is switched off
 * where it would blur the expected numbers. The remaining tests cover the link between Transform
 * and body, the refusal of a second body, and the inertia tensor.
 */
#include "physicsfixture.h"

#include <cmath>

namespace
{
using namespace physicstest;
using BodyType = Rigidbody3D::BodyType3D;
using ForceMode = Rigidbody3D::ForceMode;

// Length of one step in seconds. Expected velocities are an acceleration times this.
constexpr float dt = 1.0f / 240.0f;

TEST_F(PhysicsTest, AFreshBodyFallsOneStepOfGravity)
{
    GameObject* object = Object("body", Vec3D(0.0f, 5.0f, 0.0f));
    Rigidbody3D* body = Body(object);
    Steps(1);
    EXPECT_FLOAT_EQ(body->velocity.y, -9.81f / 240.0f);
    // Near 5 a float resolves only about 5e-7, so the drop of 0.00017 is compared with a tolerance
    // of 1e-6 and not to the last digits.
    EXPECT_NEAR(Y(object) - 5.0f, -9.81f / (240.0f * 240.0f), 1e-6f);
    EXPECT_FLOAT_EQ(body->inverseMass, 1.0f);
}

// One request and its expected result. Force and Impulse are divided by the mass, while
// Acceleration and VelocityChange ignore it. Impulse and VelocityChange alter the velocity at once
// and leave the acceleration at 0.
struct ForceCase
{
    ForceMode mode;
    Vec3D request;
    float mass;
    // Expected y of acceleration and velocity after one step without gravity.
    float acceleration;
    float velocity;
};

TEST_F(PhysicsTest, EachForceModeReachesItsOwnAccumulatorAndActsOnlyOnTheNextStep)
{
    // With mass 2, a force of 240 gives an acceleration of 120 and a velocity of 0.5 after one
    // step. An impulse of 2 gives a velocity of 1, and a velocity change of 2 gives the full 2.
    const ForceCase cases[] = {
        {ForceMode::Force, Vec3D(0.0f, 240.0f, 0.0f), 2.0f, 120.0f, 120.0f * dt},
        {ForceMode::Impulse, Vec3D(0.0f, 2.0f, 0.0f), 2.0f, 0.0f, 1.0f},
        {ForceMode::VelocityChange, Vec3D(0.0f, 2.0f, 0.0f), 2.0f, 0.0f, 2.0f},
        {ForceMode::Acceleration, Vec3D(0.0f, 2.0f, 0.0f), 2.0f, 2.0f, 2.0f * dt},
        // Not a mode: nothing happens.
        {static_cast<ForceMode>(7), Vec3D(0.0f, 2.0f, 0.0f), 2.0f, 0.0f, 0.0f},
    };
    for (const ForceCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody3D* body = Body(Object("body", Vec3D(0.0f, 0.0f, 0.0f)));
        body->useGravity = false;
        body->mass = c.mass;
        body->AddForce(c.request, c.mode);
        Steps(1);
        EXPECT_FLOAT_EQ(body->acceleration.y, c.acceleration);
        EXPECT_FLOAT_EQ(body->velocity.y, c.velocity);
        // The accumulators are emptied: the next step adds nothing.
        const float velocity = body->velocity.y;
        Steps(1);
        EXPECT_FLOAT_EQ(body->acceleration.y, 0.0f);
        EXPECT_FLOAT_EQ(body->velocity.y, velocity);
        // Takes the body out of the world, so that later cases step only their own.
        body->GetGameObject()->RemoveComponent(body);
    }
}

// The two drags work on different scales. Linear drag is spread over time: 0.5 keeps 0.5^(1/240),
// about 0.997, per step and so half the speed after a second. Angular drag applies in full at each
// step: 0.05 turns 2 into 1.9.
TEST_F(PhysicsTest, DragsDampThePerStepVelocities)
{
    Rigidbody3D* body = Body(Object("body", Vec3D(0.0f, 0.0f, 0.0f)));
    body->useGravity = false;
    body->drag = 0.5f;
    body->angularDrag = 0.05f;
    // Rotation axes start out frozen, and a frozen one would have its spin set to zero.
    body->freezeRotX = false;
    body->velocity = Vec3D(1.0f, 0.0f, 0.0f);
    body->angularVelocity = Vec3D(2.0f, 0.0f, 0.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(body->velocity.x, std::pow(0.5f, dt));
    EXPECT_FLOAT_EQ(body->angularVelocity.x, 2.0f * 0.95f);
    // The rotation about x turned by the step's angular velocity, in degrees.
    EXPECT_NEAR(body->GetGameObject()->GetTransform()->GetWorldRotation().x, 1.9f * dt * 57.29578f, 0.01f);
}

// With a drag of 3 a damping base of 1 - drag would be -2, and its fractional power NaN. Gravity
// is left on, so y is only required to be finite.
TEST_F(PhysicsTest, ADragAboveOneStopsTheBodyInsteadOfMakingItNaN)
{
    Rigidbody3D* body = Body(Object("body", Vec3D(0.0f, 0.0f, 0.0f)));
    body->drag = 3.0f;
    body->velocity = Vec3D(4.0f, 0.0f, 0.0f);
    Steps(2);
    EXPECT_EQ(body->velocity.x, 0.0f);
    EXPECT_TRUE(std::isfinite(body->velocity.y));
    EXPECT_TRUE(std::isfinite(Y(body->GetGameObject())));
}

TEST_F(PhysicsTest, FrozenAxesKeepTheTransformsRotationAndZeroTheSpin)
{
    GameObject* object = Object("body", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(1.0f, 1.0f, 1.0f), Vec3D(10.0f, 20.0f, 30.0f));
    // Read back from the Transform and not taken as (10, 20, 30), so the comparison starts from
    // what the Transform itself reports.
    const Vec3D start = object->GetTransform()->GetWorldRotation();
    Rigidbody3D* body = Body(object);
    body->angularVelocity = Vec3D(1.0f, 2.0f, 3.0f);
    // Both an existing spin and a torque are present, so the freeze has to cancel the old motion
    // and the new.
    body->AddTorque(Vec3D(5.0f, 5.0f, 5.0f));
    Steps(3);
    // Only the Transform's own matrix round trip remains.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(object->GetTransform()->GetWorldRotation()[k], start[k], 1e-3f);
    EXPECT_EQ(body->angularVelocity, Vec3D(0.0f, 0.0f, 0.0f));
}

// A body that is skipped must also leave its accumulators alone: a request made in the meantime
// waits for it and is not lost.
TEST_F(PhysicsTest, BodiesThatDoNotIntegrateKeepTheirObjectAndTheirRequests)
{
    struct Case
    {
        const char* name;
        BodyType type;
        float mass;
        bool enabled;
        bool active;
    };
    const Case cases[] = {
        {"mass 0", BodyType::Dynamic, 0.0f, true, true},
        {"static", BodyType::Static, 1.0f, true, true},
        {"disabled", BodyType::Dynamic, 1.0f, false, true},
        {"inactive", BodyType::Dynamic, 1.0f, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* object = Object(c.name, Vec3D(1.0f, 2.0f, 3.0f));
        Rigidbody3D* body = Body(object, c.type);
        body->mass = c.mass;
        body->SetIsEnabled(c.enabled);
        object->SetActive(c.active);
        // Made while the body cannot integrate. The two steps that follow must neither apply it
        // nor clear it.
        body->AddForce(Vec3D(0.0f, 10.0f, 0.0f), ForceMode::Impulse);
        Steps(2);
        EXPECT_EQ(object->GetTransform()->GetWorldPosition(), Vec3D(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(body->impulseAccumulator, Vec3D(0.0f, 10.0f, 0.0f));
        // Once it integrates again, the kept request takes effect.
        body->mass = 1.0f;
        // Undoes every possible reason for the skip, whichever one this case used, so that the
        // next step integrates.
        body->bodyType = BodyType::Dynamic;
        body->SetIsEnabled(true);
        object->SetActive(true);
        Steps(1);
        EXPECT_EQ(body->impulseAccumulator, Vec3D(0.0f, 0.0f, 0.0f));
        // The impulse of 10 on mass 1 gives a velocity of 10, less one step of gravity, so about
        // 9.96.
        EXPECT_GT(body->velocity.y, 9.0f);
    }
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransformAndVelocityAndDiscardsForces)
{
    GameObject* still = Object("still", Vec3D(0.0f, 1.0f, 0.0f));
    Rigidbody3D* stillBody = Body(still, BodyType::Kinematic);
    // Unlike a body that does not integrate, a kinematic one empties its accumulators at each step
    // without using them.
    stillBody->AddForce(Vec3D(0.0f, 100.0f, 0.0f), ForceMode::VelocityChange);
    GameObject* moving = Object("moving", Vec3D(0.0f, 1.0f, 0.0f));
    Body(moving, BodyType::Kinematic)->velocity = Vec3D(240.0f, 0.0f, 0.0f);
    Steps(2);
    EXPECT_EQ(still->GetTransform()->GetWorldPosition(), Vec3D(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(stillBody->velocity, Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(stillBody->velocityChangeAccumulator, Vec3D(0.0f, 0.0f, 0.0f));
    // Two steps of 240 / 240 = 1 unit each. The velocity set by hand moves the body, while gravity
    // does not.
    EXPECT_NEAR(moving->GetTransform()->GetWorldPosition().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, ASecondBodyIsRefusedAndTheFirstKeepsWorking)
{
    GameObject* object = Object("body", Vec3D(0.0f, 0.0f, 0.0f));
    Rigidbody3D* first = Body(object);
    EXPECT_EQ(Body(object), nullptr);
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_EQ(Debug::logList.front()->text, "No Multiple Rigidbodies");
    EXPECT_EQ(object->GetRigidbody3D(), first);
    EXPECT_EQ(World().bodies.size(), 1u);
    Steps(1);
    // The first body still falls, so the refused one has not displaced it in the world.
    EXPECT_LT(first->velocity.y, 0.0f);
    object->RemoveComponent(first);
    EXPECT_EQ(object->GetRigidbody3D(), nullptr);
    EXPECT_TRUE(World().bodies.empty());
}

// No step runs here, so the body's position and rotation can only have come from the setters
// themselves.
TEST_F(PhysicsTest, TheTransformsWorldSettersPushIntoAnEnabledBodyOnly)
{
    GameObject* object = Object("body", Vec3D(0.0f, 0.0f, 0.0f));
    Rigidbody3D* body = Body(object);
    object->GetTransform()->SetWorldPosition(Vec3D(1.0f, 2.0f, 3.0f));
    object->GetTransform()->SetWorldRotation(Vec3D(0.0f, 45.0f, 0.0f));
    EXPECT_EQ(body->position, Vec3D(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(body->rotation.y, 45.0f, 1e-4f);
    // From here the body keeps its last pose, (1, 2, 3), however the Transform moves.
    body->SetIsEnabled(false);
    object->GetTransform()->SetWorldPosition(Vec3D(7.0f, 7.0f, 7.0f));
    EXPECT_EQ(body->position, Vec3D(1.0f, 2.0f, 3.0f));
}

TEST_F(PhysicsTest, TheInertiaTensorSumsTheShapesOfTheObject)
{
    GameObject* ball = Object("ball", Vec3D(0.0f, 10.0f, 0.0f));
    SphereCollider* sphere = Sphere(ball, 0.5f);
    Rigidbody3D* ballBody = Body(ball);
    ballBody->mass = 2.0f;
    // Taken from the collider because the world radius passes through approximate scale lengths
    // and may differ slightly from 0.5. A solid sphere has 0.4 * m * r * r on the diagonal, here
    // about 0.2, and 0 elsewhere.
    const float r = sphere->WorldRadius();
    const Mtx33 sphereTensor = sphere->CalculateInertiaTensor(ballBody);
    EXPECT_FLOAT_EQ(sphereTensor.m[0], 0.4f * 2.0f * r * r);
    EXPECT_FLOAT_EQ(sphereTensor.m[1], 0.0f);

    GameObject* crate = Object("crate", Vec3D(5.0f, 10.0f, 0.0f), Vec3D(2.0f, 1.0f, 1.0f));
    BoxCollider* box = Box(crate);
    Rigidbody3D* crateBody = Body(crate);
    const Mtx33 boxTensor = box->CalculateInertiaTensor(crateBody);
    // Half extents (1, 0.5, 0.5), within the Transform's fast-length scale.
    EXPECT_NEAR(boxTensor.m[0], 0.5f / 12.0f, 1e-3f);
    EXPECT_NEAR(boxTensor.m[4], 1.25f / 12.0f, 1e-3f);
    EXPECT_NEAR(boxTensor.m[8], 1.25f / 12.0f, 1e-3f);

    // The colliders' own tensors above needed no step; the body's total and its inverse are read
    // after one. The objects are 5 apart and high up, so no contact interferes.
    Steps(1);
    // The body's diagonal is 1 plus the sphere's share, about 1.2, and its inverse about 0.83.
    EXPECT_FLOAT_EQ(ballBody->inertiaTensor.m[0], 1.0f + 0.4f * 2.0f * r * r);
    EXPECT_NEAR(ballBody->inverseInertiaWorld.m[0], 1.0f / (1.0f + 0.4f * 2.0f * r * r), 1e-3f);
}
} // namespace
