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
    float squared = 0.0f;
    Vec3D closest = box.centre;
    for (int k = 0; k < 3; ++k)
    {
        const float h = box.halfExtents[k];
        const float clamped = local[k] > h ? h : std::max(-h, local[k]);
        squared += (clamped - local[k]) * (clamped - local[k]);
        closest += clamped * box.axes[k];
    }
    if (squared > radius * radius)
        return touch;
    touch.touching = true;
    touch.closest = closest;
    touch.penetration = radius - std::sqrt(squared);
    return touch;
}
