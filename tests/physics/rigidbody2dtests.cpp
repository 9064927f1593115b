/*
 * Checks how 2D bodies integrate, how long a force lasts, and which components an object or the 2D
 * world will accept. Tests of single steps advance the 2D world directly, while those about frames
 * set deltaTime and call the game's Update. Most expected values follow from a step of 1/240 s.
 * Many bodies are given a drag of 0, because the default drag would stop them at every step and
 * hide the effect under test.
 */
#include "physicsfixture.h"

#include "vesperengines/components/capsulecollider.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using namespace physicstest;

// True when some log entry contains the text. Entries from earlier calls count too, so tests clear
// the list before the call they are asking about.
bool Logged(const std::string& text)
{
    return std::any_of(Debug::logList.begin(), Debug::logList.end(),
                       [&](const Debug* entry) { return entry->text.find(text) != std::string::npos; });
}

TEST_F(PhysicsTest, TheDefaultDragStopsA2DBodyAtEveryStepWhileWithoutDragGravityAcceleratesIt)
{
    GameObject* held = Object("held", Vec3D(0.0f, 5.0f, 0.0f));
    Rigidbody2D* heldBody = Body2D(held);
    GameObject* falling = Object("falling", Vec3D(3.0f, 5.0f, 0.0f));
    Rigidbody2D* fallingBody = Body2D(falling, Rigidbody2D::BodyType2D::Dynamic, 0.0f);

    Steps2D(1);
    // The velocity is damped to zero before it moves the body, so the height stays at exactly 5
    // although gravity is on.
    EXPECT_EQ(heldBody->velocity, Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Y(held), 5.0f);
    EXPECT_NEAR(fallingBody->velocity.y, -9.81f / 240.0f, 1e-6f);
    // The position uses the velocity already updated in this step, so the body drops by 9.81 / 240
    // / 240, about 0.00017, in the very first one. Moving before accelerating would leave it at 5.
    EXPECT_NEAR(Y(falling), 5.0f - 9.81f / 240.0f / 240.0f, 1e-6f);
    Steps2D(1);
    EXPECT_NEAR(fallingBody->velocity.y, -2.0f * 9.81f / 240.0f, 1e-6f);
    EXPECT_EQ(Y(held), 5.0f);
}

// A negative base raised to a fractional power gives NaN, which is what 1 - 1.5 = -0.5 would do as
// a damping base. Gravity stays on, so the zeros cover its pull as well as the starting velocity.
TEST_F(PhysicsTest, A2DDragAboveOneStopsTheBodyInsteadOfMakingItsVelocityNaN)
{
    GameObject* object = Object("object", Vec3D(0.0f, 0.0f, 0.0f));
    Rigidbody2D* body = Body2D(object, Rigidbody2D::BodyType2D::Dynamic, 1.5f);
    body->velocity = Vec3D(2.0f, 0.0f, 0.0f);
    Steps2D(3);
    EXPECT_EQ(body->velocity, Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(object->GetTransform()->GetWorldPosition(), Vec3D(0.0f, 0.0f, 0.0f));
}

TEST_F(PhysicsTest, A2DForceActsOnEveryStepOfItsFrameAndIsGoneAfterIt)
{
    GameObject* object = Object("object", Vec3D(0.0f, 0.0f, 0.0f));
    Rigidbody2D* body = Body2D(object, Rigidbody2D::BodyType2D::Dynamic, 0.0f);
    body->useGravity = false;
    body->AddForce(Vec3D(24.0f, 0.0f, 0.0f));

    // A frame of 1/60 s runs four steps of 1/240 s.
    game->time.deltaTime = 1.0f / 60.0f;
    // Four steps at an acceleration of 24 add 4 * 24 / 240 = 0.4. If the force were still there in
    // the second frame, the velocity would reach 0.8.
    game->Update();
    EXPECT_NEAR(body->velocity.x, 4.0f * 24.0f / 240.0f, 1e-5f);
    EXPECT_EQ(body->forceAccumulator, Vec3D(0.0f, 0.0f, 0.0f));
    game->Update();
    EXPECT_NEAR(body->velocity.x, 0.4f, 1e-5f);
}

TEST_F(PhysicsTest, AFrameRunsAtMostFive2DSteps)
{
    GameObject* object = Object("object", Vec3D(0.0f, 0.0f, 0.0f));
    Rigidbody2D* body = Body2D(object, Rigidbody2D::BodyType2D::Dynamic, 0.0f);
    body->useGravity = false;
    body->velocity = Vec3D(240.0f, 0.0f, 0.0f);
    // Enough time for 240 steps, which would carry the body to x = 240 without the limit.
    game->time.deltaTime = 1.0f;
    game->Update();
    // One unit a step.
    EXPECT_NEAR(object->GetTransform()->GetWorldPosition().x, 5.0f, 1e-3f);
}

TEST_F(PhysicsTest, StaticAndMasslessBodiesAndDisabledOnesStayWhereTheyAre)
{
    struct Case
    {
        const char* name;
        Rigidbody2D::BodyType2D type;
        float mass;
        bool enabled;
    } cases[] = {{"static", Rigidbody2D::BodyType2D::Static, 1.0f, true},
                 {"massless", Rigidbody2D::BodyType2D::Dynamic, 0.0f, true},
                 {"disabled", Rigidbody2D::BodyType2D::Dynamic, 1.0f, false}};
    for (const Case& c : cases)
    {
        GameObject* object = Object(c.name, Vec3D(0.0f, 1.0f, 0.0f));
        // A drag of 0 rules out the default drag as the reason the body stays. One that did
        // integrate would fall about 0.0017 in four steps, which the exact comparison catches.
        Rigidbody2D* body = Body2D(object, c.type, 0.0f);
        body->mass = c.mass;
        body->SetIsEnabled(c.enabled);
        Steps2D(4);
        EXPECT_EQ(Y(object), 1.0f) << c.name;
    }
}

TEST_F(PhysicsTest, The2DAnd3DPhysicsRefuseEachOtherOnOneObject)
{
    GameObject* flat = Object("flat", Vec3D(0.0f, 0.0f, 0.0f));
    Sprite(flat);
    // Emptied so that the message found below can only come from the refused box.
    Debug::logList.clear();
    EXPECT_EQ(Box(flat), nullptr);
    EXPECT_TRUE(Logged("Existing 2D component"));
    EXPECT_EQ(Body(flat), nullptr);
    EXPECT_EQ(flat->AddComponent<CapsuleCollider>(), nullptr);
    EXPECT_EQ(Sphere(flat), nullptr);
    EXPECT_TRUE(flat->GetColliders3D().empty());

    GameObject* solid = Object("solid", Vec3D(0.0f, 0.0f, 0.0f));
    Body(solid);
    Debug::logList.clear();
    EXPECT_EQ(Sprite(solid), nullptr);
    EXPECT_TRUE(Logged("Existing 3D component"));
    EXPECT_EQ(Body2D(solid), nullptr);
    EXPECT_EQ(solid->GetRigidbody2D(), nullptr);
    EXPECT_TRUE(solid->GetColliders2D().empty());

    // A collider alone, without a body, is enough to refuse the other dimension, and so is a body
    // without a collider.
    GameObject* shaped = Object("shaped", Vec3D(0.0f, 0.0f, 0.0f));
    Sphere(shaped);
    EXPECT_EQ(Body2D(shaped), nullptr);
    GameObject* moving = Object("moving", Vec3D(0.0f, 0.0f, 0.0f));
    Body2D(moving);
    EXPECT_EQ(Box(moving), nullptr);
    // The one collider belongs to flat and the one body to moving, so the refused components left
    // nothing registered.
    EXPECT_EQ(World2D().colliders.size(), 1u);
    EXPECT_EQ(World2D().bodies.size(), 1u);
}

TEST_F(PhysicsTest, ASecond2DBodyIsRefusedAndRemovingTheFirstUnregistersIt)
{
    GameObject* object = Object("object", Vec3D(0.0f, 0.0f, 0.0f));
    Rigidbody2D* first = Body2D(object);
    Debug::logList.clear();
    EXPECT_EQ(Body2D(object), nullptr);
    EXPECT_TRUE(Logged("No Multiple Rigidbodies"));
    EXPECT_EQ(object->GetRigidbody2D(), first);
    ASSERT_EQ(World2D().bodies.size(), 1u);
    object->RemoveComponent(first);
    EXPECT_EQ(object->GetRigidbody2D(), nullptr);
    EXPECT_TRUE(World2D().bodies.empty());
    // A step after the removal must run without reaching for the removed body.
    Steps2D(1);
}
} // namespace
