// The butterfly flock's spawn and swarm round its target, and the hovering butterfly's circle.

#include "boundgamefixture.h"
#include "dllbodies.h"

#include "support/playerlevel.h"

#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"

#include "vesperengines/components/butterflyflock.h"
#include "vesperengines/components/butterflymovement.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace
{
using namespace gamesourcestest;

// Runs the start and update bodies of the flock and the hovering butterfly by hand, so that each
// test decides when a start happens and how many frames of 1/60 s pass. Components go on while
// loadState is 3, which keeps the engine from starting them first. The random seed is fixed, so
// spawn places and headings repeat from run to run. The archetype that the butterflies come from
// has to be in the scratch folder before a flock starts.
std::uint32_t FixedSeed()
{
    return 141u;
}

class ButterflyFlockTest : public BoundGameTest
{
protected:
    void SetUp() override
    {
        BoundGameTest::SetUp();
        // The base tear-down sets the source back to null, so the fixed seed does not reach the
        // next test.
        SetRandomSeedSource(&FixedSeed);
        WriteMarkerArchetype("data/Archetypes/ButterflyTrail.vpa", "ButterflyTrail");
    }

    // A flock woken without starting: its start is called by the test.
    template<class T>
    T* Unstarted(const T& prototype, const std::string& name)
    {
        // loadState is shared by the whole engine, so it has to be back at 1 before the test adds
        // anything that should start by itself.
        GameEngine::loadState = 3;
        auto* component = static_cast<T*>(Spawn(name)->AddComponent(prototype));
        GameEngine::loadState = 1;
        return component;
    }

    // Outlives the level's objects, which the fixture's tear-down takes down.
    Model wings;
};

TEST_F(ButterflyFlockTest, TheFlockSpawnsRoundItsTargetAndSwarmsWithUnitHeadings)
{
    GameObject* flower = Spawn("Flower");
    flower->GetTransform()->SetWorldPosition(Vec3D(100.0f, 50.0f, -300.0f));
    // The fields are set on the prototype before it is added, because the start reads num and
    // target.
    ButterflyFlock prototype;
    prototype.num = 6;
    prototype.target = flower;
    ButterflyFlock* flock = Unstarted(prototype, "Flock");
    ButterflyFlock_Start(flock);

    ASSERT_EQ(flock->guideTrail.size(), 6u);
    EXPECT_EQ(flock->targetTransform, flower->GetTransform());
    for (const ButterflyFlock::Butterfly& butterfly : flock->guideTrail)
    {
        const Vec3D offset = butterfly.go->GetTransform()->GetWorldPosition() - Vec3D(100.0f, 50.0f, -300.0f);
        // The bound holds for each axis, so the spawn volume is a box: a corner may lie 25 *
        // sqrt(3), about 43.3, from the flower.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(std::fabs(offset[axis]), 25.0f);
        EXPECT_EQ(butterfly.speed, 1600.0f);
        EXPECT_EQ(butterfly.currSpeed, 0.0f);
        EXPECT_NEAR(butterfly.dir.magnitude(), 1.0f, 2e-3f);
    }

    // Each step keeps the headings at unit length, eases the speed up by 5 % of the gap and stays
    // round the flower.
    for (int frame = 0; frame < 120; ++frame)
        ButterflyFlock_Update(flock);
    // Each update leaves 95 % of the gap: the speed goes 0, 80, 156 and so on. After 120 updates
    // 0.95^120, about 0.0021, of the gap is left, which gives about 1596.6. A speed that jumped
    // straight to 1600 would miss the 0.5 tolerance.
    const float eased = 1600.0f * (1.0f - std::pow(0.95f, 120.0f));
    for (const ButterflyFlock::Butterfly& butterfly : flock->guideTrail)
    {
        EXPECT_NEAR(butterfly.dir.magnitude(), 1.0f, 2e-3f);
        EXPECT_NEAR(butterfly.currSpeed, eased, 0.5f);
        const Vec3D offset = butterfly.go->GetTransform()->GetWorldPosition() - Vec3D(100.0f, 50.0f, -300.0f);
        EXPECT_LT(offset.magnitude(), 2000.0f);
    }

    // A paused game freezes the flock.
    game->time.timeScale = 0.0f;
    // deltaTime still holds 1/60 here, so the stop has to come from timeScale. The compare is
    // exact, so even a tiny step fails.
    const Vec3D before = flock->guideTrail.front().go->GetTransform()->GetWorldPosition();
    ButterflyFlock_Update(flock);
    EXPECT_EQ(flock->guideTrail.front().go->GetTransform()->GetWorldPosition(), before);
}

TEST_F(ButterflyFlockTest, AFlockWithoutTargetOrButterfliesSpawnsNothing)
{
    ButterflyFlock prototype;
    prototype.num = 3;
    ButterflyFlock* lost = Unstarted(prototype, "Lost");
    ButterflyFlock_Start(lost);
    ButterflyFlock_Update(lost);
    EXPECT_TRUE(lost->guideTrail.empty());
    // Read after the update as well, so an update of the empty flock must not log over the start's
    // message.
    EXPECT_EQ(LastLogText(), "ButterflyFlock: no target set; no butterflies are spawned");

    // Now the target is there and only the count is zero, so each of the two reasons for an empty
    // flock is tried alone.
    prototype.num = 0;
    prototype.target = Spawn("Flower");
    ButterflyFlock* empty = Unstarted(prototype, "Empty");
    ButterflyFlock_Start(empty);
    ButterflyFlock_Update(empty);
    EXPECT_TRUE(empty->guideTrail.empty());
    // Counts over the whole level, so it covers both flocks.
    EXPECT_EQ(CountNamed("ButterflyTrail"), 0u);
}

TEST_F(ButterflyFlockTest, TheWingsBeatAtTheSpeedOverTheReferenceSpeedAndStillForAZeroReference)
{
    wings.SetAssetPath("data/models/Wings.qx");
    wings.GetRootNode().m_meshes.emplace_back();
    wings.GetRootNode().m_meshes.back().mID = 0;
    wings.CollectMeshes();
    // The map key has to equal the path written into the archetype below; that is how the spawned
    // butterflies get this mesh instead of one from a file. The marker archetype from SetUp has a
    // transform only and would give them no mesh.
    GraphicEngine::GetGraphicEngine()->m_ModelMap["data/models/Wings.qx"] = &wings;
    ASSERT_TRUE(playerlevel::WriteButterflyArchetype("data/models/Wings.qx"));
    struct Case
    {
        // x is the flying speed, y the reference speed. The bare ratio of the first case is 0.8,
        // not the expected 0.2, so a changed scale shows up here too. The second case has to give
        // 0 rather than a division by zero.
        Vec2D speedRange;
        float wings;
    };
    // The program's defaults give 0.2.
    for (const Case& c : {Case{Vec2D(1600.0f, 2000.0f), 0.2f}, Case{Vec2D(300.0f, 0.0f), 0.0f}})
    {
        ButterflyFlock prototype;
        prototype.num = 2;
        prototype.target = Spawn("Flower");
        prototype.speedRange = c.speedRange;
        ButterflyFlock* flock = Unstarted(prototype, "Flock");
        ButterflyFlock_Start(flock);
        ASSERT_EQ(flock->guideTrail.size(), 2u);
        for (const ButterflyFlock::Butterfly& butterfly : flock->guideTrail)
        {
            ASSERT_NE(butterfly.mesh, nullptr);
            EXPECT_FLOAT_EQ(butterfly.mesh->GetAnimationSpeed(), c.wings);
        }
    }
}

TEST_F(ButterflyFlockTest, TheHoveringButterflyCirclesWhereItStarted)
{
    struct Case
    {
        float radius;
        float speed;
    };
    // Radius 0 turns on the spot, and speed 0 stays at the first point of the circle.
    for (const Case& c : {Case{50.0f, 90.0f}, Case{0.0f, 90.0f}, Case{50.0f, 0.0f}})
    {
        SCOPED_TRACE(std::to_string(c.radius) + " " + std::to_string(c.speed));
        ButterflyMovement prototype;
        prototype.radius = c.radius;
        prototype.speed = c.speed;
        // Set before the spawn, so the position below is in place when the start takes it as the
        // centre.
        GameEngine::loadState = 3;
        GameObject* object = Spawn("Hover");
        object->GetTransform()->SetWorldPosition(Vec3D(10.0f, 20.0f, 30.0f));
        auto* hover = static_cast<ButterflyMovement*>(object->AddComponent(prototype));
        GameEngine::loadState = 1;
        ButterflyMovement_Start(hover);
        const Vec3D centre(10.0f, 20.0f, 30.0f);
        EXPECT_EQ(hover->originalPos, centre);
        // Unturned, the left vector is -x.
        EXPECT_NEAR((object->GetTransform()->GetWorldPosition() - (centre + Vec3D(-c.radius, 0.0f, 0.0f))).magnitude(),
                    0.0f, 1e-3f);
        for (int frame = 0; frame < 60; ++frame)
        {
            ButterflyMovement_Update(hover);
            const Vec3D p = object->GetTransform()->GetWorldPosition();
            // The distance has to hold on every frame, not just at the end. The tolerance grows
            // with the radius: 0.11 at 50, 0.01 at 0.
            EXPECT_NEAR((p - centre).magnitude(), c.radius, 0.01f + c.radius * 2e-3f);
        }
        // A second at 1/60 s frames turns y and z by speed degrees.
        EXPECT_NEAR(object->GetTransform()->GetWorldRotation().y, c.speed, 0.01f);
        EXPECT_NEAR(object->GetTransform()->GetWorldRotation().z, c.speed, 0.01f);
    }
}
} // namespace
