// The instanced renderer on a real context: the instance slots of its volumes as read back from
// the buffer, and what the instanced program draws into the G-buffer with wind, a colliding body
// and a dissolve texture.

#include "drawingsupport.h"
#include "drawsupport.h"
#include "rendererfixture.h"

#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/instancedrenderer.h"
#include "vesperengines/components/instancevolume.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

struct InstancedRendererTestAccess
{
    static float& ElapsedTime(InstancedRenderer& renderer) { return renderer.elapsedTime; }
};

namespace
{
using namespace renderertest;

Vertex At(float x, float y, float z)
{
    Vertex vertex;
    vertex.position = Vec3D(x, y, z);
    vertex.normal = Vec3D(0.0f, 0.0f, 1.0f);
    return vertex;
}

class InstancedRendererDrawTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        if (IsSkipped())
            return;
        renderer = GraphicEngine::GetGraphicEngine();
        rig.emplace(Vec3D(0.0f, 0.0f, 10.0f));
        // A 2 x 2 quad facing +z, z spanning [-3, 5] along its diagonal so an up vector along z
        // sees another lowest vertex.
        Mesh mesh;
        mesh.m_vertices = {At(-1.0f, -1.0f, -3.0f), At(1.0f, -1.0f, 0.0f), At(1.0f, 1.0f, 5.0f), At(-1.0f, 1.0f, 0.0f)};
        mesh.m_indices = {0, 1, 2, 0, 2, 3};
        model.GetRootNode().m_meshes.push_back(mesh);
        model.CollectMeshes();
        flat.GetRootNode().m_meshes.push_back(mesh);
        for (Vertex& vertex : flat.GetRootNode().m_meshes.back().m_vertices)
            vertex.position.z = 0.0f;
        flat.CollectMeshes();
    }

    void TearDown() override
    {
        for (GameObject* object : objects)
            delete object;
        objects.clear();
        rig.reset();
        RendererTest::TearDown();
    }

    GameObject* Object(const Vec3D& position = Vec3D(0.0f, 0.0f, 0.0f))
    {
        GameObject* object = AllocationFamilyAccess::Allocate<GameObject>();
        object->AddComponent<Transform>()->SetWorldPosition(position);
        objects.push_back(object);
        return object;
    }

    InstancedRenderer* Renderer(Model* shown, unsigned long long maxCount = 10000)
    {
        InstancedRenderer prototype;
        prototype.SetModel(shown);
        prototype.SetMaxCount(maxCount);
        return static_cast<InstancedRenderer*>(Object()->AddComponent(prototype));
    }

    // A volume of count unsnapped instances, scattered at its wake within radius of position.
    InstanceVolume* Volume(InstancedRenderer* drawnBy, int count, const Vec3D& position = Vec3D(0.0f, 0.0f, 0.0f),
                           float radius = 1.0f)
    {
        InstanceVolume prototype;
        prototype.snapToGeometry = false;
        prototype.count = count;
        prototype.renderer = drawnBy;
        GameObject* object = Object(position);
        object->GetTransform()->SetWorldScale(Vec3D(radius, radius, radius));
        return static_cast<InstanceVolume*>(object->AddComponent(prototype));
    }

    // The instance records in slots [first, first + n) of the renderer's buffer.
    static std::vector<MeshInstance> Slots(const InstancedRenderer& drawer, std::size_t first, std::size_t n)
    {
        std::vector<MeshInstance> slots(n);
        glBindBuffer(GL_ARRAY_BUFFER, drawer.GetVertexBuffer());
        glGetBufferSubData(GL_ARRAY_BUFFER,
                           static_cast<GLintptr>(drawer.GetVertexBytes() + InstancedRenderer::slotSize * first),
                           static_cast<GLsizeiptr>(InstancedRenderer::slotSize * n), slots.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return slots;
    }

    static bool SameRecords(const std::vector<MeshInstance>& read, const std::vector<MeshInstance>& expected,
                            std::size_t from, std::size_t n)
    {
        return std::memcmp(read.data(), expected.data() + from, n * sizeof(MeshInstance)) == 0;
    }

    // One instanced draw of one renderer into the cleared G-buffer, seen from z = 10.
    void Draw(InstancedRenderer* drawer)
    {
        BindClearedGBuffer(width, height);
        renderer->_UseShader(SDR_INSTANCED);
        drawer->Render(renderer->m_shaderMap[SDR_INSTANCED]);
    }

    // Whether the instanced program wrote pixel (x, y): its diffuse marker is 5 times the colour alpha.
    static bool Covered(int x, int y) { return GBufferPixel(2, x, y)[3] == 5.0f; }

    // The world x of the leftmost drawn pixel of the middle row, or a large value when none is drawn.
    static float LeftEdge()
    {
        for (int x = 0; x < width; ++x)
            if (Covered(x, height / 2))
                return GBufferPixel(0, x, height / 2)[0];
        return 1e9f;
    }

    GraphicEngine* renderer = nullptr;
    Model model;
    Model flat;
    std::vector<GameObject*> objects;
    std::optional<CameraRig> rig;
};

TEST_F(InstancedRendererDrawTest, VolumesFillConsecutiveSlotsAndARemovalMovesTheRestUp)
{
    InstancedRenderer* empty = Renderer(&model);
    EXPECT_NE(empty->GetVertexArray(), 0u);
    EXPECT_EQ(empty->GetInstanceCount(), 0u);
    EXPECT_EQ(empty->GetVertexBytes(), 4 * sizeof(Vertex));

    InstancedRenderer* drawer = Renderer(&model);
    InstanceVolume* first = Volume(drawer, 30);
    InstanceVolume* second = Volume(drawer, 20, Vec3D(10.0f, 0.0f, 0.0f));
    ASSERT_EQ(drawer->GetInstanceCount(), 50u);
    EXPECT_TRUE(SameRecords(Slots(*drawer, 0, 30), first->GetInstances(), 0, 30));
    EXPECT_TRUE(SameRecords(Slots(*drawer, 30, 20), second->GetInstances(), 0, 20));
    GLint size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, drawer->GetVertexBuffer());
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(static_cast<std::size_t>(size), 4 * sizeof(Vertex) + 96 * 10000);

    first->GetGameObject()->RemoveComponent(first);
    EXPECT_EQ(drawer->GetVolumes(), std::vector<InstanceVolume*>{second});
    EXPECT_EQ(drawer->GetInstanceCount(), 20u);
    EXPECT_TRUE(SameRecords(Slots(*drawer, 0, 20), second->GetInstances(), 0, 20));
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(InstancedRendererDrawTest, RecordsBeyondTheCapacityAreNotUploaded)
{
    InstancedRenderer* drawer = Renderer(&model, 40);
    InstanceVolume* first = Volume(drawer, 30);
    InstanceVolume* second = Volume(drawer, 20);
    EXPECT_EQ(drawer->GetInstanceCount(), 40u);
    EXPECT_TRUE(SameRecords(Slots(*drawer, 0, 30), first->GetInstances(), 0, 30));
    EXPECT_TRUE(SameRecords(Slots(*drawer, 30, 10), second->GetInstances(), 0, 10));
    GLint size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, drawer->GetVertexBuffer());
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(static_cast<std::size_t>(size), 4 * sizeof(Vertex) + 96 * 40);

    // An edit of one volume rewrites its slots only.
    second->minColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    second->maxColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    ClassMemberVarData colour;
    colour.name = "minColor";
    second->editorVarCallback(colour);
    EXPECT_EQ(Slots(*drawer, 35, 1)[0].color, Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(SameRecords(Slots(*drawer, 0, 30), first->GetInstances(), 0, 30));

    // No capacity builds nothing and draws nothing.
    drawer->SetMaxCount(0);
    ClassMemberVarData capacity;
    capacity.name = "maxCount";
    drawer->editorVarCallback(capacity);
    EXPECT_EQ(drawer->GetVertexArray(), 0u);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(InstancedRendererDrawTest, MinYFollowsTheUpVector)
{
    InstancedRenderer* drawer = Renderer(&model);
    EXPECT_EQ(drawer->GetMinY(), -1.0f);
    drawer->upVector = Vec3D(0.0f, 0.0f, 1.0f);
    ClassMemberVarData up;
    up.name = "upVector";
    drawer->editorVarCallback(up);
    EXPECT_EQ(drawer->GetMinY(), -3.0f);
}

TEST_F(InstancedRendererDrawTest, SwayGrowsWithHeightUnlessUniform)
{
    InstancedRenderer* drawer = Renderer(&flat);
    // Placed where the noise is well away from zero, so the instance sways.
    InstanceVolume* volume = Volume(drawer, 1, Vec3D(0.37f, 0.0f, 0.61f), 0.001f);
    ASSERT_EQ(drawer->GetInstanceCount(), 1u);
    InstancedRendererTestAccess::ElapsedTime(*drawer) = 1.0f;

    // The depth of the swayed surface along the middle column: lowest and highest drawn rows.
    auto columnDepths = [&]() {
        std::vector<float> depths;
        for (int y = 0; y < height; ++y)
            if (Covered(width / 2, y))
                depths.push_back(GBufferPixel(0, width / 2, y)[2]);
        return depths;
    };
    // Sway moves vertices in x and z: a still quad lies at its instance's z.
    const float restZ = volume->GetInstanceTransforms()[0].translation.z;
    drawer->windIntensity = 0.0f;
    Draw(drawer);
    std::vector<float> still = columnDepths();
    ASSERT_FALSE(still.empty());
    EXPECT_NEAR(still.front(), restZ, 1e-4f);
    EXPECT_NEAR(still.back(), restZ, 1e-4f);

    drawer->windIntensity = 0.3f;
    Draw(drawer);
    std::vector<float> bending = columnDepths();
    ASSERT_GT(bending.size(), 4u);
    // The bottom vertices lie at minY and stay; the top ones move.
    EXPECT_LT(std::fabs(bending.front() - restZ), 0.2f * std::fabs(bending.back() - restZ));
    EXPECT_GT(std::fabs(bending.back() - restZ), 0.01f);

    drawer->uniformSwaying = true;
    Draw(drawer);
    std::vector<float> uniform = columnDepths();
    ASSERT_FALSE(uniform.empty());
    EXPECT_NEAR(uniform.front(), uniform.back(), 1e-4f);
    EXPECT_GT(std::fabs(uniform.front() - restZ), 0.005f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(InstancedRendererDrawTest, ALiveCollidingBodyPushesInstancesAwayAndADestroyedOneDoesNot)
{
    InstancedRenderer* drawer = Renderer(&flat);
    drawer->windIntensity = 0.0f;
    drawer->uniformSwaying = true;
    drawer->collidingDistanceThreshold = 5.0f;
    drawer->pushbackDistance = 2.0f;
    InstanceVolume* volume = Volume(drawer, 1, Vec3D(0.0f, 0.0f, 0.0f), 0.001f);
    const float restLeft = volume->GetInstanceTransforms()[0].translation.x - 1.0f;
    // The body stands 3 units to the instance's left.
    GameObject* body = Object(volume->GetInstanceTransforms()[0].translation - Vec3D(3.0f, 0.0f, 0.0f));

    Draw(drawer);
    const float pixel = 0.25f;
    EXPECT_NEAR(LeftEdge(), restLeft, pixel);

    // Within the threshold: pushed along +x by 2 * (5 - 3) / 5 = 0.8.
    drawer->SetCollidingBody(body);
    Draw(drawer);
    EXPECT_NEAR(LeftEdge(), restLeft + 0.8f, pixel);

    objects.erase(std::find(objects.begin(), objects.end(), body));
    delete body;
    Draw(drawer);
    EXPECT_EQ(drawer->GetCollidingBody(), nullptr);
    EXPECT_NEAR(LeftEdge(), restLeft, pixel);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(InstancedRendererDrawTest, WithADissolveTextureOnlyInstancesNearTheBodyAreDrawn)
{
    // Red 0.5 everywhere: dissolved from a quarter of the way between the two distances on.
    FloatTexture pattern(1, 1, {{0.5f, 0.0f, 0.0f, 1.0f}});
    Texture dissolveTexture;
    dissolveTexture.id = pattern.Name();
    InstancedRenderer* drawer = Renderer(&flat);
    drawer->windIntensity = 0.0f;
    drawer->pushbackDistance = 0.0f;
    drawer->minDissolveDistance = 2.0f;
    drawer->maxDissolveDistance = 6.0f;
    drawer->dissolve = &dissolveTexture;
    // A volume this small keeps its one instance on the middle row the edge is read from.
    InstanceVolume* volume = Volume(drawer, 1, Vec3D(0.0f, 0.0f, 0.0f), 0.001f);
    const Vec3D at = volume->GetInstanceTransforms()[0].translation;

    Draw(drawer);
    EXPECT_NE(LeftEdge(), 1e9f) << "without a body nothing dissolves";

    struct Case
    {
        float distance;
        bool drawn;
    };
    // (L - 2) / 4 against 0.5: drawn up to L = 4, none beyond 6.
    const Case cases[] = {{1.0f, true}, {3.0f, true}, {5.0f, false}, {7.0f, false}};
    GameObject* body = Object();
    drawer->SetCollidingBody(body);
    for (const Case& c : cases)
    {
        body->GetTransform()->SetWorldPosition(at + Vec3D(0.0f, 0.0f, c.distance));
        Draw(drawer);
        EXPECT_EQ(LeftEdge() != 1e9f, c.drawn) << c.distance;
    }
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(InstancedRendererDrawTest, TheFirstFrameScattersSnappingVolumesOnce)
{
    InstancedRenderer* drawer = Renderer(&flat);
    // Outside a level the renderer builds its GPU objects but is not listed for the frame.
    EXPECT_NE(drawer->GetVertexArray(), 0u);
    EXPECT_TRUE(std::find(renderer->m_instancedRendererComp.begin(), renderer->m_instancedRendererComp.end(),
                          drawer) == renderer->m_instancedRendererComp.end());
    InstanceVolume prototype;
    prototype.renderer = drawer;
    prototype.count = 12;
    auto* snapping = static_cast<InstanceVolume*>(Object()->AddComponent(prototype));
    EXPECT_FALSE(snapping->IsAllocated());
    EXPECT_EQ(drawer->GetInstanceCount(), 0u);

    Draw(drawer);
    EXPECT_TRUE(drawer->HasRendered());
    EXPECT_TRUE(snapping->IsAllocated());
    ASSERT_EQ(drawer->GetInstanceCount(), 12u);
    EXPECT_TRUE(SameRecords(Slots(*drawer, 0, 12), snapping->GetInstances(), 0, 12));

    // Later frames leave the scatter alone.
    const std::vector<MeshInstance> scattered = snapping->GetInstances();
    Draw(drawer);
    EXPECT_TRUE(SameRecords(scattered, snapping->GetInstances(), 0, 12));
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(InstancedRendererDrawTest, ShowingBackfacesLeavesCullingOff)
{
    InstancedRenderer* drawer = Renderer(&flat);
    Volume(drawer, 1);
    glEnable(GL_CULL_FACE);
    Draw(drawer);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

    drawer->showBackfaces = false;
    glEnable(GL_CULL_FACE);
    Draw(drawer);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glDisable(GL_CULL_FACE);
}
} // namespace
