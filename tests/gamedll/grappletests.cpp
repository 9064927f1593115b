// The grapple played through the real Game: the search for a lantern, attaching, the rope swing,
// the reel pull and what the nodes show, on levels built in code.

#include "playerfixture.h"

#include "support/stdoutcapture.h"

#include "vesperengines/components/canvas.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/roperenderer.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/swingnode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace gametest;
using testsupport::StdoutCapture;

constexpr KeyCode grappleButton = KeyCode::Mouse0;

class GrappleTest : public PlayerTest
{
protected:
    // The level with its reticle on a canvas and the player's rope; the nodes are made by the
    // test before the first frame and placed with Put once the camera has settled.
    void BuildGrappleLevel()
    {
        BuildLevel(Vec3D(0.0f, 30.0f, 0.0f));
        GameObject* canvas = GameObject::InstantiateEmpty("GameCanvas");
        canvas->AddComponent<Canvas>();
        GameObject* ui = GameObject::InstantiateEmpty("UI");
        ui->SetParent(canvas);
        reticle = ui->AddComponent<SpriteRenderer2D>();
        for (GameObject* child : player->GetChildrens())
            if (child->GetName() == "Rope")
                controller->ropeRenderer = rope = child->AddComponent<RopeRenderer>();
        for (const char* clip : {"sfx_reel_1", "sfx_reel_2", "sfx_reel_3", "sfx_reel_4", "sfx_hook_impact"})
            ASSERT_TRUE(TestSounds::WriteTone(std::string("data/sounds/SFX/Grappling Hook/") + clip + ".wav", 0.1));
    }

    // A lantern of class Node, started at once (after the player and the reticle); a bare one has only its light, no cage, emitters or sound.
    template<class Node>
    Node* Lantern(const std::string& name, bool bare = false)
    {
        GameObject* object = GameObject::InstantiateEmpty(name);
        object->GetTransform()->SetWorldPosition(Vec3D(0.0f, 5000.0f, 0.0f));
        GameObject* glass = GameObject::InstantiateEmpty("LanternLight");
        glass->SetParent(object);
        glass->AddComponent<MeshRenderer>();
        if (!bare)
        {
            GameObject* cage = GameObject::InstantiateEmpty("LanternCage");
            cage->SetParent(object);
            cage->AddComponent<MeshRenderer>();
            GameObject* passive = GameObject::InstantiateEmpty("PassiveEmitter");
            passive->SetParent(object);
            passive->AddComponent<ParticleEmitter>();
            object->AddComponent<ParticleEmitter>();
            object->AddComponent<AudioSource>();
        }
        Node* node = object->AddComponent<Node>();
        // A component added to a running level starts at once: the controller, started before
        // the node existed, is given it as its start finds the nodes of a loaded level.
        if constexpr (std::is_same_v<Node, SwingNode>)
            controller->swingNodes.push_back(object);
        else
            controller->pullNodes.push_back(object);
        return node;
    }

    // The camera's forward along the ground and the side to its right, once it has settled.
    Vec3D Ahead() const
    {
        Vec3D f = -Vec3D(controller->cameraComponent->GetBack());
        f.y = 0.0f;
        return f.normalized();
    }
    Vec3D Side() const { return vec3CrossProduct(Ahead(), Vec3D(0.0f, 1.0f, 0.0f)).normalized(); }

    Vec3D PlayerPosition() const { return player->GetTransform()->GetWorldPosition(); }

    // Puts a node (and the centre of its bob) at the player's position plus offset.
    template<class Node>
    void Put(Node* node, const Vec3D& offset)
    {
        const Vec3D at = PlayerPosition() + offset;
        node->GetGameObject()->GetTransform()->SetWorldPosition(at);
        node->originalPosition = at;
    }

    // Ahead by distance and up by height.
    Vec3D Front(float distance, float height = 60.0f) const
    {
        return Ahead() * distance + Vec3D(0.0f, height, 0.0f);
    }

    // Holds the grapple button from the next frame. Standing at rest the player does not
    // grapple, so a player at rest is first lifted into the air, as by a hop.
    void Grab()
    {
        if (controller->movementState == IDLE)
            controller->ChangeState(IN_AIR);
        Press(grappleButton);
    }

    // A level with one lantern of class Node in front of the settled player (Front's distance
    // and height), the target.
    template<class Node>
    Node* OneLanternInRange(float distance, float height)
    {
        BuildGrappleLevel();
        Node* node = Lantern<Node>(std::is_same_v<Node, SwingNode> ? "Swing" : "Pull");
        Settle();
        Put(node, Front(distance, height));
        Frames(1);
        EXPECT_EQ(node->nodeState, IN_RANGE);
        return node;
    }

    // The same, with the grapple button pressed and held for a frame.
    template<class Node>
    Node* GrabbedLantern(float distance, float height)
    {
        Node* node = OneLanternInRange<Node>(distance, height);
        Grab();
        Frames(1);
        return node;
    }

    SpriteRenderer2D* reticle = nullptr;
    RopeRenderer* rope = nullptr;
};

// [SECTION] The search

TEST_F(GrappleTest, OnlyTheNearestNodeInFrontInReachAndInSightLightsUp)
{
    BuildGrappleLevel();
    SwingNode* nearest = Lantern<SwingNode>("Nearest");
    SwingNode* farther = Lantern<SwingNode>("Farther");
    SwingNode* behind = Lantern<SwingNode>("Behind");
    SwingNode* hidden = Lantern<SwingNode>("Hidden");
    PullNode* outOfReach = Lantern<PullNode>("OutOfReach");
    Settle();
    Put(nearest, Front(300.0f));
    Put(farther, Front(400.0f));
    Put(behind, Front(-200.0f));
    // Nearer than the nearest but with a wall in the way.
    Put(hidden, Front(200.0f) + Side() * 150.0f);
    Box("Wall", PlayerPosition() + Ahead() * 100.0f + Side() * 75.0f, Vec3D(40.0f, 300.0f, 40.0f));
    Put(outOfReach, Front(1200.0f));
    Frames(2);

    EXPECT_EQ(controller->nodeSearchData.node, nearest->GetGameObject());
    EXPECT_EQ(controller->nodeSearchData.nodeType, NodeSearchData::SWING);
    EXPECT_NEAR(controller->nodeSearchData.nodeDist, 306.0f, 12.0f);
    EXPECT_EQ(nearest->nodeState, IN_RANGE);
    for (auto* node : {farther, behind, hidden})
        EXPECT_EQ(node->nodeState, DORMANT) << node->GetGameObject()->GetName();
    EXPECT_EQ(outOfReach->nodeState, DORMANT);
    // The candidate in front is what the camera is asked to look at.
    EXPECT_EQ(controller->playerCamera->guideData.guideType, GuideTargetData::TARGET);
    EXPECT_EQ(controller->playerCamera->guideData.objReference, nearest->GetGameObject());
}

TEST_F(GrappleTest, ACandidateBeyondTheAttachRangeStaysDormantAndAPressDoesNotAttach)
{
    BuildGrappleLevel();
    SwingNode* node = Lantern<SwingNode>("Far");
    Settle();
    // Between the attach range (500) and twice it.
    Put(node, Front(750.0f));
    Frames(2);
    EXPECT_EQ(controller->nodeSearchData.node, node->GetGameObject());
    EXPECT_EQ(node->nodeState, DORMANT);
    Grab();
    Frames(3);
    EXPECT_NE(controller->movementState, SWINGING);
    EXPECT_EQ(controller->currSwingNode, nullptr);
}

TEST_F(GrappleTest, AtEqualDistancesTheLaterNodeWinsPullNodesAfterSwingNodes)
{
    BuildGrappleLevel();
    SwingNode* swing = Lantern<SwingNode>("Swing");
    PullNode* pull = Lantern<PullNode>("Pull");
    Settle();
    Put(swing, Front(300.0f) + Side() * 60.0f);
    Put(pull, Front(300.0f) - Side() * 60.0f);
    // The bob moves both; frozen at one phase they stay at equal distances.
    swing->timeInState = pull->timeInState = 0.0f;
    swing->currBobValue = pull->currBobValue = 1.0f;
    Frames(1);
    EXPECT_EQ(controller->nodeSearchData.node, pull->GetGameObject());
    EXPECT_EQ(controller->nodeSearchData.nodeType, NodeSearchData::PULL);
    EXPECT_EQ(pull->nodeState, IN_RANGE);
    EXPECT_EQ(swing->nodeState, DORMANT);
}

TEST_F(GrappleTest, WithoutNodesThereIsNoCandidateAndTheCameraIsAskedToStand)
{
    BuildGrappleLevel();
    Settle();
    Frames(2);
    EXPECT_EQ(controller->nodeSearchData.node, nullptr);
    EXPECT_EQ(controller->nodeSearchData.nodeType, NodeSearchData::NONE);
    EXPECT_EQ(controller->playerCamera->guideData.guideType, GuideTargetData::STANDING);
}

TEST_F(GrappleTest, ADestroyedNodeLeavesTheSearch)
{
    BuildGrappleLevel();
    SwingNode* gone = Lantern<SwingNode>("Gone");
    SwingNode* kept = Lantern<SwingNode>("Kept");
    Settle();
    Put(gone, Front(250.0f));
    Put(kept, Front(350.0f));
    Frames(1);
    ASSERT_EQ(controller->nodeSearchData.node, gone->GetGameObject());
    GameObject::Destroy(gone->GetGameObject());
    Frames(2);
    EXPECT_EQ(controller->swingNodes.size(), 1u);
    EXPECT_EQ(controller->nodeSearchData.node, kept->GetGameObject());
}

// [SECTION] Attaching and the swing

TEST_F(GrappleTest, APressAttachesOnceAndAHeldButtonDoesNotAttachAgain)
{
    SwingNode* node = GrabbedLantern<SwingNode>(250.0f, 300.0f);
    EXPECT_EQ(controller->movementState, SWINGING);
    EXPECT_EQ(controller->currSwingNode, node->GetGameObject());
    EXPECT_TRUE(controller->mD_used);
    // The node being swung on keeps ACTIVE: the search leaves it alone.
    Frames(1);
    EXPECT_EQ(node->nodeState, ACTIVE);

    // Ended while the button stays down (and put back below the node), the swing is not taken
    // up again.
    controller->SetMovementState(IN_AIR);
    EXPECT_EQ(node->nodeState, DORMANT);
    player->GetTransform()->SetWorldPosition(Vec3D(0.0f, 100.0f, 0.0f));
    body->velocity = Vec3D(0.0f, 0.0f, 0.0f);
    Put(node, Front(250.0f, 300.0f));
    Frames(3);
    EXPECT_NE(controller->movementState, SWINGING);
    EXPECT_EQ(node->nodeState, IN_RANGE);

    // Released and pressed again, it is.
    ReleaseKeys();
    Frames(1);
    Grab();
    Frames(1);
    EXPECT_EQ(controller->movementState, SWINGING);
}

struct SwingStartCase
{
    const char* what;
    float towardNode;
    bool inwards;
    bool hitBottom;
};

TEST_F(GrappleTest, TheSwingStartsByTheWayThePlayerMoves)
{
    const SwingStartCase cases[] = {
        {"moving away: a hanging pendulum", -300.0f, true, false},
        {"moving toward: swinging inwards", 300.0f, true, false},
        {"standing: already past the bottom", 0.0f, false, true},
    };
    for (const SwingStartCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        SwingNode* node = OneLanternInRange<SwingNode>(250.0f, 300.0f);
        body->velocity = Ahead() * c.towardNode + Vec3D(0.0f, 200.0f, 0.0f);
        controller->ChangeState(IN_AIR);
        Grab();
        Frames(1);
        ASSERT_EQ(controller->movementState, SWINGING);
        EXPECT_EQ(controller->swingingInwards, c.inwards);
        EXPECT_EQ(controller->hitBottom, c.hitBottom);
        EXPECT_EQ(controller->swingDir, 1.0f);
        if (c.towardNode < 0.0f)
            EXPECT_NEAR(HorizontalSpeed(), 0.0f, 1.0f);
        EXPECT_EQ(body->drag, controller->dragWhileSwinging);
    }
}

TEST_F(GrappleTest, TheRopeRunsFromTheHandToTheNodeAndLettingGoLaunchesIntoTheAir)
{
    SwingNode* node = GrabbedLantern<SwingNode>(300.0f, 350.0f);
    ASSERT_EQ(controller->movementState, SWINGING);
    EXPECT_EQ(body->gravityScale, 100.0f);
    Frames(1);
    ASSERT_EQ(controller->movementState, SWINGING);
    // The rope's object sits half way between the hand and the node.
    const Vec3D hand = character->GetWorldPositionOfNode(31);
    const Vec3D nodeAt = node->GetGameObject()->GetTransform()->GetWorldPosition();
    const Vec3D ropeAt = rope->GetGameObject()->GetTransform()->GetWorldPosition();
    const Vec3D middle = (hand + nodeAt) * 0.5f;
    // The hand is where it was when the rope was placed, before the frame's physics moved it.
    EXPECT_NEAR(ropeAt.x, middle.x, 60.0f);
    EXPECT_NEAR(ropeAt.z, middle.z, 60.0f);
    EXPECT_GT(ropeAt.y, hand.y);
    EXPECT_LT(ropeAt.y, nodeAt.y);

    ReleaseKeys();
    StdoutCapture captured;
    Frames(1);
    const std::vector<int> tracks = Tracks(captured.Take());
    EXPECT_EQ(controller->movementState, IN_AIR);
    EXPECT_TRUE(controller->launchedOffSwing);
    EXPECT_EQ(body->gravityScale, 50.0f);
    EXPECT_EQ(body->drag, 0.75f);
    EXPECT_EQ(node->nodeState, DORMANT);
    EXPECT_NE(std::find(tracks.begin(), tracks.end(), 16), tracks.end());
    // The rope is parked out of sight once the swing is over.
    Frames(1);
    EXPECT_GT(rope->GetGameObject()->GetTransform()->GetWorldPosition().y, 1e7f);
}

// [SECTION] The pull

TEST_F(GrappleTest, ThePullRunsItsFourPhasesAndLaunchesAlongTheView)
{
    PullNode* node = GrabbedLantern<PullNode>(350.0f, 250.0f);
    ASSERT_EQ(controller->movementState, PULLING);
    EXPECT_EQ(controller->currPullState, PULL_SHOOTING);
    EXPECT_EQ(node->nodeState, ACTIVE);
    // 0.2 s of shooting: the 13th frame at 60 a second is the first past it.
    const int shooting = FramesUntil([&] { return controller->currPullState != PULL_SHOOTING; }, 60);
    EXPECT_NEAR(shooting, 13, 1);
    EXPECT_EQ(controller->currPullState, PULL_FLYING);
    EXPECT_FALSE(body->useGravity);
    const int flying = FramesUntil([&] { return controller->currPullState != PULL_FLYING; }, 300);
    ASSERT_GT(flying, 0);
    EXPECT_EQ(controller->currPullState, PULL_LANDING);
    EXPECT_EQ(body->bodyType, Rigidbody3D::BodyType3D::Kinematic);
    // 0.64 s of landing, 0.5 s of hanging.
    EXPECT_NEAR(FramesUntil([&] { return controller->currPullState != PULL_LANDING; }, 120), 39, 1);
    EXPECT_EQ(controller->currPullState, PULL_LAUNCHING);
    const float hangY = node->GetGameObject()->GetTransform()->GetWorldPosition().y - 30.5f;
    body->velocity = Vec3D(0.0f, 5000.0f, 0.0f);
    Vec3D view;
    onFrame = [&] { view = -Vec3D(controller->cameraComponent->GetBack()); };
    EXPECT_NEAR(FramesUntil([&] { return controller->movementState != PULLING; }, 120), 30, 1);
    onFrame = nullptr;
    EXPECT_EQ(controller->movementState, IN_AIR);
    EXPECT_EQ(body->bodyType, Rigidbody3D::BodyType3D::Dynamic);
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(controller->launchedOffReel);
    EXPECT_EQ(body->gravityScale, controller->postPullGravityScale);
    EXPECT_NEAR(PlayerPosition().y, hangY, 40.0f);
    // Set, not added: the 5000 upward before the launch is gone.
    EXPECT_NEAR(body->velocity.magnitude(), controller->pullMaximumLaunchingForce, 60.0f);
    EXPECT_GT(vec3DotProduct(body->velocity.normalized(), view), 0.95f);
    // The node bursts as the player lets go of it.
    EXPECT_EQ(node->nodeState, DORMANT);
    EXPECT_TRUE(node->burstEmitter->isBurstOnce);
}

struct PullReleaseCase
{
    const char* what;
    PullState phase;
    MovementState after;
};

TEST_F(GrappleTest, ReleasingTheButtonDropsOnlyInFlightAndLaunchesAtOnceWhileHanging)
{
    const PullReleaseCase cases[] = {
        {"shooting: the pull goes on", PULL_SHOOTING, PULLING},
        {"flying: the player drops", PULL_FLYING, IN_AIR},
        {"landing: the pull goes on", PULL_LANDING, PULLING},
        {"hanging: the launch comes at once", PULL_LAUNCHING, IN_AIR},
    };
    for (const PullReleaseCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        PullNode* node = OneLanternInRange<PullNode>(350.0f, 250.0f);
        Grab();
        ASSERT_GT(FramesUntil([&] { return controller->currPullState == c.phase && controller->movementState == PULLING; },
                              400),
                  0);
        ReleaseKeys();
        Frames(1);
        EXPECT_EQ(controller->movementState, c.after);
        if (c.after == IN_AIR)
        {
            EXPECT_TRUE(body->useGravity);
            EXPECT_EQ(body->bodyType, Rigidbody3D::BodyType3D::Dynamic);
            EXPECT_EQ(controller->launchedOffReel, c.phase == PULL_LAUNCHING);
        }
    }
}

TEST_F(GrappleTest, ARespawnWhileLandingAtThePullNodeLeavesTheBodyDynamic)
{
    GrabbedLantern<PullNode>(350.0f, 250.0f);
    ASSERT_GT(FramesUntil([&] { return controller->currPullState == PULL_LANDING; }, 400), 0);
    ASSERT_EQ(body->bodyType, Rigidbody3D::BodyType3D::Kinematic);
    SendLevelEvent(levelScriptObject, "Respawn");
    EXPECT_NE(controller->movementState, PULLING);
    EXPECT_EQ(body->bodyType, Rigidbody3D::BodyType3D::Dynamic);
    EXPECT_TRUE(body->useGravity);
    // And the player falls back to the ground instead of hanging in the air.
    ReleaseKeys();
    const float before = PlayerPosition().y;
    Frames(30);
    EXPECT_LT(PlayerPosition().y, before);
}

// [SECTION] What the nodes show

TEST_F(GrappleTest, TheNodesGlowBurstAndSoundByStateAndShareOneReticle)
{
    BuildGrappleLevel();
    SwingNode* swing = Lantern<SwingNode>("Swing");
    PullNode* pull = Lantern<PullNode>("Pull");
    Lantern<SwingNode>("Third");
    Settle();
    // The first node to start made the side pieces; the others found them.
    EXPECT_EQ(GameObject::FindAll("LeftUI").size(), 1u);
    EXPECT_EQ(GameObject::FindAll("RightUI").size(), 1u);
    EXPECT_EQ(swing->uiLeftSprite, pull->uiLeftSprite);
    EXPECT_EQ(swing->uiSprite, reticle);
    EXPECT_TRUE(swing->uiRightSprite->flipX);

    Put(pull, Front(2000.0f));
    Put(swing, Front(250.0f, 300.0f));
    Frames(1);
    EXPECT_EQ(swing->nodeState, IN_RANGE);
    EXPECT_EQ(swing->passiveEmitter->StartSpeed.x, 10.0f);
    EXPECT_EQ(swing->passiveEmitter->EndSpeed.x, 20.0f);
    EXPECT_EQ(pull->passiveEmitter->StartSpeed.x, 5.0f);
    EXPECT_GT(reticle->color.a, 0.0f);
    EXPECT_FALSE(swing->burstEmitter->isBurstOnce);

    Grab();
    Frames(1);
    ASSERT_EQ(swing->nodeState, ACTIVE);
    EXPECT_EQ(swing->passiveEmitter->StartSpeed.x, 20.0f);
    EXPECT_EQ(swing->passiveEmitter->EndSpeed.x, 30.0f);
    // The swing node bursts on attach and plays the hook's impact at one of four pitches.
    EXPECT_TRUE(swing->burstEmitter->isBurstOnce);
    EXPECT_EQ(swing->audioSrc->soundPath, "data/sounds/SFX/Grappling Hook/sfx_hook_impact.wav");
    const float pitch = swing->audioSrc->pitch;
    EXPECT_TRUE(pitch == 0.85f || pitch == 0.95f || pitch == 1.05f || pitch == 1.15f) << pitch;
    EXPECT_FLOAT_EQ(swing->audioSrc->volume, 0.2f);

    // Letting go resets the shared reticle.
    ReleaseKeys();
    Frames(1);
    EXPECT_EQ(swing->nodeState, DORMANT);
    EXPECT_EQ(reticle->color.a, 0.0f);
    EXPECT_EQ(swing->leftOffset, 0.0f);
}

TEST_F(GrappleTest, APullNodeSetsAReelClipAndBurstsOnlyWhenReleasedFromActive)
{
    BuildGrappleLevel();
    PullNode* node = Lantern<PullNode>("Pull");
    Settle();
    Put(node, Front(300.0f));
    Frames(1);
    ASSERT_EQ(node->nodeState, IN_RANGE);
    // Out of range again: from IN_RANGE to DORMANT there is no burst.
    Put(node, Front(-300.0f));
    Frames(1);
    EXPECT_EQ(node->nodeState, DORMANT);
    EXPECT_FALSE(node->burstEmitter->isBurstOnce);

    Put(node, Front(300.0f, 200.0f));
    Frames(1);
    Grab();
    Frames(1);
    ASSERT_EQ(node->nodeState, ACTIVE);
    const std::string clip = node->audioSrc->soundPath;
    EXPECT_EQ(clip.rfind("data/sounds/SFX/Grappling Hook/sfx_reel_", 0), 0u) << clip;
    EXPECT_FLOAT_EQ(node->audioSrc->pitch, 1.1f);
    EXPECT_FLOAT_EQ(node->audioSrc->volume, 0.5f);
    EXPECT_FALSE(node->burstEmitter->isBurstOnce);
}

TEST_F(GrappleTest, ALanternLackingItsPartsIsNamedOnceAndGoesOnBobbing)
{
    BuildGrappleLevel();
    PullNode* bare = Lantern<PullNode>("Bare", true);
    Settle();
    EXPECT_EQ(LoggedCount("PullNode \"Bare\": no AudioSource (no hook sound), a lantern with fewer than two "
                          "materials (no glow), no \"LanternCage\" (no spinning cage)"),
              1u);
    Put(bare, Front(300.0f, 200.0f));
    Frames(1);
    ASSERT_EQ(bare->nodeState, IN_RANGE);
    Grab();
    Frames(1);
    EXPECT_EQ(bare->nodeState, ACTIVE);
    EXPECT_EQ(controller->movementState, PULLING);
    const float y = bare->GetGameObject()->GetTransform()->GetWorldPosition().y;
    Frames(20);
    EXPECT_NE(bare->GetGameObject()->GetTransform()->GetWorldPosition().y, y);
}

TEST_F(GrappleTest, ANodeWithoutItsLightDisablesItself)
{
    BuildGrappleLevel();
    GameObject* object = GameObject::InstantiateEmpty("Unlit");
    StdoutCapture captured;
    PullNode* node = object->AddComponent<PullNode>();
    EXPECT_NE(captured.Take().find("PullNode without LanternMesh found"), std::string::npos);
    EXPECT_FALSE(node->IsEnabled());
}
} // namespace
