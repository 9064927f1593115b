// The character's animation vocabulary: one blend layer per named window of the model's single
// timeline, switched by number from the player controller.

#include "dllbinding.h"
#include "dllbodies.h"
#include "systems/core/debug/debug.h"

#include "systems/graphics/animationcontroller.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"

#include <climits>
#include <string>
#include <vector>

namespace
{
constexpr const char* sourceFile = "gamedll\\dllproject\\avennaanimcontroller.cpp";

// Seconds of one frame of the character's timeline.
constexpr double frameSeconds = 0.033334;

struct Track
{
    const char* name;
    double startFrame;
    double endFrame;
    bool loop;
};

// Index i is the track number and the id of its blend layer.
constexpr Track tracks[] = {
    {"IdleRelax", 128, 168, true},
    {"IdleTense", 90, 120, true},
    {"Walk", 57, 89, true},
    {"Run", 0, 20, true},
    {"Grapple", 152.5, 167.5, false},
    {"FwdSwing", 168, 196, false},
    {"BakSwing", 196.5, 228, false},
    {"LaunchLanding", 230, 267, false},
    {"LJump_Lift", 20.5, 28, false},
    {"LJump_Hang", 28.5, 31, false},
    {"LJump_Fall", 31.5, 36.5, false},
    {"LJump_Rise", 37, 38.5, false},
    {"RJump_Lift", 39, 46.5, false},
    {"RJump_Hang", 47, 49.5, false},
    {"RJump_Fall", 50, 55, false},
    {"RJump_Rise", 55.5, 57, false},
    {"HFall_SwingTransitionToHang", 285, 291.5, false},
    {"HFall_Float", 292, 302, true},
    {"HFall_Land", 302.5, 317.5, false},
    {"HFall_Rise", 299, 309, false},
    {"IJump_Lift", 120.5, 128, false},
    {"IJump_Hang", 128.5, 136, false},
    {"IJump_Land", 136.5, 140, false},
    {"IJump_Rise", 140.5, 150.5, false},
    {"Deathfall", 270, 284, true},
    {"Respawn", 320, 407.5, false},
    {"CollideFall", 410, 430, false},
};

constexpr int walkTrack = 2;
constexpr int runTrack = 3;
} // namespace

void AvennaAnimController_CreateAnimationTrack(AvennaAnimController* self, float start, float end, bool loop)
{
    if (self->mesh != nullptr)
        self->mesh->CreateAnimationTrack(start, end, loop);
}

void AvennaAnimController_SetAnimationTrack(AvennaAnimController* self, int track, bool, float, float transitSpeed)
{
    if (track == self->currAnim)
        return;
    Debug::Log(Debug::Message, ("Next animation: " + std::to_string(track)).c_str(), "AvennaAnimController_SetAnimationTrack",
            sourceFile, __LINE__);
    self->currAnim = track;
    // A number without a layer is refused by the blend controller and leaves the pose.
    if (self->blendCtrl != nullptr)
        self->blendCtrl->TransitTo(track, static_cast<double>(transitSpeed), true);
}

void AvennaAnimController_ChangeAnimationSpeed(AvennaAnimController* self, float speed)
{
    BlendLayers* layer = self->blendCtrl != nullptr ? self->blendCtrl->GetLayers(self->currAnim) : nullptr;
    BlendNode* node = layer != nullptr ? layer->GetNode(0) : nullptr;
    // Before the first track, or for a number without a layer, there is nothing to speed up.
    if (node != nullptr)
        node->animSpeed = static_cast<double>(speed);
}

void AvennaAnimController_Awake(AvennaAnimController* self)
{
    GameObject* owner = self->GetGameObject();
    self->mesh = owner->GetComponent<MeshRenderer>();
    self->currAnim = INT_MAX;
    self->blendCtrl = owner->GetComponent<AnimationBlendController>();
    if (self->mesh == nullptr || self->blendCtrl == nullptr)
    {
        Debug::Log(Debug::Message, "AvennaAnimController: the object has no MeshRenderer or AnimationBlendController; the character "
                "is not animated",
                "AvennaAnimController_Awake", sourceFile, __LINE__);
        self->blendCtrl = nullptr;
        return;
    }
    AnimationBlendController& blend = *self->blendCtrl;
    blend.SetMeshRenderer(self->mesh);
    blend.SetTransitSpeed(0.1f);

    std::vector<AnimationController> clips;
    clips.reserve(std::size(tracks));
    for (const Track& track : tracks)
        clips.emplace_back(track.name, track.startFrame * frameSeconds, track.endFrame * frameSeconds, track.loop);
    for (AnimationController& clip : clips)
    {
        BlendLayers* layer = blend.AddLayers();
        layer->AddNode(&clip)->HasUniformWeight = true;
    }
    // The walk layer blends walking (node 0) into running (node 1).
    blend.GetLayers(walkTrack)->AddNode(&clips[runTrack])->HasUniformWeight = true;
    blend.SetStartState(0, 5.0);
}
