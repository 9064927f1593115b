// The lantern nodes' shared behaviour: they bob, glow by state, drive their passive emitter,
// burst, play the hook sounds and, while one is the player's target, place the shared reticle.

#include "grapplenodes.h"

#include "dllbinding.h"
#include "linkaccess.h"
#include "utilities.h"

#include "systems/audio/audiosource.h"
#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/materials.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <cmath>
#include <iostream>
#include <string>

namespace
{
constexpr const char* reticleImage = "data/images/UI/ui_reticle.png";
constexpr const char* reticleSideImage = "data/images/UI/ui_reticle_side.png";

constexpr const char* reelClips[] = {
    "data/sounds/SFX/Grappling Hook/sfx_reel_1.wav",
    "data/sounds/SFX/Grappling Hook/sfx_reel_2.wav",
    "data/sounds/SFX/Grappling Hook/sfx_reel_3.wav",
    "data/sounds/SFX/Grappling Hook/sfx_reel_4.wav",
};
constexpr const char* hookImpactClip = "data/sounds/SFX/Grappling Hook/sfx_hook_impact.wav";
// Indexed by the same draw as reelClips in HookSound, so the two tables must keep the same length.
constexpr float hookImpactPitches[] = {0.85f, 0.95f, 1.05f, 1.15f};

Vec3D PositionOf(const Component* component)
{
    return component->GetGameObject()->GetTransform()->GetWorldPosition();
}

void Place(SpriteRenderer2D* sprite, const Vec3D& position)
{
    sprite->GetGameObject()->GetTransform()->SetWorldPosition(position);
}

void Scale(SpriteRenderer2D* sprite, float k)
{
    sprite->GetGameObject()->GetTransform()->SetWorldScale(Vec3D(k, k, k));
}

// The reticle's fade in: 3.5 % of the way to opaque per sixtieth of a second, so at a few frames
// a second it shows within the same time as at sixty.
float Ease(float a)
{
    // The share is taken of what is left to 1, so alpha nears opaque without passing it. From 0,
    // one sixtieth of a second gives 0.035 and the next about 0.069.
    return a + (1.0f - a) * PerFrameShare(0.035f, Time::GetTime().GetScaledDeltaTime());
}

// The emission material of the lantern's glass: the second material of its first mesh, or null
// when the lantern has no such material.
Materials* GlowMaterial(MeshRenderer* lantern)
{
    if (lantern == nullptr)
        return nullptr;
    TexShader* set = lantern->GetTextureShader(0);
    if (set == nullptr || set->texVec.size() < 2)
        return nullptr;
    return &set->texVec[1];
}

// Sets the look of one state: the passive emitter's speed ranges and the glass emission. Either
// part is skipped when the lantern lacks it, so a node without an emitter still glows.
template<class Node>
void Glow(Node* node, const Vec2D& start, const Vec2D& end, float emission)
{
    if (node->passiveEmitter != nullptr)
    {
        node->passiveEmitter->StartSpeed = start;
        node->passiveEmitter->EndSpeed = end;
    }
    if (Materials* glass = GlowMaterial(node->lanternMesh))
        glass->emission = emission;
}

// Prompt and Lock dereference the three sprites without testing them, so their callers must ask
// this first.
template<class Node>
bool HasReticle(const Node* node)
{
    return node->uiSprite != nullptr && node->uiLeftSprite != nullptr && node->uiRightSprite != nullptr;
}

template<class Node>
std::optional<ReticlePoint> Project(const Node* node)
{
    if (node->cam == nullptr)
        return std::nullopt;
    return ProjectReticle(*node->cam, PositionOf(node->cam), PositionOf(node));
}

// How near the player is, from 1 at the node to 0 at the swing range, or none without a player.
template<class Node>
std::optional<float> Nearness(const Node* node)
{
    // A range of 0 is turned away because it is the divisor below. The result is not clamped: with
    // a range of 1000, a player 250 away gives 0.75 and one 1500 away gives -0.5.
    if (node->player == nullptr || node->player->swingAttachRange == 0.0f)
        return std::nullopt;
    return 1.0f - (PositionOf(node->player) - PositionOf(node)).magnitude() / node->player->swingAttachRange;
}

// The reticle pulsing round a node the player could grapple, once a frame while it is in range.
template<class Node>
void Prompt(Node* node)
{
    const std::optional<ReticlePoint> at = Project(node);
    const std::optional<float> near = Nearness(node);
    if (!at || !near)
        return;
    // The timer is the sine's angle in radians, so 3.5 per scaled second makes one full pulse last
    // about 1.8 seconds.
    node->uiTimer += Time::GetTime().GetScaledDeltaTime() * 3.5f;
    // The centre piece grows from 0.6 at the edge of the range to 1 at the node, and the side
    // pieces keep to four fifths of that.
    const float k = *near * 0.4f + 0.6f;
    const float k2 = k * 0.8f;
    Place(node->uiSprite, at->centre);
    // The sine is moved into 0 to 1 and stretched, so t swings between 0 and 3.5 and pushes the
    // side pieces outwards only. At a nearness of 0.5, k2 is 0.64 and each side stands 22.4 to
    // 24.64 from the middle.
    const float t = (std::sin(node->uiTimer) * 0.5f + 0.5f) * 3.5f;
    Place(node->uiLeftSprite, at->sides + Vec3D(-35.0f - t, 0.0f, 0.0f) * k2);
    Place(node->uiRightSprite, at->sides + Vec3D(35.0f + t, 0.0f, 0.0f) * k2);
    const float a = Ease(node->uiSprite->color.a);
    node->uiSprite->setColor(1.0f, 1.0f, 1.0f, a);
    Scale(node->uiSprite, k);
    for (SpriteRenderer2D* side : {node->uiLeftSprite, node->uiRightSprite})
    {
        // The sides are eased from the centre's new alpha and not from their own, which keeps them
        // one step ahead of it: with the centre at 0.035 they are near 0.069.
        side->setColor(1.0f, 1.0f, 1.0f, Ease(a));
        Scale(side, k2);
    }
}

// The reticle closing in on the node the player hangs on.
template<class Node>
void Lock(Node* node, bool isPull)
{
    if (node->cam == nullptr)
        return;
    // ProjectReticle takes the depth without its sign, so a node behind the camera would get a
    // point on the screen as well. A positive product with the back axis means the node is behind,
    // and the reticle then stays where it was.
    const Vec3D d = PositionOf(node) - PositionOf(node->cam);
    if (vec3DotProduct(d, Vec3D(node->cam->GetBack())) > 0.0f)
        return;
    const std::optional<ReticlePoint> at = Project(node);
    const std::optional<float> near = Nearness(node);
    if (!at || !near)
        return;
    Place(node->uiSprite, at->centre);
    // Each call covers 35 % of the way left, leftOffset towards 30 and rightOffset towards -30.
    // From the 0 set when the node goes dormant, leftOffset runs 10.5, 17.325 and so on, and
    // rightOffset mirrors it.
    node->leftOffset += (30.0f - node->leftOffset) * 0.35f;
    node->rightOffset -= (node->rightOffset + 30.0f) * 0.35f;
    Place(node->uiLeftSprite, at->sides + Vec3D(node->leftOffset, 0.0f, 0.0f));
    Place(node->uiRightSprite, at->sides + Vec3D(node->rightOffset, 0.0f, 0.0f));
    // The sprite's own green serves as the memory of the colour fade. A green of 1 stays at 1,
    // while 0.5 becomes 0.525 on the next call.
    const float g = node->uiSprite->color.g;
    const float g2 = g + (1.0f - g) * 0.05f;
    // Smaller than the prompt: 0.3 at the edge of the range and 0.5 at the node.
    const float k = *near * 0.2f + 0.3f;
    // The side scale is read back from the left piece and given to both, so the right one follows
    // the left. A quarter of the gap to 0.8 closes per call, which takes 0.64 to 0.68.
    const float s = node->uiLeftSprite->GetGameObject()->GetTransform()->GetWorldScale().x;
    const float k2 = s + (0.8f - s) * 0.25f;
    // A pull node's reticle has equal green and blue and no red; a swing node's has equal red and
    // green and no blue.
    const Vec3D rgb = isPull ? Vec3D(0.0f, g2, g2) : Vec3D(g2, g2, 0.0f);
    const float a = Ease(node->uiSprite->color.a);
    node->uiSprite->setColor(rgb.x, rgb.y, rgb.z, a);
    Scale(node->uiSprite, k);
    for (SpriteRenderer2D* side : {node->uiLeftSprite, node->uiRightSprite})
    {
        side->setColor(rgb.x, rgb.y, rgb.z, Ease(a));
        Scale(side, k2);
    }
}

template<class Node>
void HookSound(Node* node, bool isPull)
{
    // The number picks the clip for a pull node and the pitch for a swing node, so the 4 must
    // match the length of both tables. It is drawn before the source is tested, so a silent node
    // uses up a draw too.
    const int r = RandomChoice(4);
    AudioSource* source = node->audioSrc;
    if (source == nullptr)
        return;
    if (isPull)
    {
        source->setClip(reelClips[r]);
        source->setPitch(1.1f);
        source->setVolume(0.5f);
    }
    else
    {
        source->setClip(hookImpactClip);
        source->setPitch(hookImpactPitches[r]);
        source->setVolume(0.2f);
    }
    source->play();
}

// The side piece called name, made the first time a node asks for it. It is put beside the
// centre piece, under its canvas, so the canvas draws it too.
SpriteRenderer2D* SidePiece(const char* name, GameObject* centre)
{
    // The search by name comes first so that nodes share one piece. Creating it without looking
    // would leave a separate copy for each node.
    GameObject* found = GameObject::Find(name);
    if (found == nullptr)
    {
        found = GameObject::InstantiateEmpty(name);
        if (GameObject* canvas = centre->GetParent(); canvas != nullptr && canvas != centre)
            found->SetParent(canvas);
        found->AddComponent<SpriteRenderer2D>();
    }
    return found->GetComponent<SpriteRenderer2D>();
}

const char* ClassName(bool isPull)
{
    return isPull ? "PullNode" : "SwingNode";
}
} // namespace

std::optional<ReticlePoint> ProjectReticle(const Camera& camera, const Vec3D& cameraPosition,
                                           const Vec3D& nodePosition)
{
    const Vec3D d = nodePosition - cameraPosition;
    // Depth along the view axis, with the sign dropped. A node level with the camera has no depth
    // to divide by and gets no point.
    const float b = std::fabs(vec3DotProduct(d, Vec3D(camera.GetBack())));
    if (b == 0.0f)
        return std::nullopt;
    const float r = vec3DotProduct(d, Vec3D(camera.GetRight()));
    const float u = vec3DotProduct(d, Vec3D(camera.GetUp()));
    const float dist = camera.GetDistance();
    // Sideways offset over depth, scaled so that the edge of the view lands at 960. With a
    // distance of 1, a width of 2, r 5 and b 10, x is 480.
    const float x = dist / (camera.GetWidth() * 0.5f) * (r / b) * 960.0f;
    const float y = dist / (camera.GetHeight() * 0.5f) * (u / b);
    // Both points share x and differ in vertical scale: a y of 0.2 gives 108 for the centre piece
    // and 120 for the sides.
    ReticlePoint point{Vec3D(x, y * 540.0f, 0.0f), Vec3D(x, y * 600.0f, 0.0f)};
    // A camera width or height of 0 makes the division infinite or not a number. These two values
    // are enough to test, as x is shared and the sides' y is the larger in size.
    if (!std::isfinite(point.centre.x) || !std::isfinite(point.sides.y))
        return std::nullopt;
    return point;
}

// Moves the bob on by dt and returns the height, from -10 to 10. The caller keeps direction and
// timeInState between calls: the sign of direction tells rising from sinking, and a one-way trip
// takes 3 seconds.
float StepBob(float& direction, float& timeInState, float dt)
{
    timeInState += dt;
    float t = timeInState / 3.0f;
    if (direction < 0.0f)
        t = 1.0f - t;
    // At either end t is held to the limit, the direction turns and the clock restarts. The
    // overrun is dropped, so the height cannot leave its range after a long frame.
    if (t >= 1.0f || t <= 0.0f)
    {
        t = t >= 1.0f ? 1.0f : 0.0f;
        direction = -direction;
        timeInState = 0.0f;
    }
    // Two parabolas meeting at t 0.5 slow the motion at both ends. Rising for 0.75 seconds gives t
    // 0.25, e 0.125 and a height of -7.5; sinking for as long gives 7.5.
    const float e = t <= 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (t - 1.0f) * (t - 1.0f);
    return -10.0f + 20.0f * e;
}

template<class Node>
void LanternAwake(Node* node, bool isPull)
{
    node->passiveEmitter = nullptr;
    node->burstEmitter = nullptr;
    GameObject* own = node->GetGameObject();
    const std::list<GameObject*> children = own->GetChildrens();
    for (GameObject* child : children)
    {
        const std::string& name = child->GetName();
        if (name == "LanternLight")
            node->lanternMesh = child->GetComponent<MeshRenderer>();
        else if (name == "LanternCage")
            node->cageMesh = child->GetComponent<MeshRenderer>();
        else if (name == "PassiveEmitter")
            node->passiveEmitter = child->GetComponent<ParticleEmitter>();
    }
    // The glass mesh is the one part a lantern cannot do without. The node is switched off here,
    // before its light, sound, resting position and bob are set.
    if (node->lanternMesh == nullptr)
    {
        if (isPull)
            std::cout << "PullNode without LanternMesh found" << std::endl;
        node->SetIsEnabled(false);
        return;
    }
    node->burstEmitter = own->GetComponent<ParticleEmitter>();
    node->light = own->GetComponent<LightComponent>();
    node->audioSrc = own->GetComponent<AudioSource>();
    node->originalPosition = own->GetTransform()->GetLocalPosition();
    const float a = RandomFloat(-1.0f, 1.0f);
    // LanternChangeState reads nodeState as the state being left, so it needs a value first.
    // Leaving DORMANT sets off no burst and does not touch the reticle.
    node->nodeState = DORMANT;
    node->ChangeState(DORMANT);
    // Despite its name this holds the bob's direction, 1 or -1, not a height. One random number
    // gives both direction and progress, so lanterns do not move in step: -0.5 starts a node
    // sinking, 1.5 seconds into its trip.
    node->currBobValue = static_cast<float>((a > 0.0f) - (a < 0.0f));
    node->timeInState = std::fabs(a) * 3.0f;
}

template<class Node>
void LanternStart(Node* node)
{
    const bool isPull = std::is_same_v<Node, PullNode>;
    GameObject* cameraObject = GameObject::Find("PlayerCamera");
    node->cam = cameraObject != nullptr ? cameraObject->GetComponent<Camera>() : nullptr;
    GameObject* centre = GameObject::Find("UI");
    node->uiSprite = centre != nullptr ? centre->GetComponent<SpriteRenderer2D>() : nullptr;
    // The sides are made only when the centre sprite exists, since SidePiece takes its canvas from
    // it. They start transparent and share one image, mirrored for the right.
    if (node->uiSprite != nullptr)
    {
        node->uiSprite->setSprite(reticleImage);
        node->uiLeftSprite = SidePiece("LeftUI", centre);
        node->uiRightSprite = SidePiece("RightUI", centre);
        for (SpriteRenderer2D* side : {node->uiLeftSprite, node->uiRightSprite})
        {
            side->setSprite(reticleSideImage);
            side->color.a = 0.0f;
        }
        node->uiRightSprite->flipX = true;
    }
    GameObject* avenna = GameObject::Find("Avenna");
    node->player = avenna != nullptr ? avenna->GetComponent<ThirdPersonController>() : nullptr;

    // What the level lacks is named once; the node goes on bobbing and changing state without it.
    std::string missing;
    // Collects the gaps into one line, putting a comma before each entry but the first.
    const auto lacks = [&missing](bool found, const char* what) {
        if (!found)
            missing += std::string(missing.empty() ? "" : ", ") + what;
    };
    lacks(node->cam != nullptr, "no \"PlayerCamera\" with a Camera (no reticle)");
    lacks(node->player != nullptr, "no \"Avenna\" with a ThirdPersonController (no reticle)");
    lacks(node->audioSrc != nullptr, "no AudioSource (no hook sound)");
    lacks(GlowMaterial(node->lanternMesh) != nullptr, "a lantern with fewer than two materials (no glow)");
    if (isPull)
        lacks(node->cageMesh != nullptr, "no \"LanternCage\" (no spinning cage)");
    if (!missing.empty())
    {
        const std::string label = std::string(ClassName(isPull)) + "_Start";
        const std::string text =
            std::string(ClassName(isPull)) + " \"" + node->GetGameObject()->GetName() + "\": " + missing;
        Debug::Log(Debug::Message, text.c_str(), label,
                   isPull ? "gamedll\\dllproject\\pullnode.cpp" : "gamedll\\dllproject\\swingnode.cpp", __LINE__);
    }
}

template<class Node>
void LanternChangeState(Node* node, NodeState next, bool isPull)
{
    const NodeState previous = node->nodeState;
    // The reticle is shared, so only a node that was out of DORMANT may clear it. A dormant node
    // told DORMANT again would otherwise wipe the reticle another node is showing. Zeroed offsets
    // let the next Lock close in from the middle.
    if ((previous == IN_UI_RANGE || previous == IN_RANGE || previous == ACTIVE) && next == DORMANT &&
        HasReticle(node))
    {
        for (SpriteRenderer2D* piece : {node->uiSprite, node->uiLeftSprite, node->uiRightSprite})
            piece->color.a = 0.0f;
        node->uiTimer = node->leftOffset = node->rightOffset = 0.0f;
    }
    switch (next)
    {
    case DORMANT:
        // A pull node bursts when it is let go, a swing node when it is caught, in the ACTIVE case
        // below.
        if (isPull && previous == ACTIVE && node->burstEmitter != nullptr)
            node->burstEmitter->BurstOnce();
        Glow(node, Vec2D(5.0f, 0.0f), Vec2D(10.0f, 0.0f), 2.0f);
        break;
    case IN_RANGE:
        Glow(node, Vec2D(10.0f, 0.0f), Vec2D(20.0f, 0.0f), 4.0f);
        // Nothing here stops a repeat of the same state, and the prompt depends on that: each
        // IN_RANGE call moves the pulse and fade on by one frame. A repeated ACTIVE would likewise
        // restart the hook sound.
        if (HasReticle(node))
            Prompt(node);
        break;
    case ACTIVE:
        Glow(node, Vec2D(20.0f, 0.0f), Vec2D(30.0f, 0.0f), 4.0f);
        if (!isPull && node->burstEmitter != nullptr)
            node->burstEmitter->BurstOnce();
        HookSound(node, isPull);
        break;
    // IN_UI_RANGE has no case, so the glow and emitter speeds keep what the last state gave them.
    default: break;
    }
    // Stored last, after the steps above have compared the old state with the new.
    node->nodeState = next;
}

template<class Node>
void LanternUpdate(Node* node, bool isPull)
{
    const float y = StepBob(node->currBobValue, node->timeInState, Time::GetTime().GetScaledDeltaTime());
    GameObject* own = node->GetGameObject();
    if (!isPull)
        linkaccess::GameObjectRotate(LinkTable(), own, 0.5f, Vec3D::Y, true);
    // The height is added to the position saved in LanternAwake and not to the current one, so the
    // bob cannot drift.
    own->GetTransform()->SetLocalPosition(node->originalPosition + Vec3D(0.0f, y, 0.0f));
    if (isPull)
    {
        const bool active = node->nodeState == ACTIVE;
        // Only the cage of a pull node turns: 5 per update while active, otherwise 0.25 in a
        // direction that reverses with the bob. A swing node turns as a whole, above.
        if (node->cageMesh != nullptr)
            linkaccess::GameObjectRotate(LinkTable(), node->cageMesh->GetGameObject(),
                                         active ? 5.0f : node->currBobValue * 0.25f, Vec3D::Y, true);
        if (!active)
            return;
    }
    if (node->nodeState == ACTIVE && HasReticle(node))
        Lock(node, isPull);
}

// The template bodies live in this source file, so the two node types are instantiated here for
// callers elsewhere to link against. A further node type would need its own four lines.
template void LanternAwake<PullNode>(PullNode*, bool);
template void LanternAwake<SwingNode>(SwingNode*, bool);
template void LanternStart<PullNode>(PullNode*);
template void LanternStart<SwingNode>(SwingNode*);
template void LanternChangeState<PullNode>(PullNode*, NodeState, bool);
template void LanternChangeState<SwingNode>(SwingNode*, NodeState, bool);
template void LanternUpdate<PullNode>(PullNode*, bool);
template void LanternUpdate<SwingNode>(SwingNode*, bool);
