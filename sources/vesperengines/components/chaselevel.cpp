/*
 * Each ChaseLevel method passes this, and HandleEvent its event as well, to the plug-in slot named
 * after it.
 */
#include "vesperengines/components/chaselevel.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Hooks and methods: the plug-in's slots

void ChaseLevel::HandleEvent(Event event)
{
    DLLStub<dllslot::ChaseLevel_HandleEvent>::Call(this, event);
}

void ChaseLevel::Awake()
{
    DLLStub<dllslot::ChaseLevel_Awake>::Call(this);
}

void ChaseLevel::Start()
{
    DLLStub<dllslot::ChaseLevel_Start>::Call(this);
}
