#pragma once

// Small routines many behaviours of Game share: random numbers, the owners of every live
// component of one class, a rotation about an axis and the reset of a gamepad rumble.

#include "systems/core/math/vec3d.h"
#include "systems/core/reflection/typename.h"
#include "systems/engines/gameengine.h"
#include "vesperengines/component.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class GameObject;
struct VibrationParameters;

// [SECTION] Random numbers

// Uniform between a and b (a included; b too, now and then, once rounded to float). Works with
// b below a.
float RandomFloat(float a, float b);

// Each component uniform between the matching components of min and max.
Vec3D RandomVector(const Vec3D& min, const Vec3D& max);

// One of 0 to cases - 1 with equal chances, for the clip picks; cases must be above 0.
int RandomChoice(int cases);

// Where the seed of every RandomFloat and RandomVector call comes from.
using RandomSeedSource = std::uint32_t (*)();

// Puts source in place of the random device; null gives the device back. For tests, which need
// known draws.
void SetRandomSeedSource(RandomSeedSource source);

// Restarts the generator behind RandomChoice from seed. It starts from the generator's default
// seed at load, as an unseeded rand() would.
void SeedRandomChoices(std::uint32_t seed);

// [SECTION] The physics clock

// The game time the 3D world advances this frame (the scaled frame time, at most 1/12 s): the
// player's own movement runs on it, so below 12 frames a second it slows with the world instead
// of outrunning it.
float PhysicsFrameTime();

// The share of a gap that an easing of share per sixtieth of a second closes in dt seconds: share
// itself at 60 frames a second, compounded at any other frame time.
float PerFrameShare(float share, float dt);

// [SECTION] Scene look-ups

// The owners of every live component whose class is exactly T, one entry per component, in the
// registry's order. Components of archetypes and level roots are never live, and a subclass of
// T is filed under its own name.
template<class T>
std::vector<GameObject*> FindComponentsOfType()
{
    std::vector<GameObject*> owners;
    const GameEngine* game = GameEngine::gameEngine;
    if (game == nullptr)
        return owners;
    // find, never operator[]: the registry is the program's and is only read here.
    const auto live = game->componentsByType.find(TypeNameOf<T>());
    if (live == game->componentsByType.end())
        return owners;
    owners.reserve(live->second.size());
    for (const Component* component : live->second)
        owners.push_back(component->GetGameObject());
    return owners;
}

// Whether component is a live component of class T: one destroyed since it was looked up is not.
// Only the registry is read, never the component, so a dangling pointer is safe to ask about.
template<class T>
bool IsLiveComponent(const T* component)
{
    const GameEngine* game = GameEngine::gameEngine;
    if (game == nullptr || component == nullptr)
        return false;
    const auto live = game->componentsByType.find(TypeNameOf<T>());
    return live != game->componentsByType.end() &&
           live->second.count(const_cast<Component*>(static_cast<const Component*>(component))) > 0;
}

// Drops from objects every one that no longer owns a live component of class T: a destroyed
// object's pointer is never followed.
template<class T>
void KeepLiveOwners(std::vector<GameObject*>& objects)
{
    const std::vector<GameObject*> live = FindComponentsOfType<T>();
    std::erase_if(objects, [&live](GameObject* object) {
        return std::find(live.begin(), live.end(), object) == live.end();
    });
}

// [SECTION] Geometry and rumble

// Where value lies from low to high, clamped to 0 to 1 and worked out in double precision: 0 at
// or below low, and 1 for any value above low when high is not above it.
float RangeFactor(float value, float low, float high);

// v rotated about axis by angle radians; axis is expected to be of unit length.
Vec3D RotateAroundAxis(const Vec3D& axis, float angle, const Vec3D& v);

// Ends the rumble at once: the record is cleared but for its fade start, and both motors stop.
void ResetVibration(VibrationParameters& record);
