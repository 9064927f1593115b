// Keeps an object at the offset from the player character it had when the level started.

#include "dllbodies.h"

#include "systems/core/debug/debug.h"
#include "vesperengines/components/constplayeroffset.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

void ConstPlayerOffset_Start(ConstPlayerOffset* offset)
{
    GameObject* player = GameObject::Find("Avenna");
    if (player == nullptr)
    {
        // Without a player the object stays where the level put it.
        offset->playerTransform = nullptr;
        Debug::Log(Debug::Warning, "No object named Avenna: the offset to the player is not kept",
                   "ConstPlayerOffset_Start", "gamedll\\dllproject\\constplayeroffset.cpp", __LINE__);
        return;
    }
    offset->playerTransform = player->GetTransform();
    offset->startOffset =
        offset->GetGameObject()->GetTransform()->GetWorldPosition() - offset->playerTransform->GetWorldPosition();
}

void ConstPlayerOffset_Update(ConstPlayerOffset* offset)
{
    if (offset->playerTransform == nullptr)
        return;
    offset->GetGameObject()->GetTransform()->SetWorldPosition(offset->playerTransform->GetWorldPosition() +
                                                             offset->startOffset);
}
