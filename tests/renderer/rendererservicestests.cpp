#include "renderer/servicessupport.h"

#include "systems/graphics/camera.h"
#include "systems/graphics/clipvolume.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/image.h"
#include "systems/graphics/lightmapfile.h"
#include "systems/graphics/pointlight.h"
#include "systems/graphics/spotlight.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/sceneservices.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace renderertest;
namespace fs = std::filesystem;

namespace
{
constexpr int grey = 45; // 0.175 of 255, the thumbnails' background

bool IsBackground(const unsigned char* rgb)
{
    return std::abs(rgb[0] - grey) <= 8 && std::abs(rgb[1] - grey) <= 8 && std::abs(rgb[2] - grey) <= 8;
}

// Counts the texels of rows [first, last) of a 128 x 128 RGB image that are not background.
int Drawn(const DecodedImage& image, int first, int last)
{
    int count = 0;
    for (int y = first; y < last; ++y)
        for (int x = 0; x < image.width; ++x)
            count += !IsBackground(image.pixels.get() + (y * image.width + x) * 3);
    return count;
}

// One texel of a texture, read through a framebuffer of its own.
std::array<float, 4> TexturePixel(GLuint texture, int x, int y)
{
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::array<float, 4> pixel{};
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, pixel.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return pixel;
}

// [SECTION] Thumbnails and previews

TEST_F(ServicesTest, AModelGetsItsThumbnailBesideItsFileTopRowFirst)
{
    // A square high up and a lone point below: seen from above, the square fills the upper half
    // of the view only.
    const Vec3D up(0.0f, 1.0f, 0.0f);
    WriteMeshModel("data/model/rock.qx",
                   {MakeVertex(Vec3D(-10, 10, -10), up), MakeVertex(Vec3D(10, 10, -10), up),
                    MakeVertex(Vec3D(10, 10, 10), up), MakeVertex(Vec3D(-10, 10, 10), up),
                    MakeVertex(Vec3D(0, -10, 0), up)},
                   {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3, 4, 4, 4});
    Model& rock = LoadModel("data/model/rock.qx");
    ASSERT_TRUE(fs::exists("data/model/rock.meta"));
    EXPECT_NE(rock.GetMetaId(), 0u);
    const DecodedImage image = LoadImageFile("data/model/rock.meta", 3);
    ASSERT_TRUE(image);
    EXPECT_EQ(image.width, 128);
    EXPECT_EQ(image.height, 128);
    EXPECT_GT(Drawn(image, 0, 64), 200);
    EXPECT_EQ(Drawn(image, 72, 128), 0);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ServicesTest, WithoutARendererAModelLoadsWithoutThumbnail)
{
    WriteBoxModel("data/model/box.qx", Vec3D(-1, -1, -1), Vec3D(1, 1, 1));
    {
        StdoutCapture quiet;
        GraphicEngine::Shutdown();
        quiet.Take();
    }
    engine = nullptr;
    Model model;
    StdoutCapture quiet;
    EXPECT_TRUE(model.LoadModelData("data/model/box.qx"));
    quiet.Take();
    EXPECT_FALSE(fs::exists("data/model/box.meta"));
    EXPECT_EQ(model.GetMetaId(), 0u);
}

// The prefab an archetype file stands for, made here instead of read.
struct PrefabServices : SceneServices
{
    GameObject* ReadGameObjectFile(const std::string&) override
    {
        GameObject* prefab = AllocationFamilyAccess::Allocate<GameObject>();
        prefab->SetName("Crate");
        prefab->AddComponent<Transform>()->SetWorldPosition(Vec3D(-1000.0f, -1000.0f, -1000.0f));
        // As read from a file: the renderer holds its model without being an instance of it.
        MeshRenderer renderer;
        renderer.GetModelName() = model->GetFilePath();
        RendererTestAccess::ModelOf(renderer) = model;
        prefab->AddComponent(renderer);
        return prefab;
    }
    Model* model = nullptr;
};

TEST_F(ServicesTest, AnArchetypeFarBelowTheOriginIsFramedAroundItsOwnBounds)
{
    WriteBoxModel("data/model/crate.qx", Vec3D(-50, -5, -50), Vec3D(50, 5, 50));
    PrefabServices services;
    services.model = &LoadModel("data/model/crate.qx");
    SceneServices::Install(&services);
    ScratchFolder::Write("data/Archetypes/Crate.vpa", "made by the services\n");
    Archetype* archetype = Archetype::Load("Archetypes/Crate.vpa");
    ASSERT_NE(archetype, nullptr);
    ASSERT_TRUE(fs::exists("data/Archetypes/Crate.meta"));
    EXPECT_NE(archetype->GetMetaFileId(), 0u);

    Vec3D min(1e30f, 1e30f, 1e30f), max(-1e30f, -1e30f, -1e30f);
    engine->findMinMaxOfArchetype(min, max, archetype->GetPrefab());
    EXPECT_EQ(min, Vec3D(-1050.0f, -1005.0f, -1050.0f));
    EXPECT_EQ(max, Vec3D(-950.0f, -995.0f, -950.0f));
    // Framed around its own box, the crate's top covers the middle of the picture.
    const DecodedImage image = LoadImageFile("data/Archetypes/Crate.meta", 3);
    ASSERT_TRUE(image);
    EXPECT_FALSE(IsBackground(image.pixels.get() + (64 * 128 + 64) * 3));
    SceneServices::Install(nullptr);
    AssetEngine::UnloadAll();
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ServicesTest, RenderObjectDrawsTheTreeIntoThePreviewAndNothingForNull)
{
    // Large enough that the fixed camera stays beyond its near plane.
    WriteBoxModel("data/model/box.qx", Vec3D(-10.0f, -1.0f, -10.0f), Vec3D(10.0f, 1.0f, 10.0f));
    LoadModel("data/model/box.qx");
    EXPECT_EQ(engine->RenderObject(nullptr), 0u);
    GameObject& object = Object("data/model/box.qx", Vec3D(-300.0f, -20.0f, -5.0f));
    const unsigned texture = engine->RenderObject(&object);
    ASSERT_NE(texture, 0u);
    EXPECT_TRUE(glIsTexture(texture));
    // The same buffer serves every call.
    EXPECT_EQ(engine->RenderObject(&object), texture);
    EXPECT_GT(TexturePixel(texture, 512, 512)[1], 0.2f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ServicesTest, ColourBuffersAreTheFiveTargetsOnly)
{
    for (COLBUFTYPE type : {SCENE, SCENE2, SCENE3, SCENE4, GAME})
        EXPECT_EQ(engine->GetColorBuffer(type), &colorBuffers[type]);
    EXPECT_EQ(engine->GetColorBuffer(FULLSCREEN), nullptr);
    EXPECT_EQ(engine->GetColorBuffer(static_cast<COLBUFTYPE>(-1)), nullptr);
}

// [SECTION] Picking

TEST_F(ServicesTest, PickingNamesTheObjectOfTheExactIdAndNothingOverTheSky)
{
    WriteBoxModel("data/model/box.qx", Vec3D(-1, -1, -1), Vec3D(1, 1, 1));
    LoadModel("data/model/box.qx");
    GameObject& low = Object("data/model/box.qx", Vec3D(0, 0, 0), "Low");
    GameObject& high = Object("data/model/box.qx", Vec3D(0, 0, 0), "High");
    // Neighbouring ids above 2048, where half floats could not tell them apart.
    RendererTestAccess::ObjectId(*low.GetMeshRenderer()) = 4096;
    RendererTestAccess::ObjectId(*high.GetMeshRenderer()) = 4097;

    const auto fill = [](float id) {
        BindClearedGBuffer(width, height);
        const float value[4] = {id, 0.0f, 0.0f, 0.0f};
        glClearBufferfv(GL_COLOR, 5, value);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    };
    fill(4097.0f);
    EXPECT_EQ(engine->GetObjPixelOnscreen(10, 10), &high);
    fill(4096.0f);
    EXPECT_EQ(engine->GetObjPixelOnscreen(10, 10), &low);
    // The sky writes no id.
    fill(0.0f);
    EXPECT_EQ(engine->GetObjPixelOnscreen(10, 10), nullptr);
    fill(-3.0f);
    EXPECT_EQ(engine->GetObjPixelOnscreen(10, 10), nullptr);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// [SECTION] Culling

TEST_F(ServicesTest, TheFrustumTestKeepsWhatReachesTheViewUnderAnyRotationAndScale)
{
    CameraRig rig(Vec3D(0.0f, 0.0f, 500.0f));
    engine->SetActiveCamera(rig.camera);
    const Vec4D right = rig.camera->GetFrustumPlanes()[1];
    WriteBoxModel("data/model/small.qx", Vec3D(-0.1f, -0.1f, -0.1f), Vec3D(0.1f, 0.1f, 0.1f));
    LoadModel("data/model/small.qx");

    struct Case
    {
        Vec3D position;
        Vec3D scale;
        bool inView;
    };
    // The right plane's normal points inwards: a point a distance d beyond it lies at -d.
    const Vec3D normal(right.x, right.y, right.z);
    const Vec3D onPlane = normal * right.w;
    const Case cases[] = {
        {Vec3D(0, 0, 0), Vec3D(1, 1, 1), true},
        {Vec3D(0, 100000, 0), Vec3D(1, 1, 1), false},
        // A small model scaled up by 10 reaches 1 along each axis from its place.
        {onPlane - normal * 0.9f, Vec3D(10, 10, 10), true},
        {onPlane - normal * 0.9f, Vec3D(1, 1, 1), false},
        {onPlane - normal * 0.9f, Vec3D(-10, 1, 1), true},
        {onPlane - normal * 10.0f, Vec3D(10, 10, 10), false},
    };
    for (const Case& c : cases)
    {
        GameObject& object = Object("data/model/small.qx", c.position);
        object.GetTransform()->SetWorldScale(c.scale);
        // The frame's update before drawing takes the owner's matrix, which the test looks by.
        object.GetMeshRenderer()->MeshRendererUpdate(false);
        EXPECT_EQ(engine->IsInViewFrustum(object.GetMeshRenderer()), c.inView)
            << &c - cases;
    }
    // Without an active camera nothing is culled.
    engine->SetActiveCamera(nullptr);
    EXPECT_TRUE(engine->IsInViewFrustum(Object("data/model/small.qx", Vec3D(0.0f, 1e6f, 0.0f)).GetMeshRenderer()));
}

TEST_F(ServicesTest, TheFrustumTestFollowsTheProjectionTheFrameDrawsWith)
{
    // The player camera eases its projection distance below 5, which widens the view beyond the
    // camera's own outline (drawn at a view plane of 5); the outline's far plane also passes the
    // far corners, short of the far distance straight ahead.
    CameraRig rig(Vec3D(0.0f, 0.0f, 500.0f));
    rig.camera->ChangeDistance(4.0f);
    rig.camera->ComputeProjMtx();
    rig.camera->CameraDraw(false);
    engine->SetActiveCamera(rig.camera);
    WriteBoxModel("data/model/small.qx", Vec3D(-0.1f, -0.1f, -0.1f), Vec3D(0.1f, 0.1f, 0.1f));
    LoadModel("data/model/small.qx");
    const float degrees = 3.1415927f / 180.0f;
    // 33 degrees right of the view's axis: beyond the outline's 30, inside the projection's 35.8.
    const Vec3D wide(300.0f * std::sin(33.0f * degrees), 0.0f, 500.0f - 300.0f * std::cos(33.0f * degrees));
    const struct
    {
        Vec3D position;
        bool inView;
    } cases[] = {
        {wide, true},
        {Vec3D(0.0f, 0.0f, 500.0f - 90000.0f), true},
        {Vec3D(0.0f, 0.0f, 500.0f - 101000.0f), false},
        {Vec3D(0.0f, 0.0f, 510.0f), false},
        {Vec3D(300.0f * std::sin(40.0f * degrees), 0.0f, 500.0f - 300.0f * std::cos(40.0f * degrees)), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine->IsInViewFrustum(Object("data/model/small.qx", c.position).GetMeshRenderer()), c.inView)
            << &c - cases;
}

TEST_F(ServicesTest, WhatMovesItsVerticesBeyondItsBoxIsCulledByWhereTheyCanGo)
{
    CameraRig rig(Vec3D(0.0f, 0.0f, 500.0f));
    engine->SetActiveCamera(rig.camera);
    WriteBoxModel("data/model/small.qx", Vec3D(-0.1f, -0.1f, -0.1f), Vec3D(0.1f, 0.1f, 0.1f));
    Model& model = LoadModel("data/model/small.qx");
    // Ten behind the eye: out of view, unless its ripple carries it twenty forward.
    MeshRenderer& rippled = *Object("data/model/small.qx", Vec3D(0.0f, 0.0f, 510.0f)).GetMeshRenderer();
    EXPECT_FALSE(engine->IsInViewFrustum(&rippled));
    RendererTestAccess::RootPosition(rippled) = Vec3D(0.0f, -100.0f, 0.0f);
    RendererTestAccess::RippleAmplitude(rippled) = Vec2D(0.1f, 0.1f);
    EXPECT_TRUE(engine->IsInViewFrustum(&rippled));
    // Bones may take a skinned model's vertices anywhere: it is never culled.
    MeshRenderer& skinned = *Object("data/model/small.qx", Vec3D(0.0f, 0.0f, 600.0f)).GetMeshRenderer();
    EXPECT_FALSE(engine->IsInViewFrustum(&skinned));
    model.setGotAnim(true);
    EXPECT_TRUE(engine->IsInViewFrustum(&skinned));
}

TEST_F(ServicesTest, ShadowCastersOutsideTheMapBeingFilledAreLeftOut)
{
    WriteBoxModel("data/model/box.qx", Vec3D(-1.0f, -1.0f, -1.0f), Vec3D(1.0f, 1.0f, 1.0f));
    Model& model = LoadModel("data/model/box.qx");
    Object("data/model/box.qx", Vec3D(0.0f, 0.0f, 0.0f), "Inside");
    MeshRenderer& outside = *Object("data/model/box.qx", Vec3D(100.0f, 0.0f, 0.0f), "Outside").GetMeshRenderer();
    // A map holding x, y and z from -10 to 10, as a cascade's orthographic light matrix does.
    const Mtx44 holding(0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, -0.1f, 0.0f, 0.0f, 0.0f, 0.0f,
                        1.0f);
    const ClipVolume map(holding);
    const DirectionalLight sun(Vec3D(0.0f, -1.0f, 0.0f));
    const Shader& shadow = engine->m_shaderMap.at(SDR_SHADOW_MAP);
    shadow.ExecuteShader();
    const GLuint both = PrimitivesOf([&] { engine->DrawShadowCasters(shadow, sun); });
    ASSERT_GT(both, 0u);
    EXPECT_EQ(PrimitivesOf([&] { engine->DrawShadowCasters(shadow, sun, &map); }), both / 2);
    EXPECT_EQ(GraphicEngine::ShadowCasterVolume(), nullptr);
    // What the designer keeps from culling, and what bones may move, cast wherever they stand.
    RendererTestAccess::DisableCulling(outside) = true;
    EXPECT_EQ(PrimitivesOf([&] { engine->DrawShadowCasters(shadow, sun, &map); }), both);
    RendererTestAccess::DisableCulling(outside) = false;
    model.setGotAnim(true);
    EXPECT_EQ(PrimitivesOf([&] { engine->DrawShadowCasters(shadow, sun, &map); }), both);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ServicesTest, LightCullingCachesPointLightsOfStaticObjectsUntilRecomputed)
{
    WriteBoxModel("data/model/box.qx", Vec3D(-1, -1, -1), Vec3D(1, 1, 1));
    Model& model = LoadModel("data/model/box.qx");
    GameObject& object = Object("data/model/box.qx", Vec3D(1000.0f, 0.0f, 0.0f));
    MeshRenderer& renderer = *object.GetMeshRenderer();
    RendererTestAccess::Static(renderer) = true;
    PointLight point;
    point.lightRad = 50.0f;
    point.m_Index = 7;

    // Out of range: culled, and kept so while the object sits in the light.
    EXPECT_FALSE(GraphicEngine::LightAffectsObject(&renderer, &point, true));
    object.GetTransform()->SetWorldPosition(Vec3D(10.0f, 0.0f, 0.0f));
    EXPECT_FALSE(GraphicEngine::LightAffectsObject(&renderer, &point, false));
    EXPECT_TRUE(GraphicEngine::LightAffectsObject(&renderer, &point, true));
    EXPECT_TRUE(GraphicEngine::LightAffectsObject(&renderer, &point, false));
    // A light the cache has never seen is entered as not reaching.
    PointLight other;
    other.m_Index = 8;
    EXPECT_FALSE(GraphicEngine::LightAffectsObject(&renderer, &other, false));
    EXPECT_EQ(renderer.GetLightVisibility().at(8), false);
    // Not static: every call tests again.
    RendererTestAccess::Static(renderer) = false;
    EXPECT_TRUE(GraphicEngine::LightAffectsObject(&renderer, &other, false));

    // Animated models are always reached by point lights, and never cached.
    object.GetTransform()->SetWorldPosition(Vec3D(1000.0f, 0.0f, 0.0f));
    model.setGotAnim(true);
    RendererTestAccess::Static(renderer) = true;
    renderer.GetLightVisibility().clear();
    EXPECT_TRUE(GraphicEngine::LightAffectsObject(&renderer, &point, true));
    EXPECT_TRUE(renderer.GetLightVisibility().empty());
    model.setGotAnim(false);

    DirectionalLight sun;
    EXPECT_TRUE(GraphicEngine::LightAffectsObject(&renderer, &sun, true));
    // A spot light without a component has no place: it reaches everything.
    SpotLight spot;
    spot.m_lightLen = 1.0f;
    EXPECT_TRUE(GraphicEngine::LightAffectsObject(&renderer, &spot, true));
    // With one, it reaches as far as its length from the component's object.
    objects.push_back(std::unique_ptr<GameObject>(AllocationFamilyAccess::Allocate<GameObject>()));
    GameObject& lamp = *objects.back();
    MeshRendererTestAccess::LevelOf(lamp) = &level;
    lamp.AddComponent<Transform>()->SetWorldPosition(Vec3D(1000.0f, 0.0f, 30.0f));
    LightComponent* component = lamp.AddComponent<LightComponent>();
    ASSERT_NE(component, nullptr);
    component->SetLight(Spot);
    auto* cone = static_cast<SpotLight*>(component->GetLight());
    ASSERT_NE(cone, nullptr);
    cone->m_lightLen = 50.0f;
    EXPECT_TRUE(GraphicEngine::LightAffectsObject(&renderer, cone, true));
    cone->m_lightLen = 20.0f;
    EXPECT_FALSE(GraphicEngine::LightAffectsObject(&renderer, cone, false));
}

// [SECTION] Light maps

class LightMapLoadTest : public ServicesTest
{
protected:
    // A list file for level and an image of one colour per record (DXT1 keeps pure colours exact).
    static void WriteLevel(const std::string& level, const std::vector<LightMapRecord>& records,
                           const std::vector<std::array<unsigned char, 3>>& colours)
    {
        fs::create_directories(LightMapFolder(level));
        ScratchFolder::Write(LightMapListPath(level), EncodeLightMapList(records));
        for (std::size_t k = 0; k < colours.size(); ++k)
        {
            const LightMapRecord& record = records[k];
            std::vector<unsigned char> pixels;
            for (int t = 0; t < record.width * record.height; ++t)
                pixels.insert(pixels.end(), colours[k].begin(), colours[k].end());
            ASSERT_TRUE(SaveImageDDS(LightMapImagePath(level, record.index), record.width, record.height, 3,
                                     pixels.data()));
        }
    }

    static LightMapRecord Record(int index, float red, int width, int height)
    {
        LightMapRecord record;
        record.index = index;
        record.scale[0] = red;
        record.width = width;
        record.height = height;
        return record;
    }

    unsigned Load(const char* level, int index, std::string* output = nullptr)
    {
        StdoutCapture capture;
        const unsigned texture = engine->LoadLightMaps(level, index);
        const std::string text = capture.Take();
        if (output)
            *output = text;
        return texture;
    }
};

TEST_F(LightMapLoadTest, ALevelsMapsAreReadOnceAndScaledBackToLight)
{
    WriteLevel("Hall", {Record(0, 2.0f, 4, 4), Record(5, 1.0f, 8, 4), Record(9, 1.0f, 4, 4)},
               {{255, 0, 0}, {0, 255, 0}});
    const unsigned first = Load("Hall", 0);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(engine->hasBakeMap);
    const std::array<float, 4> texel = TexturePixel(first, 1, 1);
    EXPECT_NEAR(texel[0], 2.0f, 1e-2f);
    EXPECT_NEAR(texel[1], 0.0f, 1e-2f);
    const unsigned second = Load("Hall", 5);
    EXPECT_NE(second, 0u);
    EXPECT_NEAR(TexturePixel(second, 7, 3)[1], 1.0f, 1e-2f);
    // A record without its image, and an index without a record.
    EXPECT_EQ(Load("Hall", 9), 0u);
    EXPECT_EQ(Load("Hall", 3), 0u);
    EXPECT_EQ(ImageLastResult(), "Unable to open file");

    // The files are not read again.
    fs::remove_all("data/bakedmap/Hall");
    EXPECT_EQ(Load("Hall", 0), first);

    // Another level keeps maps of its own under the same indices.
    WriteLevel("Yard", {Record(0, 1.0f, 4, 4)}, {{0, 0, 255}});
    const unsigned yard = Load("Yard", 0);
    EXPECT_NE(yard, 0u);
    EXPECT_NE(yard, first);
    EXPECT_EQ(Load("Hall", 0), first);

    // Unloading the instances empties every level's maps.
    engine->UnloadWeak();
    EXPECT_TRUE(engine->m_LightMaps.empty());
    EXPECT_FALSE(engine->hasBakeMap);
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_FALSE(glIsTexture(yard));
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(LightMapLoadTest, AMissingListChangesNothingAndADamagedOneIsRefused)
{
    EXPECT_EQ(Load("Nowhere", 0), 0u);
    EXPECT_FALSE(engine->hasBakeMap);
    EXPECT_TRUE(engine->m_LightMaps.empty());

    struct Case
    {
        const char* level;
        std::string bytes;
    };
    const std::string one = EncodeLightMapList({Record(0, 1.0f, 4, 4)});
    const Case cases[] = {
        {"Short", one.substr(0, one.size() - 1)},
        {"Long", one + "x"},
        {"Huge", EncodeLightMapList({Record(0, 1.0f, 4, 100000)})},
        {"Flat", EncodeLightMapList({Record(0, 1.0f, 0, 4)})},
        {"Negative", EncodeLightMapList({Record(0, 1.0f, 4, -4)})},
        {"Empty", ""},
    };
    for (const Case& c : cases)
    {
        fs::create_directories(LightMapFolder(c.level));
        ScratchFolder::Write(LightMapListPath(c.level), c.bytes);
        std::string output;
        EXPECT_EQ(Load(c.level, 0, &output), 0u) << c.level;
        EXPECT_EQ(output.rfind("[ERROR]: ", 0), 0u) << c.level << ": " << output;
        EXPECT_NE(output.find(LightMapListPath(c.level)), std::string::npos) << output;
        EXPECT_FALSE(engine->hasBakeMap) << c.level;
    }
    EXPECT_TRUE(engine->m_LightMaps.empty());

    // An image of another size than its record gives no texture.
    WriteLevel("Odd", {Record(0, 1.0f, 8, 8)}, {});
    std::vector<unsigned char> pixels(4 * 4 * 3, 200);
    ASSERT_TRUE(SaveImageDDS(LightMapImagePath("Odd", 0), 4, 4, 3, pixels.data()));
    std::string output;
    EXPECT_EQ(Load("Odd", 0, &output), 0u);
    EXPECT_NE(output.find("[ERROR]: Light map 0 is not 8 x 8"), std::string::npos) << output;

    // A level name that would leave the folder is never opened.
    for (const char* name : {"../escape", "..", "a/b", "a\\b"})
    {
        EXPECT_EQ(Load(name, 0, &output), 0u);
        EXPECT_EQ(output.rfind("[ERROR]: ", 0), 0u) << output;
    }
}

TEST_F(LightMapLoadTest, DestroyingTheMapsEmptiesTheRenderersAndRemakesShadowMaps)
{
    WriteLevel("Hall", {Record(0, 1.0f, 4, 4)}, {{255, 255, 255}});
    WriteBoxModel("data/model/box.qx", Vec3D(-1, -1, -1), Vec3D(1, 1, 1));
    LoadModel("data/model/box.qx");
    GameObject& object = Object("data/model/box.qx", Vec3D(0, 0, 0));
    MeshRenderer& renderer = *object.GetMeshRenderer();
    renderer.SetLightMapTag(0, 0);
    const unsigned texture = Load("Hall", 0);
    ASSERT_NE(texture, 0u);
    RendererTestAccess::LightMaps(renderer)[0] = static_cast<int>(texture);
    PointLight* light = new PointLight();
    engine->AddLight(light);
    light->SetCastShadow(true);

    engine->DestroyAllLightMap();
    EXPECT_FALSE(engine->hasBakeMap);
    EXPECT_TRUE(engine->m_LightMaps.empty());
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_TRUE(renderer.GetLightMapTags().empty());
    EXPECT_FALSE(renderer.HasLightMaps());
    EXPECT_NE(light->DebugGetTexture(0), 0u);
    EXPECT_TRUE(glIsTexture(light->DebugGetTexture(0)));
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
