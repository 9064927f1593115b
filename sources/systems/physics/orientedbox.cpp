/*
 * Converts between world space and a box's own axes; Local and World undo each other only while
 * the axes are unit length and perpendicular.
 */
#include "systems/physics/orientedbox.h"

Vec3D OrientedBox::Corner(int k) const
{
    // Corner 5 takes signs -, +, -.
    const float s0 = k < 4 ? 1.0f : -1.0f;
    const float s1 = (k == 0 || k == 1 || k == 4 || k == 5) ? 1.0f : -1.0f;
    const float s2 = k % 2 == 0 ? 1.0f : -1.0f;
    return centre + axis[0] * (s0 * half[0]) + axis[1] * (s1 * half[1]) + axis[2] * (s2 * half[2]);
}

Vec3D OrientedBox::Local(const Vec3D& point) const
{
    const Vec3D d = point - centre;
    return Vec3D(vec3DotProduct(d, axis[0]), vec3DotProduct(d, axis[1]), vec3DotProduct(d, axis[2]));
}

Vec3D OrientedBox::World(const Vec3D& local) const
{
    return centre + axis[0] * local.x + axis[1] * local.y + axis[2] * local.z;
}
