/*
 * Tests sprites as flat rectangles for 2D collision with the separating-axis method.
 * DetectCollision gathers the candidate axes, CheckingOverlappingAxis measures the overlap along
 * one of them, and the axis with the least overlap gives the contact its normal and depth. The
 * bounds and the debug outline are built from the same transform axes.
 */
#include "vesperengines/components/spritecollider.h"

#include "systems/graphics/linedata.h"
#include "systems/physics/contact2d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>

namespace
{
// Exact, so that the unit axes of an unturned Transform stay unit and the overlaps come out as
// measured.
Vec3D Normalised(const Vec3D& v)
{
    // A zero vector is returned as it is, which avoids a division by zero.
    const float length = std::sqrt(vec3SquareLength(v));
    return length > 0.0f ? v * (1.0f / length) : v;
}

bool IsTurned(const Transform* transform)
{
    const Vec3D& rotation = transform->GetWorldRotation();
    return rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f;
}

// Both zero and NaN fall through to 0.
float Sign(float value)
{
    return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
}
} // namespace

void SpriteCollider::ColliderAwake()
{
    RefuseWith3DPhysics();
}

Vec3D SpriteCollider::GetBoundingBoxSize()
{
    const Transform* transform = GetGameObject()->GetTransform();
    const Vec3D& x = transform->GetAxes()[0];
    const Vec3D& y = transform->GetAxes()[1];
    const float w = size.x;
    const float h = size.y;
    if (!IsTurned(transform))
        return Vec3D(std::fabs(w * x.x), std::fabs(h * y.y), 0.0f);
    // Each extent is the larger of the two diagonals' spans on that world axis. A 4 by 2 sprite
    // turned a quarter, with axes (0, 1) and (-1, 0), gives 2 wide and 4 high.
    return Vec3D(std::max(std::fabs(w * x.x - h * y.x), std::fabs(w * x.x + h * y.x)),
                 std::max(std::fabs(w * x.y - h * y.y), std::fabs(w * x.y + h * y.y)), 0.0f);
}

void SpriteCollider::DebugDraw()
{
    if (!IsRunning())
        return;
    const Transform* transform = GetGameObject()->GetTransform();
    const Vec3D centre = transform->GetWorldPosition() + offset;
    const Vec3D& scale = transform->GetWorldScale();
    const Vec3D a = Normalised(transform->GetAxes()[0]) * (scale.x * size.x * 0.5f);
    const Vec3D b = Normalised(transform->GetAxes()[1]) * (scale.y * size.y * 0.5f);
    // Listed around the outline, so joining each corner to the next, with the last wrapping to the
    // first, draws the edges and no diagonal.
    const Vec3D corners[4] = {centre - a + b, centre + a + b, centre + a - b, centre - a - b};
    const Vec4D green(0.0f, 1.0f, 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
        LineData::DrawLine(corners[i], corners[(i + 1) % 4], green);
}

void SpriteCollider::CheckingOverlappingAxis(SpriteCollider* other, Vec3D& axis, Vec3D& delta, Vec3D& outNormal,
                                             float& outOverlap)
{
    const Vec3D* mine = GetGameObject()->GetTransform()->GetAxes();
    const Vec3D* theirs = other->GetGameObject()->GetTransform()->GetAxes();
    // Half the length of both rectangles' shadows on the axis, added up. The centres may be at
    // most this far apart along it before a gap opens.
    const float reach = std::fabs(vec3DotProduct(Normalised(mine[0]), axis) * size.x * 0.5f) +
                        std::fabs(vec3DotProduct(Normalised(mine[1]), axis) * size.y * 0.5f) +
                        std::fabs(vec3DotProduct(Normalised(theirs[0]), axis) * other->size.x * 0.5f) +
                        std::fabs(vec3DotProduct(Normalised(theirs[1]), axis) * other->size.y * 0.5f);
    const float along = vec3DotProduct(axis, delta);
    // Negative when there is a gap. Two unturned 2 by 2 sprites with delta (1.5, 0.5) overlap by
    // 0.5 on x and 1.5 on y.
    outOverlap = reach - std::fabs(along);
    outNormal = axis * Sign(along);
}

bool SpriteCollider::DetectCollision(Collider2D* other, ContactSet2D* set)
{
    return other->DetectCollision(this, set);
}

bool SpriteCollider::DetectCollision(SpriteCollider* other, ContactSet2D* set)
{
    // Runs from the other sprite to this one, so the axis normals do too; the loop below negates
    // them to point at the other sprite.
    Vec3D delta = (GetPosition() + offset) - (other->GetPosition() + other->offset);
    const Transform* mine = GetGameObject()->GetTransform();
    const Transform* theirs = other->GetGameObject()->GetTransform();
    Vec3D axes[4];
    int axisCount = 2;
    // Unturned rectangles share the world axes, so two tests settle the pair. One turned sprite is
    // enough to need the edge directions of both.
    if (IsTurned(mine) || IsTurned(theirs))
    {
        axes[0] = Normalised(mine->GetAxes()[0]);
        axes[1] = Normalised(mine->GetAxes()[1]);
        axes[2] = Normalised(theirs->GetAxes()[0]);
        axes[3] = Normalised(theirs->GetAxes()[1]);
        axisCount = 4;
    }
    else
    {
        axes[0] = Vec3D(1.0f, 0.0f, 0.0f);
        axes[1] = Vec3D(0.0f, 1.0f, 0.0f);
    }
    float smallest = 0.0f;
    Vec3D normal;
    for (int i = 0; i < axisCount; ++i)
    {
        Vec3D axisNormal;
        float overlap = 0.0f;
        CheckingOverlappingAxis(other, axes[i], delta, axisNormal, overlap);
        // The first axis seeds the minimum, since smallest starts at 0. On a tie the earlier axis
        // is kept.
        if (i == 0 || overlap < smallest)
        {
            smallest = overlap;
            normal = -axisNormal;
        }
    }
    // NaN fails this test as well: a shape that cannot be measured forms no contact.
    if (!(smallest > 0.0f))
        return false;
    return FileContact(other, set, normal, smallest);
}
