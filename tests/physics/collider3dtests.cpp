/*
 * Exercises colliders through live objects: their layers, pair restitution, registration, bounding
 * boxes, centres and debug shapes. Each test builds objects with the fixture's helpers, changes
 * public fields of the collider, body or World(), and reads the result back straight away. Only
 * the test of a layer beyond the count runs simulation steps, because it needs the contacts they
 * find. Debug::logList and frameLines are reached as shared state rather than through the object
 * under test.
 */
#include "physicsfixture.h"

#include "systems/graphics/linedata.h"

#include <cmath>
#include <string>

namespace
{
using namespace physicstest;

TEST_F(PhysicsTest, LayersAreSetAndReadByNameAgainstTheWorldsTables)
{
    SphereCollider* collider = Sphere(Object("ball", Vec3D(0.0f, 0.0f, 0.0f)));
    EXPECT_EQ(collider->GetLayerName(), "Default");
    collider->SetLayerName("Layer 2");
    EXPECT_EQ(collider->layer, 2u);
    EXPECT_EQ(collider->GetLayerName(), "Layer 2");
    // An unknown name is ignored, so the 2 set before must survive.
    collider->SetLayerName("No such layer");
    EXPECT_EQ(collider->layer, 2u);
    // The last of two equal names wins.
    World().layerNames[3] = "Layer 2";
    collider->SetLayerName("Layer 2");
    EXPECT_EQ(collider->layer, 3u);
    // The index is stored as given, with no name looked up. The table must hold a key for 9
    // afterwards, so code walking layerNames can meet more entries than there are layers.
    collider->SetLayerIndex(9);
    EXPECT_EQ(collider->GetLayerName(), "");
    EXPECT_EQ(World().layerNames.count(9), 1u);
}

TEST_F(PhysicsTest, TheLayerMatrixIsTriangularWithOneBitPerPairOfLayers)
{
    ASSERT_EQ(World().layerMatrix.size(), 4u);
    // Row r holds 4 - r entries, 4 + 3 + 2 + 1 = 10 in all: one for each unordered pair, including
    // a layer with itself.
    for (std::size_t row = 0; row < 4; ++row)
        EXPECT_EQ(World().layerMatrix[row].size(), 4u - row);
    for (std::uint32_t i = 0; i < 4; ++i)
        for (std::uint32_t j = 0; j < 4; ++j)
            EXPECT_TRUE(World().LayersCollide(i, j));
    // Row 0, bit 0 is the pair of layers 0 and 3, and nothing else.
    World().layerMatrix[0][0] = false;
    // Both orders of each pair are asked, so (0, 3) and (3, 0) must read the same entry, while (0,
    // 0) and (3, 3) stay true.
    for (std::uint32_t i = 0; i < 4; ++i)
        for (std::uint32_t j = 0; j < 4; ++j)
            EXPECT_EQ(World().LayersCollide(i, j), std::min(i, j) != 0 || std::max(i, j) != 3) << i << " " << j;
}

TEST_F(PhysicsTest, ALayerBeyondTheCountCollidesAsLayerZeroKeepsItsValueAndIsLogged)
{
    Floor();
    GameObject* ball = Object("ball", Vec3D(0.0f, 0.4f, 0.0f));
    SphereCollider prototype;
    prototype.layer = 40;
    auto* collider = static_cast<SphereCollider*>(ball->AddComponent(prototype));
    ASSERT_NE(collider, nullptr);
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_NE(Debug::logList.front()->text.find("layer 40"), std::string::npos);
    Body(ball);
    // Entries in a row count down from the highest layer: in row 0, entry 0 is the pair 0 and 3,
    // so entry 3 is layer 0 with itself. Clearing it parts the ball from the floor only if layer
    // 40 is looked up as 0.
    World().layerMatrix[0][3] = false;
    Steps(1);
    EXPECT_EQ(World().contacts.count, 0u);
    // The contact comes back with the entry, which proves that the two do overlap and that the
    // count of zero came from the matrix.
    World().layerMatrix[0][3] = true;
    Steps(1);
    EXPECT_EQ(World().contacts.count, 1u);
    EXPECT_EQ(collider->layer, 40u);
}

TEST_F(PhysicsTest, PairRestitutionIsTheSmallerOfTheBodiesWhetherEnabledOrNot)
{
    GameObject* bouncy = Object("bouncy", Vec3D(0.0f, 0.0f, 0.0f));
    Body(bouncy)->restitution = 0.8f;
    GameObject* dull = Object("dull", Vec3D(0.0f, 0.0f, 0.0f));
    Rigidbody3D* dullBody = Body(dull);
    dullBody->restitution = 0.3f;
    // Disabling the body must not take its 0.3 out of the comparison below.
    dullBody->SetIsEnabled(false);
    GameObject* bare = Object("bare", Vec3D(0.0f, 0.0f, 0.0f));
    GameObject* bare2 = Object("bare2", Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Collider3D::DetermineRestitution(bouncy, dull), 0.3f);
    EXPECT_FLOAT_EQ(Collider3D::DetermineRestitution(dull, bouncy), 0.3f);
    // A missing body is left out rather than counted as 0: with one body its own 0.8 is the
    // result, and 0 is returned only when neither object has one.
    EXPECT_FLOAT_EQ(Collider3D::DetermineRestitution(bouncy, bare), 0.8f);
    EXPECT_FLOAT_EQ(Collider3D::DetermineRestitution(bare, bouncy), 0.8f);
    EXPECT_FLOAT_EQ(Collider3D::DetermineRestitution(bare, bare2), 0.0f);
}

TEST_F(PhysicsTest, AColliderWithoutAShapeIsRefusedWithItsClassInTheMessage)
{
    GameObject* object = Object("shapeless", Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(object->AddComponent(Collider3D()), nullptr);
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_EQ(Debug::logList.front()->text, "class Collider3D Collider3D::ColliderAwake Not Configured");
    // A refused collider must leave no pointer in either list.
    EXPECT_TRUE(object->GetColliders3D().empty());
    EXPECT_TRUE(World().colliders.empty());
}

TEST_F(PhysicsTest, CollidersRegisterWithTheirObjectAndTheWorldAndLeaveBoth)
{
    GameObject* object = Object("ball", Vec3D(0.0f, 0.0f, 0.0f));
    SphereCollider* first = Sphere(object);
    BoxCollider* second = Box(object);
    // Both lists keep the order in which the colliders were added.
    EXPECT_EQ(object->GetColliders3D(), (std::list<Collider3D*>{first, second}));
    EXPECT_EQ(World().colliders, (std::vector<Collider3D*>{first, second}));
    object->RemoveComponent(first);
    EXPECT_EQ(object->GetColliders3D(), (std::list<Collider3D*>{second}));
    EXPECT_EQ(World().colliders, (std::vector<Collider3D*>{second}));
}

TEST_F(PhysicsTest, BoundingBoxesFollowScaleAndRotation)
{
    // The largest scale applies to the whole sphere: 2 * 0.5 * 3 = 3 on every axis, although only
    // y is stretched.
    SphereCollider* tall = Sphere(Object("tall", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(1.0f, 3.0f, 1.0f)), 0.5f);
    const Vec3D sphereSize = tall->GetBoundingBoxSize();
    EXPECT_NEAR(sphereSize.x, 3.0f, 0.01f);
    EXPECT_EQ(sphereSize.x, sphereSize.y);
    EXPECT_EQ(sphereSize.x, sphereSize.z);

    BoxCollider prototype;
    prototype.size = Vec3D(1.0f, 2.0f, 3.0f);
    auto* straight = static_cast<BoxCollider*>(Object("straight", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(2.0f, 1.0f, 1.0f))
                                                   ->AddComponent(prototype));
    // Size times scale, axis by axis: (1 * 2, 2 * 1, 3 * 1) = (2, 2, 3).
    const Vec3D straightSize = straight->GetBoundingBoxSize();
    EXPECT_NEAR(straightSize.x, 2.0f, 1e-4f);
    EXPECT_NEAR(straightSize.y, 2.0f, 1e-4f);
    EXPECT_NEAR(straightSize.z, 3.0f, 1e-4f);
    auto* turned = static_cast<BoxCollider*>(
        Object("turned", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(1.0f, 1.0f, 1.0f), Vec3D(0.0f, 90.0f, 0.0f))->AddComponent(prototype));
    // A quarter turn about y lays the box's z extent along world x and its x extent along world z,
    // so (1, 2, 3) becomes (3, 2, 1).
    const Vec3D turnedSize = turned->GetBoundingBoxSize();
    EXPECT_NEAR(turnedSize.x, 3.0f, 1e-4f);
    EXPECT_NEAR(turnedSize.y, 2.0f, 1e-4f);
    EXPECT_NEAR(turnedSize.z, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, TheOffsetMovesTheShapeInWorldAxesAndTheCentreFollowsOnlyAMovingBody)
{
    GameObject* object = Object("ball", Vec3D(2.0f, 0.0f, 0.0f), Vec3D(1.0f, 1.0f, 1.0f), Vec3D(0.0f, 90.0f, 0.0f));
    SphereCollider* sphere = Sphere(object);
    // The object is turned by 90 degrees, so an offset in local axes would show up in z. Added in
    // world axes it gives x = 2 + 1 = 3.
    sphere->offset = Vec3D(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(sphere->GetCentre().x, 3.0f, 1e-5f);
    EXPECT_NEAR(sphere->GetCentre().z, 0.0f, 1e-5f);
    Rigidbody3D* body = Body(object);
    // Only the body moves and the transform stays at 2, so a centre of 10 + 1 = 11 must come from
    // the body.
    body->position = Vec3D(10.0f, 0.0f, 0.0f);
    EXPECT_NEAR(sphere->GetCentre().x, 11.0f, 1e-5f);
    // The first pass has a disabled dynamic body, the second an enabled static one. Either
    // condition alone must send the centre back to the transform, 2 + 1 = 3, though body->position
    // is still 10.
    for (bool disable : {true, false})
    {
        body->SetIsEnabled(!disable);
        body->bodyType = disable ? Rigidbody3D::BodyType3D::Dynamic : Rigidbody3D::BodyType3D::Static;
        EXPECT_NEAR(sphere->GetCentre().x, 3.0f, 1e-5f);
    }
}
} // namespace

namespace
{
using namespace physicstest;

TEST_F(PhysicsTest, DebugShapesSitAtTheTransformEvenWhenTheBodyHasMovedAway)
{
    GameObject* crate = Object("crate", Vec3D(1.0f, 2.0f, 3.0f), Vec3D(2.0f, 1.0f, 1.0f));
    BoxCollider* box = Box(crate, Vec3D(1.0f, 2.0f, 1.0f), true);
    box->offset = Vec3D(0.0f, 1.0f, 0.0f);
    Body(crate)->position = Vec3D(50.0f, 50.0f, 50.0f);
    const ColliderDebugShape boxShape = box->DebugShape();
    ASSERT_EQ(boxShape.lines.size(), 12u);
    // The box was made with true as its last argument and draws blue; the ball below, made without
    // it, draws green.
    EXPECT_EQ(boxShape.colour.z, 1.0f);
    EXPECT_EQ(boxShape.colour.y, 0.0f);
    // Edge 0 runs from corner 0 (+, +, +) to corner 1 (+, +, -).
    const Vec3D& start = boxShape.lines[0].first;
    const Vec3D& end = boxShape.lines[0].second;
    // Corner 0 is the centre plus the offset plus the scaled half size: x = 1 + 1 = 2, y = 2 + 1 +
    // 1 = 4, z = 3 + 0.5 = 3.5. The body's 50 appears nowhere.
    EXPECT_NEAR(start.x, 2.0f, 1e-4f);
    EXPECT_NEAR(start.y, 4.0f, 1e-4f);
    EXPECT_NEAR(start.z, 3.5f, 1e-4f);
    EXPECT_NEAR(end.z, 2.5f, 1e-4f);

    SphereCollider* sphere = Sphere(Object("ball", Vec3D(4.0f, 0.0f, 0.0f)), 0.25f);
    Body(sphere->GetGameObject())->position = Vec3D(-9.0f, 0.0f, 0.0f);
    const ColliderDebugShape sphereShape = sphere->DebugShape();
    EXPECT_EQ(sphereShape.centre, Vec3D(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(sphereShape.radius, sphere->WorldRadius());
    EXPECT_EQ(sphereShape.colour.y, 1.0f);
}
} // namespace

namespace
{
using namespace physicstest;

TEST_F(PhysicsTest, DebugDrawAddsTheShapeToTheFramesLinesOnlyWhileTheColliderRuns)
{
    // Frame lines outlive a test, so they are cleared here to make the count of 12 exact, and
    // again at the end.
    LineData::RenderedDataClean();
    GameObject* crate = Object("crate", Vec3D(0.0f, 0.0f, 0.0f));
    BoxCollider* box = Box(crate);
    box->DebugDraw();
    ASSERT_EQ(frameLines.m_lineSegVec.size(), 12u);
    // Green, the alpha dropped.
    EXPECT_EQ(frameLines.m_lineSegVec[0].start.col, Vec3D(0.0f, 1.0f, 0.0f));
    // Two separate reasons not to draw: first a disabled collider, then an enabled one on an
    // inactive object. Neither call may add to the 12 segments.
    box->SetIsEnabled(false);
    box->DebugDraw();
    box->SetIsEnabled(true);
    crate->SetActive(false);
    box->DebugDraw();
    EXPECT_EQ(frameLines.m_lineSegVec.size(), 12u);

    SphereCollider* sphere = Sphere(Object("ball", Vec3D(0.0f, 0.0f, 0.0f)), 0.5f, true);
    sphere->DebugDraw();
    ASSERT_GT(frameLines.m_lineSegVec.size(), 12u);
    EXPECT_EQ(frameLines.m_lineSegVec.back().end.col, Vec3D(0.0f, 0.0f, 1.0f));
    LineData::RenderedDataClean();
}
} // namespace
