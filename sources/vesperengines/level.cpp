#include "vesperengines/level.h"

#include "vesperengines/component.h"

Level::Level() = default;

Level::~Level()
{
    pendingStart.clear();
}

void Level::StartPendingComponents()
{
    while (!pendingStart.empty())
    {
        Component* component = pendingStart.front();
        pendingStart.pop_front();
        component->VirtualOnStart();
    }
}

void Level::Unload()
{
    while (!root.childrens.empty())
    {
        GameObject* object = root.childrens.back();
        object->OnDestroy();
        object->DetachFromParent();
        delete object;
    }
}
