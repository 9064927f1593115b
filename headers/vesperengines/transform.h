#pragma once

#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "vesperengines/component.h"

// Places its object in the world: local position, Euler rotation (degrees) and scale relative
// to the parent, their world values and the matrices made from them. Every setter recomputes
// the world matrices of the object's whole subtree at once.
class Transform : public Component
{
public:
    Transform() = default;
    Transform(const Transform&) = default;
    Transform& operator=(const Transform&) = default;
    ~Transform() override = default;

    // [SECTION] Setters
    void SetWorldPosition(float x, float y, float z);
    void SetWorldPosition(const Vec3D& position);
    void SetLocalPosition(float x, float y, float z);
    void SetLocalPosition(const Vec3D& position);
    // Stored wrapped into [0, 360).
    void SetWorldRotation(float x, float y, float z);
    void SetWorldRotation(const Vec3D& rotation);
    // SetWorldPosition then SetWorldRotation, with one rebuild of the matrices where a parent
    // does not make the rotation depend on the position.
    void SetWorldPositionAndRotation(const Vec3D& position, const Vec3D& rotation);
    // Stored wrapped into [0, 360), then as the equivalent triple nearest the previous one.
    void SetLocalRotation(float x, float y, float z);
    void SetLocalRotation(const Vec3D& rotation);
    // Components that are exactly 0 become 0.001, so the matrices stay invertible.
    void SetWorldScale(float x, float y, float z);
    void SetWorldScale(const Vec3D& scale);
    void SetLocalScale(float x, float y, float z);
    void SetLocalScale(const Vec3D& scale);

    // [SECTION] Getters
    const Vec3D& GetLocalPosition() const { return localPosition; }
    const Vec3D& GetWorldPosition() const { return worldPosition; }
    const Vec3D& GetLocalRotation() const { return localRotation; }
    const Vec3D& GetWorldRotation() const { return worldRotation; }
    const Vec3D& GetLocalScale() const { return localScale; }
    const Vec3D& GetWorldScale() const { return worldScale; }
    Mtx44 getTransformMatrix() const { return transformMatrix; }
    // The rotation part of the local matrix.
    const Mtx44& GetLocalRotationMatrix() const { return rotationMatrix; }
    // The scaled world X, Y and Z axes: the first three columns of the world matrix.
    const Vec3D* GetAxes() const { return axes; }

    // Unit directions from the world rotation, whatever the scale; forward is -Z.
    Vec3D GetRightVector() const;
    Vec3D GetUpVector() const;
    Vec3D GetBackVector() const;
    Vec3D GetLeftVector() const;
    Vec3D GetDownVector() const;
    Vec3D GetForwardVector() const;

    void editorVarCallback(const ClassMemberVarData& member) override;

    // The rotation matrix of Euler degrees, Rz * Ry * Rx.
    static Mtx44 RotationMatrix(const Vec3D& degrees);
    // Each component into [0, 360).
    static Vec3D WrapAngles(const Vec3D& degrees);

private:
    friend class GameObject;
    friend struct SceneTypeRegistration;
    // Camera::SetYawAngle and SetPitchAngle store into worldRotation without recomputing.
    friend class Camera;
    // The previews recompute an object's world matrix before they read it.
    friend class GraphicEngine;
    // The scene views recompute their camera objects' matrices each frame.
    friend class EditorSceneWindow;

    // The plug-in's setters in the engine link table.
    void SetWorldPositionDLL(const Vec3D& position);
    void SetLocalPositionDLL(const Vec3D& position);
    void SetWorldRotationDLL(const Vec3D& rotation);
    void SetLocalRotationDLL(const Vec3D& rotation);
    void SetWorldScaleDLL(const Vec3D& scale);
    void SetLocalScaleDLL(const Vec3D& scale);

    // World matrix from the local matrices and the parent's, world values from it, then the children.
    void ComputeMatrix();
    // Keeps the world placement and re-derives the local values under the current parent, then the children.
    void RecomputeLocalUsingWorld();

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;

    // The owner's parent's world matrix, or null for an owner that is its own parent (or has
    // a parent without transform).
    const Mtx44* ParentMatrix() const;
    void RebuildTranslation();
    void TakeAxes();
    // Hands a world position or rotation to the owner's enabled 3D rigid body.
    void PlaceRigidbody(const Vec3D* position, const Vec3D* rotation);

    Vec3D localPosition{0.0f, 0.0f, 0.0f};
    Vec3D worldPosition{0.0f, 0.0f, 0.0f};
    Vec3D localRotation{0.0f, 0.0f, 0.0f};
    Vec3D worldRotation{0.0f, 0.0f, 0.0f};
    Vec3D localScale{1.0f, 1.0f, 1.0f};
    Vec3D worldScale{1.0f, 1.0f, 1.0f};
    Mtx44 translationMatrix;
    Mtx44 rotationMatrix;
    Mtx44 scaleMatrix;
    Mtx44 worldRotationMatrix;
    Mtx44 transformMatrix;
    Vec3D axes[3];

    VESPER_ALLOCATION_FAMILY(Transform, "class Transform");
};
