#include "systems/graphics/clipvolume.h"

#include "systems/graphics/model.h"
#include "systems/physics/overlaptests.h"
#include "vesperengines/components/meshrenderer.h"

#include <cmath>

ClipVolume::ClipVolume(const Mtx44& clip)
{
    // Each plane is row 3 plus or minus row 0, 1 or 2: x + w >= 0, w - x >= 0, and so on.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            const float sign = side == 0 ? 1.0f : -1.0f;
            float plane[4];
            for (int c = 0; c < 4; ++c)
                plane[c] = clip.m[12 + c] + sign * clip.m[4 * axis + c];
            const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
            // A matrix that flattens the axis bounds nothing along it.
            if (!(length > 0.0f))
            {
                planes[2 * axis + side] = Vec4D(0.0f, 0.0f, 0.0f, -1.0f);
                continue;
            }
            planes[2 * axis + side] =
                Vec4D(plane[0] / length, plane[1] / length, plane[2] / length, -plane[3] / length);
        }
}

bool ClipVolume::Reaches(const Vec3D& centre, const Vec3D& half) const
{
    // A little more all round, against the rounding of the planes taken from the matrix.
    Vec3D grown;
    for (int a = 0; a < 3; ++a)
        grown.v[a] = half.v[a] * 1.001f + 1.0e-4f * (std::fabs(centre.v[a]) + 1.0f);
    for (const Vec4D& plane : planes)
        if (PlaneAabb(plane, centre - grown, centre + grown) == FrustumIntersectionType::Outside)
            return false;
    return true;
}

bool DrawnBounds(MeshRenderer& renderer, Vec3D& centre, Vec3D& half)
{
    const Model* model = renderer.GetModel();
    if (!renderer.GetGameObject() || !model || model->GetGotAnim())
        return false;
    const Vec3D& low = model->GetVertMin();
    const Vec3D& high = model->GetVertMax();
    if (!(low.x <= high.x && low.y <= high.y && low.z <= high.z))
        return false;
    Vec3D modelCentre = (low + high) / 2.0f;
    Vec3D modelHalf = (high - low) / 2.0f;
    // The ripple moves a vertex along z by its height over the root times the two amplitudes at most.
    const Vec2D& amplitude = renderer.GetRippleAmplitude();
    const float rootY = renderer.GetRootPosition().y;
    const float height = std::fmax(std::fabs(low.y - rootY), std::fabs(high.y - rootY));
    modelHalf.z += height * (std::fabs(amplitude.x) + std::fabs(amplitude.y));
    // The matrix the draws place the model with, which the frame's update copied from the owner.
    const Mtx44& world = renderer.GetModelMtx();
    centre = world * modelCentre;
    for (int r = 0; r < 3; ++r)
        half.v[r] = std::fabs(world.m[4 * r]) * modelHalf.x + std::fabs(world.m[4 * r + 1]) * modelHalf.y +
                    std::fabs(world.m[4 * r + 2]) * modelHalf.z;
    return std::isfinite(half.x) && std::isfinite(half.y) && std::isfinite(half.z);
}
