// The guide swarm through its slot bodies: the start's checks and spawn, the reset onto the
// ground round the player, the fades, the path indices following the player and the two states.

#include "boundgamefixture.h"
#include "dllbodies.h"

#include "systems/graphics/materials.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/thirdpersoncontroller.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using namespace gamesourcestest;

// SetUp registers the model under this string and Butterfly gives the same string to its
// renderers, so both have to use this one constant.
constexpr const char* wingsPath = "data/models/Wings.qx";

// A constant seed makes the random draws repeat from run to run. The assertions on speeds and
// landing places still test ranges, so they don't depend on the number chosen here.
std::uint32_t FixedSeed()
{
    return 48u;
}

// Only a whole, exact match counts. The search covers the entire log, so a message left by an
// earlier step also matches. A test that expects the same text twice has to clear the log in
// between.
bool Logged(const std::string& text)
{
    for (const Debug* entry : Debug::logList)
        if (entry->text == text)
            return true;
    return false;
}

// With a start position of 0, rfind can match only at the very beginning of the text, so a message
// that merely contains the prefix further on is not counted.
std::size_t LoggedStarting(const std::string& prefix)
{
    std::size_t count = 0;
    for (const Debug* entry : Debug::logList)
        if (entry->text.rfind(prefix, 0) == 0)
            ++count;
    return count;
}

// Holds the pieces from which each test picks its scene. Player has to run before Manager, because
// Manager copies the player's transform and controller into the manager it makes.
class GuideManagerTest : public BoundGameTest
{
protected:
    void SetUp() override
    {
        BoundGameTest::SetUp();
        SetRandomSeedSource(&FixedSeed);
        wings.SetAssetPath(wingsPath);
        // One mesh, numbered 0, is enough: Butterfly makes its shader and adds both of its
        // materials for mesh index 0.
        wings.GetRootNode().m_meshes.emplace_back();
        wings.GetRootNode().m_meshes.back().mID = 0;
        wings.CollectMeshes();
        GraphicEngine::GetGraphicEngine()->m_ModelMap[wingsPath] = &wings;
    }

    void TearDown() override
    {
        BoundGameTest::TearDown();
    }

    // A floor whose top is at y 0, 1000 wide, centred on x.
    void Floor(float x = 0.0f)
    {
        GameObject* floor = Spawn("Floor");
        // The box is 10 high, so a centre at y -5 puts its top at -5 + 10 / 2 = 0. It covers 500
        // to either side of x and of z 0, and anything beyond that is a hole.
        floor->GetTransform()->SetWorldPosition(Vec3D(x, -5.0f, 0.0f));
        floor->GetTransform()->SetWorldScale(Vec3D(1000.0f, 10.0f, 1000.0f));
        floor->AddComponent<BoxCollider>();
    }

    // Without a controller the member keeps its earlier value, which is null in a new fixture.
    // That gives the start test a player object it has to refuse.
    void Player(const Vec3D& at, bool withController = true)
    {
        avenna = Spawn("Avenna");
        avenna->GetTransform()->SetWorldPosition(at);
        if (withController)
            controller = avenna->AddComponent<ThirdPersonController>();
    }

    void Script() { Spawn("LevelScript")->AddComponent<LevelScript>(); }

    // The node type is chosen by the caller, since swing nodes and pull nodes both count as
    // lanterns for the path. The component is returned so that a test can set its flags or reach
    // its object.
    template<class Node>
    Node* Lantern(const Vec3D& at)
    {
        GameObject* object = Spawn("Lantern");
        object->GetTransform()->SetWorldPosition(at);
        return object->AddComponent<Node>();
    }

    // A butterfly as the archetype makes it: its first child carries the glowing wings.
    GuideManager::Boid Butterfly(float emission = 2.0f)
    {
        GuideManager::Boid boid;
        boid.go = Spawn("ButterflyTrail");
        GameObject* body = Spawn("Body");
        body->SetParent(boid.go);
        // The model name is set on a prototype first, so the component already carries it when it
        // is added to the body.
        MeshRenderer prototype;
        prototype.GetModelName() = wingsPath;
        boid.mesh = static_cast<MeshRenderer*>(body->AddComponent(prototype));
        boid.mesh->CreateTextureShader(0);
        Materials colour;
        Materials glow;
        glow.type = _EMISSIVE;
        glow.emission = emission;
        // The order fixes the slots: the plain colour takes index 0 and the glow index 1, which is
        // the slot that Glow reads back.
        boid.mesh->AddMaterials(0, colour);
        boid.mesh->AddMaterials(0, glow);
        return boid;
    }

    // Use it only on boids made by Butterfly. Those spawned from the marker archetype have a null
    // mesh.
    static float Glow(const GuideManager::Boid& boid) { return boid.mesh->GetMaterial(0, 1)->emission; }

    // A manager woken without starting: its start is called by the test.
    GuideManager* Manager(int butterflies)
    {
        GuideManager prototype;
        // The count has to be on the prototype before the component is made from it, because the
        // start reads it to decide how many butterflies to spawn.
        prototype.numOfBflies = butterflies;
        // The load state is 3 only while the component is added, which keeps its start from
        // running there. It is back at 1 before the test calls the start or runs a frame.
        GameEngine::loadState = 3;
        auto* manager = static_cast<GuideManager*>(Spawn("GuideManager")->AddComponent(prototype));
        GameEngine::loadState = 1;
        // As the start finds them, for the tests that skip it.
        if (avenna != nullptr)
        {
            manager->playerTransform = avenna->GetTransform();
            manager->player = controller;
        }
        return manager;
    }

    // Steps the whole game, unlike a direct call of GuideManager_Update, which moves only the
    // manager and leaves other components alone.
    void Frame()
    {
        game->Update();
        Input::LateUpdate();
    }

    Model wings;
    GameObject* avenna = nullptr;
    ThirdPersonController* controller = nullptr;
};

TEST_F(GuideManagerTest, AStartWithoutThePlayerItsControllerOrALevelScriptSpawnsNothingAndSaysWhy)
{
    // Archetype, floor and lantern are all in place, so the one thing missing in each row is the
    // only reason left for an empty swarm.
    WriteMarkerArchetype("data/Archetypes/ButterflyTrail.vpa", "ButterflyTrail");
    Floor();
    Lantern<SwingNode>(Vec3D(0, 200, 300));
    struct Case
    {
        bool player, controller, script;
        const char* says;
    };
    const Case cases[] = {
        {false, false, true, "GuideManager: no object named \"Avenna\"; no guide butterflies are spawned"},
        {true, false, true, "GuideManager: \"Avenna\" has no ThirdPersonController; no guide butterflies are spawned"},
        {true, true, false, "GuideManager: no current level script; no guide butterflies are spawned"},
    };
    // Each row has a text of its own, so a message logged for an earlier row cannot satisfy a
    // later one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.says);
        if (c.script)
            Script();
        if (c.player)
            Player(Vec3D(0, 30, 0), c.controller);
        GuideManager* manager = Manager(3);
        GuideManager_Start(manager);
        EXPECT_TRUE(manager->guideTrail.empty());
        EXPECT_TRUE(Logged(c.says)) << LastLogText();
        EXPECT_EQ(CountNamed("ButterflyTrail"), 0u);
        // The next case starts from an empty level.
        for (GameObject* object : std::vector<GameObject*>(level->root.GetChildrens().begin(), level->root.GetChildrens().end()))
            if (object->GetName() != "Floor" && object->GetName() != "Lantern")
                GameObject::Destroy(object);
        Frame();
    }
}

TEST_F(GuideManagerTest, StartSpawnsTheSwarmOntoTheGroundAndLetsItFly)
{
    WriteMarkerArchetype("data/Archetypes/ButterflyTrail.vpa", "ButterflyTrail");
    Floor();
    Script();
    Player(Vec3D(0, 30, 0));
    for (float z : {300.0f, 600.0f, 900.0f, 1200.0f})
        Lantern<SwingNode>(Vec3D(0.0f, 200.0f, z));
    GuideManager* manager = Manager(5);
    GuideManager_Start(manager);

    // Four lanterns have three gaps of 4 steps each, and the end point is added: 3 * 4 + 1 = 13.
    EXPECT_EQ(manager->nodePositions.size(), 13u);
    ASSERT_EQ(manager->guideTrail.size(), 5u);
    EXPECT_EQ(LoggedStarting("SPAWNBFLY: "), 5u);
    EXPECT_TRUE(Logged("GM Reset Call"));
    // A reset by itself leaves the swarm standing, so the start has to set this after its reset
    // call.
    EXPECT_TRUE(manager->flying);
    EXPECT_FALSE(manager->hiding);
    EXPECT_EQ(manager->trailCurrIndex, 0);
    for (const GuideManager::Boid& boid : manager->guideTrail)
    {
        EXPECT_TRUE(boid.go->GetIsActive());
        const Vec3D p = boid.go->GetTransform()->GetWorldPosition();
        // The height is measured from the floor's top at y 0, not from the player, who is at 30.
        EXPECT_NEAR(p.y, 2.5f, 0.01f);
        // The player stands at x 0 and z 0, so these bounds are the landing distance from the
        // player on each axis.
        EXPECT_LE(std::abs(p.x), 200.0f);
        EXPECT_LE(std::abs(p.z), 200.0f);
        EXPECT_GE(boid.speed, 1600.0f);
        EXPECT_LE(boid.speed, 2000.0f);
        // The tolerance allows for the fast inverse square root used in normalising, which is not
        // exact.
        EXPECT_NEAR(boid.dir.magnitude(), 1.0f, 2e-3f);
        // The marker archetype has no child: no wings to glow or flap.
        EXPECT_EQ(boid.mesh, nullptr);
    }

    // Flying, the swarm leaves the ground toward the first lantern.
    const Vec3D before = manager->guideTrail.front().go->GetTransform()->GetWorldPosition();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_NE(manager->guideTrail.front().go->GetTransform()->GetWorldPosition(), before);
}

TEST_F(GuideManagerTest, NoSwarmForNoUsableLanternNoButterfliesOrAnArchetypeThatCannotBeMade)
{
    Floor();
    Script();
    Player(Vec3D(0, 30, 0));
    {
        SCOPED_TRACE("no lantern");
        WriteMarkerArchetype("data/Archetypes/ButterflyTrail.vpa", "ButterflyTrail");
        // Five butterflies are asked for, so the empty swarm comes from the empty path and not
        // from the count.
        GuideManager* manager = Manager(5);
        GuideManager_Start(manager);
        EXPECT_TRUE(manager->guideTrail.empty());
        EXPECT_TRUE(Logged("----------------------------- no guidos"));
        EXPECT_EQ(LoggedStarting("SPAWNBFLY"), 0u);
        // Nothing indexes the empty path.
        Frame();
        // A reset with neither points nor butterflies has to be harmless and leave the index at 0.
        GuideManager_Reset(manager);
        EXPECT_EQ(manager->trailCurrIndex, 0);
    }
    Lantern<PullNode>(Vec3D(0, 200, 300));
    // A negative count is treated like zero. The path is still built from the single lantern,
    // hence one point, but no spawn is tried.
    for (int count : {0, -3})
    {
        SCOPED_TRACE(count);
        // The block above already logged the same "no guidos" text. Without clearing, the check
        // below would pass on that old entry.
        Debug::logList.clear();
        Debug::logIDList.clear();
        GuideManager* manager = Manager(count);
        GuideManager_Start(manager);
        EXPECT_EQ(manager->nodePositions.size(), 1u);
        EXPECT_TRUE(manager->guideTrail.empty());
        EXPECT_TRUE(Logged("----------------------------- no guidos"));
    }
    {
        SCOPED_TRACE("no archetype");
        // Removes the file written in the first block, so that the path and the count are both
        // fine and only the making of the objects fails.
        std::filesystem::remove("data/Archetypes/ButterflyTrail.vpa");
        Debug::logList.clear();
        Debug::logIDList.clear();
        GuideManager* manager = Manager(3);
        GuideManager_Start(manager);
        EXPECT_TRUE(manager->guideTrail.empty());
        // Every attempt is announced even though it fails, giving three lines, while the missing
        // archetype is reported just once.
        EXPECT_EQ(LoggedStarting("SPAWNBFLY: "), 3u);
        EXPECT_EQ(LoggedStarting("Archetype not found: "), 1u);
        EXPECT_TRUE(Logged("----------------------------- no guidos"));
    }
}

TEST_F(GuideManagerTest, AResetStandsTheSwarmOnTheFloorAndPutsOutTheButterfliesOverAHole)
{
    Floor(0.0f);
    Script();
    Player(Vec3D(0, 30, 0));
    GuideManager* manager = Manager(0);
    // Differs from the glow of 0 that the butterflies are made with, so the check of 3.5 below
    // shows that the reset wrote it.
    manager->startEmission = 3.5f;
    for (int i = 0; i < 4; ++i)
        manager->guideTrail.push_back(Butterfly(0.0f));
    // Both flags start out true so that the reset has something to clear.
    manager->hiding = true;
    manager->flying = true;
    GuideManager_Reset(manager);
    EXPECT_FALSE(manager->hiding);
    EXPECT_FALSE(manager->flying);
    for (const GuideManager::Boid& boid : manager->guideTrail)
    {
        EXPECT_TRUE(boid.go->GetIsActive());
        EXPECT_NEAR(boid.go->GetTransform()->GetWorldPosition().y, 2.5f, 0.01f);
        EXPECT_EQ(Glow(boid), 3.5f);
        // The wing beat follows each butterfly's own speed: 0.05 at a speed of 2000 and 0.04 at
        // 1600.
        EXPECT_NEAR(boid.mesh->GetAnimationSpeed(), boid.speed * 0.05f / 2000.0f, 1e-7f);
        EXPECT_EQ(boid.currSpeed, 0.0f);
    }

    // Over a hole every ray misses: the butterflies go out and keep their last place.
    avenna->GetTransform()->SetWorldPosition(Vec3D(5000, 30, 0));
    // The floor ends at x 500, so no landing place round a player at x 5000 is above it. The
    // position is read before the reset to compare with afterwards.
    const Vec3D kept = manager->guideTrail.front().go->GetTransform()->GetWorldPosition();
    GuideManager_Reset(manager);
    for (const GuideManager::Boid& boid : manager->guideTrail)
        EXPECT_FALSE(boid.go->GetIsActive());
    EXPECT_EQ(manager->guideTrail.front().go->GetTransform()->GetWorldPosition(), kept);

    // Hidden, the frame does nothing; a reset brings them back.
    avenna->GetTransform()->SetWorldPosition(Vec3D(0, 30, 0));
    // Brings the butterflies back first. They are still inactive from the hole, and the check
    // after the hide would otherwise hold without the hide doing anything.
    GuideManager_Reset(manager);
    GuideManager_Hide(manager);
    EXPECT_TRUE(manager->hiding);
    for (const GuideManager::Boid& boid : manager->guideTrail)
        EXPECT_FALSE(boid.go->GetIsActive());
    GuideManager_Reset(manager);
    for (const GuideManager::Boid& boid : manager->guideTrail)
        EXPECT_TRUE(boid.go->GetIsActive());
}

TEST_F(GuideManagerTest, AFadeRampsTheGlowOfTheActiveButterfliesAndZeroLengthsReachTheTargetAtOnce)
{
    Floor();
    Script();
    Player(Vec3D(0, 30, 0));
    GuideManager* manager = Manager(0);
    {
        SCOPED_TRACE("no butterfly");
        // With no butterfly there is no glow to start from, so the fade takes its target of 7 as
        // the start value.
        GuideManager_Fade(manager, 7.0f, 1.0f);
        EXPECT_EQ(manager->initEmission, 7.0f);
    }
    manager->guideTrail.push_back(Butterfly(2.0f));
    manager->guideTrail.push_back(Butterfly(2.0f));
    manager->guideTrail.back().go->SetActive(false);
    // Standing (not flying), the fade still runs: a quarter of 1 s at 1/60 s frames is 15 frames.
    GuideManager_Fade(manager, 6.0f, 1.0f);
    // The fade begins from the glow the swarm has at the moment of the call, which is 2.
    EXPECT_EQ(manager->initEmission, 2.0f);
    for (int i = 0; i < 15; ++i)
        GuideManager_Update(manager);
    // After 15 of 60 frames the glow is 2 + (6 - 2) * 0.25 = 3.
    EXPECT_NEAR(Glow(manager->guideTrail.front()), 3.0f, 1e-3f);
    EXPECT_EQ(Glow(manager->guideTrail.back()), 2.0f) << "an inactive butterfly keeps its glow";
    EXPECT_TRUE(manager->fading);

    // The player controller's fade to 0 over 0.001 s is at its end in the next frame.
    GuideManager_Fade(manager, 0.0f, 0.001f);
    // One frame of 1/60 s is about 0.0167 s, far beyond 0.001 s. The progress has to stop at 1, or
    // the glow would run past 0. This fade also replaces the one still running.
    GuideManager_Update(manager);
    EXPECT_EQ(Glow(manager->guideTrail.front()), 0.0f);
    EXPECT_FALSE(manager->fading);

    // A length of zero must not be divided by; the target is reached in the first update.
    GuideManager_Fade(manager, 5.0f, 0.0f);
    GuideManager_Update(manager);
    EXPECT_EQ(Glow(manager->guideTrail.front()), 5.0f);
    EXPECT_FALSE(manager->fading);
}

TEST_F(GuideManagerTest, ThePathIndicesCreepAheadOfThePlayerAndStopAtTheLastLantern)
{
    Floor();
    Script();
    Player(Vec3D(0, 30, 0));
    // No start is called here, so the path and the swarm below are filled in by hand and hold
    // known points.
    GuideManager* manager = Manager(0);
    // A straight path of five lanterns 500 apart along z: 17 points, lanterns at 0, 4, ..., 16.
    for (int k = 0; k < 17; ++k)
        manager->nodePositions.push_back(Vec3D(0.0f, 100.0f, 125.0f * static_cast<float>(k)));
    manager->guideTrail.push_back(Butterfly());
    manager->flying = true;
    controller->movementState = ON_GROUND;

    struct Case
    {
        float playerZ;
        int max;
    };
    // Near a lantern on foot (within 800) the limit is the next lantern; the nearest index never
    // takes the last point, and the limit clamps there.
    const Case cases[] = {{0, 4}, {260, 8}, {1000, 12}, {1600, 16}, {2500, 16}, {9000, 16}};
    // At z 260 the nearest point is 2 (z 250), which rounds up to the lantern at 4, and the next
    // lantern is 8. At z 1600 it is point 13, which rounds up to 16, and 20 is clamped to 16.
    for (const Case& c : cases)
    {
        avenna->GetTransform()->SetWorldPosition(Vec3D(0.0f, 30.0f, c.playerZ));
        GuideManager_Update(manager);
        EXPECT_EQ(manager->trailMaxIndex, c.max) << c.playerZ;
        // Only an upper bound is checked, because this index carries over from case to case and
        // depends on where the butterfly has flown.
        EXPECT_LE(manager->trailCurrIndex, 16);
    }

    // The butterfly at the current point pulls it one step toward the limit a frame.
    avenna->GetTransform()->SetWorldPosition(Vec3D(0, 30, 0));
    manager->trailCurrIndex = 0;
    manager->guideTrail.front().go->GetTransform()->SetWorldPosition(Vec3D(0, 100, 0));
    // Both speeds are zero so that the butterfly begins the update at rest, exactly on point 0.
    manager->guideTrail.front().currSpeed = 0.0f;
    manager->guideTrail.front().speed = 0.0f;
    GuideManager_Update(manager);
    EXPECT_EQ(manager->trailMaxIndex, 4);
    // The limit is 4, yet the index moves by one, so a single update never jumps straight to the
    // limit.
    EXPECT_EQ(manager->trailCurrIndex, 1);

    // Following the player: the indices stay where they are but the centroid still steps.
    manager->state = GuideManager::AVENNA;
    // For a player at z 0 the lantern rule would give 4. A 12 that survives the update shows that
    // this state does not recompute the limit.
    manager->trailMaxIndex = 12;
    GuideManager_Update(manager);
    EXPECT_EQ(manager->trailMaxIndex, 12);
    EXPECT_EQ(manager->trailCurrIndex, 2);
}

TEST_F(GuideManagerTest, TheRecheckRebuildsThePathFromThePlayerWithoutRespawning)
{
    WriteMarkerArchetype("data/Archetypes/ButterflyTrail.vpa", "ButterflyTrail");
    Floor();
    Script();
    Player(Vec3D(0, 30, 0));
    SwingNode* first = Lantern<SwingNode>(Vec3D(0, 200, 300));
    PullNode* second = Lantern<PullNode>(Vec3D(0, 200, 600));
    GuideManager* manager = Manager(3);
    GuideManager_Start(manager);
    // Below four lanterns the path is just the lanterns themselves, with no points in between.
    ASSERT_EQ(manager->nodePositions.size(), 2u);

    // A lantern marked for the butterflies and an inactive one leave the path.
    first->ignoreForButterflies = true;
    second->GetGameObject()->SetActive(false);
    Lantern<SwingNode>(Vec3D(0, 200, 900));
    GuideManager_RecheckNodes(manager);
    ASSERT_EQ(manager->nodePositions.size(), 1u);
    EXPECT_EQ(manager->nodePositions[0], Vec3D(0, 200, 900));
    // The manager's list and the objects in the level both still count three, so the recheck added
    // no butterflies.
    EXPECT_EQ(manager->guideTrail.size(), 3u);
    EXPECT_EQ(CountNamed("ButterflyTrail"), 3u);
    // The start left the swarm flying, so the recheck has landed it. The index goes back to 0
    // because an old one could lie past the end of a shorter path.
    EXPECT_FALSE(manager->flying);
    EXPECT_EQ(manager->trailCurrIndex, 0);
}
} // namespace
