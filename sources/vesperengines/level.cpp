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
