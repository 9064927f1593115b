/*
 * Builds clouds from prototype components in a windowless game and checks the billboards, clusters
 * and settings that result. Each test sets fields on a prototype, adds it to a fresh object and
 * reads the finished lists straight away. Later changes write a field first and then run the
 * editor callback, which corrects the value and updates the cloud. Random values come from one
 * shared generator, seeded again before each test.
 */
#include "componentfixture.h"

#include "systems/core/debug/debug.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/linedata.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
using namespace componenttest;

class CloudSimulatorTest : public ComponentTest
{
protected:
    // The generator is static, so without this seed the numbers a test sees would depend on the
    // tests run before it.
    void SetUp() override
    {
        ComponentTest::SetUp();
        CloudSimulatorComponent::Generator().seed(7);
    }

    // Settings must be on the prototype before this call, because the cloud is built by the time
    // it returns.
    CloudSimulatorComponent* Cloud(GameObject* object, const CloudSimulatorComponent& prototype)
    {
        return static_cast<CloudSimulatorComponent*>(object->AddComponent(prototype));
    }

    // Runs what follows an edit but stores no value itself, so the caller changes the field first.
    // The name must be a registered member, since the lookup result is dereferenced directly.
    void Edit(CloudSimulatorComponent* cloud, const char* name)
    {
        const ClassData* cls =
            static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(CloudSimulatorComponent)));
        cloud->editorVarCallback(*cls->FindVariable(name));
    }
};

TEST_F(CloudSimulatorTest, EachClusterHoldsBetweenOneAndItsBoundLessOneBillboards)
{
    struct Case
    {
        unsigned clusters, bound;
        std::size_t least, most;
    };
    // With a bound of 50 a cluster holds 1 to 49 billboards, so 50 clusters give 50 to 2450.
    // Bounds 1 and 2 both give exactly one per cluster, and zero clusters give an empty cloud.
    const Case cases[] = {{50, 50, 50, 50 * 49}, {10, 1, 10, 10}, {10, 2, 10, 10}, {0, 50, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bound);
        CloudSimulatorComponent prototype;
        prototype.MaxClusters = c.clusters;
        prototype.MaxParticlePerCluster = c.bound;
        CloudSimulatorComponent* cloud = Cloud(Object("cloud"), prototype);
        EXPECT_EQ(cloud->GetClusters().size(), c.clusters);
        EXPECT_GE(cloud->GetParticles().size(), c.least);
        EXPECT_LE(cloud->GetParticles().size(), c.most);
        // No GL objects before the first draw.
        EXPECT_FALSE(cloud->GetBillboards().initialised);
    }
}

TEST_F(CloudSimulatorTest, BillboardsLieInTheirClusterBoxesWithOneColour)
{
    CloudSimulatorComponent prototype;
    prototype.VolumeRange = Vec3D(10.0f, 2.0f, 10.0f);
    prototype.MinimumVolumeRange = Vec3D(1.0f, 1.0f, 1.0f);
    prototype.ScaleRange = Vec4D(1.0f, 2.0f, 3.0f, 4.0f);
    prototype.MinColorRange = Color(0.2f, 0.2f, 0.2f, 0.5f);
    prototype.MaxColorRange = Color(0.8f, 0.8f, 0.8f, 1.0f);
    const Vec3D at(100.0f, 0.0f, 0.0f);
    CloudSimulatorComponent* cloud = Cloud(Object("cloud", at), prototype);
    // One colour is drawn for the whole cloud, so the first billboard's colour stands for the
    // rest.
    const Color colour = cloud->GetParticles().front().color;
    EXPECT_GE(colour.r, 0.2f);
    EXPECT_LE(colour.r, 0.8f);
    for (const CloudParticle& p : cloud->GetParticles())
    {
        EXPECT_EQ(p.color.r, colour.r);
        EXPECT_EQ(p.color.a, colour.a);
        // The limit is the volume range plus half of it: 15 around the object's x of 100, and 3 on
        // y.
        EXPECT_LE(std::fabs(p.position.x - at.x), 10.0f + 5.0f);
        EXPECT_LE(std::fabs(p.position.y), 2.0f + 1.0f);
        // The first two scale values bound the width (1 to 2); the third is the least height (3).
        EXPECT_GE(p.size.x, 1.0f);
        EXPECT_LE(p.size.x, 2.0f);
        EXPECT_GE(p.size.y, 3.0f);
        EXPECT_EQ(p.onOff, 1.0f);
    }

    // The private setting, written as the editor writes it: through its registered offset.
    const ClassData* cls =
        static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(CloudSimulatorComponent)));
    *reinterpret_cast<bool*>(reinterpret_cast<char*>(&prototype) + cls->FindVariable("LocalSpace")->offset) = false;
    // With LocalSpace off the object's position is not added, so x stays within 15 of zero
    // although the object stands at 100.
    CloudSimulatorComponent* world = Cloud(Object("world", at), prototype);
    for (const CloudParticle& p : world->GetParticles())
        EXPECT_LE(std::fabs(p.position.x), 15.0f);
}

TEST_F(CloudSimulatorTest, TilesStayInTheAtlasAndZeroSizesAreCorrected)
{
    CloudSimulatorComponent prototype;
    prototype.Width = 4;
    prototype.Height = 2;
    CloudSimulatorComponent* cloud = Cloud(Object("cloud"), prototype);
    // Float keys are reliable here because tile indices are whole numbers.
    std::map<float, int> columns;
    for (const CloudParticle& p : cloud->GetParticles())
    {
        EXPECT_GE(p.randomIndex.x, 0.0f);
        EXPECT_LE(p.randomIndex.x, 3.0f);
        EXPECT_GE(p.randomIndex.y, 0.0f);
        EXPECT_LE(p.randomIndex.y, 1.0f);
        EXPECT_EQ(p.randomIndex.x, std::floor(p.randomIndex.x));
        ++columns[p.randomIndex.x];
    }
    // Each of the four columns must turn up at least once, which takes a cloud with enough
    // billboards.
    EXPECT_EQ(columns.size(), 4u);

    // As a level file may hold it: corrected at wake as an edit corrects it.
    prototype.Width = 0;
    // Zero by zero becomes a one by one atlas, which leaves tile (0, 0) as the only choice.
    prototype.Height = 0;
    CloudSimulatorComponent* read = Cloud(Object("read"), prototype);
    EXPECT_EQ(read->Width, 1u);
    EXPECT_EQ(read->Height, 1u);
    for (const CloudParticle& p : read->GetParticles())
        EXPECT_EQ(p.randomIndex, Vec2D(0.0f, 0.0f));

    read->Width = 0;
    Edit(read, "Width");
    EXPECT_EQ(read->Width, 1u);
}

TEST_F(CloudSimulatorTest, EditsReshapeOrRecolourTheCloud)
{
    CloudSimulatorComponent prototype;
    prototype.VolumeRange = Vec3D(5.0f, 5.0f, 5.0f);
    prototype.MinColorRange = Color(0.0f, 0.0f, 0.0f, 0.0f);
    CloudSimulatorComponent* cloud = Cloud(Object("cloud"), prototype);

    // A copy, not a reference, because the edit changes the component's own list.
    const std::vector<CloudParticle> before = cloud->GetParticles();
    // A colour edit draws a new shared colour but keeps the count and positions. The setting
    // itself is unchanged here; the callback alone causes the new draw.
    Edit(cloud, "MinColorRange");
    ASSERT_EQ(cloud->GetParticles().size(), before.size());
    EXPECT_NE(cloud->GetParticles()[0].color.r, before[0].color.r);
    EXPECT_EQ(cloud->GetParticles()[0].position, before[0].position);
    EXPECT_EQ(cloud->GetParticles()[0].color.r, cloud->GetParticles().back().color.r);

    // The upper width 1 lies below the lower width 3 and is raised to it, so each billboard is
    // exactly 3 wide. The height pair 2 and 5 is already in order and stays.
    cloud->ScaleRange = Vec4D(3.0f, 1.0f, 2.0f, 5.0f);
    Edit(cloud, "ScaleRange");
    EXPECT_EQ(cloud->ScaleRange, Vec4D(3.0f, 3.0f, 2.0f, 5.0f));
    for (const CloudParticle& p : cloud->GetParticles())
        EXPECT_EQ(p.size.x, 3.0f);

    // Negative extents are corrected to their absolute values.
    cloud->VolumeRange = Vec3D(-2.0f, 3.0f, -4.0f);
    Edit(cloud, "VolumeRange");
    EXPECT_EQ(cloud->VolumeRange, Vec3D(2.0f, 3.0f, 4.0f));

    cloud->MaxClusters = 3;
    Edit(cloud, "MaxClusters");
    EXPECT_EQ(cloud->GetClusters().size(), 3u);
}

TEST_F(CloudSimulatorTest, AHugeCloudIsClampedWithAnError)
{
    CloudSimulatorComponent prototype;
    prototype.MaxClusters = 4000000;
    prototype.MaxParticlePerCluster = 4000000;
    CloudSimulatorComponent* cloud = Cloud(Object("huge"), prototype);
    EXPECT_LE(cloud->GetParticles().size(), CloudSimulatorComponent::maxBillboards);
    // Widened before multiplying: 4000000 times 4000000 is 16000000000000, which wraps in 32 bits,
    // and a wrapped product could pass the check by chance.
    EXPECT_LE(static_cast<std::uint64_t>(cloud->MaxClusters) * cloud->MaxParticlePerCluster,
              CloudSimulatorComponent::maxBillboards);
    // Stops the test on an empty list, on which front() would be undefined.
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
}

TEST_F(CloudSimulatorTest, TheSortRunsFarthestFirstFromTheEye)
{
    std::vector<CloudParticle> list(3);
    list[0].position = Vec3D(1.0f, 0.0f, 0.0f);
    list[1].position = Vec3D(-5.0f, 0.0f, 0.0f);
    list[2].position = Vec3D(0.0f, 3.0f, 0.0f);
    // The distances are 1, 5 and 3, so the input is out of order. The farthest point has a
    // negative x, so sorting by the signed coordinate would fail.
    CloudSimulatorComponent::SortFarToNear(list, Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(list[0].position.x, -5.0f);
    EXPECT_EQ(list[1].position.y, 3.0f);
    EXPECT_EQ(list[2].position.x, 1.0f);
}

TEST_F(CloudSimulatorTest, OutlinesListingAndTheSavedTextureChild)
{
    CloudSimulatorComponent prototype;
    prototype.MaxClusters = 2;
    CloudSimulatorComponent* cloud = Cloud(Object("cloud"), prototype);
    // Emptied first so that only this draw is counted: two cluster boxes of 12 edges each make 24
    // segments.
    frameLines.RenderedDataClean();
    Call(cloud, "DebugDraw");
    EXPECT_EQ(frameLines.m_lineSegVec.size(), 24u);

    // The cloud already woke when it was added; a second wake must not list it twice.
    Call(cloud, "VirtualOnAwake");
    EXPECT_EQ(std::count(Renderer().m_CloudComp.begin(), Renderer().m_CloudComp.end(), cloud), 1);

    DataObject written;
    // The Texture child is written even though this test sets no texture.
    static_cast<PrimoraClass*>(cloud)->onSerialize(written);
    ASSERT_EQ(written.getChildren().size(), 1u);
    EXPECT_EQ(written.getChildren()[0]->name, "Texture");

    // A copy takes the billboards along but starts with no vertex array of its own.
    CloudSimulatorComponent copy(*cloud);
    EXPECT_EQ(copy.GetParticles().size(), cloud->GetParticles().size());
    EXPECT_EQ(copy.GetBillboards().vao, 0u);

    // The renderer's list must end up empty, which also shows that the copy above never joined it.
    cloud->GetGameObject()->RemoveComponent(cloud);
    EXPECT_TRUE(Renderer().m_CloudComp.empty());
}
} // namespace
