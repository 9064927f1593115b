#pragma once

#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"

class MeshRenderer;

// The part of space a clip matrix maps into the unit cube (-w <= x, y, z <= w): what a camera can
// show, or what a shadow map can hold. A draw whose vertices all lie outside one of its six planes
// puts no fragment on the target, so culling by it leaves the picture as it was.
class ClipVolume
{
public:
    explicit ClipVolume(const Mtx44& clip);

    // Whether some of the world box centre +- half may lie inside (touching counts).
    bool Reaches(const Vec3D& centre, const Vec3D& half) const;

private:
    // Unit normals pointing inwards, as the overlap tests take them: normal . p = w on the plane.
    Vec4D planes[6];
};

// The world box holding every vertex the renderer's model draws: the model's box through the
// renderer's model matrix (the one its draws upload), grown by the vertex ripple. False when no box
// can be given: no owner or model, bounds never read, or a skinned model, whose bones may carry
// vertices anywhere.
bool DrawnBounds(MeshRenderer& renderer, Vec3D& centre, Vec3D& half);
