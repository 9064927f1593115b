/*
 * Hands the state change and each lifecycle call straight to the matching plug-in slot together
 * with the component itself; no state is kept or changed here.
 */
#include "vesperengines/components/pullnode.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Hooks and methods: the plug-in's slots

void PullNode::ChangeState(NodeState state)
{
    DLLStub<dllslot::PullNode_ChangeState>::Call(this, state);
}

void PullNode::Awake()
{
    DLLStub<dllslot::PullNode_Awake>::Call(this);
}

void PullNode::Start()
{
    DLLStub<dllslot::PullNode_Start>::Call(this);
}

void PullNode::Update()
{
    DLLStub<dllslot::PullNode_Update>::Call(this);
}

void PullNode::OnDestroy()
{
    DLLStub<dllslot::PullNode_OnDestroy>::Call(this);
}
