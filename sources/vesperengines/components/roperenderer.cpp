#include "vesperengines/components/roperenderer.h"

#include "systems/core/debug/debug.h"
#include "systems/core/math/fastinvsqrt.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <cmath>

namespace
{
float Degrees(float radians)
{
    return radians * 180.0f / 3.1415927f;
}
} // namespace

void RopeRenderer::UpdateRope(const Vec3D& a, const Vec3D& b)
{
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
    if (transform == nullptr)
    {
        Debug::Log(Debug::Error, "Rope renderer without a Transform", "RopeRenderer::UpdateRope", __FILE__, __LINE__);
        return;
    }
    // P is the lower end; a when both are equally high.
    const Vec3D& p = a.y > b.y ? b : a;
    const Vec3D& q = a.y > b.y ? a : b;

    const Vec3D span = q - p;
    transform->SetWorldScale(Vec3D(thickness, 0.5f / fastInvSqrt(vec3SquareLength(span)), thickness));

    // From the upper end down to the lower one.
    const Vec3D d = p - q;
    const float k = 1.0f / fastInvSqrt(vec3SquareLength(d));
    const Vec3D n(d.x / k, d.y / k, d.z / k);
    Vec3D h;
    vec3Normalize(h, vec3CrossProduct(n, Vec3D(0.0f, 0.0f, 1.0f)));
    Vec3D rotation;
    rotation.y = Degrees(std::asin(h.z));
    // Kept: the cosine is taken of the degree value; for finite ends h.z is 0, so v is 1.
    const float v = std::cos(rotation.y);
    rotation.x = -Degrees(std::asin(n.z / v));
    rotation.z = Degrees(std::asin(-h.y / v));
    transform->SetWorldRotation(rotation);

    transform->SetWorldPosition(p - d * 0.5f);
}
