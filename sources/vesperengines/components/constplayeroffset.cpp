/*
 * Hands each hook on to the plug-in slot that carries its name, with this component as the only
 * argument. Nothing is computed or stored here, so a change of behaviour belongs in the slot, and
 * a new hook needs a slot of its own.
 */
#include "vesperengines/components/constplayeroffset.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Hooks: the plug-in's slots

void ConstPlayerOffset::Awake()
{
    DLLStub<dllslot::ConstPlayerOffset_Awake>::Call(this);
}

void ConstPlayerOffset::OnEnabled()
{
    DLLStub<dllslot::ConstPlayerOffset_OnEnabled>::Call(this);
}

void ConstPlayerOffset::Start()
{
    DLLStub<dllslot::ConstPlayerOffset_Start>::Call(this);
}

void ConstPlayerOffset::Update()
{
    DLLStub<dllslot::ConstPlayerOffset_Update>::Call(this);
}

void ConstPlayerOffset::OnApplicationClose()
{
    DLLStub<dllslot::ConstPlayerOffset_OnApplicationClose>::Call(this);
}

void ConstPlayerOffset::OnDisabled()
{
    DLLStub<dllslot::ConstPlayerOffset_OnDisabled>::Call(this);
}

void ConstPlayerOffset::OnDestroy()
{
    DLLStub<dllslot::ConstPlayerOffset_OnDestroy>::Call(this);
}
