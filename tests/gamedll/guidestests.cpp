// The guide swarm and a dialogue zone played through the real Game on levels built in code: the
// swarm spawns onto the floor, flies the lanterns ahead of the walking player and gathers round
// her at a respawn; the zone plays while she may only walk, skips when Space is held and gives
// the fog back.

#include "playerfixture.h"

#include "vesperengines/components/dialoguezone.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/text3drenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace gametest;

class GuidesTest : public PlayerTest
{
protected:
    // The butterfly archetype, without wings to draw.
    static void WriteButterfly() { ASSERT_TRUE(playerlevel::WriteButterflyArchetype()); }

    // The level is made as a loaded level is, and its first frame starts it whole.
    void StartLevel()
    {
        GameEngine::loadState = 3;
        Frames(1);
        ASSERT_EQ(GameEngine::loadState, 1);
    }

    Vec3D Centroid(const GuideManager& manager) const
    {
        Vec3D sum;
        for (const GuideManager::Boid& boid : manager.guideTrail)
            sum += boid.go->GetTransform()->GetWorldPosition();
        return sum / static_cast<float>(manager.guideTrail.size());
    }
};

TEST_F(GuidesTest, TheSwarmFliesTheLanternsAheadOfTheWalkingPlayerAndGathersAtARespawn)
{
    WriteButterfly();
    GameEngine::loadState = 3;
    BuildLevel();
    // Four lanterns along -z, where the player runs: 13 path points.
    for (int i = 0; i < 4; ++i)
    {
        GameObject* lantern = GameObject::InstantiateEmpty("SwingNode " + std::to_string(i + 1));
        lantern->GetTransform()->SetWorldPosition(Vec3D(0.0f, 300.0f, -400.0f * static_cast<float>(i + 1)));
        GameObject::InstantiateEmpty("LanternLight")->SetParent(lantern);
        lantern->AddComponent<SwingNode>();
    }
    auto* manager = GameObject::InstantiateEmpty("GuideManager")->AddComponent<GuideManager>();
    StartLevel();

    ASSERT_EQ(manager->guideTrail.size(), 15u);
    EXPECT_EQ(manager->nodePositions.size(), 13u);
    EXPECT_TRUE(manager->flying);
    for (const GuideManager::Boid& boid : manager->guideTrail)
    {
        EXPECT_TRUE(boid.go->GetIsActive());
        // On the floor, or on the player where a ray starts right above her.
        const float y = boid.go->GetTransform()->GetWorldPosition().y;
        EXPECT_GT(y, 2.0f);
        EXPECT_LT(y, 150.0f);
    }
    // They take off for the first lantern.
    const Vec3D first = manager->nodePositions.front();
    const float startDistance = (Centroid(*manager) - first).magnitude();
    Frames(60);
    EXPECT_LT((Centroid(*manager) - first).magnitude(), startDistance - 100.0f);

    // Walking down the path moves the look-ahead on and the swarm after it.
    Settle();
    Press(KeyCode::W);
    int furthest = 0;
    for (int frame = 0; frame < 240; ++frame)
    {
        Frames(1);
        furthest = std::max(furthest, manager->trailCurrIndex);
    }
    ReleaseKeys();
    EXPECT_LT(player->GetTransform()->GetWorldPosition().z, -600.0f) << "the player walked the path";
    EXPECT_GE(manager->trailMaxIndex, 8);
    EXPECT_GT(furthest, 4) << "the swarm advanced along the path";

    // A respawn gathers the swarm round her and keeps it until she moves.
    SendLevelEvent(levelScriptObject, "Respawn");
    const Vec3D home = player->GetTransform()->GetWorldPosition();
    EXPECT_FALSE(manager->flying);
    for (const GuideManager::Boid& boid : manager->guideTrail)
    {
        const Vec3D p = boid.go->GetTransform()->GetWorldPosition();
        EXPECT_TRUE(boid.go->GetIsActive());
        EXPECT_LE(std::abs(p.x - home.x), 200.0f);
        EXPECT_LE(std::abs(p.z - home.z), 200.0f);
        EXPECT_GT(p.y, 2.0f);
        EXPECT_LT(p.y, 150.0f);
    }
    const Vec3D gathered = manager->guideTrail.front().go->GetTransform()->GetWorldPosition();
    Frames(200);
    EXPECT_FALSE(manager->flying);
    EXPECT_EQ(manager->guideTrail.front().go->GetTransform()->GetWorldPosition(), gathered);
    Press(KeyCode::W);
    Frames(5);
    ReleaseKeys();
    EXPECT_TRUE(manager->flying) << "the first step lets them fly off";
    EXPECT_TRUE(manager->fading);

    // Over a hole no butterfly finds ground: each goes out. (Her own capsule would catch the rays
    // that start right above her.)
    player->GetTransform()->SetWorldPosition(Vec3D(9000.0f, 30.0f, 0.0f));
    player->GetComponent<CapsuleCollider>()->SetIsEnabled(false);
    manager->Reset();
    for (const GuideManager::Boid& boid : manager->guideTrail)
        EXPECT_FALSE(boid.go->GetIsActive());
}

TEST_F(GuidesTest, ADialogueZonePlaysWhileThePlayerMayOnlyWalkSkipsOnSpaceAndGivesTheFogBack)
{
    std::filesystem::create_directories("data/dialogue");
    std::ofstream("data/dialogue/scene.txt") << "\"Hello.\" \"\" 0.2 0.2 5 0 1,1\n\"Again.\" \"\" 0.2 0.2 5 0 1,1\n";
    BuildLevel();
    Settle();
    GraphicEngine* graphics = GraphicEngine::GetGraphicEngine();
    graphics->fogDensity = 0.004f;
    graphics->minFogClampValue = 0.1f;

    GameObject* line = GameObject::InstantiateEmpty("Line");
    DialogueZone prototype;
    prototype.sceneFile = "data/dialogue/scene.txt";
    prototype.triggeringObj = player;
    prototype.textRenderers.push_back(line->AddComponent<Text3DRenderer>());
    prototype.sendEventOnExit = true;
    prototype.eventString = "SceneDone";
    prototype.shouldInterpFog = true;
    prototype.fogFadeTarget = 0.05f;
    prototype.fogClampFadeTarget = 0.4f;
    prototype.fogFadeOutTime = 0.5f;
    GameObject* zoneObject = GameObject::InstantiateEmpty("Zone");
    zoneObject->GetTransform()->SetWorldPosition(Vec3D(0.0f, 50.0f, -1000.0f));
    zoneObject->GetTransform()->SetWorldScale(Vec3D(300.0f, 100.0f, 300.0f));
    zoneObject->AddComponent<BoxCollider>()->isGhost = true;
    auto* zone = static_cast<DialogueZone*>(zoneObject->AddComponent(prototype));
    std::vector<std::string> heard;
    zoneObject->addObserver(EventType::levelEvent, zoneObject,
                            [&](Observer*, Event event) { heard.emplace_back(event.levelEvent.message); });
    ASSERT_EQ(zone->dialogueItems.size(), 2u);

    Frames(5);
    EXPECT_FALSE(zone->playing) << "the player is outside the zone";
    player->GetTransform()->SetWorldPosition(Vec3D(0.0f, 30.0f, -1000.0f));
    Frames(5);
    ASSERT_TRUE(zone->playing);
    EXPECT_EQ(zone->playCount, 1u);
    EXPECT_TRUE(controller->walkOnly);

    // Space is the jump as well as the skip: while the dialogue plays she does not jump.
    Press(KeyCode::Space);
    Frames(30);
    EXPECT_NE(controller->movementState, IN_AIR);
    EXPECT_NEAR(graphics->fogDensity, 0.004f + (0.05f - 0.004f) * 0.6f, 0.01f) << "on its way to the dialogue look";
    // Held a second of frames in all, the skip ends the scene and sends its event.
    Frames(35);
    ReleaseKeys();
    EXPECT_FALSE(zone->playing);
    EXPECT_EQ(heard, std::vector<std::string>{"SceneDone"});
    EXPECT_FALSE(controller->walkOnly);

    // The fog comes back over twice its fade-out time, exactly to what it was.
    Frames(70);
    EXPECT_EQ(graphics->fogDensity, 0.004f);
    EXPECT_EQ(graphics->minFogClampValue, 0.1f);

    // One loop only: leaving and coming back plays nothing.
    player->GetTransform()->SetWorldPosition(Vec3D(0.0f, 30.0f, 0.0f));
    Frames(5);
    player->GetTransform()->SetWorldPosition(Vec3D(0.0f, 30.0f, -1000.0f));
    Frames(5);
    EXPECT_FALSE(zone->playing);
    EXPECT_EQ(zone->playCount, 1u);
}
} // namespace
