// The world props played with the real Game: a wind zone's trails with the player near and far,
// platforms that give way under the player but not under a crate, a rune lit by a trigger's
// level event, and the headband bent while the player runs and put back when it goes.

#include "playerfixture.h"

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/components/avennaheadbandsimulator.h"
#include "vesperengines/components/emissivetrigger.h"
#include "vesperengines/components/fallingobject.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/components/windzone.h"

#include <vector>

namespace
{
using namespace gametest;

void SetTag(GameObject& object, const std::string& tag)
{
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<GameObject>());
    *reinterpret_cast<std::string*>(reinterpret_cast<char*>(&object) + cls->FindVariable("tag")->offset) = tag;
}

class WorldPropsTest : public PlayerTest
{
protected:
    std::vector<Vec3D> TrailPositions(const Windzone* zone) const
    {
        std::vector<Vec3D> positions;
        for (const Trails& trail : zone->trails->trailObjs)
            positions.push_back(trail.position);
        return positions;
    }

    // A platform of the given centre whose top is 10 above it.
    FallingObject* Platform(const std::string& name, const Vec3D& centre)
    {
        GameObject* box = Box(name, centre, Vec3D(200.0f, 20.0f, 200.0f));
        box->AddComponent<MeshRenderer>();
        auto* platform = box->AddComponent<FallingObject>();
        platform->timeToFall = 0.3f;
        platform->fallSpeed = 400.0f;
        platform->timeToDisappear = 0.5f;
        return platform;
    }
};

TEST_F(WorldPropsTest, AZonesTrailsStreamWhileThePlayerIsNearAndStandStillWhenFar)
{
    // The zone before the player, whose start claims every zone of the level.
    GameObject* shaft = GameObject::InstantiateEmpty("Shaft");
    shaft->GetTransform()->SetWorldPosition(Vec3D(600.0f, 300.0f, 0.0f));
    shaft->GetTransform()->SetWorldScale(Vec3D(300.0f, 300.0f, 300.0f));
    shaft->AddComponent<BoxCollider>()->isGhost = true;
    shaft->AddComponent<TrailRenderer>()->trailObjs.resize(4);
    auto* zone = shaft->AddComponent<Windzone>();
    zone->pushTargetMaxVelocity = 600.0f;
    BuildLevel();
    Settle();
    ASSERT_EQ(zone->player, controller);
    ASSERT_EQ(zone->trailPaths.size(), 4u);

    std::vector<Vec3D> before = TrailPositions(zone);
    Frames(3);
    std::vector<Vec3D> after = TrailPositions(zone);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NE(after[i], before[i]) << "trail " << i;

    // Beyond 10000 units, measured across the ground, the zone stands still.
    shaft->GetTransform()->SetWorldPosition(Vec3D(9000.0f, 300.0f, 6000.0f));
    before = TrailPositions(zone);
    Frames(3);
    EXPECT_EQ(TrailPositions(zone), before);
}

TEST_F(WorldPropsTest, APlatformReddensAndDropsUnderThePlayerButNotUnderACrate)
{
    FallingObject* underPlayer = Platform("Platform", Vec3D(0.0f, 100.0f, 0.0f));
    FallingObject* underCrate = Platform("CratePlatform", Vec3D(600.0f, 100.0f, 0.0f));
    // Set down on its platform, as it would rest there.
    GameObject* crate = Box("Crate", Vec3D(600.0f, 131.0f, 0.0f), Vec3D(40.0f, 40.0f, 40.0f));
    crate->AddComponent<Rigidbody3D>();
    BuildLevel(Vec3D(0.0f, 160.0f, 0.0f), false);
    SetTag(*player, "Player");

    ASSERT_GT(FramesUntil([&] { return underPlayer->state != FallingObject::DEFAULT; }, 120), 0);
    const float platformTop = underPlayer->GetGameObject()->GetTransform()->GetWorldPosition().y;
    ASSERT_GT(FramesUntil([&] { return underPlayer->state == FallingObject::FALLING; }, 60), 0);
    const Color tint = underPlayer->GetGameObject()->GetComponent<MeshRenderer>()->colorModulation;
    EXPECT_EQ(tint.r, 1.0f);
    EXPECT_LT(tint.g, 0.05f);
    ASSERT_GT(FramesUntil([&] { return !underPlayer->GetGameObject()->GetIsActive(); }, 60), 0);
    EXPECT_LT(underPlayer->GetGameObject()->GetTransform()->GetWorldPosition().y, platformTop - 20.0f);
    // With its platform gone, the player drops to the floor below.
    EXPECT_GT(FramesUntil([&] { return player->GetTransform()->GetWorldPosition().y < 60.0f; }, 120), 0);

    EXPECT_EQ(underCrate->state, FallingObject::DEFAULT);
    EXPECT_EQ(underCrate->GetGameObject()->GetComponent<MeshRenderer>()->colorModulation, Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The crate stays on its platform, which stays where it was.
    EXPECT_NEAR(crate->GetTransform()->GetWorldPosition().y, 130.0f, 5.0f);
    EXPECT_EQ(underCrate->GetGameObject()->GetTransform()->GetWorldPosition().y, 100.0f);
}

TEST_F(WorldPropsTest, ARuneLightsUpWhenItsTriggerBoxAnnouncesThePlayer)
{
    GameObject* rune = GameObject::InstantiateEmpty("Rune");
    rune->GetTransform()->SetWorldPosition(Vec3D(300.0f, 50.0f, 0.0f));
    GameObject* box = GameObject::InstantiateEmpty("TriggerBox");
    box->SetParent(rune);
    box->GetTransform()->SetWorldPosition(Vec3D(0.0f, 50.0f, 0.0f));
    box->GetTransform()->SetWorldScale(Vec3D(300.0f, 200.0f, 300.0f));
    box->AddComponent<BoxCollider>()->isGhost = true;
    box->AddComponent<LevelEventTrigger>()->eventName = "Rune";
    auto* glow = rune->AddComponent<EmissiveTrigger>();
    BuildLevel(Vec3D(0.0f, 30.0f, 0.0f), false);
    SetTag(*player, "Player");

    ASSERT_GT(FramesUntil([&] { return glow->activated; }, 60), 0);
    // The default ramp reaches its low glow of 1 in a second, then pulses up toward 3.
    Frames(30);
    EXPECT_GT(glow->currentEmissive, 0.3f);
    EXPECT_LT(glow->currentEmissive, 1.0f);
    Frames(60);
    EXPECT_GT(glow->currentEmissive, 1.0f);
}

TEST_F(WorldPropsTest, TheHeadbandBendsWhileThePlayerRunsAndIsPutBackWhenItGoes)
{
    // A chain of three nodes below the figure's hip, and a second of one.
    NodeHierarchy& hip = figure.GetRootNode().m_children.front();
    NodeHierarchy& chain = hip.m_children.emplace_back();
    chain.m_nodeIndexRef = 5;
    chain.m_children.emplace_back().m_nodeIndexRef = 6;
    chain.m_children.front().m_children.emplace_back().m_nodeIndexRef = 7;
    hip.m_children.emplace_back().m_nodeIndexRef = 15;
    const auto extras = [&] {
        std::vector<Mtx44> found;
        found.push_back(hip.m_children[0].m_extraTransform);
        found.push_back(hip.m_children[0].m_children[0].m_extraTransform);
        found.push_back(hip.m_children[0].m_children[0].m_children[0].m_extraTransform);
        found.push_back(hip.m_children[1].m_extraTransform);
        return found;
    };
    const std::vector<Mtx44> original = extras();

    BuildLevel();
    AvennaHeadbandSimulator prototype;
    prototype.rootNodeIndex = 5;
    prototype.rootNodeIndex2 = 15;
    prototype.windDirection = Vec3D(0.0f, 0.0f, 150.0f);
    GameObject* model = character->GetGameObject();
    auto* headband = static_cast<AvennaHeadbandSimulator*>(model->AddComponent(prototype));
    Settle();
    ASSERT_EQ(headband->characterBody, body);
    ASSERT_NE(headband->headbandRoot, nullptr);

    Press(KeyCode::W);
    Frames(20);
    EXPECT_GT(headband->lastBodyVelocity.magnitude(), 10.0f);
    const std::vector<Mtx44> bent = extras();
    for (std::size_t i = 0; i < bent.size(); ++i)
        EXPECT_NE(bent[i], original[i]) << "node " << i;

    model->RemoveComponent(headband);
    EXPECT_EQ(extras(), original);
}
} // namespace
