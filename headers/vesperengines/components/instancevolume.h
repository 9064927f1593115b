#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "vesperengines/component.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

class InstancedRenderer;

// One instance as the instanced renderer uploads it: colour, emissive colour and the world
// matrix stored row by row, translation in the last element of the first three rows.
struct MeshInstance
{
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color emissiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    Mtx44 transform;
};
VESPER_STRUCT_NAME(MeshInstance);
static_assert(sizeof(MeshInstance) == 96 && offsetof(MeshInstance, emissiveColor) == 16 &&
                  offsetof(MeshInstance, transform) == 32,
              "the instanced renderer's attribute layout reads these offsets");

// The parts an instance matrix is composed from: T(translation + offset) R(rotation +
// rotationOffset, degrees) S(scale).
struct InstanceTransform
{
    Vec3D scale{0.0f, 0.0f, 0.0f};
    // Turns the instance onto the surface it was snapped to.
    Vec3D rotation{0.0f, 0.0f, 0.0f};
    Vec3D rotationOffset{0.0f, 0.0f, 0.0f};
    // The surface point, or a random point of the scatter sphere.
    Vec3D translation{0.0f, 0.0f, 0.0f};
    Vec3D offset{0.0f, 0.0f, 0.0f};
};
VESPER_STRUCT_NAME(InstanceTransform);

// The generator and draw of a scatter, spelled as the stored tables spell them.
VESPER_TYPE_NAME(std::mt19937, "class std::mersenne_twister_engine<unsigned int,32,624,397,31,2567483615,11,"
                               "4294967295,7,2636928640,15,4022730752,18,1812433253>");
VESPER_TYPE_NAME(std::uniform_real_distribution<float>, "class std::uniform_real_distribution<float>");

// Scatters count copies of a small model in the sphere around its object (radius: the largest
// world-scale component), optionally snapped onto the colliders inside it. It draws nothing: the
// InstancedRenderer it names uploads its instances and draws them.
class InstanceVolume : public Component
{
public:
    // The translation of a parked instance on every axis: the largest finite float, never seen.
    static constexpr float parkedDistance = 3.40282347e38f;

    InstanceVolume() = default;
    InstanceVolume(const InstanceVolume&) = default;
    InstanceVolume& operator=(const InstanceVolume&) = default;
    ~InstanceVolume() override = default;

    // Scatters count instances afresh with a new generator; those whose ray found no surface are
    // parked at the end of the list.
    void allocateInstances();
    Vec3D genInstanceScale(std::mt19937& generator, std::uniform_real_distribution<float>& draw) const;
    Vec3D genInstanceRot(std::mt19937& generator, std::uniform_real_distribution<float>& draw) const;
    // One draw for all four channels, so the colour lies on the line between the two ends.
    Color genInstanceColor(std::mt19937& generator, std::uniform_real_distribution<float>& draw) const;
    Color genInstanceEmissiveColor(std::mt19937& generator, std::uniform_real_distribution<float>& draw) const;
    // The Euler degrees that turn an instance onto a surface of that normal (or the override
    // normal with its variance), tilted about x by the ray's direction.
    Vec3D genRotFromNorm(std::mt19937& generator, std::uniform_real_distribution<float>& draw, const Vec3D& normal,
                         const Vec3D& direction) const;

    void editorVarCallback(const ClassMemberVarData& member) override;
    // A Transform edit scatters again.
    void editorNeighbourVarCallback(const ClassMemberVarData& member, PrimoraClass& neighbour) override;

    const std::vector<MeshInstance>& GetInstances() const { return instances; }
    const std::vector<InstanceTransform>& GetInstanceTransforms() const { return instanceTransforms; }
    bool IsAllocated() const { return allocated; }
    InstancedRenderer* GetAssignedRenderer() const { return assignedRenderer; }
    // Whether instance index was parked (it found no surface).
    bool IsParked(std::size_t index) const;
    // T R S of the parts.
    static Mtx44 Compose(const InstanceTransform& parts);

    InstancedRenderer* renderer = nullptr;
    bool snapToGeometry = true;
    int count = 50;
    Color minColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color maxColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color minEmissiveColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color maxEmissiveColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec3D minScale{1.0f, 1.0f, 1.0f};
    Vec3D maxScale{1.0f, 1.0f, 1.0f};
    Vec3D minRotation{0.0f, 0.0f, 0.0f};
    Vec3D maxRotation{0.0f, 0.0f, 0.0f};
    Vec3D minOffset{0.0f, 0.0f, 0.0f};
    Vec3D maxOffset{0.0f, 0.0f, 0.0f};
    bool overrideNormalVector = false;
    Vec3D overrideNormal{0.0f, 0.0f, 0.0f};
    Vec3D overrideNormalVariance{0.0f, 0.0f, 0.0f};

private:
    friend class InstancedRenderer;
    friend struct RenderComponentTypeRegistration;
    friend struct InstanceVolumeTestAccess;

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    // A magenta wire sphere of the scatter.
    void DebugDraw() override;

    // The scatter centre (the object's world position) and radius.
    Vec3D Centre() const;
    float Radius() const;
    // The renderer's updateVolume, when there is a renderer.
    void Update();

    // Colliders of these layers are invisible to the snapping casts.
    std::vector<std::uint32_t> ignoreCollisionLayers;
    // A ray that hits any collider of these layers parks its instance.
    std::vector<std::uint32_t> discardCollisionLayers;
    // Set once scattered by the wake or by the renderer's first frame.
    bool allocated = false;
    // The renderer whose list holds this volume.
    InstancedRenderer* assignedRenderer = nullptr;
    std::vector<MeshInstance> instances;
    // Parallel to instances.
    std::vector<InstanceTransform> instanceTransforms;

    VESPER_ALLOCATION_FAMILY(InstanceVolume, "class InstanceVolume");
};
