/*
 * Passes the component's lifecycle hooks to plug-in code, each through the DLLStub slot of the
 * same name, with this as the sole argument. Nothing is kept or computed here, so any change to
 * how particle ranges are modified belongs behind those slots, not in these methods.
 */
#include "vesperengines/components/particlerangemodifier.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Hooks: the plug-in's slots

void ParticleRangeModifier::Awake()
{
    DLLStub<dllslot::ParticleRangeModifier_Awake>::Call(this);
}

void ParticleRangeModifier::OnEnabled()
{
    DLLStub<dllslot::ParticleRangeModifier_OnEnabled>::Call(this);
}

void ParticleRangeModifier::Start()
{
    DLLStub<dllslot::ParticleRangeModifier_Start>::Call(this);
}

void ParticleRangeModifier::Update()
{
    DLLStub<dllslot::ParticleRangeModifier_Update>::Call(this);
}

void ParticleRangeModifier::OnApplicationClose()
{
    DLLStub<dllslot::ParticleRangeModifier_OnApplicationClose>::Call(this);
}

void ParticleRangeModifier::OnDisabled()
{
    DLLStub<dllslot::ParticleRangeModifier_OnDisabled>::Call(this);
}

void ParticleRangeModifier::OnDestroy()
{
    DLLStub<dllslot::ParticleRangeModifier_OnDestroy>::Call(this);
}
