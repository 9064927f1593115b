/*
 * Hands Update on to its plug-in slot with this component.
 */
#include "vesperengines/components/creditscontroller.h"

#include "systems/engines/dllstubs.h"

void CreditsController::Update()
{
    DLLStub<dllslot::CreditsController_Update>::Call(this);
}
