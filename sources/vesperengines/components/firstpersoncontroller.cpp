#include "vesperengines/components/firstpersoncontroller.h"

// The plug-in's slot of this update is never called: adding the controller changes nothing in play.
void FirstPersonController::Update()
{
}
