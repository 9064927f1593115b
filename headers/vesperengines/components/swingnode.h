#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/components/lanternnode.h"

// A lantern the grappling hook swings the character around; its bobbing, reticle and reactions run in the plug-in.
class SwingNode : public Behaviour
{
public:
    SwingNode() = default;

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

    VESPER_GAMEPLAY_COMPONENT(SwingNode, "class SwingNode");
};
