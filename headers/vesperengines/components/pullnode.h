#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/components/lanternnode.h"

// A lantern the grappling hook pulls the character towards; its bobbing, reticle and reactions run in the plug-in.
class PullNode : public Behaviour
{
public:
    PullNode() = default;

    // Hands the new state to the plug-in, which stores it; any value passes unchecked.
    void ChangeState(NodeState state);

protected:
    friend struct WorldTypeRegistration;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

public:
    VESPER_LANTERN_NODE_MEMBERS;
    // The pull towards the node while it is used, and how fast it dies away.
    float currPullForce = 50.0f;
    float currPullForceDecelerationMultiplier = 0.5f;

    VESPER_GAMEPLAY_COMPONENT(PullNode, "class PullNode");
};
