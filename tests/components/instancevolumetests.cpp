#include "componentfixture.h"

#include "systems/core/debug/debug.h"
#include "systems/core/math/mathfunctions.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/graphics/linedata.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/instancedrenderer.h"
#include "vesperengines/components/instancevolume.h"

#include <cfloat>
#include <cmath>

// The volume's private lists and flags, for setting up cases.
struct InstanceVolumeTestAccess
{
    static std::vector<std::uint32_t>& Discarded(InstanceVolume& volume) { return volume.discardCollisionLayers; }
    static std::vector<std::uint32_t>& Ignored(InstanceVolume& volume) { return volume.ignoreCollisionLayers; }
};

namespace
{
using namespace componenttest;
using Access = InstanceVolumeTestAccess;

// The approximate lengths of the engine's normalise stretch a unit direction by up to 0.2 %.
constexpr float lengthSlack = 1.003f;

ClassMemberVarData Member(const std::string& name)
{
    ClassMemberVarData member;
    member.name = name;
    return member;
}

Vec3D TranslationOf(const MeshInstance& instance)
{
    return Vec3D(instance.transform.m[3], instance.transform.m[7], instance.transform.m[11]);
}

class InstanceVolumeTest : public ComponentTest
{
protected:
    // An object at position of scale (the scatter radius is its largest component).
    GameObject* Placed(const std::string& name, const Vec3D& position, const Vec3D& scale = Vec3D(1.0f, 1.0f, 1.0f))
    {
        GameObject* object = Object(name);
        object->GetTransform()->SetWorldScale(scale);
        object->GetTransform()->SetWorldPosition(position);
        return object;
    }

    // A static box whose top lies at top, reaching 10 units each way, thickness deep.
    BoxCollider* Slab(const std::string& name, float top, float thickness = 0.2f, std::uint32_t layer = 0)
    {
        GameObject* object = Placed(name, Vec3D(0.0f, top - thickness / 2.0f, 0.0f), Vec3D(20.0f, thickness, 20.0f));
        BoxCollider prototype;
        prototype.layer = layer;
        return static_cast<BoxCollider*>(object->AddComponent(prototype));
    }

    InstanceVolume* Volume(GameObject* object, const InstanceVolume& prototype)
    {
        return static_cast<InstanceVolume*>(object->AddComponent(prototype));
    }

    // A snapping volume of count instances, half a unit above the slabs' tops at y = 0.
    InstanceVolume* AboveTheFloor(int count, const std::vector<std::uint32_t>& discarded = {})
    {
        InstanceVolume prototype;
        prototype.count = count;
        Access::Discarded(prototype) = discarded;
        InstanceVolume* volume = Volume(Placed("grass", Vec3D(0.0f, 0.5f, 0.0f)), prototype);
        volume->allocateInstances();
        return volume;
    }

    // Index of the first parked instance; every instance after it is parked too.
    static std::size_t FirstParked(const InstanceVolume& volume)
    {
        std::size_t first = volume.GetInstances().size();
        for (std::size_t i = 0; i < volume.GetInstances().size(); ++i)
        {
            if (volume.IsParked(i) && first == volume.GetInstances().size())
                first = i;
            if (first < i)
                EXPECT_TRUE(volume.IsParked(i)) << i;
        }
        return first;
    }

    // The ray direction of a snapped instance, from the scatter centre to its surface point.
    static Vec3D RayOf(const InstanceTransform& parts, const Vec3D& centre)
    {
        const Vec3D d = parts.translation - centre;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        return Vec3D(d.x / length, d.y / length, d.z / length);
    }
};

TEST_F(InstanceVolumeTest, WithoutSurfacesInstancesFillTheSphereUnturned)
{
    struct Case
    {
        const char* name;
        bool snap;
        Vec3D scale;
        float radius;
    };
    // A snapping volume that touches no collider scatters as one that does not snap.
    const Case cases[] = {{"snapping, nothing in reach", true, Vec3D(1.0f, 1.0f, 1.0f), 1.0f},
                          {"not snapping", false, Vec3D(2.0f, 5.0f, 1.0f), 5.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vec3D centre(3.0f, 4.0f, -2.0f);
        InstanceVolume prototype;
        prototype.snapToGeometry = c.snap;
        prototype.minColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
        InstanceVolume* volume = Volume(Placed(c.name, centre, c.scale), prototype);
        volume->allocateInstances();
        ASSERT_EQ(volume->GetInstances().size(), 50u);
        ASSERT_EQ(volume->GetInstanceTransforms().size(), 50u);
        float farthest = 0.0f;
        for (std::size_t i = 0; i < 50; ++i)
        {
            const InstanceTransform& parts = volume->GetInstanceTransforms()[i];
            EXPECT_FALSE(volume->IsParked(i));
            EXPECT_EQ(parts.rotation, Vec3D(0.0f, 0.0f, 0.0f));
            EXPECT_EQ(parts.scale, Vec3D(1.0f, 1.0f, 1.0f));
            const float distance = vec3Distance(parts.translation, centre);
            EXPECT_LE(distance, c.radius * lengthSlack);
            farthest = std::max(farthest, distance);
            // With no rotation, offset or scale to add, the matrix is a plain translation.
            EXPECT_EQ(TranslationOf(volume->GetInstances()[i]), parts.translation);
            EXPECT_EQ(volume->GetInstances()[i].transform.m[0], 1.0f);
        }
        // The distance is uniform over [0, r): 50 draws all below 0.8 r would be a broken scatter.
        EXPECT_GT(farthest, 0.8f * c.radius);
    }
}

TEST_F(InstanceVolumeTest, CountsOfZeroOrLessGiveNoInstances)
{
    for (int count : {0, -3})
    {
        InstanceVolume prototype;
        prototype.count = count;
        prototype.snapToGeometry = false;
        InstanceVolume* volume = Volume(Placed("empty", Vec3D(0.0f, 0.0f, 0.0f)), prototype);
        EXPECT_TRUE(volume->IsAllocated());
        EXPECT_TRUE(volume->GetInstances().empty()) << count;
        EXPECT_TRUE(volume->GetInstanceTransforms().empty()) << count;
    }
}

TEST_F(InstanceVolumeTest, ColoursLieOnTheLineBetweenTheirEnds)
{
    InstanceVolume prototype;
    prototype.snapToGeometry = false;
    prototype.count = 200;
    prototype.minColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    prototype.maxColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    prototype.minEmissiveColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    prototype.maxEmissiveColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    InstanceVolume* volume = Volume(Placed("field", Vec3D(0.0f, 0.0f, 0.0f)), prototype);
    float reddest = 0.0f;
    float bluest = 0.0f;
    for (const MeshInstance& instance : volume->GetInstances())
    {
        // One draw for all channels: red falls exactly as blue rises.
        EXPECT_NEAR(instance.color.r + instance.color.b, 1.0f, 1e-6f);
        EXPECT_EQ(instance.color.g, 0.0f);
        EXPECT_EQ(instance.color.a, 1.0f);
        EXPECT_EQ(instance.emissiveColor.g, instance.emissiveColor.a);
        reddest = std::max(reddest, instance.color.r);
        bluest = std::max(bluest, instance.color.b);
    }
    EXPECT_GT(reddest, 0.9f);
    EXPECT_GT(bluest, 0.9f);
}

TEST_F(InstanceVolumeTest, OnABoxFloorInstancesSitOnItsTopTurnedByTheRay)
{
    Slab("floor", 0.0f);
    InstanceVolume* volume = AboveTheFloor(200);
    const Vec3D centre(0.0f, 0.5f, 0.0f);
    ASSERT_EQ(volume->GetInstances().size(), 200u);
    const std::size_t parked = FirstParked(*volume);
    // Rays that point up or too far sideways find no surface within the radius.
    ASSERT_GT(parked, 0u);
    ASSERT_LT(parked, 200u);
    for (std::size_t i = 0; i < parked; ++i)
    {
        const InstanceTransform& parts = volume->GetInstanceTransforms()[i];
        EXPECT_NEAR(parts.translation.y, 0.0f, 1e-5f);
        // A normal of (0, 1, 0): the tilt about x follows the ray, nothing about y or z.
        const Vec3D ray = RayOf(parts, centre);
        EXPECT_NEAR(parts.rotation.x, -std::asin(ray.z) * 180.0f / Math::PI, 0.5f);
        EXPECT_EQ(parts.rotation.y, 0.0f);
        EXPECT_EQ(parts.rotation.z, 0.0f);
        EXPECT_EQ(volume->GetInstances()[i].transform, InstanceVolume::Compose(parts));
    }
    for (std::size_t i = parked; i < 200; ++i)
    {
        const MeshInstance& instance = volume->GetInstances()[i];
        EXPECT_EQ(TranslationOf(instance), Vec3D(FLT_MAX, FLT_MAX, FLT_MAX));
        EXPECT_EQ(instance.color, Color(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_EQ(instance.transform.m[0], 1.0f);
        EXPECT_EQ(volume->GetInstanceTransforms()[i].scale, Vec3D(0.0f, 0.0f, 0.0f));
    }
}

TEST_F(InstanceVolumeTest, TheOverrideNormalTurnsInstancesInsteadOfTheSurfaceNormal)
{
    Slab("floor", 0.0f);
    InstanceVolume prototype;
    prototype.count = 100;
    prototype.overrideNormalVector = true;
    // Along x: a wall's normal, while the floor's would leave z at 0.
    prototype.overrideNormal = Vec3D(1.0f, 0.0f, 0.0f);
    InstanceVolume* volume = Volume(Placed("wall grass", Vec3D(0.0f, 0.5f, 0.0f)), prototype);
    volume->allocateInstances();
    const std::size_t parked = FirstParked(*volume);
    ASSERT_GT(parked, 0u);
    for (std::size_t i = 0; i < parked; ++i)
    {
        // 90 degrees, less the approximate length's overshoot.
        EXPECT_GT(volume->GetInstanceTransforms()[i].rotation.z, 86.0f);
        EXPECT_LE(volume->GetInstanceTransforms()[i].rotation.z, 90.0f);
    }
}

TEST_F(InstanceVolumeTest, TheFirstHitInCastOrderWinsAndAnyDiscardedLayerParks)
{
    // Registered first and lying below, so a ray reaching both reports it first.
    Slab("below", -0.4f, 0.2f, 3);
    Slab("floor", 0.0f);
    const Vec3D centre(0.0f, 0.5f, 0.0f);

    InstanceVolume* kept = AboveTheFloor(400);
    bool onTheLowerSlab = false;
    const std::size_t keptCount = FirstParked(*kept);
    for (std::size_t i = 0; i < keptCount; ++i)
    {
        const float y = kept->GetInstanceTransforms()[i].translation.y;
        EXPECT_TRUE(std::fabs(y) < 1e-5f || std::fabs(y + 0.4f) < 1e-5f) << y;
        onTheLowerSlab = onTheLowerSlab || std::fabs(y + 0.4f) < 1e-5f;
    }
    EXPECT_TRUE(onTheLowerSlab) << "a steep ray passes the floor and lands on the lower slab";

    // With the lower slab's layer discarded, no kept ray may reach it, even behind the floor.
    InstanceVolume* discarding = AboveTheFloor(400, {3});
    const std::size_t discardingCount = FirstParked(*discarding);
    ASSERT_GT(discardingCount, 0u);
    for (std::size_t i = 0; i < discardingCount; ++i)
    {
        const InstanceTransform& parts = discarding->GetInstanceTransforms()[i];
        EXPECT_NEAR(parts.translation.y, 0.0f, 1e-5f);
        const Vec3D ray = RayOf(parts, centre);
        const float toLowerTop = 0.9f / -ray.y;
        EXPECT_GT(toLowerTop, 1.0f / lengthSlack);
    }

    // Ignored layers are not seen at all: the steep rays land on the floor instead of parking.
    InstanceVolume prototype;
    prototype.count = 400;
    Access::Ignored(prototype) = {3};
    InstanceVolume* ignoring = Volume(Placed("ignoring", centre), prototype);
    ignoring->allocateInstances();
    for (std::size_t i = 0; i < FirstParked(*ignoring); ++i)
        EXPECT_NEAR(ignoring->GetInstanceTransforms()[i].translation.y, 0.0f, 1e-5f);
}

TEST_F(InstanceVolumeTest, EditsRedrawTheirPartAndLeaveParkedInstancesOutOfSight)
{
    BoxCollider* floor = Slab("floor", 0.0f);
    InstanceVolume* volume = AboveTheFloor(100);
    const std::size_t parked = FirstParked(*volume);
    ASSERT_GT(parked, 0u);
    ASSERT_LT(parked, 100u);
    const std::vector<MeshInstance> before = volume->GetInstances();

    volume->minScale = Vec3D(2.0f, 3.0f, 4.0f);
    volume->maxScale = Vec3D(2.5f, 3.5f, 4.5f);
    volume->editorVarCallback(Member("maxScale"));
    volume->minOffset = Vec3D(0.0f, 1.0f, 0.0f);
    volume->maxOffset = Vec3D(0.0f, 1.0f, 0.0f);
    volume->editorVarCallback(Member("minOffset"));
    for (std::size_t i = 0; i < 100; ++i)
    {
        const InstanceTransform& parts = volume->GetInstanceTransforms()[i];
        if (i >= parked)
        {
            EXPECT_EQ(volume->GetInstances()[i].transform, before[i].transform) << i;
            continue;
        }
        EXPECT_GE(parts.scale.x, 2.0f);
        EXPECT_LT(parts.scale.x, 2.5f);
        EXPECT_GE(parts.scale.z, 4.0f);
        EXPECT_LT(parts.scale.z, 4.5f);
        EXPECT_EQ(parts.offset, Vec3D(0.0f, 1.0f, 0.0f));
        // The surface point stays; the matrix is composed again from the new parts.
        EXPECT_NEAR(TranslationOf(volume->GetInstances()[i]).y, 1.0f, 1e-5f);
        EXPECT_EQ(volume->GetInstances()[i].transform, InstanceVolume::Compose(parts));
    }

    // Colours are drawn again for every instance, parked ones too.
    volume->minColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    volume->maxColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    volume->editorVarCallback(Member("minColor"));
    for (const MeshInstance& instance : volume->GetInstances())
        EXPECT_EQ(instance.color, Color(0.0f, 0.0f, 0.0f, 1.0f));

    // Our choice: editing the discarded layers scatters again.
    floor->layer = 5;
    Access::Discarded(*volume) = {5};
    volume->editorVarCallback(Member("discardCollisionLayers"));
    ASSERT_EQ(volume->GetInstances().size(), 100u);
    EXPECT_EQ(FirstParked(*volume), 0u);
    // A count edit scatters the new number.
    volume->count = 7;
    volume->editorVarCallback(Member("count"));
    EXPECT_EQ(volume->GetInstances().size(), 7u);
}

TEST_F(InstanceVolumeTest, ATransformEditScattersAroundTheNewPlaceAndOtherNeighboursDoNot)
{
    InstanceVolume prototype;
    prototype.snapToGeometry = false;
    GameObject* object = Placed("moving", Vec3D(0.0f, 0.0f, 0.0f));
    InstanceVolume* volume = Volume(object, prototype);
    object->GetTransform()->SetWorldPosition(Vec3D(100.0f, 0.0f, 0.0f));
    // Moving the object does not move the instances.
    EXPECT_LE(vec3Distance(volume->GetInstanceTransforms()[0].translation, Vec3D(0.0f, 0.0f, 0.0f)), lengthSlack);

    const auto* volumeClass = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(InstanceVolume)));
    ASSERT_NE(volumeClass, nullptr);
    volume->editorNeighbourVarCallback(*volumeClass->FindVariable("count"), *volume);
    EXPECT_LE(vec3Distance(volume->GetInstanceTransforms()[0].translation, Vec3D(0.0f, 0.0f, 0.0f)), lengthSlack);

    const auto* transformClass = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(Transform)));
    ASSERT_NE(transformClass, nullptr);
    const ClassMemberVarData* position = transformClass->FindVariable("localPosition");
    ASSERT_NE(position, nullptr);
    volume->editorNeighbourVarCallback(*position, *object->GetTransform());
    for (const InstanceTransform& parts : volume->GetInstanceTransforms())
        EXPECT_LE(vec3Distance(parts.translation, Vec3D(100.0f, 0.0f, 0.0f)), lengthSlack);
}

TEST_F(InstanceVolumeTest, WakeRegistersWithTheRendererAndARendererEditMovesTheVolume)
{
    GameObject* rendererObject = Placed("renderers", Vec3D(0.0f, 0.0f, 0.0f));
    auto* first = static_cast<InstancedRenderer*>(rendererObject->AddComponent(InstancedRenderer()));
    auto* second = static_cast<InstancedRenderer*>(Placed("second", Vec3D(0.0f, 0.0f, 0.0f))->AddComponent(InstancedRenderer()));

    InstanceVolume snapping;
    snapping.renderer = first;
    InstanceVolume* volume = Volume(Placed("grass", Vec3D(0.0f, 0.0f, 0.0f)), snapping);
    // A snapping volume waits for its renderer's first frame.
    EXPECT_FALSE(volume->IsAllocated());
    EXPECT_TRUE(volume->GetInstances().empty());
    EXPECT_EQ(volume->GetAssignedRenderer(), first);
    EXPECT_EQ(first->GetVolumes(), std::vector<InstanceVolume*>{volume});
    // A second wake lists it once.
    Call(volume, "VirtualOnAwake");
    EXPECT_EQ(first->GetVolumes().size(), 1u);

    volume->renderer = second;
    volume->editorVarCallback(Member("renderer"));
    EXPECT_TRUE(first->GetVolumes().empty());
    EXPECT_EQ(second->GetVolumes(), std::vector<InstanceVolume*>{volume});
    EXPECT_EQ(volume->GetAssignedRenderer(), second);

    // The renderer going first clears the volume's links, so the volume's own destroy does nothing.
    second->GetGameObject()->RemoveComponent(second);
    EXPECT_EQ(volume->renderer, nullptr);
    EXPECT_EQ(volume->GetAssignedRenderer(), nullptr);
    volume->GetGameObject()->RemoveComponent(volume);
    EXPECT_TRUE(first->GetVolumes().empty());
}

TEST_F(InstanceVolumeTest, TheDebugSphereShowsTheScatterOfARunningVolumeOnly)
{
    InstanceVolume prototype;
    prototype.snapToGeometry = false;
    const Vec3D centre(1.0f, 2.0f, 3.0f);
    InstanceVolume* volume = Volume(Placed("shown", centre, Vec3D(2.0f, 5.0f, 1.0f)), prototype);
    frameLines.RenderedDataClean();
    Call(volume, "DebugDraw");
    ASSERT_FALSE(frameLines.m_lineSegVec.empty());
    for (const _LineSegment& segment : frameLines.m_lineSegVec)
    {
        EXPECT_NEAR(vec3Distance(segment.start.pnts, centre), 5.0f, 0.05f);
        EXPECT_EQ(segment.start.col, Vec3D(1.0f, 0.0f, 1.0f));
    }

    volume->SetIsEnabled(false);
    frameLines.RenderedDataClean();
    Call(volume, "DebugDraw");
    volume->SetIsEnabled(true);
    volume->GetGameObject()->SetActive(false);
    Call(volume, "DebugDraw");
    EXPECT_TRUE(frameLines.m_lineSegVec.empty());
}

TEST_F(InstanceVolumeTest, InstanceCountsAboveTheLimitAreClampedAndLogged)
{
    EXPECT_EQ(ClampInstanceCount(-5, "test"), -5);
    EXPECT_EQ(ClampInstanceCount(1000000, "test"), 1000000);
    EXPECT_EQ(ClampInstanceCount(1000001, "test"), 1000000);
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_EQ(Debug::logList.front()->type, Debug::Warning);
    EXPECT_EQ(Debug::logList.front()->functionName, "test");
    EXPECT_EQ(ClampInstanceCount(1ull << 40, "test"), 1000000ull);
}
} // namespace
