// The pull node: a lantern the hook reels the player up to. Its cage spins, and it bursts when
// the player lets go of it.

#include "dllbodies.h"
#include "grapplenodes.h"

#include "vesperengines/components/pullnode.h"

void PullNode_ChangeState(PullNode* node, NodeState& state)
{
    LanternChangeState(node, state, true);
}

void PullNode_Awake(PullNode* node)
{
    LanternAwake(node, true);
}

void PullNode_Start(PullNode* node)
{
    LanternStart(node);
}

void PullNode_Update(PullNode* node)
{
    LanternUpdate(node, true);
}
