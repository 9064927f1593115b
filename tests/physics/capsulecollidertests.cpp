/*
 * Checks CapsuleCollider on objects in a running engine: its reflection data, the world capsule it
 * builds from Transform, offset and body, its debug shape, and its contacts with spheres, boxes
 * and other capsules. Tests set up objects through the CastTest helpers, then either query the
 * collider directly or run Steps and read the Transforms back. Pair tests go through
 * DetectCollision in both orders, since each order ends in a different receiver.
 */
#include "castfixture.h"

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"

#include <cmath>
#include <memory>

namespace
{
using namespace physicstest;

// The tolerance is absolute and applies to each component, so larger vectors may need a wider one;
// 0 asks for equal components.
void ExpectNear(const Vec3D& actual, const Vec3D& expected, float tolerance = 5e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "actual " << actual << " expected " << expected;
}

TEST_F(CastTest, CapsuleIsRegisteredWithItsMembersAndDefaults)
{
    const CapsuleCollider capsule;
    EXPECT_EQ(capsule.radius, 0.5f);
    EXPECT_EQ(capsule.height, 2.0f);
    auto* type = static_cast<ClassData*>(engine->rttiSys().LookupType<CapsuleCollider>());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "class CapsuleCollider");
    // Stops the test before the indexing below if the count is off. The inherited offset is not
    // expected in this list.
    ASSERT_EQ(type->variables.size(), 2u);
    EXPECT_EQ(type->variables[0]->name, "radius");
    EXPECT_EQ(type->variables[1]->name, "height");
    ASSERT_NE(type->FindFunction("DebugDraw"), nullptr);
    ASSERT_NE(engine->rttiSys().LookupType<PhysicsCast>(), nullptr);
    EXPECT_EQ(engine->rttiSys().LookupType<PhysicsCast>()->name, "struct PhysicsCast");

    CapsuleCollider source;
    // These values differ from the defaults of 0.5 and 2, so a copy that fell back to the defaults
    // would show.
    source.radius = 0.25f;
    source.height = 3.0f;
    source.offset = Vec3D(1.0f, 2.0f, 3.0f);
    const CapsuleCollider copy(source);
    EXPECT_EQ(copy.radius, 0.25f);
    EXPECT_EQ(copy.height, 3.0f);
    EXPECT_EQ(copy.offset, source.offset);
}

TEST_F(CastTest, WorldCapsuleFollowsTheObjectAndItsMovingBody)
{
    // Turned 90 degrees about z and stretched along its own y: the axis lies along world -x.
    GameObject* lying = Object("lying", Vec3D(1.0f, 2.0f, 3.0f), Vec3D(1.0f, 2.0f, 1.0f), Vec3D(0.0f, 0.0f, 90.0f));
    CapsuleCollider* capsule = Capsule(lying);
    capsule->offset = Vec3D(0.0f, 1.0f, 0.0f);
    WorldCapsule world = capsule->GetWorldCapsule();
    // The offset is added in world axes, neither turned nor scaled: (1, 2, 3) + (0, 1, 0). Turned
    // with the object it would give (0, 2, 3).
    ExpectNear(world.centre, Vec3D(1.0f, 3.0f, 3.0f));
    // The Transform's world scale and axes come through the fast lengths, within 0.2 %.
    EXPECT_NEAR(world.radius, 0.5f, 2e-3f);
    // Length is the axis segment without the caps: height 2 * 2 = 4, less two radii of 0.5. Half
    // of it along -x puts a1 at 1 - 1.5 = -0.5.
    EXPECT_NEAR(world.length, 3.0f, 0.01f);
    ExpectNear(world.axis, Vec3D(-1.0f, 0.0f, 0.0f));
    ExpectNear(world.a1, Vec3D(-0.5f, 3.0f, 3.0f), 0.01f);

    // A moving body's position is the centre; a Static one leaves it at the Transform.
    Rigidbody3D* body = Body(lying);
    body->position = Vec3D(5.0f, 5.0f, 5.0f);
    ExpectNear(capsule->GetWorldCapsule().centre, Vec3D(5.0f, 6.0f, 5.0f));
    body->bodyType = Rigidbody3D::BodyType3D::Static;
    ExpectNear(capsule->GetWorldCapsule().centre, Vec3D(1.0f, 3.0f, 3.0f));

    // Scale (2, 1, 3): the radius takes z, the stored height stays in the inertia.
    GameObject* wide = Object("wide", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(2.0f, 1.0f, 3.0f));
    CapsuleCollider* round = Capsule(wide);
    const float r = round->GetWorldCapsule().radius;
    EXPECT_NEAR(r, 1.5f, 5e-3f);
    // The diameter, 3, exceeds the scaled height of 2, so the height is raised to 3 and no segment
    // is left between the caps.
    EXPECT_EQ(round->GetWorldCapsule().length, 0.0f);
    ExpectNear(round->GetBoundingBoxSize(), Vec3D(3.0f, 3.0f, 3.0f), 0.01f);
    const Mtx33 inertia = round->CalculateInertiaTensor(nullptr);
    // The radius is only near 1.5, so the expected tensor uses the value read back, which lets the
    // comparison be exact.
    EXPECT_EQ(inertia.m[0], CapsuleInertiaTensor(r, 2.0f).m[0]);
    EXPECT_EQ(inertia.m[4], CapsuleInertiaTensor(r, 2.0f).m[4]);
    // The bounds are a cube of the full height, even though an upright capsule is only 1 wide.
    ExpectNear(Capsule(Object("upright", Vec3D(0.0f, 0.0f, 0.0f)))->GetBoundingBoxSize(), Vec3D(2.0f, 2.0f, 2.0f),
               0.01f);

    // Drawing a running capsule is allowed (the base throws).
    EXPECT_NO_THROW(capsule->DebugDraw());
}

TEST_F(CastTest, DebugShapeIsASphereOnlyWhenTheCapsuleIsSphereLike)
{
    GameObject* post = Object("post", Vec3D(1.0f, 2.0f, 3.0f), Vec3D(1.0f, 2.0f, 1.0f), Vec3D(0.0f, 0.0f, 90.0f));
    CapsuleCollider* capsule = Capsule(post, 0.5f, 2.0f, true);
    capsule->offset = Vec3D(0.0f, 1.0f, 0.0f);
    Rigidbody3D* body = Body(post);
    body->position = Vec3D(9.0f, 9.0f, 9.0f);
    ColliderDebugShape shape = capsule->DebugShape();
    // Unlike GetWorldCapsule, the debug shape ignores the moving body at (9, 9, 9) and stays at
    // Transform plus offset.
    ExpectNear(shape.centre, Vec3D(1.0f, 3.0f, 3.0f));
    EXPECT_NEAR(shape.radius, 0.5f, 2e-3f);
    // This is the full height, caps included, not the segment length of 3.
    EXPECT_NEAR(shape.height, 4.0f, 0.01f);
    ExpectNear(shape.axes[1], post->GetTransform()->GetAxes()[1], 0.0f);
    EXPECT_EQ(shape.colour.z, 1.0f);
    EXPECT_TRUE(shape.lines.empty());

    // Height not above the diameter after scaling: a sphere.
    post->GetTransform()->SetWorldScale(Vec3D(2.0f, 0.5f, 1.0f));
    // Radius 0.5 * 2 = 1 gives a diameter of 2, above the scaled height 2 * 0.5 = 1. A height of 0
    // marks the sphere.
    shape = capsule->DebugShape();
    EXPECT_EQ(shape.height, 0.0f);
    EXPECT_NEAR(shape.radius, 1.0f, 5e-3f);
    capsule->isGhost = false;
    EXPECT_EQ(capsule->DebugShape().colour.y, 1.0f);
}

// Runs the pair test both ways through the dispatch entry and checks they agree.
struct BothOrders
{
    // Both point into the caller's set, so they hold only until the set is reused or destroyed.
    // Null means that order found no contact.
    const Contact3D* forward = nullptr;
    const Contact3D* backward = nullptr;
};

BothOrders TestBothOrders(Collider3D* a, Collider3D* b, ContactSet3D& set)
{
    BothOrders result;
    // Starting from an empty set lets one set serve many pairs. A hit is appended, so the newest
    // contact is at count - 1, which exists only after a hit.
    set.count = 0;
    // a's entry calls b's overload for a's shape: b receives, a is first.
    if (a->DetectCollision(b, &set))
        result.forward = &set.contacts[set.count - 1];
    if (b->DetectCollision(a, &set))
        result.backward = &set.contacts[set.count - 1];
    return result;
}

TEST_F(CastTest, CapsulePairsAgreeInBothOrders)
{
    auto set = std::make_unique<ContactSet3D>();
    CapsuleCollider* capsule = Capsule(Object("capsule", Vec3D(0.0f, 0.0f, 0.0f)));
    SphereCollider* sphere = Sphere(Object("sphere", Vec3D(0.8f, 0.3f, 0.0f)));
    BoxCollider* box = Box(Object("box", Vec3D(0.0f, -1.3f, 0.0f)));
    CapsuleCollider* other = Capsule(Object("other", Vec3D(0.0f, 0.0f, 0.9f)));
    // The casts give the braced list one element type, which the range-for needs to deduce it.
    for (Collider3D* partner : {static_cast<Collider3D*>(sphere), static_cast<Collider3D*>(box),
                                static_cast<Collider3D*>(other)})
    {
        SCOPED_TRACE(partner->GetGameObject()->GetName());
        const BothOrders both = TestBothOrders(capsule, partner, *set);
        ASSERT_NE(both.forward, nullptr);
        ASSERT_NE(both.backward, nullptr);
        EXPECT_EQ(both.forward->firstCollider, capsule);
        EXPECT_EQ(both.forward->secondCollider, partner);
        EXPECT_EQ(both.backward->firstCollider, partner);
        EXPECT_EQ(both.backward->secondCollider, capsule);
        ExpectNear(both.forward->point, both.backward->point);
        EXPECT_NEAR(both.forward->penetration, both.backward->penetration, 5e-3f);
        EXPECT_GT(both.forward->penetration, 0.05f);
        ExpectNear(both.forward->normal, -both.backward->normal);
        // From the receiver (the partner) toward the capsule.
        EXPECT_LT(vec3DotProduct(both.forward->normal, partner->GetCentre() - capsule->GetCentre()), 0.0f);
    }
    // Apart, neither order adds a contact.
    sphere->GetGameObject()->GetTransform()->SetWorldPosition(Vec3D(2.0f, 0.0f, 0.0f));
    // The sphere has no body, so its new Transform position counts at once, without a step.
    // Centres 2 apart with radii of 0.5 leave a gap of 1.
    const BothOrders apart = TestBothOrders(capsule, sphere, *set);
    EXPECT_EQ(apart.forward, nullptr);
    EXPECT_EQ(apart.backward, nullptr);
    EXPECT_EQ(set->count, 0u);
}

TEST_F(CastTest, UprightCapsuleRestsOnTheFloorAndShovesASphereAside)
{
    Floor();
    GameObject* post = Object("post", Vec3D(0.0f, 3.0f, 0.0f));
    Capsule(post);
    Body(post);
    // Attached before the first step so that the landing is the first entry in the log.
    Recorder(post);
    Steps(3 * 240);
    // The capsule's tip rests on the floor top: its centre half its height above.
    EXPECT_NEAR(Y(post), 1.0f, 0.01f);
    EXPECT_GE(Y(post), 1.0f - 0.01f);
    ASSERT_FALSE(EventLog().empty());
    EXPECT_EQ(EventLog().front(), "post:Enter:floor");

    // A sphere dropped overlapping the capsule's side is pushed away from it.
    GameObject* ball = Object("ball", Vec3D(0.7f, 0.5f, 0.0f));
    Sphere(ball);
    Body(ball);
    Steps(240);
    const Vec3D ballAt = ball->GetTransform()->GetWorldPosition();
    const Vec3D postAt = post->GetTransform()->GetWorldPosition();
    // The ball starts 0.7 away, 0.3 short of the two radii together. The gap is measured between
    // both final positions because the post can be pushed too.
    EXPECT_GE(std::fabs(ballAt.x - postAt.x), 0.99f);
    EXPECT_NEAR(ballAt.y, 0.5f, 0.02f);
    for (float v : {ballAt.x, ballAt.y, ballAt.z, postAt.x, postAt.y, postAt.z})
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(CastTest, DegenerateCapsulesStepWithoutNaN)
{
    Floor();
    GameObject* empty = Object("empty", Vec3D(0.0f, 0.2f, 0.0f));
    // With no radius the inertia tensor is zero as well, which a careless inverse would turn into
    // infinity or NaN.
    Capsule(empty, 0.0f, 0.0f);
    Body(empty);
    GameObject* flat = Object("flat", Vec3D(0.5f, 0.3f, 0.0f));
    Capsule(flat, 0.5f, 0.0f);
    Body(flat);
    GameObject* twin = Object("twin", Vec3D(0.5f, 0.3f, 0.0f));
    // The twin shares its centre with flat. A height of 0 is raised to the diameter, so both act
    // as spheres with no direction between them to normalise. Only finite positions are asked for,
    // not where the objects end up.
    Capsule(twin, 0.5f, 0.0f);
    Body(twin);
    Steps(240);
    for (GameObject* object : {empty, flat, twin})
    {
        const Vec3D at = object->GetTransform()->GetWorldPosition();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << object->GetName();
    }
}
} // namespace
