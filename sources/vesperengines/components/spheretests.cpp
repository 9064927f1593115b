#include "vesperengines/components/spheretests.h"

#include <algorithm>
#include <cmath>

SphereBoxTouch TouchSphereBox(const Vec3D& sphereCentre, float radius, const BoxCollider::Geometry& box)
{
    SphereBoxTouch touch;
    touch.sphereCentre = sphereCentre;
    const Vec3D d = sphereCentre - box.centre;
    float local[3];
    for (int k = 0; k < 3; ++k)
    {
        local[k] = vec3DotProduct(box.axes[k], d);
        if (box.halfExtents[k] < std::fabs(local[k]) - radius)
            return touch;
    }
    // The closest point keeps the sphere centre's own place along every axis its coordinate was
    // not clamped on, and takes the box's face along the others. Rebuilt from the box's centre
    // through axes that are unit only to the fast length's error, it would move sideways by that
    // share of the distance, tilt the normal and slide a body resting far from a large box's centre.
    float squared = 0.0f;
    Vec3D closest = sphereCentre;
    for (int k = 0; k < 3; ++k)
    {
        const float h = box.halfExtents[k];
        const float clamped = local[k] > h ? h : std::max(-h, local[k]);
        squared += (clamped - local[k]) * (clamped - local[k]);
        // A clamped coordinate lies outside the box's half extent, so its axis is not zero.
        if (clamped != local[k])
            closest += (clamped - local[k] / vec3SquareLength(box.axes[k])) * box.axes[k];
    }
    if (squared > radius * radius)
        return touch;
    touch.touching = true;
    touch.closest = closest;
    touch.penetration = radius - std::sqrt(squared);
    return touch;
}
