/*
 * Builds small 3D scenes with the fixture's helpers, advances the world by a set number of steps
 * and checks where bodies end up and which collision hooks fired. Recorders write to a shared
 * event log as "receiver:Hook:other" in call order, so the tests that compare it depend on the
 * order in which objects and colliders were created. Kinematic bodies are used where an overlap
 * has to last, because contacts do not push them apart. The last test goes through the game's
 * Update instead, to check how frame time turns into steps.
 */
#include "physicsfixture.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
using namespace physicstest;

TEST_F(PhysicsTest, ASphereDroppedOnAFloorComesToRestOnItsTop)
{
    Floor();
    GameObject* ball = Object("ball", Vec3D(0.0f, 2.0f, 0.0f));
    Sphere(ball, 0.5f);
    Body(ball);
    Recorder(ball);
    // Three seconds at 240 steps a second. The fall of 1.5, from y = 2 to a resting centre at 0.5,
    // takes about 0.55 s, so over two seconds are left for settling.
    Steps(3 * 240);
    // The fast lengths of the shape tests leave the resting height a few millimetres high.
    EXPECT_NEAR(Y(ball), 0.5f, 0.005f);
    // The check above allows 0.005 on both sides; this one limits sinking into the floor to
    // penetrationEpsilon.
    EXPECT_GE(Y(ball), 0.5f - World().penetrationEpsilon);
    // One step of gravity adds 9.81 / 240, about 0.041, so the tolerance covers roughly six steps'
    // worth of speed left over from contact solving.
    EXPECT_NEAR(ball->GetRigidbody3D()->velocity.y, 0.0f, 0.25f);
    ASSERT_FALSE(EventLog().empty());
    EXPECT_EQ(EventLog().front(), "ball:Enter:floor");
}

// Pins the memory layout at the start of both worlds: two one-byte flags at 0 and 1, then the
// accumulator at 4, its next aligned position. A member added or moved in front of these fields
// fails here.
TEST_F(PhysicsTest, BothWorldsBeginWithTheStepClockAtItsFixedPositions)
{
    // Measures the distance in bytes on a live object, which also works for types that are not
    // standard-layout, where offsetof is only conditionally supported.
    const auto offsetIn = [](const auto& world, const auto& field) {
        return reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&world);
    };
    EXPECT_EQ(offsetIn(game->physic3d, game->physic3d.stepRequested), 0);
    EXPECT_EQ(offsetIn(game->physic3d, game->physic3d.singleStepMode), 1);
    EXPECT_EQ(offsetIn(game->physic3d, game->physic3d.accumulator), 4);
    EXPECT_EQ(offsetIn(game->physic2d, game->physic2d.stepRequested), 0);
    EXPECT_EQ(offsetIn(game->physic2d, game->physic2d.singleStepMode), 1);
    EXPECT_EQ(offsetIn(game->physic2d, game->physic2d.accumulator), 4);
}
} // namespace

namespace
{
using namespace physicstest;
using BodyType = Rigidbody3D::BodyType3D;

// The sphere reaches x = 0.5 and the box begins at x = 0.3, so they overlap by 0.2. The first step
// raises the enters and the second the persists.
TEST_F(PhysicsTest, TouchingRaisesEnterThenPersistAndSeparatingTwoExitsOnEachSide)
{
    GameObject* mover = Object("mover", Vec3D(0.0f, 0.0f, 0.0f));
    Sphere(mover);
    Body(mover, BodyType::Kinematic);
    Recorder(mover);
    GameObject* post = Object("post", Vec3D(0.8f, 0.0f, 0.0f));
    Box(post);
    CollisionRecorder* postRecorder = Recorder(post);
    Steps(2);
    // Far outside the box, so the next step raises the exits. The step after it must add nothing,
    // or the full comparison of the log fails.
    mover->GetTransform()->SetWorldPosition(Vec3D(-5.0f, 0.0f, 0.0f));
    Steps(2);
    // The receiver of the pair test (the post) hears first; the exits come from each collider in
    // registration order, each to both objects.
    const std::vector<std::string> expected = {"post:Enter:mover", "mover:Enter:post", "post:Persist:mover",
                                               "mover:Persist:post", "mover:Exit:post", "post:Exit:mover",
                                               "post:Exit:mover", "mover:Exit:post"};
    EXPECT_EQ(EventLog(), expected);
    // Each side's normal points toward the other collider.
    ASSERT_EQ(postRecorder->collisions.size(), 2u);
    // The mover lies at smaller x than the post, so the post's normal is close to (-1, 0, 0). Only
    // the enter and the persist left a collision in the recorder; the exits did not.
    EXPECT_LT(postRecorder->collisions[0].normal.x, -0.9f);
    EXPECT_EQ(postRecorder->collisions[0].collider, mover->GetColliders3D().front());
    EXPECT_TRUE(mover->GetColliders3D().front()->touchingPartners.empty());
    EXPECT_TRUE(post->GetColliders3D().front()->stepPartners.empty());
}

TEST_F(PhysicsTest, OfMoreThanAFewPartnersOnlyTheOneThatLeavesExits)
{
    // A long post touched by twelve movers, more than a collider checks one by one.
    GameObject* post = Object("post", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(14.0f, 1.0f, 1.0f));
    Box(post);
    Recorder(post);
    std::vector<GameObject*> movers;
    for (int i = 0; i < 12; ++i)
    {
        // Centres run from -6.05 to 6.05, within the post's reach of 7 on either side. The spacing
        // of 1.1 exceeds the sphere diameter of 1, so neighbours do not touch. At y = 0.9 each
        // sphere dips 0.1 below the post's top at 0.5.
        const float x = 1.1f * (static_cast<float>(i) - 5.5f);
        GameObject* mover = Object("mover" + std::to_string(i), Vec3D(x, 0.9f, 0.0f));
        Sphere(mover);
        Body(mover, BodyType::Kinematic);
        Recorder(mover);
        movers.push_back(mover);
    }
    Steps(2);
    // Drops the enters and persists of the first two steps, so that what follows comes from the
    // one step after the move.
    EventLog().clear();
    movers[5]->GetTransform()->SetWorldPosition(Vec3D(0.0f, 9.0f, 0.0f));
    Steps(1);
    std::vector<std::string> exits;
    for (const std::string& event : EventLog())
        if (event.find(":Exit:") != std::string::npos)
            exits.push_back(event);
    // The post's collider was registered first, so its pair of exits comes first; mover5's own
    // collider then reports the same separation to both objects again.
    const std::vector<std::string> expected = {"post:Exit:mover5", "mover5:Exit:post", "mover5:Exit:post",
                                               "post:Exit:mover5"};
    EXPECT_EQ(exits, expected);
    EXPECT_EQ(post->GetColliders3D().front()->touchingPartners.size(), 11u);
}

TEST_F(PhysicsTest, AGhostRaisesGhostEventsAndIsNeverPushed)
{
    GameObject* zone = Object("zone", Vec3D(0.0f, 0.0f, 0.0f));
    Box(zone, Vec3D(4.0f, 4.0f, 4.0f), true);
    Recorder(zone);
    GameObject* ball = Object("ball", Vec3D(0.0f, 0.5f, 0.0f));
    Sphere(ball);
    Rigidbody3D* body = Body(ball);
    // Without gravity only a contact response could move the ball, which is why position and
    // velocity can be compared exactly below.
    body->useGravity = false;
    Steps(2);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"zone:GhostEnter:ball", "zone:GhostPersist:ball"}));
    EXPECT_EQ(ball->GetTransform()->GetWorldPosition(), Vec3D(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(body->velocity, Vec3D(0.0f, 0.0f, 0.0f));
}

// Each case places a sphere and a box 0.2 apart, deep in overlap, so an empty contact list comes
// from the filtering of pairs and not from distance.
TEST_F(PhysicsTest, PairsThatCannotMoveEachOtherAreNeverTested)
{
    struct Case
    {
        const char* name;
        bool sameObject;
        bool bodyA;
        bool bodyB;
        bool enabled;
        BodyType type;
    };
    const Case cases[] = {
        {"same object", true, true, false, true, BodyType::Dynamic},
        {"both bodies disabled", false, true, true, false, BodyType::Dynamic},
        {"both static", false, true, true, true, BodyType::Static},
        {"no body", false, false, false, true, BodyType::Dynamic},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* a = Object("a", Vec3D(0.0f, 0.0f, 0.0f));
        GameObject* b = c.sameObject ? a : Object("b", Vec3D(0.2f, 0.0f, 0.0f));
        Sphere(a);
        Box(b);
        // In the same-object case a and b are one object. The null check then skips the second
        // body, which an object would refuse.
        for (auto [object, wanted] : {std::pair{a, c.bodyA}, std::pair{b, c.bodyB}})
            if (wanted && object->GetRigidbody3D() == nullptr)
            {
                Rigidbody3D* body = Body(object, c.type);
                body->useGravity = false;
                body->SetIsEnabled(c.enabled);
            }
        Steps(1);
        EXPECT_EQ(World().contacts.count, 0u);
        EXPECT_TRUE(EventLog().empty());
        GameObject::Destroy(a);
        if (b != a)
            GameObject::Destroy(b);
        // Clears the case's objects before the next case puts its own in the same place; leftovers
        // would overlap them and could add contacts.
        game->DestroyQueuedObjects();
    }
}

TEST_F(PhysicsTest, TwoStaticBodiesPassTheBroadPhaseButAreNotTested)
{
    GameObject* a = Object("a", Vec3D(0.0f, 0.0f, 0.0f));
    Sphere(a);
    Body(a, BodyType::Static);
    GameObject* b = Object("b", Vec3D(0.2f, 0.0f, 0.0f));
    Box(b);
    Body(b, BodyType::Static);
    // Shows that the bounds do overlap, so the zero contacts after the step mean the pair was
    // dropped later than the broad phase.
    EXPECT_TRUE(World().AabbOverlap(a->GetColliders3D().front(), b->GetColliders3D().front()));
    Steps(1);
    EXPECT_EQ(World().contacts.count, 0u);
}

TEST_F(PhysicsTest, ThreeBoxesStackOnTheFloorAndStay)
{
    Floor();
    std::vector<GameObject*> crates;
    for (int i = 0; i < 3; ++i)
    {
        // Centres start at 0.55, 1.60 and 2.65, which leaves a gap of 0.05 under each unit box.
        // They should settle at 0.5, 1.5 and 2.5.
        GameObject* crate = Object("crate" + std::to_string(i), Vec3D(0.0f, 0.55f + 1.05f * static_cast<float>(i), 0.0f));
        Box(crate);
        Body(crate);
        crates.push_back(crate);
    }
    Steps(4 * 240);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Y(crates[i]), 0.5f + static_cast<float>(i), 0.03f);
        EXPECT_NEAR(crates[i]->GetTransform()->GetWorldPosition().x, 0.0f, 1e-3f);
        EXPECT_NEAR(crates[i]->GetTransform()->GetWorldPosition().z, 0.0f, 1e-3f);
    }
}

TEST_F(PhysicsTest, TheGameEngineRunsOneStepPerWholeStepOfFrameTime)
{
    // A kinematic ball sunk into the floor stays there and touches at every step.
    Floor();
    GameObject* ball = Object("ball", Vec3D(0.0f, 0.3f, 0.0f));
    Sphere(ball);
    Body(ball, BodyType::Kinematic);
    Recorder(ball);
    struct Case
    {
        float deltaTime;
        float timeScale;
        std::size_t steps;
    };
    // A frame of 1/60 s holds four steps of 1/240 s. A full second would hold 240 but gives 19, so
    // a long frame is cut short. A frame of exactly one step's length runs none, and a time scale
    // of 0 stops the clock.
    const Case cases[] = {
        {1.0f / 60.0f, 1.0f, 4},
        {1.0f, 1.0f, 19},
        {1.0f / 240.0f, 1.0f, 0},
        {1.0f / 60.0f, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.deltaTime);
        EventLog().clear();
        // Time left over from the previous case would otherwise count towards this one's steps.
        World().accumulator = 0.0f;
        game->time.deltaTime = c.deltaTime;
        game->time.timeScale = c.timeScale;
        game->Update();
        // Only the ball has a recorder and it touches only the floor, so it logs one enter or
        // persist per step and the log's size is the step count.
        EXPECT_EQ(EventLog().size(), c.steps);
        if (c.timeScale == 0.0f)
            EXPECT_EQ(World().accumulator, 0.0f);
    }
}
} // namespace
