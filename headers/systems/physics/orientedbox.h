#pragma once

#include "systems/core/math/vec3d.h"

// A box in world space: centre, unit axes and half extents along them, derived from a box
// collider at the moment of a test.
struct OrientedBox
{
    Vec3D centre;
    Vec3D axis[3];
    float half[3] = {0.0f, 0.0f, 0.0f};

    // Corner k (0 to 7): +axis 0 for k < 4, +axis 1 for k = 0, 1, 4, 5, +axis 2 for even k.
    Vec3D Corner(int k) const;
    // The coordinates of a world point along the three axes, relative to the centre.
    Vec3D Local(const Vec3D& point) const;
    // The world point of local coordinates.
    Vec3D World(const Vec3D& local) const;

    // The twelve edges as (start corner, end corner), in the order every edge stage walks them.
    static constexpr int edges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {0, 4}, {4, 6},
                                         {6, 2}, {3, 7}, {7, 5}, {5, 1}, {7, 6}, {5, 4}};
};
