// The shipped hub's grapple course as the built Game starts it: every lantern finds the parts its
// behaviour looks up, and the player knows every lantern.

#include "programfixture.h"
#include "windowframe.h"

#include "systems/graphics/camera.h"
#include "systems/graphics/materials.h"
#include "systems/input/input.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/roperenderer.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace programtest;

// What one lantern of the running hub found.
struct LanternParts
{
    std::string name;
    bool glow = false;
    bool cage = false;
    bool emitters = false;
    bool lightAndSound = false;
    bool reticle = false;
    bool partners = false;
};

template<class Node>
LanternParts PartsOf(const std::string& name)
{
    LanternParts parts{name};
    GameObject* object = GameObject::Find(name);
    Node* node = object != nullptr ? object->GetComponent<Node>() : nullptr;
    if (node == nullptr)
        return parts;
    TexShader* set = node->lanternMesh != nullptr ? node->lanternMesh->GetTextureShader(0) : nullptr;
    parts.glow = set != nullptr && set->texVec.size() >= 2 && set->texVec[1].type == _EMISSIVE;
    parts.cage = node->cageMesh != nullptr;
    parts.emitters = node->passiveEmitter != nullptr && node->burstEmitter != nullptr;
    parts.lightAndSound = node->light != nullptr && node->audioSrc != nullptr;
    parts.reticle = node->uiSprite != nullptr && node->uiLeftSprite != nullptr && node->uiRightSprite != nullptr;
    parts.partners = node->cam != nullptr && node->player != nullptr;
    return parts;
}

class HubGrappleTest : public ShippedHubTest
{
};

TEST_F(HubGrappleTest, EveryLanternOfTheCourseHoldsWhatItsBehaviourLooksUp)
{
    std::vector<LanternParts> found;
    std::size_t swingNodes = 0, pullNodes = 0, leftPieces = 0;
    bool ropeShown = false;
    const bool played = PlayHub(10, [&](int frame) {
        // Once, a few frames in: the quit takes a frame or two to end the loop.
        if (frame != 5)
            return;
        if (GameObject* avenna = GameObject::Find("Avenna"))
        {
            if (auto* controller = avenna->GetComponent<ThirdPersonController>())
            {
                swingNodes = controller->swingNodes.size();
                pullNodes = controller->pullNodes.size();
                ropeShown = controller->ropeRenderer != nullptr &&
                            controller->ropeRenderer->GetGameObject()->GetComponent<MeshRenderer>() != nullptr;
            }
        }
        for (int i = 1; i <= 3; ++i)
            found.push_back(PartsOf<SwingNode>("SwingNode " + std::to_string(i)));
        for (int i = 1; i <= 2; ++i)
            found.push_back(PartsOf<PullNode>("PullNode " + std::to_string(i)));
        leftPieces = GameObject::FindAll("LeftUI").size();
        VesperEngine::RequestQuit();
    });
    EXPECT_TRUE(played);
    ASSERT_EQ(found.size(), 5u) << "the hub did not run";

    EXPECT_EQ(swingNodes, 3u);
    EXPECT_EQ(pullNodes, 2u);
    EXPECT_EQ(leftPieces, 1u);
    EXPECT_TRUE(ropeShown);
    for (const LanternParts& parts : found)
    {
        SCOPED_TRACE(parts.name);
        EXPECT_TRUE(parts.glow);
        EXPECT_TRUE(parts.cage);
        EXPECT_TRUE(parts.emitters);
        EXPECT_TRUE(parts.lightAndSound);
        EXPECT_TRUE(parts.reticle);
        EXPECT_TRUE(parts.partners);
    }
    for (const auto& [id, entry] : Debug::logIDList)
        EXPECT_NE(entry.type, Debug::Error) << entry.text;
}
// The player stands short of the floor's west edge, the first lantern in reach ahead and the
// button up: its reticle shows at the lantern's place on the screen, large enough to see in a
// window of 1280 x 720, and hiding the reticle's three pieces takes it away.
TEST_F(HubGrappleTest, ALanternInReachShowsItsReticleOnTheScreenWithoutTheButton)
{
    constexpr int placedAt = 5, settled = 60;
    std::vector<Frame> frames;
    ScreenBox ring;
    NodeState state = DORMANT;
    float alpha = 0.0f;
    int frame = 0;
    std::vector<GameObject*> pieces;
    VesperEngine::stepObserver = [&](VesperEngine::Step step) {
        if (AtFixedFrameTime(step))
        {
            if (++frame == placedAt)
                if (GameObject* avenna = GameObject::Find("Avenna"))
                    PlacePlayer(*avenna, Vec3D(-1800.0f, 45.0f, 0.0f), 90.0f);
            return;
        }
        if (step != VesperEngine::Step::FrameRender || frame < settled || frames.size() == 3)
            return;
        frames.push_back(ReadWindow());
        if (frames.size() == 1)
        {
            // Shown, then hidden for one frame, then shown again.
            GameObject* lantern = GameObject::Find("SwingNode 1");
            state = lantern->GetComponent<SwingNode>()->nodeState;
            alpha = GameObject::Find("UI")->GetComponent<SpriteRenderer2D>()->color.a;
            const Vec3D at = lantern->GetTransform()->GetWorldPosition();
            ring = ProjectBox(at - Vec3D(1.0f, 1.0f, 1.0f), at + Vec3D(1.0f, 1.0f, 1.0f), Camera::sharedViewProj,
                              frames[0].width, frames[0].height);
            for (const char* name : {"UI", "LeftUI", "RightUI"})
                if (GameObject* piece = GameObject::Find(name))
                    pieces.push_back(piece);
            for (GameObject* piece : pieces)
                piece->SetActive(false);
        }
        else if (frames.size() == 2)
            for (GameObject* piece : pieces)
                piece->SetActive(true);
        else
            VesperEngine::RequestQuit();
    };
    {
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }
    VesperEngine::stepObserver = nullptr;

    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(pieces.size(), 3u) << "the reticle's centre and side pieces";
    EXPECT_EQ(state, IN_RANGE);
    EXPECT_GT(alpha, 0.6f) << "the reticle has faded in within a second";
    ASSERT_LE(ring.left, ring.right) << "the lantern is not in view";
    // Pixels around the lantern's place, the reticle's size at its largest, scaled to the window.
    const int reach = static_cast<int>(60.0f * static_cast<float>(frames[0].width) / 1920.0f);
    const int cx = (ring.left + ring.right) / 2, cy = (ring.bottom + ring.top) / 2;
    // The lantern bobs and the guides fly round it, so a pixel counts as the reticle's only where
    // both frames that show it agree and the frame between them, without it, differs from both.
    int withoutIt = 0, betweenShown = 0, elsewhere = 0;
    for (int y = 0; y < frames[0].height; ++y)
        for (int x = 0; x < frames[0].width; ++x)
        {
            const bool near = std::abs(x - cx) <= reach && std::abs(y - cy) <= reach;
            const bool moved = frames[0].Differs(frames[2], x, y);
            if (near && moved)
                ++betweenShown;
            if (!moved && frames[0].Differs(frames[1], x, y) && frames[2].Differs(frames[1], x, y))
                ++(near ? withoutIt : elsewhere);
        }
    std::printf("reticle in a %d x %d window: %d pixels at the lantern change without it, %d between two frames "
                "with it, %d elsewhere\n",
                frames[0].width, frames[0].height, withoutIt, betweenShown, elsewhere);
    const float scale = static_cast<float>(frames[0].width * frames[0].height) / (1280.0f * 720.0f);
    EXPECT_GT(static_cast<float>(withoutIt), 150.0f * scale) << "the reticle's pixels at the lantern";
    EXPECT_LT(elsewhere, withoutIt) << "the reticle stands at the lantern";
}

// Notes the player's speed after every behaviour of the frame ran and before the physics step:
// the object holding it comes after the player in the level's list.
class SwingSpeedProbe : public Behaviour
{
public:
    static inline ThirdPersonController* player = nullptr;
    static inline float highestSwingSpeed = 0.0f;
    static inline int swingFrames = 0;

protected:
    void Update() override
    {
        if (player == nullptr || player->movementState != SWINGING || player->rigidbody == nullptr)
            return;
        ++swingFrames;
        highestSwingSpeed = std::max(highestSwingSpeed, player->rigidbody->velocity.magnitude());
    }

    VESPER_ALLOCATION_FAMILY(SwingSpeedProbe, "class SwingSpeedProbe");
};

// The player runs off the floor's west edge toward the first swing lantern, holds the grapple
// button for a long swing over the gap and lets go on a swing back toward the floor: the rope
// holds her near its length, the speed stays within its cap, half swings turn around, and the
// release carries her back onto the floor, where a grapple flight this long ends heavily.
TEST_F(HubGrappleTest, APlayerSwingsLongOverTheGapAndLandsHeavilyAfterLettingGo)
{
    constexpr int placedAt = 5, swingFrames = 100, limit = 300;
    int frame = 0, attachedAt = 0, releasedAt = 0, reversals = 0, landedAt = 0;
    float shortestRope = 1e9f, longestRope = 0.0f, lowest = 1e9f, highest = -1e9f;
    float previousDir = 1.0f;
    bool landedHeavily = false, endedOnFloor = false, grabbing = false;
    ThirdPersonController* controller = nullptr;
    SwingSpeedProbe::player = nullptr;
    SwingSpeedProbe::highestSwingSpeed = 0.0f;
    SwingSpeedProbe::swingFrames = 0;
    const bool played = PlayHub(limit, [&](int now) {
        frame = now;
        GameObject* avenna = GameObject::Find("Avenna");
        GameObject* lantern = GameObject::Find("SwingNode 1");
        if (avenna == nullptr || lantern == nullptr || frame < placedAt)
            return;
        if (frame == placedAt)
        {
            // Short of the floor's west edge, facing west with the camera behind her.
            controller = PlacePlayer(*avenna, Vec3D(-1700.0f, 45.0f, 0.0f), 90.0f);
            SwingSpeedProbe::player = controller;
            GameObject* probe = GameObject::InstantiateEmpty("SwingSpeedProbe");
            probe->AddComponent<SwingSpeedProbe>();
            Input::SetKeyState(KeyCode::W, KeyState::Pressed);
            return;
        }
        if (controller == nullptr || controller->rigidbody == nullptr)
            return;
        Rigidbody3D* body = controller->rigidbody;
        const Vec3D p = avenna->GetTransform()->GetWorldPosition();
        if (attachedAt == 0)
        {
            Input::SetKeyState(KeyCode::W, KeyState::Held);
            const bool inRange = lantern->GetComponent<SwingNode>()->nodeState == IN_RANGE;
            if (controller->movementState == SWINGING)
            {
                attachedAt = frame;
                Input::SetKeyState(KeyCode::W, KeyState::Up);
            }
            else if (inRange)
                Input::SetKeyState(KeyCode::Mouse0, grabbing ? KeyState::Held : KeyState::Pressed);
            grabbing = grabbing || inRange;
            return;
        }
        if (releasedAt == 0)
        {
            if (controller->movementState == SWINGING)
            {
                const float rope = (lantern->GetTransform()->GetWorldPosition() - p).magnitude();
                // Once the swing is under way: she catches the lantern running at the floor's height.
                if (frame > attachedAt + 30)
                {
                    shortestRope = std::min(shortestRope, rope);
                    longestRope = std::max(longestRope, rope);
                    lowest = std::min(lowest, p.y);
                }
                highest = std::max(highest, p.y);
                if (controller->swingDir != previousDir)
                    ++reversals;
                previousDir = controller->swingDir;
            }
            // Let go high on a swing back toward the floor, for a long fall onto it.
            const bool homeward = body->velocity.x > 300.0f && body->velocity.y > 0.0f && p.y > 120.0f;
            if (frame >= attachedAt + swingFrames && homeward)
            {
                releasedAt = frame;
                Input::SetKeyState(KeyCode::Mouse0, KeyState::Up);
            }
            else
                Input::SetKeyState(KeyCode::Mouse0, KeyState::Held);
            return;
        }
        if (landedAt == 0 && controller->movementState != IN_AIR && controller->movementState != SWINGING)
        {
            landedAt = frame;
            landedHeavily = controller->movementState == IDLE &&
                            GameObject::Find("CharacterModel")->GetComponent<AvennaAnimController>()->currAnim == 18;
            endedOnFloor = p.x > -2000.0f && p.y > 0.0f && p.y < 100.0f;
            VesperEngine::RequestQuit();
        }
    });
    EXPECT_TRUE(played);
    SwingSpeedProbe::player = nullptr;

    ASSERT_GT(attachedAt, 0) << "the player never caught the first lantern";
    EXPECT_GE(SwingSpeedProbe::swingFrames, swingFrames) << "the probe did not see the swing";
    EXPECT_LE(SwingSpeedProbe::highestSwingSpeed, 1300.0f);
    EXPECT_GT(SwingSpeedProbe::highestSwingSpeed, 700.0f) << "the swing never got going";
    EXPECT_GE(reversals, 1) << "half swings turn around at the swing's widest angle";
    // The lantern bobs 20 up and down from a random phase: the rope and the swing's lowest point
    // move with it.
    EXPECT_GT(shortestRope, 180.0f);
    EXPECT_LT(longestRope, 400.0f);
    // The first lantern hangs 320 high over the gap: her lowest point is the rope's length below it.
    EXPECT_GT(lowest, -10.0f) << "the rope holds her at its length at the bottom of the swing";
    EXPECT_GT(highest - lowest, 150.0f) << "she swings up, not only hangs";
    ASSERT_GT(releasedAt, 0) << "no swing back toward the floor to let go on";
    ASSERT_GT(landedAt, 0) << "she never landed";
    EXPECT_TRUE(endedOnFloor);
    EXPECT_TRUE(landedHeavily);
}
// The player walks west across the grapple platform and hops toward the first pull lantern; in
// the air she reels up to it, looks up toward the second as far as the camera turns while she
// hangs and lets go, catches the second in the launch, looks level again and its launch carries
// her onto the high ledge.
TEST_F(HubGrappleTest, APlayerReelsUpBothPullLanternsOntoTheHighLedge)
{
    constexpr int placedAt = 5, limit = 420;
    int frame = 0, phase = 0;
    ThirdPersonController* controller = nullptr;
    std::vector<std::string> pulled;
    bool onLedge = false;
    float fastestHop = 0.0f;
    Vec3D landedAt;
    const bool played = PlayHub(limit, [&](int now) {
        frame = now;
        GameObject* avenna = GameObject::Find("Avenna");
        if (avenna == nullptr || frame < placedAt)
            return;
        if (frame == placedAt)
        {
            controller = PlacePlayer(*avenna, Vec3D(-4000.0f, 45.0f, 0.0f), 90.0f);
            Input::SetKeyState(KeyCode::W, KeyState::Pressed);
            return;
        }
        if (controller == nullptr || phase == 6)
            return;
        const Vec3D p = avenna->GetTransform()->GetWorldPosition();
        const Vec3D view = -Vec3D(controller->cameraComponent->GetBack());
        const MovementState state = controller->movementState;
        const auto inRange = [](const char* name) {
            return GameObject::Find(name)->GetComponent<PullNode>()->nodeState == IN_RANGE;
        };
        if (state == PULLING && (pulled.empty() || pulled.back() != controller->currPullNode->GetName()))
        {
            pulled.push_back(controller->currPullNode->GetName());
            ++phase;
        }
        Input::SetKeyState(KeyCode::Space, KeyState::Up);
        switch (phase)
        {
        case 0: // walking toward the hop
            Input::SetKeyState(KeyCode::W, KeyState::Held);
            if (p.x < -4040.0f && state != IN_AIR)
            {
                Input::SetKeyState(KeyCode::Space, KeyState::Pressed);
                phase = 1;
            }
            break;
        case 1: // in the hop
        case 3: // in the first launch
            if (phase == 1)
            {
                const Vec3D v = controller->rigidbody->velocity;
                fastestHop = std::max(fastestHop, Vec3D(v.x, 0.0f, v.z).magnitude());
            }
            Input::SetKeyState(KeyCode::W, KeyState::Up);
            if (inRange(phase == 1 ? "PullNode 1" : "PullNode 2"))
                Input::SetKeyState(KeyCode::Mouse0, KeyState::Pressed);
            break;
        case 2: // on the first lantern's reel: look up toward the second
        case 4: // on the second's: look level again
        {
            const bool lookUp = phase == 2;
            const bool aimed = lookUp ? view.y > 0.4f : view.y < 0.05f;
            if (controller->currPullState == PULL_LANDING || controller->currPullState == PULL_LAUNCHING)
                Input::mouseDelta = aimed ? Vec2D(0.0f, 0.0f) : Vec2D(0.0f, lookUp ? -8.0f : 8.0f);
            const bool letGo = controller->currPullState == PULL_LAUNCHING && aimed;
            Input::SetKeyState(KeyCode::Mouse0, letGo ? KeyState::Up : KeyState::Held);
            if (state != PULLING)
                phase = lookUp ? 3 : 5;
            break;
        }
        case 5: // the last launch
            Input::SetKeyState(KeyCode::Mouse0, KeyState::Up);
            if (state != IN_AIR && state != PULLING)
            {
                landedAt = p;
                onLedge = p.x < -4850.0f && p.y > 690.0f;
                phase = 6;
                VesperEngine::RequestQuit();
            }
            break;
        }
    });
    EXPECT_TRUE(played);
    // A running hop carries on with a share of her running speed, not many times it.
    EXPECT_GT(fastestHop, 200.0f);
    EXPECT_LT(fastestHop, 1000.0f);
    EXPECT_EQ(pulled, (std::vector<std::string>{"PullNode 1", "PullNode 2"}));
    EXPECT_TRUE(onLedge) << "she came down at " << landedAt.x << ", " << landedAt.y;
}
// The player runs off the floor's west edge, catches the first swing lantern and lets go of each
// lantern at its swing's forward end, catching the next in the air with a new press, until the
// last one's release carries her onto the grapple platform beyond the gap.
TEST_F(HubGrappleTest, APlayerSwingsFromLanternToLanternOntoTheGrapplePlatform)
{
    constexpr int placedAt = 5, limit = 600;
    int frame = 0, attachedAt = 0;
    ThirdPersonController* controller = nullptr;
    std::vector<std::string> swung;
    bool onPlatform = false, done = false;
    Vec3D landedAt;
    const bool played = PlayHub(limit, [&](int now) {
        frame = now;
        GameObject* avenna = GameObject::Find("Avenna");
        if (avenna == nullptr || frame < placedAt || done)
            return;
        if (frame == placedAt)
        {
            controller = PlacePlayer(*avenna, Vec3D(-1700.0f, 45.0f, 0.0f), 90.0f);
            Input::SetKeyState(KeyCode::W, KeyState::Pressed);
            return;
        }
        if (controller == nullptr)
            return;
        const Vec3D p = avenna->GetTransform()->GetWorldPosition();
        const MovementState state = controller->movementState;
        if (state == SWINGING)
        {
            if (swung.empty() || swung.back() != controller->currSwingNode->GetName())
            {
                swung.push_back(controller->currSwingNode->GetName());
                attachedAt = frame;
            }
            Input::SetKeyState(KeyCode::W, KeyState::Up);
            // Let go where the swing turns back from its forward half.
            const bool letGo = frame > attachedAt && controller->swingDir < 0.0f;
            Input::SetKeyState(KeyCode::Mouse0, letGo ? KeyState::Up : KeyState::Held);
            return;
        }
        if (swung.size() == 3 && state != IN_AIR)
        {
            landedAt = p;
            onPlatform = p.x < -3700.0f && p.y > 0.0f && p.y < 100.0f;
            done = true;
            VesperEngine::RequestQuit();
            return;
        }
        if (swung.empty())
            Input::SetKeyState(KeyCode::W, KeyState::Held);
        const std::string next = "SwingNode " + std::to_string(swung.size() + 1);
        const bool inRange =
            swung.size() < 3 && GameObject::Find(next)->GetComponent<SwingNode>()->nodeState == IN_RANGE;
        Input::SetKeyState(KeyCode::Mouse0, inRange ? KeyState::Pressed : KeyState::Up);
    });
    EXPECT_TRUE(played);
    EXPECT_EQ(swung, (std::vector<std::string>{"SwingNode 1", "SwingNode 2", "SwingNode 3"}));
    EXPECT_TRUE(onPlatform) << "she came down at " << landedAt.x << ", " << landedAt.y;
}
} // namespace
