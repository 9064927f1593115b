#pragma once

// The resting pile of the physics benchmark and of the test that it keeps every contact: boxes,
// spheres and capsules of mass 1 in turn, in columns four high with offsets from a fixed seed, at
// the same density for every body count, dropped onto a static box floor that reaches well past
// them. Both engines of the benchmark build it from these placements.

#include "systems/core/math/vec3d.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/capsulecollider.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace restingpile
{
constexpr int columnHeight = 4;
constexpr float spacing = 1.6f;
// Every shape reaches 0.5 below its centre: unit boxes, spheres of radius 0.5 and upright capsules
// of radius 0.35 and tip-to-tip height 1.
constexpr float capsuleRadius = 0.35f;
constexpr float capsuleHeight = 1.0f;
// Below the floor top (y = 0) by more than this is a body that fell through.
constexpr float floorTolerance = 0.05f;

enum class Shape
{
    Box,
    Sphere,
    Capsule
};

struct Placement
{
    float x, y, z;
    Shape shape;
};

inline std::vector<Placement> Scene(int bodies)
{
    std::mt19937 random(20241226u);
    std::uniform_real_distribution<float> jitter(-0.15f, 0.15f);
    const int columns = (bodies + columnHeight - 1) / columnHeight;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(columns))));
    std::vector<Placement> scene;
    for (int i = 0; i < bodies; ++i)
    {
        const int column = i / columnHeight;
        const int level = i % columnHeight;
        const float x = (static_cast<float>(column % side) - 0.5f * static_cast<float>(side)) * spacing + jitter(random);
        const float z = (static_cast<float>(column / side) - 0.5f * static_cast<float>(side)) * spacing + jitter(random);
        scene.push_back({x, 0.6f + 1.15f * static_cast<float>(level), z, static_cast<Shape>(i % 3)});
    }
    return scene;
}

// Half the floor's width: well past the columns.
inline float FloorReach(int bodies)
{
    const int columns = (bodies + columnHeight - 1) / columnHeight;
    return spacing * std::ceil(std::sqrt(static_cast<float>(columns))) + 10.0f;
}

// The floor, 1 thick with its top at y = 0, and the bodies, as objects of the current level of the
// running game; the bodies are returned.
inline std::vector<GameObject*> Build(int bodies)
{
    const float reach = FloorReach(bodies);
    GameObject* floor = GameObject::InstantiateEmpty("floor");
    floor->GetTransform()->SetWorldScale(2.0f * reach, 1.0f, 2.0f * reach);
    floor->GetTransform()->SetWorldPosition(0.0f, -0.5f, 0.0f);
    floor->AddComponent<BoxCollider>();
    std::vector<GameObject*> objects;
    for (const Placement& p : Scene(bodies))
    {
        GameObject* object = GameObject::InstantiateEmpty("body");
        object->GetTransform()->SetWorldPosition(p.x, p.y, p.z);
        if (p.shape == Shape::Box)
            object->AddComponent<BoxCollider>();
        else if (p.shape == Shape::Sphere)
            object->AddComponent<SphereCollider>();
        else
        {
            CapsuleCollider* capsule = object->AddComponent<CapsuleCollider>();
            capsule->radius = capsuleRadius;
            capsule->height = capsuleHeight;
        }
        object->AddComponent<Rigidbody3D>();
        objects.push_back(object);
    }
    return objects;
}

// The lowest body bottom, or NaN when a position is not finite.
inline float LowestBottom(const std::vector<GameObject*>& objects)
{
    float lowest = 1e30f;
    for (GameObject* object : objects)
    {
        const Vec3D& p = object->GetTransform()->GetWorldPosition();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return NAN;
        lowest = std::min(lowest, p.y - 0.5f);
    }
    return lowest;
}
} // namespace restingpile
