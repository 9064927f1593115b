// The chase level's script: it finds the aircraft among its children, listens to their level
// events, starts the flames ambience and finds the player camera.

#include "dllbinding.h"
#include "dllbodies.h"
#include "utilities.h"

#include "systems/core/debug/debug.h"
#include "vesperengines/components/chaseflyerai.h"
#include "vesperengines/components/chaselevel.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/gameobject.h"

#include <list>
#include <string>
#include <vector>

namespace
{
// Awake settles the aircraft reference first and then hooks the level events of the script
// object's children, so whatever they announce ends in the script's HandleEvent. The same
// subscribing helper runs again after a module reload, through the steps registered here. Start
// only looks up the camera.
constexpr const char* sourceFile = "gamedll\\dllproject\\chaselevel.cpp";

void SubscribeToChildren(ChaseLevel* self)
{
    // Covers the children attached at the moment of the call; one attached later is not heard
    // until this runs again.
    const std::list<GameObject*> children = self->GetGameObject()->GetChildrens();
    for (GameObject* child : children)
        SubscribeFromGame(*child, EventType::levelEvent, self->GetGameObject(),
                          [self](Observer*, Event event) { self->HandleEvent(event); });
}

void SubscribeAfterReload(Component* component)
{
    SubscribeToChildren(static_cast<ChaseLevel*>(component));
}

[[maybe_unused]] const bool reloadStepsRegistered =
    RegisterReloadSteps("class ChaseLevel", nullptr, &SubscribeAfterReload);
} // namespace

void ChaseLevel_Awake(ChaseLevel* self)
{
    // A reference that is already set is kept; otherwise the first child carrying a ChaseFlyerAI
    // is taken.
    if (self->chaseFlyerRef == nullptr)
        for (GameObject* child : self->GetGameObject()->GetChildrens())
            if (child->GetComponent<ChaseFlyerAI>() != nullptr)
            {
                self->chaseFlyerRef = child;
                break;
            }
    SubscribeToChildren(self);
    if (self->levelCode == 1)
    {
        SetFMODEvent("event:/chaseLevelFlames");
        SetFlameVolume(5);
    }
}

void ChaseLevel_Start(ChaseLevel* self)
{
    const std::vector<GameObject*> cameras = FindComponentsOfType<PlayerCamera>();
    // Without a camera playerCam is null and the level goes on, so code using it has to test it.
    // With several, the first one found is used.
    if (cameras.empty())
    {
        self->playerCam = nullptr;
        const std::string text = "ChaseLevel \"" + self->GetGameObject()->GetName() + "\": no PlayerCamera in the level";
        Debug::Log(Debug::Message, text.c_str(), "ChaseLevel_Start", sourceFile, __LINE__);
        return;
    }
    self->playerCam = cameras.front()->GetComponent<PlayerCamera>();
}
