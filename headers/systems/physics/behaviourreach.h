#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/gameobject.h"

#include <algorithm>
#include <list>
#include <vector>

// What both physics worlds need to reach an object's behaviours from a collision event while the
// handlers they call may remove components.
namespace BehaviourReach
{
// The object's behaviours in component order, collected before the first handler runs.
inline std::vector<Behaviour*> Of(const GameObject* object)
{
    std::vector<Behaviour*> found;
    for (Component* component : object->GetAllComponents())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component))
            found.push_back(behaviour);
    return found;
}

// The behaviour is still one of the object's components.
inline bool StillOn(const GameObject* object, const Behaviour* behaviour)
{
    const std::list<Component*>& components = object->GetAllComponents();
    return std::find(components.begin(), components.end(), behaviour) != components.end();
}
} // namespace BehaviourReach
