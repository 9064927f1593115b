/*
 * Runs small hand-built scenes through the 2D physics world and checks contacts, push-out,
 * impulses, event order, layers, outlines and the state left when handlers remove components. Most
 * scenes start from OverlapCrateWithWall, change a value or add an object, then call Steps2D and
 * read World2D().contacts or the event log. The recorders of a scene write to one shared log, so
 * its order shows the order of calls across objects. The log, the debug messages and the drawn
 * lines pile up between steps, so tests clear them before the part they measure.
 */
#include "physicsfixture.h"

#include "systems/graphics/linedata.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace physicstest;

class Physics2DTest : public PhysicsTest
{
protected:
    // A sprite without a body at the origin, and a Dynamic crate without gravity overlapping it
    // by 0.1 along x.
    void OverlapCrateWithWall()
    {
        // Both sprites are 1 wide, so their half widths add up to 1.0; with the centres 0.9 apart,
        // 0.1 of overlap is left.
        wall = Object("wall", Vec3D(0.0f, 0.0f, 0.0f));
        Sprite(wall);
        crate = Object("crate", Vec3D(0.9f, 0.0f, 0.0f));
        Sprite(crate);
        crateBody = Body2D(crate);
        // With gravity off the crate stays at y = 0, so the contact is along x and any movement
        // comes from it.
        crateBody->useGravity = false;
    }

    // Returns a copy, so a result already taken does not change when the log is cleared.
    std::vector<std::string> Events() const { return EventLog(); }

    GameObject* wall = nullptr;
    GameObject* crate = nullptr;
    Rigidbody2D* crateBody = nullptr;
};

TEST_F(Physics2DTest, OneCorrectionMovesADynamicBody0995OfItsOverlapAlongTheNormal)
{
    OverlapCrateWithWall();
    Steps2D(1);
    ASSERT_EQ(World2D().contacts.count, 1u);
    const Contact2D& contact = World2D().contacts.contacts[0];
    // The object with the body comes first in the contact, so positionChange[0] belongs to the
    // crate and positionChange[1] to the wall.
    EXPECT_EQ(contact.firstObject, crate);
    // 0.1 * 0.995 = 0.0995, which moves the crate from x = 0.9 to 0.9995 and leaves 0.0005 of
    // overlap.
    EXPECT_NEAR(contact.positionChange[0].x, 0.0995f, 1e-5f);
    EXPECT_EQ(contact.positionChange[1], Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(crate->GetTransform()->GetWorldPosition().x, 0.9995f, 1e-5f);
    EXPECT_EQ(wall->GetTransform()->GetWorldPosition(), Vec3D(0.0f, 0.0f, 0.0f));
}

TEST_F(Physics2DTest, ADroppedBodyComesToRestOnTheGround)
{
    GameObject* ground = Object("ground", Vec3D(0.0f, -0.5f, 0.0f));
    Sprite(ground, Vec2D(10.0f, 1.0f));
    GameObject* ball = Object("ball", Vec3D(0.0f, 1.0f, 0.0f));
    Sprite(ball);
    Body2D(ball, Rigidbody2D::BodyType2D::Dynamic, 0.0f);
    // 480 steps of 1/240 s make two seconds. The ground's top is at -0.5 + 0.5 = 0 and the ball's
    // half height is 0.5, so it falls 0.5 and rests with its centre at y = 0.5.
    Steps2D(480);
    EXPECT_NEAR(Y(ball), 0.5f, 0.01f);
    EXPECT_NEAR(ball->GetRigidbody2D()->velocity.y, 0.0f, 0.1f);
}

TEST_F(Physics2DTest, EventsFollowTheTouchFromEnterThroughPersistToAnExitOnBothSides)
{
    OverlapCrateWithWall();
    CollisionRecorder* crateEvents = Recorder(crate);
    Recorder(wall);
    // Moved on without drag, the crate leaves the wall.
    Steps2D(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"wall:Enter:crate", "crate:Enter:wall"}));
    ASSERT_EQ(crateEvents->collisions2D.size(), 1u);
    EXPECT_EQ(crateEvents->collisions2D[0].point, Vec3D(0.0f, 0.0f, 0.0f));
    // The crate's copy of the normal points from the crate towards the wall, hence -1 along x.
    EXPECT_NEAR(crateEvents->collisions2D[0].normal.x, -1.0f, 1e-6f);
    EventLog().clear();

    // The first step pushed the crate out to about 0.9995, so the full overlap is set up again.
    // Moving it by hand between two steps does not end the touch, and the next step reports
    // Persist rather than a second Enter.
    crate->GetTransform()->SetWorldPosition(0.9f, 0.0f, 0.0f);
    Steps2D(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"wall:Persist:crate", "crate:Persist:wall"}));
    EventLog().clear();

    // At x = 3 the facing sides are 3.0 - 1.0 = 2.0 apart.
    crate->GetTransform()->SetWorldPosition(3.0f, 0.0f, 0.0f);
    Steps2D(1);
    // Each side's FinishStep raises the exit, so each behaviour hears it twice.
    EXPECT_EQ(Events(), (std::vector<std::string>{"wall:Exit:crate", "crate:Exit:wall", "crate:Exit:wall",
                                                  "wall:Exit:crate"}));
}

TEST_F(Physics2DTest, AKinematicBodyRaisesNoPlainEventsButGhostEvents)
{
    GameObject* ground = Object("ground", Vec3D(0.0f, 0.0f, 0.0f));
    Sprite(ground);
    GameObject* ghost = Object("ghost", Vec3D(-0.5f, 0.9f, 0.0f));
    Sprite(ghost, Vec2D(1.0f, 1.0f), true);
    GameObject* mover = Object("mover", Vec3D(0.0f, 0.9f, 0.0f));
    Sprite(mover);
    Body2D(mover, Rigidbody2D::BodyType2D::Kinematic);
    Recorder(ground);
    Recorder(ghost);
    Recorder(mover);
    Steps2D(1);
    // The mover touches both the ground and the ghost. Ground and ghost overlap as well, by 0.1
    // along y, but neither has a body, so that pair makes no contact.
    EXPECT_EQ(World2D().contacts.count, 2u);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ghost:GhostEnter:mover", "mover:GhostEnter:ghost"}));
    // The Kinematic body is not pushed out either.
    EXPECT_NEAR(Y(mover), 0.9f, 1e-6f);
}

TEST_F(Physics2DTest, EveryRegistered2DColliderDrawsItsOutlineAtEveryStep)
{
    OverlapCrateWithWall();
    // The line buffer is shared beyond this test, so it is emptied before counting and again at
    // the end.
    LineData::RenderedDataClean();
    Steps2D(2);
    // Two colliders with four lines each, over two steps: 2 * 4 * 2 = 16. The steps add to the
    // buffer without emptying it.
    EXPECT_EQ(frameLines.m_lineSegVec.size(), 16u);
    LineData::RenderedDataClean();
}

TEST_F(Physics2DTest, TheVelocityPassStopsABodyClosingOnTheWallAndGhostsAreNeverResolved)
{
    OverlapCrateWithWall();
    // Without drag, the contact alone can change the velocity along x.
    crateBody->drag = 0.0f;
    crateBody->velocity = Vec3D(-2.0f, 0.0f, 0.0f);
    GameObject* zone = Object("zone", Vec3D(1.0f, 0.5f, 0.0f));
    Sprite(zone, Vec2D(1.0f, 1.0f), true);
    Steps2D(1);
    ASSERT_EQ(World2D().contacts.count, 2u);
    EXPECT_NEAR(crateBody->velocity.x, 0.0f, 1e-5f);
    // Picks the contact whose second collider is not a ghost, so the check does not depend on the
    // order of the two contacts. The count is asserted first because both entries are read.
    const Contact2D& solid = World2D().contacts.contacts[0].secondCollider->isGhost ? World2D().contacts.contacts[1]
                                                                                    : World2D().contacts.contacts[0];
    // The impulse takes the closing speed from 2 to 0.
    EXPECT_NEAR(solid.impulse, 2.0f, 1e-4f);
}

TEST_F(Physics2DTest, AMassless2DBodyIsImmovableRatherThanDividingByZero)
{
    OverlapCrateWithWall();
    crateBody->mass = 0.0f;
    crateBody->drag = 0.0f;
    Steps2D(3);
    // Three steps leave the crate exactly at 0.9 although it overlaps the wall by 0.1.
    EXPECT_EQ(crate->GetTransform()->GetWorldPosition(), Vec3D(0.9f, 0.0f, 0.0f));
    EXPECT_TRUE(std::isfinite(crateBody->velocity.x));

    // Two Dynamic bodies of mass 0 overlapping: the contact is skipped, nothing becomes NaN.
    GameObject* other = Object("other", Vec3D(0.9f, 0.95f, 0.0f));
    // The new sprite is 0.95 above the crate, so the two overlap by 0.05 along y.
    Sprite(other);
    Body2D(other)->mass = 0.0f;
    Steps2D(2);
    EXPECT_TRUE(std::isfinite(other->GetTransform()->GetWorldPosition().y));
    EXPECT_TRUE(std::isfinite(crate->GetTransform()->GetWorldPosition().y));
}

TEST_F(Physics2DTest, ALayerBeyondTheCountCollidesAsLayer0AndKeepsItsValue)
{
    wall = Object("wall", Vec3D(0.0f, 0.0f, 0.0f));
    // Sprite() takes no layer, so the collider is built by hand to have layer 9 already set when
    // it is added.
    SpriteCollider prototype;
    prototype.layer = 9;
    // Emptied so that a message found below must come from AddComponent.
    Debug::logList.clear();
    auto* far = static_cast<SpriteCollider*>(wall->AddComponent(prototype));
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(Debug::logList.empty());
    EXPECT_EQ(far->layer, 9u);
    crate = Object("crate", Vec3D(0.9f, 0.0f, 0.0f));
    SpriteCollider* near = Sprite(crate);
    near->SetLayerIndex(2);
    Body2D(crate)->useGravity = false;
    Steps2D(1);
    EXPECT_EQ(World2D().contacts.count, 1u);

    // Layers 0 and 2 switched off: the pair is gone.
    World2D().layerMatrix[0][World2D().layerCount - 2 - 1] = false;
    // The column of the entry just cleared counts down from the highest layer: with a count of 8,
    // layer 2 would be in column 8 - 2 - 1 = 5. The wall's collider uses row 0 although its field
    // still holds 9.
    Steps2D(1);
    EXPECT_EQ(World2D().contacts.count, 0u);
    near->SetLayerName("Layer 3");
    EXPECT_EQ(near->layer, 3u);
    EXPECT_EQ(near->GetLayerName(), "Layer 3");
}

TEST_F(Physics2DTest, EveryPairThatTouchesGetsItsContactPastTheFirst1024Records)
{
    // 33 bodies on one spot against 32 sprites: each body touches every sprite and every other body.
    for (int i = 0; i < 32; ++i)
        Sprite(Object("wall" + std::to_string(i), Vec3D(0.0f, 0.0f, 0.0f)));
    std::vector<GameObject*> movers;
    for (int i = 0; i < 33; ++i)
    {
        GameObject* mover = Object("mover" + std::to_string(i), Vec3D(0.5f, 0.0f, 0.0f));
        Sprite(mover);
        Body2D(mover)->useGravity = false;
        movers.push_back(mover);
    }
    Debug::logList.clear();
    LineData::RenderedDataClean();
    Steps2D(1);
    // 33 * 32 = 1056 pairs of body and sprite plus 33 * 32 / 2 = 528 pairs of bodies give 1584.
    // The sprites share one spot too, but have no bodies and so no contacts among themselves.
    EXPECT_EQ(World2D().contacts.count, 33u * 32u + 33u * 32u / 2u);
    EXPECT_EQ(World2D().limitedSteps, 0u);
    EXPECT_TRUE(Debug::logList.empty());
    // FinishStep ran: every collider drew.
    EXPECT_EQ(frameLines.m_lineSegVec.size(), 65u * 4u);
    LineData::RenderedDataClean();
}

TEST_F(Physics2DTest, HandlersThatRemoveCollidersBodiesOrBehavioursLeaveNothingDangling)
{
    OverlapCrateWithWall();
    GameObject* second = Object("second", Vec3D(0.95f, 0.0f, 0.0f));
    Sprite(second);
    Body2D(second)->useGravity = false;
    CollisionRecorder* recorder = Recorder(wall);
    CollisionRecorder* crateRecorder = Recorder(crate);
    // Runs inside the step, while events are still being delivered. Each removal checks first that
    // its target is still there, so a further call finds nothing left to remove.
    recorder->onEvent = [&](CollisionRecorder& self) {
        GameObject* object = self.GetGameObject();
        if (!object->GetColliders2D().empty())
            object->RemoveComponent(object->GetColliders2D().front());
        if (Rigidbody2D* body = crate->GetRigidbody2D())
            crate->RemoveComponent(body);
        if (crateRecorder != nullptr)
            crate->RemoveComponent(crateRecorder);
        // Cleared so that a later call does not touch the removed recorder.
        crateRecorder = nullptr;
    };
    Steps2D(3);
    // The crate's behaviour, removed before its turn, heard nothing.
    EXPECT_EQ(Events(), (std::vector<std::string>{"wall:Enter:crate"}));
    EXPECT_TRUE(wall->GetColliders2D().empty());
    EXPECT_EQ(crate->GetRigidbody2D(), nullptr);
    // The colliders of the crate and of the second object remain, and the one body left is the
    // second object's.
    EXPECT_EQ(World2D().colliders.size(), 2u);
    EXPECT_EQ(World2D().bodies.size(), 1u);
    // The crate still touches the second object, while the wall has left its partners along with
    // the wall's collider.
    EXPECT_EQ(crate->GetColliders2D().front()->touchingPartners.size(), 1u);
}

TEST_F(Physics2DTest, AColliderWithANonFiniteBoxSitsOutTheSweep)
{
    OverlapCrateWithWall();
    GameObject* broken = Object("broken", Vec3D(0.5f, 0.0f, 0.0f));
    SpriteCollider prototype;
    prototype.size = Vec2D(std::nanf(""), 1.0f);
    broken->AddComponent(prototype);
    Steps2D(1);
    // The one contact is crate and wall. With a finite width of 1 the broken sprite, 0.4 from the
    // crate, would have touched it too.
    EXPECT_EQ(World2D().contacts.count, 1u);
}
} // namespace
