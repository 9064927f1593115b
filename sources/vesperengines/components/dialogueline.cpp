#include "vesperengines/components/dialogueline.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Plug-in

// Play, Reset, Stop and OnEnabled hand their calls on unguarded; the other hooks make guarded
// calls of their slots.

void DialogueLine::Play()
{
    DLLStub<dllslot::DialogueLine_Play>::Call(this);
}

void DialogueLine::Reset()
{
    DLLStub<dllslot::DialogueLine_Reset>::Call(this);
}

void DialogueLine::Stop()
{
    DLLStub<dllslot::DialogueLine_Stop>::Call(this);
}

void DialogueLine::OnEnabled()
{
    DLLStub<dllslot::DialogueLine_OnEnabled>::Call(this);
}

void DialogueLine::Awake()
{
    DLLStub<dllslot::DialogueLine_Awake>::Call(this);
}

void DialogueLine::Start()
{
    DLLStub<dllslot::DialogueLine_Start>::Call(this);
}

void DialogueLine::Update()
{
    DLLStub<dllslot::DialogueLine_Update>::Call(this);
}

void DialogueLine::OnDestroy()
{
    DLLStub<dllslot::DialogueLine_OnDestroy>::Call(this);
}
