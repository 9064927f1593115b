/*
 * Forwards the state change and the four lifecycle hooks to plug-in slots of the same names,
 * passing the node itself, so no behaviour is kept here.
 */
#include "vesperengines/components/swingnode.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Hooks and methods: the plug-in's slots

void SwingNode::ChangeState(NodeState state)
{
    DLLStub<dllslot::SwingNode_ChangeState>::Call(this, state);
}

void SwingNode::Awake()
{
    DLLStub<dllslot::SwingNode_Awake>::Call(this);
}

void SwingNode::Start()
{
    DLLStub<dllslot::SwingNode_Start>::Call(this);
}

void SwingNode::Update()
{
    DLLStub<dllslot::SwingNode_Update>::Call(this);
}

void SwingNode::OnDestroy()
{
    DLLStub<dllslot::SwingNode_OnDestroy>::Call(this);
}
