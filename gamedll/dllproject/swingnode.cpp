// The swing node: a lantern the player swings from. It turns slowly, and it bursts when the
// hook catches it.

#include "dllbodies.h"
#include "grapplenodes.h"

#include "vesperengines/components/swingnode.h"

void SwingNode_ChangeState(SwingNode* node, NodeState& state)
{
    LanternChangeState(node, state, false);
}

void SwingNode_Awake(SwingNode* node)
{
    LanternAwake(node, false);
}

void SwingNode_Start(SwingNode* node)
{
    LanternStart(node);
}

void SwingNode_Update(SwingNode* node)
{
    LanternUpdate(node, false);
}
