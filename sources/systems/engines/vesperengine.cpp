#include "systems/engines/vesperengine.h"

#include "systems/engines/enginesceneservices.h"

#include <stdexcept>

VesperEngine* VesperEngine::engineInstance = nullptr;

VesperEngine::VesperEngine()
{
    if (engineInstance)
        throw std::runtime_error("Engine Object already exists!");
    engineInstance = this;
    SceneServices::Install(&EngineSceneServices::Instance());
}

VesperEngine::~VesperEngine()
{
    unloadDLL();
    if (&SceneServices::Get() == &EngineSceneServices::Instance())
        SceneServices::Install(nullptr);
    // Cleared first, so objects released while the members are torn down are no longer tracked
    // and nothing reaches a destroyed engine object through a stale pointer.
    if (engineInstance == this)
        engineInstance = nullptr;
}
