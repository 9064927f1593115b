/*
 * Each ChaseFlyerAI method hands its call, with this and any argument, to the plug-in slot named
 * after it. No member is read or written here, so the slot in the template argument alone decides
 * which behaviour runs.
 */
#include "vesperengines/components/chaseflyerai.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Hooks and methods: the plug-in's slots

void ChaseFlyerAI::HandleLevelEvent(Event event)
{
    DLLStub<dllslot::ChaseFlyerAI_HandleLevelEvent>::Call(this, event);
}

void ChaseFlyerAI::CheckLeash()
{
    DLLStub<dllslot::ChaseFlyerAI_CheckLeash>::Call(this);
}

void ChaseFlyerAI::SaveState()
{
    DLLStub<dllslot::ChaseFlyerAI_SaveState>::Call(this);
}

void ChaseFlyerAI::Awake()
{
    DLLStub<dllslot::ChaseFlyerAI_Awake>::Call(this);
}

void ChaseFlyerAI::OnEnabled()
{
    DLLStub<dllslot::ChaseFlyerAI_OnEnabled>::Call(this);
}

void ChaseFlyerAI::Start()
{
    DLLStub<dllslot::ChaseFlyerAI_Start>::Call(this);
}

void ChaseFlyerAI::Update()
{
    DLLStub<dllslot::ChaseFlyerAI_Update>::Call(this);
}
