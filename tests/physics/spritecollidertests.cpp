/*
 * Drives sprite colliders in two ways: by calling DetectCollision on the fixture world's own
 * contact set, and by running one 2D step and counting what it filed. The direct calls share that
 * set with the world, so its count goes back to 0 before each of them and the result is read from
 * record 0. Sizes, debug lines and the refusals of the base class are checked on single colliders,
 * with no step run.
 */
#include "physicsfixture.h"

#include "systems/graphics/linedata.h"

#include <cmath>

namespace
{
using namespace physicstest;

TEST_F(PhysicsTest, TheSpritePairTestFindsTheSmallestOverlapAndNormalsFromTheReceiverTowardTheArgument)
{
    GameObject* left = Object("left", Vec3D(0.0f, 0.0f, 0.0f));
    SpriteCollider* argument = Sprite(left);
    GameObject* right = Object("right", Vec3D(0.9f, 0.0f, 0.0f));
    SpriteCollider* receiver = Sprite(right);
    Body2D(right);

    ContactSet2D& set = World2D().contacts;
    set.count = 0;
    // The cast picks the overload taking a Collider2D pointer. The collider it is called on ends
    // up as firstCollider, and the one passed in as secondCollider.
    ASSERT_TRUE(argument->DetectCollision(static_cast<Collider2D*>(receiver), &set));
    ASSERT_EQ(set.count, 1u);
    const Contact2D& contact = set.contacts[0];
    EXPECT_EQ(contact.firstCollider, argument);
    EXPECT_EQ(contact.secondCollider, receiver);
    EXPECT_EQ(contact.firstObject, left);
    EXPECT_NEAR(contact.normal.x, -1.0f, 1e-6f);
    EXPECT_EQ(contact.normal.y, 0.0f);
    // Both sprites are 1 wide, so the overlap along x is 0.5 + 0.5 - 0.9 = 0.1. Along y they
    // overlap fully, and the smaller overlap decides the normal.
    EXPECT_NEAR(contact.penetration, 0.1f, 1e-5f);
    // No step has run: the direct call itself files the touching partners.
    EXPECT_EQ(left->GetColliders2D().front()->touchingPartners.front(), receiver);

    // Turned by 90 degrees, the four axes are tested and the same overlap comes out.
    right->GetTransform()->SetWorldRotation(0.0f, 0.0f, 90.0f);
    set.count = 0;
    ASSERT_TRUE(argument->DetectCollision(static_cast<Collider2D*>(receiver), &set));
    EXPECT_NEAR(set.contacts[0].penetration, 0.1f, 1e-4f);
    // Only the axis is checked here; the sign is left open.
    EXPECT_NEAR(std::fabs(set.contacts[0].normal.x), 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, SpritesSideBySideOrApartInZFormNoContact)
{
    // Touching edges are no contact: at x = 1 the overlap is 0.5 + 0.5 - 1 = 0. The two "behind"
    // cases overlap by 0.5 in x, so depth alone decides them, and they bracket the limit between
    // 0.004 and 0.006.
    struct Case
    {
        const char* name;
        Vec3D position;
        bool touches;
    } cases[] = {{"side by side", Vec3D(1.0f, 0.0f, 0.0f), false},
                 {"overlapping", Vec3D(0.9f, 0.0f, 0.0f), true},
                 {"0.006 behind", Vec3D(0.5f, 0.0f, 0.006f), false},
                 {"0.004 behind", Vec3D(0.5f, 0.0f, 0.004f), true},
                 {"corner to corner", Vec3D(1.0f, 1.0f, 0.0f), false}};
    for (const Case& c : cases)
    {
        GameObject* still = Object("still", Vec3D(0.0f, 0.0f, 0.0f));
        Sprite(still);
        GameObject* moving = Object("moving", c.position);
        Sprite(moving);
        Rigidbody2D* body = Body2D(moving);
        body->useGravity = false;
        Steps2D(1);
        EXPECT_EQ(World2D().contacts.count, c.touches ? 1u : 0u) << c.name;
        GameObject::Destroy(still);
        GameObject::Destroy(moving);
        // Empties the queue before the next case, whose expected count of 0 or 1 holds only with
        // its own pair in the world.
        game->DestroyQueuedObjects();
    }
}

TEST_F(PhysicsTest, AScaledSpriteBoundsAndDrawsTwiceItsSizeButTestsAtItsSize)
{
    GameObject* big = Object("big", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(2.0f, 2.0f, 1.0f));
    SpriteCollider* sprite = Sprite(big, Vec2D(1.0f, 0.5f));
    EXPECT_EQ(sprite->GetBoundingBoxSize(), Vec3D(2.0f, 1.0f, 0.0f));
    big->GetTransform()->SetWorldRotation(0.0f, 0.0f, 90.0f);
    const Vec3D turned = sprite->GetBoundingBoxSize();
    EXPECT_NEAR(turned.x, 1.0f, 1e-4f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-4f);
    big->GetTransform()->SetWorldRotation(0.0f, 0.0f, 0.0f);

    LineData::RenderedDataClean();
    sprite->DebugDraw();
    ASSERT_EQ(frameLines.m_lineSegVec.size(), 4u);
    EXPECT_EQ(frameLines.m_lineSegVec[0].start.col, Vec3D(0.0f, 1.0f, 0.0f));
    // The Transform's world scale is measured with the fast length, hence the looser bound.
    EXPECT_NEAR(frameLines.m_lineSegVec[0].start.pnts.x, -1.0f, 5e-3f);
    EXPECT_NEAR(frameLines.m_lineSegVec[0].start.pnts.y, 0.5f, 5e-3f);
    EXPECT_NEAR(frameLines.m_lineSegVec[1].start.pnts.x, 1.0f, 5e-3f);
    // The four segments form a closed outline: the last ends where the first began.
    EXPECT_EQ(frameLines.m_lineSegVec[3].end.pnts, frameLines.m_lineSegVec[0].start.pnts);
    sprite->SetIsEnabled(false);
    sprite->DebugDraw();
    // Still the four lines of the first call: a disabled sprite adds none.
    EXPECT_EQ(frameLines.m_lineSegVec.size(), 4u);
    LineData::RenderedDataClean();

    // Measured unscaled, at (1, 0.5): a partner 0.9 away overlaps by 0.1, not by 1.1.
    sprite->SetIsEnabled(true);
    GameObject* partner = Object("partner", Vec3D(0.9f, 0.0f, 0.0f));
    SpriteCollider* other = Sprite(partner);
    Body2D(partner);
    ContactSet2D& set = World2D().contacts;
    set.count = 0;
    ASSERT_TRUE(sprite->DetectCollision(static_cast<Collider2D*>(other), &set));
    // Along x 0.5 + 0.5 - 0.9 = 0.1, along y 0.25 + 0.5 = 0.75; the smaller is kept.
    EXPECT_NEAR(set.contacts[0].penetration, 0.1f, 1e-5f);
}

TEST_F(PhysicsTest, TheBaseCollider2DRefusesToWakeAndItsSlotsThrow)
{
    GameObject* object = Object("object", Vec3D(0.0f, 0.0f, 0.0f));
    Debug::logList.clear();
    // A component that refuses to wake is not handed back: the caller gets null and the reason is
    // in the log.
    EXPECT_EQ(object->AddComponent(Collider2D()), nullptr);
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_NE(Debug::logList.front()->text.find("Collider2D::ColliderAwake Not Configured"), std::string::npos);
    Collider2D bare;
    EXPECT_THROW(bare.GetBoundingBoxSize(), std::exception);
    EXPECT_THROW(bare.DetectCollision(static_cast<Collider2D*>(nullptr), nullptr), std::exception);
}
} // namespace
