#include "vesperengines/transform.h"

#include "systems/core/math/mtx33.h"
#include "systems/core/math/quaternion4d.h"
#include "systems/core/reflection/classmemberdata.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/sceneservices.h"

#include <cmath>
#include <stdexcept>

namespace
{
Mtx44 TranslationMatrix(const Vec3D& t)
{
    Mtx44 m;
    m.m[3] = t.x;
    m.m[7] = t.y;
    m.m[11] = t.z;
    return m;
}

Mtx44 ScaleMatrix(const Vec3D& s)
{
    Mtx44 m;
    m.m[0] = s.x;
    m.m[5] = s.y;
    m.m[10] = s.z;
    return m;
}

Mtx44 Inverse(const Mtx44& m)
{
    Mtx44 out;
    mtx44Inverse(out, m, nullptr);
    return out;
}

Vec3D Column(const Mtx44& m, int c)
{
    return Vec3D(m.m[c], m.m[4 + c], m.m[8 + c]);
}

Vec3D NoZeroScale(const Vec3D& s)
{
    return Vec3D(s.x == 0.0f ? 0.001f : s.x, s.y == 0.0f ? 0.001f : s.y, s.z == 0.0f ? 0.001f : s.z);
}

float WrapAngle(float degrees)
{
    while (degrees < 0.0f)
        degrees += 360.0f;
    while (degrees >= 360.0f)
        degrees -= 360.0f;
    return degrees;
}
} // namespace

// [SECTION] Angles and matrices

Mtx44 Transform::RotationMatrix(const Vec3D& degrees)
{
    constexpr float toHalfRadians = 3.1415927f / 180.0f;
    const float hx = degrees.x * toHalfRadians * 0.5f;
    const float hy = degrees.y * toHalfRadians * 0.5f;
    const float hz = degrees.z * toHalfRadians * 0.5f;
    const float cx = std::cos(hx), sx = std::sin(hx);
    const float cy = std::cos(hy), sy = std::sin(hy);
    const float cz = std::cos(hz), sz = std::sin(hz);
    const Quaternion4D q(sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
                         cx * cy * cz + sx * sy * sz);
    return Mtx44(q.ToMat3());
}

Vec3D Transform::WrapAngles(const Vec3D& degrees)
{
    return Vec3D(WrapAngle(degrees.x), WrapAngle(degrees.y), WrapAngle(degrees.z));
}

const Mtx44* Transform::ParentMatrix() const
{
    GameObject* owner = GetGameObject();
    if (owner == nullptr || owner->parent == owner || owner->parent->transform == nullptr)
        return nullptr;
    return &owner->parent->transform->transformMatrix;
}

void Transform::RebuildTranslation()
{
    translationMatrix = TranslationMatrix(localPosition);
}

void Transform::TakeAxes()
{
    for (int i = 0; i < 3; ++i)
        axes[i] = Column(transformMatrix, i);
}

void Transform::ComputeMatrix()
{
    transformMatrix = translationMatrix * (rotationMatrix * scaleMatrix);
    if (const Mtx44* parent = ParentMatrix())
        transformMatrix = *parent * transformMatrix;
    mtxToTransformations(transformMatrix, &worldRotation, &worldScale, &worldPosition, &worldRotation);
    worldRotationMatrix = RotationMatrix(worldRotation);
    TakeAxes();
    if (GameObject* owner = GetGameObject())
        for (GameObject* child : owner->childrens)
            if (child != nullptr && child->transform != nullptr)
                child->transform->ComputeMatrix();
}

void Transform::RecomputeLocalUsingWorld()
{
    const Mtx44* parent = ParentMatrix();
    const Mtx44 inverse = Inverse(parent != nullptr ? *parent : transformMatrix);
    localPosition = inverse * worldPosition;
    mtxToTransformations(inverse * transformMatrix, &localRotation, &localScale, nullptr, &localRotation);
    RebuildTranslation();
    rotationMatrix = RotationMatrix(localRotation);
    scaleMatrix = ScaleMatrix(localScale);
    if (GameObject* owner = GetGameObject())
        for (GameObject* child : owner->childrens)
            if (child != nullptr && child->transform != nullptr)
                child->transform->RecomputeLocalUsingWorld();
}

void Transform::PlaceRigidbody(const Vec3D* position, const Vec3D* rotation)
{
    GameObject* owner = GetGameObject();
    if (owner != nullptr && owner->rigidbody3d != nullptr && owner->GetActiveInHierachy())
        SceneServices::Get().PlaceRigidbody3D(*owner->rigidbody3d, position, rotation);
}

// [SECTION] Lifecycle

void Transform::VirtualOnAwake()
{
    if (GameObject* owner = GetGameObject())
    {
        if (owner->transform != nullptr && owner->transform != this)
            throw std::runtime_error("No Multiple transform");
        owner->transform = this;
    }
    localRotation = WrapAngles(localRotation);
    RebuildTranslation();
    rotationMatrix = RotationMatrix(localRotation);
    scaleMatrix = ScaleMatrix(localScale);
    worldRotationMatrix = RotationMatrix(worldRotation);
    // Loaded objects keep the world matrix of their stored world values until they are moved.
    transformMatrix = TranslationMatrix(worldPosition) * RotationMatrix(worldRotation) * ScaleMatrix(worldScale);
    TakeAxes();
}

void Transform::VirtualOnDestroy()
{
    GameObject* owner = GetGameObject();
    if (owner != nullptr && owner->transform == this)
        owner->transform = nullptr;
}

// [SECTION] Setters

void Transform::SetWorldPosition(float x, float y, float z)
{
    SetWorldPosition(Vec3D(x, y, z));
}

void Transform::SetWorldPosition(const Vec3D& position)
{
    worldPosition = position;
    const Mtx44* parent = ParentMatrix();
    localPosition = parent != nullptr ? Inverse(*parent) * position : position;
    RebuildTranslation();
    ComputeMatrix();
    PlaceRigidbody(&worldPosition, nullptr);
}

void Transform::SetLocalPosition(float x, float y, float z)
{
    SetLocalPosition(Vec3D(x, y, z));
}

void Transform::SetLocalPosition(const Vec3D& position)
{
    localPosition = position;
    RebuildTranslation();
    ComputeMatrix();
}

void Transform::SetWorldRotation(float x, float y, float z)
{
    SetWorldRotation(Vec3D(x, y, z));
}

void Transform::SetWorldRotation(const Vec3D& rotation)
{
    worldRotation = WrapAngles(rotation);
    if (const Mtx44* parent = ParentMatrix())
    {
        const Mtx44 world = TranslationMatrix(worldPosition) * RotationMatrix(worldRotation) * ScaleMatrix(worldScale);
        mtxToTransformations(Inverse(*parent) * world, &localRotation, nullptr, nullptr, &localRotation);
    }
    else
        localRotation = worldRotation;
    rotationMatrix = RotationMatrix(localRotation);
    ComputeMatrix();
    PlaceRigidbody(nullptr, &worldRotation);
}

void Transform::SetWorldPositionAndRotation(const Vec3D& position, const Vec3D& rotation)
{
    if (ParentMatrix() != nullptr)
    {
        SetWorldPosition(position);
        SetWorldRotation(rotation);
        return;
    }
    // Without a parent the rebuild after the position is overwritten whole by the one after the
    // rotation, and the world position handed to the body is the translation, which the rotation
    // leaves as it is: one rebuild gives the same state.
    worldPosition = position;
    localPosition = position;
    RebuildTranslation();
    worldRotation = WrapAngles(rotation);
    localRotation = worldRotation;
    rotationMatrix = RotationMatrix(localRotation);
    ComputeMatrix();
    PlaceRigidbody(&worldPosition, &worldRotation);
}

void Transform::SetLocalRotation(float x, float y, float z)
{
    SetLocalRotation(Vec3D(x, y, z));
}

void Transform::SetLocalRotation(const Vec3D& rotation)
{
    const Vec3D old = localRotation;
    localRotation = WrapAngles(rotation);
    rotationMatrix = RotationMatrix(localRotation);
    orientRotationToOldRotation(localRotation, old);
    ComputeMatrix();
}

void Transform::SetWorldScale(float x, float y, float z)
{
    SetWorldScale(Vec3D(x, y, z));
}

void Transform::SetWorldScale(const Vec3D& scale)
{
    const Vec3D previous = worldScale;
    worldScale = NoZeroScale(scale);
    if (const Mtx44* parent = ParentMatrix())
    {
        const float factor[3] = {worldScale.x / previous.x, worldScale.y / previous.y, worldScale.z / previous.z};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                transformMatrix.m[4 * row + column] *= factor[column];
        mtxToTransformations(Inverse(*parent) * transformMatrix, nullptr, &localScale, nullptr, nullptr);
    }
    else
        localScale = worldScale;
    scaleMatrix = ScaleMatrix(localScale);
    ComputeMatrix();
}

void Transform::SetLocalScale(float x, float y, float z)
{
    SetLocalScale(Vec3D(x, y, z));
}

void Transform::SetLocalScale(const Vec3D& scale)
{
    localScale = NoZeroScale(scale);
    scaleMatrix = ScaleMatrix(localScale);
    ComputeMatrix();
}

void Transform::SetWorldPositionDLL(const Vec3D& position)
{
    SetWorldPosition(position);
}

void Transform::SetLocalPositionDLL(const Vec3D& position)
{
    SetLocalPosition(position);
}

void Transform::SetWorldRotationDLL(const Vec3D& rotation)
{
    SetWorldRotation(rotation);
}

void Transform::SetLocalRotationDLL(const Vec3D& rotation)
{
    SetLocalRotation(rotation);
}

void Transform::SetWorldScaleDLL(const Vec3D& scale)
{
    SetWorldScale(scale);
}

void Transform::SetLocalScaleDLL(const Vec3D& scale)
{
    SetLocalScale(scale);
}

// [SECTION] Directions

Vec3D Transform::GetRightVector() const
{
    return Column(worldRotationMatrix, 0);
}

Vec3D Transform::GetUpVector() const
{
    return Column(worldRotationMatrix, 1);
}

Vec3D Transform::GetBackVector() const
{
    return Column(worldRotationMatrix, 2);
}

Vec3D Transform::GetLeftVector() const
{
    return -GetRightVector();
}

Vec3D Transform::GetDownVector() const
{
    return -GetUpVector();
}

Vec3D Transform::GetForwardVector() const
{
    return -GetBackVector();
}

void Transform::editorVarCallback(const ClassMemberVarData& member)
{
    if (member.name == "localScale")
        SetLocalScale(localScale);
    else if (member.name == "localRotation")
        SetLocalRotation(localRotation);
    else if (member.name == "localPosition")
    {
        RebuildTranslation();
        ComputeMatrix();
    }
}
