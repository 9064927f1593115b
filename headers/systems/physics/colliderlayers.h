#pragma once

#include "systems/core/debug/debug.h"

#include <algorithm>
#include <cstdint>
#include <string>

// The layer and restitution rules the 2D and 3D colliders share, over the world and body types.
namespace ColliderLayers
{
// The name of layer in the current world's layer names; "" without a world.
template<typename World>
std::string NameOf(std::uint32_t layer)
{
    World* world = World::Current();
    if (world == nullptr)
        return std::string();
    return world->layerNames[layer];
}

// Every index below the layer count whose name matches sets layer, so the last match wins.
template<typename World>
void SetByName(std::uint32_t& layer, const std::string& name)
{
    World* world = World::Current();
    if (world == nullptr)
        return;
    for (std::int32_t index = 0; index < world->layerCount; ++index)
    {
        const auto entry = world->layerNames.find(static_cast<unsigned int>(index));
        if (entry != world->layerNames.end() && entry->second == name)
            layer = static_cast<std::uint32_t>(index);
    }
}

// The smaller restitution of the two bodies, the one there is, or 0.
template<typename Body>
float Restitution(const Body* bodyA, const Body* bodyB)
{
    if (bodyA != nullptr && bodyB != nullptr)
        return std::min(bodyA->restitution, bodyB->restitution);
    if (bodyA != nullptr)
        return bodyA->restitution;
    if (bodyB != nullptr)
        return bodyB->restitution;
    return 0.0f;
}

// Adds collider to world, warning when its layer is at or above the layer count; countName
// names that count in the message, and function, file and line are the caller's.
template<typename World, typename Collider>
void Join(World& world, Collider* collider, const std::string& objectName, const char* countName,
          const char* function, const char* file, int line)
{
    world.AddCollider(collider);
    // Kept as it is, so the level file round-trips; the world tests it as layer 0.
    if (world.IsLayerOutOfRange(collider->layer))
    {
        const std::string message = "Collider layer " + std::to_string(collider->layer) + " of " + objectName +
                                    " is not below the " + countName + "; it collides as layer 0";
        Debug::Log(Debug::Warning, message.c_str(), function, file, line);
    }
}
} // namespace ColliderLayers
