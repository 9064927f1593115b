#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/physics/behaviourreach.h"
#include "systems/physics/contactrecords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <vector>

class Behaviour;
class GameObject;

// The step and registration code the 2D and 3D worlds share, over the world's own collider and
// body types; both worlds befriend it for their step lists.
struct PhysicsWorldSteps
{
    // The pair tests, the moving side testing the other. A contact set that cannot grow ends
    // them, counted and logged once while limitLogged is false; what else a test throws is logged
    // and the tests go on. log(message, function) is the world's own logger.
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
        const PartnerLookup<Collider> lookup(partners, collider->stepPartners);
        std::size_t taken = 0;
        for (std::size_t p = 0; p < partners.size(); ++p)
        {
            Collider* partner = partners[p];
            if (world.finishing[i] == nullptr)
                break;
            std::vector<Collider*>& touching = collider->touchingPartners;
            const auto listed = lookup.InTouching(touching, partner, p - taken);
            // Left meanwhile: its destruction took it out of the list.
            if (listed == touching.end())
                continue;
            if (lookup.InStep(collider->stepPartners, partner))
                continue;
            touching.erase(listed);
            ++taken;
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

    // The two look-ups of the exit walk, which the plain searches answer in time linear in the
    // lists: a floor under a pile holds hundreds of partners. A long list without repeats is
    // walked faster with the same answers: a partner is first looked for where it stood, less
    // the partners taken out before it, and the step's partners are searched sorted while none
    // has left them (the step end adds none, so an unchanged count means unchanged partners).
    template<class Collider>
    class PartnerLookup
    {
    public:
        PartnerLookup(const std::vector<Collider*>& touching, const std::vector<Collider*>& step)
        {
            constexpr std::size_t shortList = 8;
            if (touching.size() <= shortList)
                return;
            sortedStep = touching;
            std::sort(sortedStep.begin(), sortedStep.end(), std::less<Collider*>());
            if (std::adjacent_find(sortedStep.begin(), sortedStep.end()) != sortedStep.end())
                return;
            sortedStep = step;
            std::sort(sortedStep.begin(), sortedStep.end(), std::less<Collider*>());
            sorted = true;
        }

        typename std::vector<Collider*>::iterator InTouching(std::vector<Collider*>& touching, Collider* partner,
                                                             std::size_t expected) const
        {
            if (sorted && expected < touching.size() && touching[expected] == partner)
                return touching.begin() + static_cast<std::ptrdiff_t>(expected);
            return std::find(touching.begin(), touching.end(), partner);
        }

        bool InStep(const std::vector<Collider*>& step, Collider* partner) const
        {
            if (sorted && step.size() == sortedStep.size())
                return std::binary_search(sortedStep.begin(), sortedStep.end(), partner, std::less<Collider*>());
            return std::find(step.begin(), step.end(), partner) != step.end();
        }

    private:
        // The touching partners have no repeats and sortedStep holds the step's partners sorted.
        bool sorted = false;
        std::vector<Collider*> sortedStep;
    };

    // Still registered: the removal count has not moved, or it is still listed.
    template<class World, class Collider>
    static bool IsRegistered(const World& world, const Collider* collider, std::uint64_t removalsBefore)
    {
        return world.removals == removalsBefore ||
               std::find(world.colliders.begin(), world.colliders.end(), collider) != world.colliders.end();
    }

    // handler(behaviour, other collider, sign) runs for a's behaviours with (b, +1), then b's with
    // (a, -1); what a handler throws is logged with log(message, function) and the rest still run.
    template<class World, class Collider, class Handler>
    static void ReachBehaviours(World& world, Collider* a, Collider* b, Handler& handler,
                                void (*log)(const char* message, const char* function), const char* function)
    {
        GameObject* objectA = a->GetGameObject();
        GameObject* objectB = b->GetGameObject();
        // Behaviours join their object's list when they wake in the running game: without any, the
        // component scan below would find none to call.
        if (objectA->GetWokenBehaviours().empty() && objectB->GetWokenBehaviours().empty())
            return;
        const std::vector<Behaviour*> behavioursA = BehaviourReach::Of(objectA);
        const std::vector<Behaviour*> behavioursB = BehaviourReach::Of(objectB);
        const std::uint64_t removalsBefore = world.removals;
        // A handler may remove either collider or any behaviour: only those still there are reached.
        auto reach = [&](const std::vector<Behaviour*>& behaviours, GameObject* object, Collider* other, float sign) {
            for (Behaviour* behaviour : behaviours)
            {
                if (!IsRegistered(world, a, removalsBefore) || !IsRegistered(world, b, removalsBefore))
                    return;
                if (!BehaviourReach::StillOn(object, behaviour) || !behaviour->IsEnabled())
                    continue;
                try
                {
                    handler(behaviour, *other, sign);
                }
                catch (const std::exception& error)
                {
                    log(error.what(), function);
                }
                catch (...)
                {
                    log("Unknown exception", function);
                }
            }
        };
        reach(behavioursA, objectA, b, 1.0f);
        reach(behavioursB, objectB, a, -1.0f);
    }

    // An enter or persist event: the ghost kind when either side is a ghost, else the plain kind
    // with the contact's normal turned to face each receiver. world.Dispatch(a, b, ghost, handler)
    // decides whether the pair raises events at all.
    template<class Collision, class World, class Collider>
    static void DispatchContact(World& world, Collider* a, Collider* b, const Vec3D& normal, const Vec3D& point,
                                void (Behaviour::*ghostEvent)(Collider&),
                                void (Behaviour::*plainEvent)(const Collision&))
    {
        if (a->isGhost || b->isGhost)
            world.Dispatch(a, b, true,
                           [ghostEvent](Behaviour* receiver, Collider& other, float) { (receiver->*ghostEvent)(other); });
        else
            world.Dispatch(a, b, false, [&](Behaviour* receiver, Collider& other, float sign) {
                Collision collision;
                collision.collider = &other;
                collision.normal = normal * sign;
                collision.point = point;
                (receiver->*plainEvent)(collision);
            });
    }

    // An exit event, of the ghost kind when either side is a ghost.
    template<class World, class Collider>
    static void DispatchExit(World& world, Collider* a, Collider* b, void (Behaviour::*ghostEvent)(Collider&),
                             void (Behaviour::*plainEvent)(Collider&))
    {
        const bool ghost = a->isGhost || b->isGhost;
        const auto event = ghost ? ghostEvent : plainEvent;
        world.Dispatch(a, b, ghost, [event](Behaviour* receiver, Collider& other, float) { (receiver->*event)(other); });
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
