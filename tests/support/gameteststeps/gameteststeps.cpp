// Test steps of both reload lists for live transforms: every object of a running level has one.

#include "dllbinding.h"
#include "gameteststeps.h"

#include "vesperengines/component.h"
#include "vesperengines/gameobject.h"

#include <cstdio>

namespace
{
void BeforeUnload(Component*)
{
    std::printf("%s%d\n", gameteststeps::beforeUnloadLine, gameteststeps::MappedCopies("game_temp.dll"));
}

void AfterReload(Component* component)
{
    GameObject* object = component->GetGameObject();
    SubscribeFromGame(*object, EventType::testEvent, object,
                      [](Observer*, Event) { std::fputs(gameteststeps::callbackLine, stdout); });
    std::fputs(gameteststeps::afterReloadLine, stdout);
}

const bool registered = RegisterReloadSteps("class Transform", &BeforeUnload, &AfterReload);
} // namespace
