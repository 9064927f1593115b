#pragma once

#include "systems/physics/contact3d.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <list>
#include <vector>

class GameObject;

// The step and registration code the 2D and 3D worlds share, over the world's own collider and
// body types; both worlds befriend it for their step lists.
struct PhysicsWorldSteps
{
    // The pair tests, the moving side testing the other. A full contact set ends them, counted
    // and logged once while limitLogged is false; what else a test throws is logged and the tests
    // go on. log(message, function) is the world's own logger.
    template<class World>
    static void TestPairs(World& world, bool& limitLogged, const char* function,
                          void (*log)(const char* message, const char* function))
    {
        // Handlers run inside the pair tests: a collider they remove is scrubbed from pairs.
        for (std::size_t i = 0; i < world.pairs.size(); ++i)
        {
            auto* first = world.pairs[i].first;
            auto* second = world.pairs[i].second;
            if (first == nullptr || second == nullptr)
                continue;
            try
            {
                if (first->IsMovingBody())
                    first->DetectCollision(second, &world.contacts);
                else if (second->IsMovingBody())
                    second->DetectCollision(first, &world.contacts);
            }
            catch (const ContactLimitError& error)
            {
                // The contacts found so far are solved and the step finishes.
                ++world.limitedSteps;
                if (!limitLogged)
                    log(error.what(), function);
                limitLogged = true;
                break;
            }
            catch (const std::exception& error)
            {
                log(error.what(), function);
            }
        }
    }

    // The exits of the partners finishing[i] touched before this step and not in it, unless a
    // sibling collider of its object still touches them. Exit handlers may remove colliders:
    // false when finishing[i] itself was removed meanwhile. siblings lists an object's colliders.
    template<class World, class Collider>
    static bool RaiseExits(World& world, std::size_t i, std::vector<Collider*>& partners,
                           const std::list<Collider*>& (GameObject::*siblings)() const)
    {
        Collider* collider = world.finishing[i];
        partners = collider->touchingPartners;
        for (Collider* partner : partners)
        {
            if (world.finishing[i] == nullptr)
                break;
            std::vector<Collider*>& touching = collider->touchingPartners;
            const auto listed = std::find(touching.begin(), touching.end(), partner);
            // Left meanwhile: its destruction took it out of the list.
            if (listed == touching.end())
                continue;
            const std::vector<Collider*>& step = collider->stepPartners;
            if (std::find(step.begin(), step.end(), partner) != step.end())
                continue;
            touching.erase(listed);
            bool stillTouched = false;
            for (Collider* sibling : (collider->GetGameObject()->*siblings)())
                if (sibling->IsEnabled() && std::find(sibling->touchingPartners.begin(), sibling->touchingPartners.end(),
                                                      partner) != sibling->touchingPartners.end())
                {
                    stillTouched = true;
                    break;
                }
            if (!stillTouched)
                world.DispatchCollisionExit(collider, partner);
        }
        return world.finishing[i] != nullptr;
    }

    // Still registered: the removal count has not moved, or it is still listed.
    template<class World, class Collider>
    static bool IsRegistered(const World& world, const Collider* collider, std::uint64_t removalsBefore)
    {
        return world.removals == removalsBefore ||
               std::find(world.colliders.begin(), world.colliders.end(), collider) != world.colliders.end();
    }

    // Every occurrence leaves, and the step under way no longer reaches the collider.
    template<class World, class Collider>
    static void RemoveCollider(World& world, Collider* collider)
    {
        const auto kept = std::remove(world.colliders.begin(), world.colliders.end(), collider);
        if (kept == world.colliders.end())
            return;
        world.colliders.erase(kept, world.colliders.end());
        ++world.removals;
        for (auto& pair : world.pairs)
            if (pair.first == collider || pair.second == collider)
                pair = {nullptr, nullptr};
        std::replace(world.finishing.begin(), world.finishing.end(), collider, static_cast<Collider*>(nullptr));
        world.contacts.ForgetCollider(collider);
    }

    template<class Body>
    static void RemoveBody(std::vector<Body*>& bodies, Body* body)
    {
        bodies.erase(std::remove(bodies.begin(), bodies.end(), body), bodies.end());
    }
};
