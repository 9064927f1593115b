#include "systems/engines/gameengine.h"

#include "vesperengines/gameobject.h"

std::int32_t GameEngine::loadState = 0;

void GameEngine::DestroyQueuedObjects()
{
    // Every deleted object takes itself out of destroyList (GameObject's destructor), so the
    // back of the list is always a living object.
    while (!destroyList.empty())
    {
        GameObject* object = destroyList.back();
        destroyList.pop_back();
        object->OnDestroy();
        object->DetachFromParent();
        delete object;
    }
}
