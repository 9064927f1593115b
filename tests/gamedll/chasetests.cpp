// The chase played with the real Game: an aircraft under a chase level's group, hidden until the
// fly-in, flying a course of numbered nodes in the game loop, and put back by the checkpoint events
// the level script's object announces.

#include "playerfixture.h"

#include "vesperengines/components/chaseflyerai.h"
#include "vesperengines/components/chaselevel.h"
#include "vesperengines/components/flightpathnode.h"

namespace
{
using namespace gametest;

constexpr const char* engineClip = "data/sounds/SFX/Airplane/sfx_airplane.ogg";

class ChaseTest : public PlayerTest
{
protected:
    // Nodes 1 to 6 every 45 units along x at height 200 (so no frame's step lands exactly on one),
    // listed out of order; node 3 doubles the speed and node 4 announces "Boom".
    void BuildChase()
    {
        BuildLevel();
        ASSERT_TRUE(TestSounds::WriteTone(engineClip, 0.2, 220.0, 0.5, 1, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
        for (int id : {4, 1, 6, 2, 5, 3})
        {
            GameObject* node = GameObject::InstantiateEmpty("Node" + std::to_string(id));
            node->GetTransform()->SetWorldPosition(Vec3D(45.0f * id, 200.0f, 0.0f));
            FlightPathNode path;
            path.nodeID = id;
            path.speedMod = id == 3 ? 2.0f : 0.0f;
            path.dispatchEventName = id == 4 ? "Boom" : "";
            node->AddComponent(path);
        }
        group = GameObject::InstantiateEmpty("Chase");
        plane = GameObject::InstantiateEmpty("Aircraft");
        plane->SetParent(group);
        plane->GetTransform()->SetWorldPosition(Vec3D(0.0f, 200.0f, 0.0f));
        engineSound = plane->AddComponent<AudioSource>();
        flyer = plane->AddComponent<ChaseFlyerAI>();
        plane->addObserver(EventType::levelEvent, plane,
                           [this](Observer*, Event event) { announced.emplace_back(event.levelEvent.message); });
        chase = group->AddComponent<ChaseLevel>();
    }

    float PlaneX() const { return plane->GetTransform()->GetWorldPosition().x; }

    GameObject* group = nullptr;
    GameObject* plane = nullptr;
    AudioSource* engineSound = nullptr;
    ChaseFlyerAI* flyer = nullptr;
    ChaseLevel* chase = nullptr;
    std::vector<std::string> announced;
};

TEST_F(ChaseTest, TheAircraftWaitsForTheFlyInThenFliesItsCourseAndARespawnRewindsToTheSave)
{
    BuildChase();
    EXPECT_EQ(chase->chaseFlyerRef, plane);
    EXPECT_EQ(chase->playerCam, player->FindInChildren("PlayerCamera", false)->GetComponent<PlayerCamera>());
    Frames(5);
    EXPECT_FALSE(plane->GetIsActive());
    EXPECT_EQ(PlaneX(), 0.0f);

    SendLevelEvent(group, "PlayFlyIn");
    EXPECT_TRUE(plane->GetIsActive());
    // The audio layer files clips under their upper-cased path.
    EXPECT_EQ(engineSound->getClip(), "DATA/SOUNDS/SFX/AIRPLANE/SFX_AIRPLANE.OGG");
    // Node 1 is 45 units off at 10 a frame.
    Frames(5);
    EXPECT_NEAR(PlaneX(), 45.0f, 0.1f);
    EXPECT_EQ(flyer->passedNodes.size(), 1u);

    SendLevelEvent(levelScriptObject, "Save");
    // Nodes 2 and 3 at 10 a frame, then 20 a frame from node 3 to node 4 and its event.
    testing::internal::CaptureStdout();
    Frames(13);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NEAR(PlaneX(), 180.0f, 0.2f);
    EXPECT_FLOAT_EQ(flyer->speedModifier, 2.0f);
    EXPECT_EQ(announced, (std::vector<std::string>{"Boom"}));
    EXPECT_NE(printed.find("ChaseFlyerAI dispatching event: {Boom}\n"), std::string::npos) << printed;
    ASSERT_EQ(flyer->passedNodes.size(), 4u);

    SendLevelEvent(levelScriptObject, "Respawn");
    EXPECT_NEAR(PlaneX(), 45.0f, 0.1f);
    EXPECT_FLOAT_EQ(flyer->speedModifier, 1.0f);
    ASSERT_EQ(flyer->remainingNodes.size(), 5u);
    EXPECT_EQ(flyer->remainingNodes.front()->GetName(), "Node2");
    Frames(5);
    EXPECT_NEAR(PlaneX(), 90.0f, 0.1f);
}

TEST_F(ChaseTest, ARespawnBeforeAnySaveLeavesTheAircraftFlying)
{
    BuildChase();
    SendLevelEvent(group, "PlayFlyIn");
    Frames(3);
    SendLevelEvent(levelScriptObject, "Respawn");
    EXPECT_NEAR(PlaneX(), 30.0f, 0.1f);
    // 40, then node 1 at 45, then 55.
    Frames(3);
    EXPECT_NEAR(PlaneX(), 55.0f, 0.1f);
}
} // namespace
