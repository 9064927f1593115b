#pragma once

#include "systems/core/math/vec2d.h"
#include "vesperengines/components/collider2d.h"

// The rectangle-shaped 2D collider; owns the rectangle-rectangle separating-axis test.
class SpriteCollider : public Collider2D
{
public:
    SpriteCollider() = default;
    SpriteCollider(const SpriteCollider&) = default;
    SpriteCollider& operator=(const SpriteCollider&) = default;
    ~SpriteCollider() override = default;

    // Draws the rectangle's four edges in green at the Transform's world position plus offset.
    void DebugDraw() override;
    void ColliderAwake() override;
    // The world box of the scaled, turned rectangle.
    Vec3D GetBoundingBoxSize() override;
    using Collider2D::DetectCollision;
    bool DetectCollision(SpriteCollider* other, ContactSet2D* set) override;
    bool DetectCollision(Collider2D* other, ContactSet2D* set) override;

    // The overlap of the two rectangles (size unscaled) projected on axis, less |axis·delta|, and
    // axis turned toward delta.
    void CheckingOverlappingAxis(SpriteCollider* other, Vec3D& axis, Vec3D& delta, Vec3D& outNormal,
                                 float& outOverlap);

    // Width and height before the Transform's scale.
    Vec2D size{1.0f, 1.0f};

    VESPER_ALLOCATION_FAMILY(SpriteCollider, "class SpriteCollider");
};
