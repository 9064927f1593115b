#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

class AnimationBlendController;
class MeshRenderer;

// The one place through which gameplay code changes the character's animation: it names the
// track now playing and hands track creation, changes and speeds to the plug-in, which drives the
// model's blend controller. Every method is the plug-in's, guarded.
class AvennaAnimController : public Behaviour
{
public:
    AvennaAnimController() = default;

    void CreateAnimationTrack(float start, float end, bool loop);
    // Blends to the track, with transition as the blend parameter.
    void SetAnimationTrack(int track, bool flag, float speed, float transition);
    void SetBlendedAnimation(int first, int second, bool flag, float weight, float transition);
    void ChangeAnimationSpeed(float speed);

    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnApplicationClose() override;
    void OnDisabled() override;
    void OnDestroy() override;

    // Components of the same object, filled by the plug-in's wake; not owned.
    MeshRenderer* mesh = nullptr;
    AnimationBlendController* blendCtrl = nullptr;
    // The track playing or being blended to.
    int currAnim = 0;

    VESPER_GAMEPLAY_COMPONENT(AvennaAnimController, "class AvennaAnimController");
};
