// Whole frames under Xvfb: a floor and a cube lit by a directional light with shadows and an
// ambient light, under the night sky box, read back from the renderer's own GAME target.

#include "drawsupport.h"
#include "rendererfixture.h"
#include "renderertestaccess.h"

#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/ambientlight.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/colourgradingstrip.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/image.h"
#include "systems/graphics/light.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/shadowcasters.h"
#include "systems/graphics/particle.h"
#include "systems/graphics/pointlight.h"
#include "systems/graphics/spotlight.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include "support/picturecompare.h"
#include "support/scratchfolder.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using namespace renderertest;
using Pixel = std::array<float, 4>;

float Brightness(const Pixel& p)
{
    return p[0] + p[1] + p[2];
}

// A running game engine with a level, the renderer made in a scratch folder holding the data it
// reads at set-up, and the scene: a camera 150 above a floor of 2000 x 2000 looking along -z at a
// cube of edge 100 standing on it, a sun shining down and to -x, and an ambient light.
class FrameTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        scratch.emplace();
        const fs::path source = fs::path(VESPER_SOURCE_DIR) / "data";
        fs::create_directories("data");
        for (const char* folder : {"primitives", "skyboxes"})
            fs::copy(source / folder, fs::path("data") / folder, fs::copy_options::recursive);
        fs::copy_file(source / "lut_default", "data/lut_default");
        BeforeRendererStart();

        // The targets are made at this size; the hidden window itself stays small.
        engine->windowSize = targetSize;
        engine->rttiSys().Initialize();
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        level = new Level();
        game->currentLevel = level;
        game->allLevels.push_back(level);
        GameEngine::loadState = 1;
        StdoutCapture quiet;
        renderer = GraphicEngine::GetGraphicEngine();
        setUpOutput = quiet.Take();
        ASSERT_TRUE(GraphicEngine::HasGLObjects());

        ASSERT_TRUE(sky.LoadFaces("data/skyboxes/night/skyboxRead.file"));
        renderer->m_activeCubemap = &sky;
        // Settings that keep the picture comparable pixel by pixel: no fog, no random occlusion.
        renderer->fogDensity = 0.0f;
        renderer->m_useSSAO = false;
        renderer->DOFEnabled = false;

        floorModel.LoadModelData("data/primitives/Plane.qx");
        cubeModel.LoadModelData("data/primitives/Cube.qx");
        for (Model* model : {&floorModel, &cubeModel})
        {
            model->setNoLight(true);
            renderer->m_ModelMap[model->GetName()] = model;
        }
        floorObject = Shown(floorModel, "Floor", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(20.0f, 1.0f, 20.0f));
        cubeObject = Shown(cubeModel, "Cube", Vec3D(0.0f, 50.0f, 0.0f), Vec3D(1.0f, 1.0f, 1.0f));

        cameraObject = GameObject::InstantiateEmpty("Camera");
        cameraObject->GetTransform()->SetWorldPosition(Vec3D(0.0f, 150.0f, 600.0f));
        camera = cameraObject->AddComponent<Camera>();
        renderer->SetActiveCamera(camera);

        sun = new DirectionalLight(Vec3D(-1.0f, -1.0f, 0.0f));
        sun->m_intensity = 1.0f;
        sun->SetCastShadow(true);
        renderer->AddLight(sun);
        ambient = new AmbientLight();
        renderer->AddLight(ambient);
        renderer->ModelRendererUpdate();
        renderer->GraphicPreprocess();
    }

    void TearDown() override
    {
        if (game)
        {
            if (renderer)
                renderer->m_activeCubemap = nullptr;
            sky.OnUnload();
            for (Model* model : {&floorModel, &cubeModel})
            {
                renderer->m_ModelMap.erase(model->GetName());
                model->ClearAllMeshInstance();
                model->ClearModelData();
            }
            game->UnloadAll();
            AssetEngine::UnloadAll();
            GameEngine::loadState = 0;
            game.reset();
            GameEngine::gameEngine = nullptr;
        }
        RendererTest::TearDown();
        scratch.reset();
    }

    // Runs when the data is in place, before the renderer is made.
    virtual void BeforeRendererStart() {}

    GameObject* Shown(Model& model, const char* name, const Vec3D& position, const Vec3D& scale)
    {
        GameObject* object = GameObject::InstantiateEmpty(name);
        object->GetTransform()->SetWorldPosition(position);
        object->GetTransform()->SetLocalScale(scale);
        MeshRenderer* shown = object->AddComponent<MeshRenderer>();
        RendererTestAccess::ModelOf(*shown) = &model;
        model.AddInstance(shown);
        return object;
    }

    // Whether the mesh renderers put their model matrices into the programs: the frame's draws
    // of the floor and the cube rely on it, the rest of a frame does not. Without textures they
    // are drawn by the build of the geometry program that reads none.
    bool ModelMatricesUploaded()
    {
        Frame();
        for (GLuint program : {renderer->m_shaderMap.at(SDR_DEF_MODEL).GetProgram(), untexturedModel.GetProgram()})
        {
            float matrix[16] = {};
            glGetUniformfv(program, 21, matrix);
            if (std::any_of(std::begin(matrix), std::end(matrix), [](float v) { return v != 0.0f; }))
                return true;
        }
        return false;
    }

    void Frame()
    {
        renderer->ModelRendererUpdate();
        renderer->Render(GAME);
        glFinish();
    }

    // The GAME target's pixel under a world point (row 0 at the bottom).
    Pixel At(const Vec3D& world) const
    {
        const Vec4D clip = Camera::sharedViewProj * Vec4D(world.x, world.y, world.z, 1.0f);
        const int x = static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * width);
        const int y = static_cast<int>((clip.y / clip.w + 1.0f) * 0.5f * height);
        return Read(x, y);
    }

    // A texel of the game view's target, or of another framebuffer's colour buffer (0 and GL_BACK:
    // the window's).
    static Pixel Read(int x, int y, GLuint fbo = colorBuffers[GAME].fbo, GLenum attachment = GL_COLOR_ATTACHMENT0)
    {
        Pixel pixel{};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glReadBuffer(attachment);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, pixel.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return pixel;
    }

    static void ExpectNear(const Pixel& actual, const Pixel& expected, float tolerance, const char* what)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i;
    }

    // The floor in the sun, the floor in the cube's shadow (the sun travels to -x), the sky.
    const Vec3D litFloor{110.0f, 0.0f, 0.0f};
    const Vec3D shadowedFloor{-100.0f, 0.0f, 0.0f};
    static constexpr int skyX = width / 2;
    static constexpr int skyY = height - 2;

    Vec2D targetSize{static_cast<float>(width), static_cast<float>(height)};
    // What the renderer printed while it was made.
    std::string setUpOutput;
    std::optional<ScratchFolder> scratch;
    std::unique_ptr<GameEngine> game;
    Level* level = nullptr;
    GraphicEngine* renderer = nullptr;
    Cubemap sky;
    Model floorModel;
    Model cubeModel;
    GameObject* floorObject = nullptr;
    GameObject* cubeObject = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    DirectionalLight* sun = nullptr;
    AmbientLight* ambient = nullptr;
};

TEST_F(FrameTest, LitShadowedSkyAndFoggedPixelsDiffer)
{
    ASSERT_TRUE(ModelMatricesUploaded()) << "the mesh renderer's animation step uploads the model matrix";
    for (bool hdr : {false, true})
    {
        SCOPED_TRACE(hdr ? "HDR on" : "HDR off");
        renderer->m_useHDR = hdr;
        renderer->fogDensity = 0.0f;
        Frame();
        const Pixel lit = At(litFloor);
        const Pixel shadowed = At(shadowedFloor);
        const Pixel skyPixel = Read(skyX, skyY);
        EXPECT_GT(Brightness(lit), Brightness(shadowed) + 0.1f);
        EXPECT_GT(Brightness(shadowed), 0.0f) << "the ambient light reaches the shadow";
        EXPECT_GT(Brightness(skyPixel), 0.0f);
        EXPECT_GT(std::abs(Brightness(skyPixel) - Brightness(lit)), 0.05f);

        // Thick fog hides floor and sky alike behind one colour.
        renderer->fogDensity = 1.0f;
        Frame();
        const Pixel fogged = At(litFloor);
        ExpectNear(At(shadowedFloor), fogged, 0.02f, "fogged floor");
        ExpectNear(Read(skyX, skyY), fogged, 0.02f, "fogged sky");
        if (!hdr)
        {
            const Color& fog = renderer->fogColor;
            ExpectNear(fogged, Pixel{fog.r, fog.g, fog.b, 1.0f}, 0.02f, "fog colour");
        }
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// Casters with neither an alpha mask nor a dissolve texture are drawn apart from those with one,
// in the same shadow map: the cut ones still cut their shadows, the others cast them whole.
TEST_F(FrameTest, AnAlphaMaskOrADissolveCutsTheCastersShadowAndNothingElseDoes)
{
    ASSERT_TRUE(ModelMatricesUploaded()) << "the mesh renderer's animation step uploads the model matrix";
    const FloatTexture black(1, 1, {{0.0f, 0.0f, 0.0f, 1.0f}});
    const FloatTexture white(1, 1, {{1.0f, 1.0f, 1.0f, 1.0f}});
    Texture cutting, keeping;
    cutting.id = black.Name();
    keeping.id = white.Name();
    struct Case
    {
        const char* what;
        Texture* image;
        TEXTURE_TYPE type;
        bool shadowed;
    };
    const Case cases[] = {
        {"neither", nullptr, _ALPHAS, true},
        {"a mask that keeps every texel", &keeping, _ALPHAS, true},
        {"a mask that cuts every texel", &cutting, _ALPHAS, false},
        {"dissolved below its value", &cutting, _DISSOLVE, false},
        {"a dissolve that keeps every texel", &keeping, _DISSOLVE, true},
    };
    const auto setCubeMaterials = [&](std::vector<Materials> materials) {
        for (Mesh* mesh : cubeModel.GetMeshes())
            for (TexShader* instance : mesh->m_MatInst)
                instance->texVec = materials;
    };
    Frame();
    const float lit = Brightness(At(litFloor));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Materials> materials;
        if (c.image)
        {
            Materials material;
            material.image = c.image;
            material.type = c.type;
            material.dissolve = 0.5f;
            materials.push_back(material);
        }
        setCubeMaterials(materials);
        Frame();
        const float shade = Brightness(At(shadowedFloor));
        if (c.shadowed)
            EXPECT_GT(lit, shade + 0.1f);
        else
            EXPECT_NEAR(shade, lit, 0.02f);
        EXPECT_NEAR(Brightness(At(litFloor)), lit, 0.02f) << "the floor casts nothing on itself";
    }
    setCubeMaterials({});
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameTest, WithoutShadowsOrWithTheSunSwitchedOffTheShadowGoes)
{
    ASSERT_TRUE(ModelMatricesUploaded()) << "the mesh renderer's animation step uploads the model matrix";
    renderer->m_useHDR = false;
    Frame();
    const Pixel litBefore = At(litFloor);
    const Pixel ambientOnly = At(shadowedFloor);

    renderer->HasShadows = false;
    Frame();
    ExpectNear(At(shadowedFloor), At(litFloor), 0.01f, "no shadow pass");
    ExpectNear(At(litFloor), litBefore, 0.01f, "the sun still lights the floor");

    // A switched-off light is left out of the lighting pass, even with no component.
    renderer->HasShadows = true;
    sun->setLightActive(false);
    Frame();
    ExpectNear(At(litFloor), ambientOnly, 0.01f, "only the ambient light");
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameTest, OnlyTheFirstAmbientLightAfterTheOcclusionPassTakesIt)
{
    AmbientLight* second = new AmbientLight();
    renderer->AddLight(second);
    const GLuint program = renderer->m_shaderMap.at(SDR_AMBIENT_MODEL).GetProgram();
    const auto lastDrawn = [program](const char* name) {
        GLint value = -1;
        glGetUniformiv(program, glGetUniformLocation(program, name), &value);
        return value;
    };
    struct Case
    {
        bool ssao;
        bool twoAmbients;
        GLint lastUseSSAO;
    };
    for (const Case& c : {Case{true, true, 0}, Case{true, false, 1}, Case{false, false, 0}})
    {
        SCOPED_TRACE(testing::Message() << "ssao " << c.ssao << ", two ambient lights " << c.twoAmbients);
        renderer->m_useSSAO = c.ssao;
        second->setLightActive(c.twoAmbients);
        Frame();
        EXPECT_EQ(lastDrawn("useSSAO"), c.lastUseSSAO);
        // The sun was drawn first, so no ambient light is the frame's first light.
        EXPECT_EQ(lastDrawn("lightEffect"), 0);
        EXPECT_FALSE(c.ssao && ssaoPending);
    }
    renderer->RemoveLight(second);
    delete second;
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameTest, TheWarmUpLightServesTheFirstFrameOnlyAndNoCameraDrawsNothing)
{
    Light* warmUp = warmUpLight;
    ASSERT_NE(warmUp, nullptr);
    renderer->SetActiveCamera(nullptr);
    renderer->Render(GAME);
    EXPECT_NE(std::find(renderer->m_lightList.begin(), renderer->m_lightList.end(), warmUp),
              renderer->m_lightList.end());
    EXPECT_TRUE(warmUpLightPending);

    renderer->SetActiveCamera(camera);
    renderer->Render(FULLSCREEN);
    EXPECT_EQ(warmUpLight, nullptr);
    EXPECT_FALSE(warmUpLightPending);
    EXPECT_EQ(renderer->GetLightSize(), 2u);
    // FULLSCREEN drew into GAME.
    EXPECT_GT(Brightness(At(litFloor)), 0.0f);
}

TEST_F(FrameTest, PointLightsFadeAndGoByTheirDistanceFromTheCameraAndBakedOnesAreLeftOut)
{
    GameObject* holder = GameObject::InstantiateEmpty("Lamp");
    LightComponent* component = holder->AddComponent<LightComponent>();
    component->SetLight(Point);
    Light* lamp = component->GetLight();
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(std::find(renderer->m_lightList.begin(), renderer->m_lightList.end(), lamp),
              renderer->m_lightList.end());
    struct Case
    {
        float distance;
        float fade;
    };
    for (const Case& c : {Case{1000.0f, 1.0f}, Case{16250.0f, 0.5f}, Case{17400.0f, 0.04f}})
    {
        SCOPED_TRACE(c.distance);
        holder->GetTransform()->SetWorldPosition(Vec3D(0.0f, 150.0f, 600.0f - c.distance));
        lamp->m_fade = 7.0f;
        Frame();
        EXPECT_NEAR(lamp->m_fade, c.fade, 0.02f);
    }
    // Past 17500 the light is neither shadowed nor lit: its fade is left as it was.
    holder->GetTransform()->SetWorldPosition(Vec3D(0.0f, 150.0f, 600.0f - 17600.0f));
    lamp->m_fade = 7.0f;
    Frame();
    EXPECT_EQ(lamp->m_fade, 7.0f);
    // Nor is a baked light, however near.
    holder->GetTransform()->SetWorldPosition(Vec3D(0.0f, 150.0f, 400.0f));
    component->SetBaked(true);
    Frame();
    EXPECT_EQ(lamp->m_fade, 7.0f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameTest, APointLightsPassKeepsToWhatItsReachCoversInFrontOfTheCamera)
{
    // Beyond its reach a light adds nothing (the texels are discarded), so the picture cannot tell
    // where a pass ran: the lighting program's invocations do.
    if (!GLEW_ARB_pipeline_statistics_query)
        GTEST_SKIP() << "no pipeline statistics";
    static GLuint query = 0;
    glGenQueries(1, &query);
    const auto lightingInvocations = [&]() {
        GraphicEngine::passMarker = [](const char* pass) {
            if (std::string(pass) == "lighting")
                glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
            if (std::string(pass) == "particles")
                glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        };
        Frame();
        GraphicEngine::passMarker = nullptr;
        GLuint64 count = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &count);
        return static_cast<double>(count) / (width * height);
    };
    // The first frame also draws the warm-up light. Then the sky's quad, the sun and the ambient
    // light run over the whole target: three passes' worth (a pass runs a little over its texels,
    // by whole quads; the depth test that parts the sky from the rest comes after the count).
    Frame();
    const double base = lightingInvocations();
    const double pass = base / 3.0;
    EXPECT_NEAR(pass, 1.0, 0.2);
    const auto addLamp = [&](const Vec3D& at, float radius) {
        GameObject* holder = GameObject::InstantiateEmpty("Lamp");
        holder->GetTransform()->SetWorldPosition(at);
        auto* lamp = new PointLight();
        lamp->SetTransform(holder->GetTransform());
        lamp->lightRad = radius;
        renderer->AddLight(lamp);
    };
    // The camera stands at z 600 looking along -z. Wholly behind it: the lamp runs nowhere.
    addLamp(Vec3D(0.0f, 150.0f, 1100.0f), 300.0f);
    EXPECT_NEAR((lightingInvocations() - base) / pass, 0.0, 0.02);
    // Reaching from behind the camera into the left of the view, up to 50 left of the axis 300
    // ahead (the left 36 % of the target, 39 % with the margin): it runs there alone.
    addLamp(Vec3D(-350.0f, 150.0f, 600.0f), 300.0f);
    EXPECT_NEAR((lightingInvocations() - base) / pass, 0.42, 0.07);
    // Each over the whole target, for comparison.
    GraphicEngine::limitLightsToReach = false;
    EXPECT_NEAR((lightingInvocations() - base) / pass, 2.0, 0.02);
    GraphicEngine::limitLightsToReach = true;
    glDeleteQueries(1, &query);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameTest, AFrameWithNothingIn3DButTheSkyCopiesTheLastOnesPictureUntilAnInputChanges)
{
    floorModel.ClearAllMeshInstance();
    cubeModel.ClearAllMeshInstance();
    static std::vector<std::string>* passesOut = nullptr;
    std::vector<std::string> passes;
    passesOut = &passes;
    GraphicEngine::passMarker = [](const char* pass) { passesOut->push_back(pass); };
    // The debug lines of a frame are emptied after it, as the game loop does.
    LineData::RenderedDataClean();
    const auto frame = [&]() {
        passes.clear();
        Frame();
        LineData::RenderedDataClean();
        return testsupport::ReadColourTexels(colorBuffers[GAME].fbo, width, height);
    };
    const auto drew3D = [&]() { return std::find(passes.begin(), passes.end(), "geometry") != passes.end(); };
    // The first frame also draws the warm-up light.
    frame();
    const std::vector<float> sky = frame();
    EXPECT_TRUE(drew3D());
    EXPECT_EQ(frame(), sky);
    EXPECT_FALSE(drew3D()) << "a still frame is copied";
    EXPECT_NE(std::find(passes.begin(), passes.end(), "ui"), passes.end()) << "the UI is drawn anew";

    // A setting, the camera, or something to show in 3D: drawn again.
    renderer->m_exposure = 0.5f;
    const std::vector<float> darker = frame();
    EXPECT_TRUE(drew3D());
    EXPECT_NE(darker, sky);
    EXPECT_EQ(frame(), darker);
    EXPECT_FALSE(drew3D());
    cameraObject->GetTransform()->SetWorldRotation(-30.0f, 0.0f, 0.0f);
    frame();
    EXPECT_TRUE(drew3D());
    cubeModel.AddInstance(cubeObject->GetMeshRenderer());
    frame();
    EXPECT_TRUE(drew3D());
    frame();
    EXPECT_TRUE(drew3D()) << "a frame with an object is always drawn";
    GraphicEngine::passMarker = nullptr;
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameTest, ASceneWindowRenderLeavesTheActiveCameraAndFinalStretchesGameOverTheWindow)
{
    GameObject* other = GameObject::InstantiateEmpty("SceneCamera");
    other->GetTransform()->SetWorldPosition(Vec3D(0.0f, 150.0f, 600.0f));
    Camera* sceneCamera = other->AddComponent<Camera>();
    renderer->SetActiveCamera(camera);
    renderer->RenderInSceneWindow(sceneCamera, SCENE);
    EXPECT_EQ(renderer->GetActiveCam(), camera);
    ASSERT_NE(colorBuffers[SCENE].fbo, 0u);
    const Pixel scenePixel = Read(skyX, skyY, colorBuffers[SCENE].fbo);
    EXPECT_GT(Brightness(scenePixel), 0.0f);

    Frame();
    renderer->RenderFinal();
    glFinish();
    const Pixel window = Read(skyX, skyY, 0, GL_BACK);
    ExpectNear(window, Read(skyX, skyY), 0.01f, "window");
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// The sky's texels of the lighting result hold its albedo once for each light drawn with the
// light effect: the frame's first light; with baked maps, the baked pass and then the first
// ambient light after a light of another type.
TEST_F(FrameTest, TheSkyTakesItsAlbedoFromEachLightDrawnWithTheLightEffect)
{
    static Pixel litSky;
    GraphicEngine::passMarker = [](const char* pass) {
        // The lighting pass has just ended.
        if (std::string(pass) == "particles")
            litSky = Read(skyX, skyY);
    };
    struct Case
    {
        bool baked;
        bool sunOn;
        float times;
    };
    for (const Case& c : {Case{false, true, 1.0f}, Case{true, true, 2.0f}, Case{false, false, 1.0f}})
    {
        SCOPED_TRACE(testing::Message() << "baked " << c.baked << ", sun " << c.sunOn);
        renderer->hasBakeMap = c.baked;
        sun->setLightActive(c.sunOn);
        litSky = Pixel{};
        Frame();
        const Pixel albedo = Read(skyX, skyY, GBuffer.fbo, GL_COLOR_ATTACHMENT2);
        ASSERT_LT(albedo[3], 0.0f) << "the sky's unlit marker";
        EXPECT_GT(Brightness(albedo), 0.0f);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_FLOAT_EQ(litSky[channel], c.times * albedo[channel]) << channel;
        EXPECT_FLOAT_EQ(litSky[3], c.times);
    }
    GraphicEngine::passMarker = nullptr;
    renderer->hasBakeMap = false;
    sun->setLightActive(true);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// With particles in the frame the fog composite is what the composite program, blended over the
// cleared target, gives texel for texel: over the particles, beside them and where the scene
// hides one.
TEST_F(FrameTest, WithParticlesTheFogCompositeIsTheBlendedCompositeTexelForTexel)
{
    GameObject* holder = GameObject::InstantiateEmpty("Sparks");
    auto* emitter = static_cast<ParticleEmitter*>(holder->AddComponent(ParticleEmitter()));
    emitter->SetMaxParticle(3);
    emitter->AlphaModifier = 1.0f;
    // In front of the cube, behind it, and over the left edge of the view.
    const Vec3D places[3] = {Vec3D(0.0f, 60.0f, 300.0f), Vec3D(0.0f, 50.0f, -200.0f), Vec3D(-330.0f, 150.0f, 300.0f)};
    for (int i = 0; i < 3; ++i)
    {
        Particle& particle = emitter->particles[static_cast<std::size_t>(i)];
        particle.position = places[i];
        particle.size = Vec2D(60.0f, 60.0f);
        particle.color = Color(1.0f, 0.5f, 0.2f, 0.6f);
        particle.onOff = 1.0f;
    }
    if (std::find(renderer->m_particleComp.begin(), renderer->m_particleComp.end(), emitter) ==
        renderer->m_particleComp.end())
        renderer->AddParticleEmitter(emitter);
    renderer->fogDensity = 0.002f;

    struct Composites
    {
        std::vector<float> ours[2];
        std::vector<float> blended[2];
        std::vector<float> particleDepth;
    };
    static Composites seen;
    static GraphicEngine* drawing = nullptr;
    static ColorBuffer reference;
    drawing = renderer;
    reference.initColorBuffer(2);
    GraphicEngine::passMarker = [](const char* pass) {
        if (std::string(pass) != "post")
            return;
        GraphicEngine& r = *drawing;
        seen.particleDepth.assign(static_cast<std::size_t>(width) * height, 0.0f);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, particleBuffer.fbo);
        glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, seen.particleDepth.data());
        const auto readBoth = [](GLuint fbo, std::vector<float> (&into)[2]) {
            for (int i = 0; i < 2; ++i)
            {
                into[i].assign(static_cast<std::size_t>(width) * height * 4, 0.0f);
                glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
                glReadBuffer(GL_COLOR_ATTACHMENT0 + i);
                glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, into[i].data());
            }
        };
        readBoth(compositeBuffer.fbo, seen.ours);
        // The composite program as the frame describes it: over a cleared target, blended.
        glBindFramebuffer(GL_FRAMEBUFFER, reference.fbo);
        const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, both);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const Shader& program = r.m_shaderMap.at(SDR_PARTICLEBLENDSDR);
        program.ExecuteShader();
        glUniform1f(program.GetUniformLoc("groundDist"), r.GroundFogAltitude);
        glUniform1f(program.GetUniformLoc("groundFAttenLimit"), r.GroundFogScale);
        glUniform3f(program.GetUniformLoc("groundFogColor"), r.GroundFogColor.r, r.GroundFogColor.g, r.GroundFogColor.b);
        glUniform1f(program.GetUniformLoc("fogDensity"), r.fogDensity);
        glUniform3f(program.GetUniformLoc("fogColor"), r.fogColor.r, r.fogColor.g, r.fogColor.b);
        glUniform1f(program.GetUniformLoc("bloomThreshold"), r.m_bloomThreshold);
        glUniform1f(program.GetUniformLoc("minClampValue"), r.minFogClampValue);
        const GLuint inputs[6] = {particleBuffer.colorTextures[0], particleBuffer.colorTextures[1],
                                  particleBuffer.depthTexture, colorBuffers[GAME].colorTextures[0],
                                  GBuffer.depthTexture, GBuffer.textures[0]};
        for (int unit = 0; unit < 6; ++unit)
        {
            glActiveTexture(GL_TEXTURE8 + unit);
            glBindTexture(GL_TEXTURE_2D, inputs[unit]);
        }
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        r._renderQuadScreen();
        glDisable(GL_BLEND);
        readBoth(reference.fbo, seen.blended);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    };
    // Drawn without the update, which would age the pool.
    renderer->Render(GAME);
    glFinish();
    GraphicEngine::passMarker = nullptr;
    reference.Release();

    const auto written = std::count_if(seen.particleDepth.begin(), seen.particleDepth.end(), [](float d) { return d < 1.0f; });
    EXPECT_GT(written, 100) << "the particles in view wrote their depth";
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i == 0 ? "colour" : "bright part");
        ASSERT_EQ(seen.ours[i].size(), seen.blended[i].size());
        std::size_t differing = 0;
        for (std::size_t k = 0; k < seen.ours[i].size(); ++k)
            differing += std::abs(seen.ours[i][k] - seen.blended[i][k]) > 1.0e-6f ? 1 : 0;
        EXPECT_EQ(differing, 0u);
    }
    renderer->RemoveParticleEmitter(emitter);
    holder->RemoveComponent(emitter);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameTest, TheSkyAndTheDebugLinesLeaveTheGBufferTargetsTheyDoNotWriteAsClearedAndAreNotOccluded)
{
    renderer->m_useSSAO = true;
    // A line across the top of the view, in front of the sky.
    LineData::DrawLine(Vec3D(-400.0f, 330.0f, 0.0f), Vec3D(400.0f, 330.0f, 0.0f), Vec4D(1.0f, 0.0f, 0.0f, 1.0f));
    Frame();
    LineData::RenderedDataClean();
    // Position, normal and specular: the sky box and the lines write neither.
    for (int target : {0, 1, 3})
    {
        SCOPED_TRACE(target);
        std::vector<float> row(static_cast<std::size_t>(width) * 4 * 12);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GBuffer.fbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0 + target);
        glReadPixels(0, height - 12, width, 12, GL_RGBA, GL_FLOAT, row.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        EXPECT_TRUE(std::all_of(row.begin(), row.end(), [](float v) { return v == 0.0f; }));
    }
    std::vector<float> occlusion(static_cast<std::size_t>(width) * 12);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, ssaoBuffer.fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, height - 12, width, 12, GL_RED, GL_FLOAT, occlusion.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    EXPECT_TRUE(std::all_of(occlusion.begin(), occlusion.end(), [](float v) { return v == 1.0f; }));
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// A red sprite of 20 x 10 canvas pixels at the middle of the screen stands in for the game's UI.
class FrameWithUITest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GameObject* canvasObject = GameObject::InstantiateEmpty("Canvas");
        Canvas* canvas = canvasObject->AddComponent<Canvas>();
        canvas->workingResolution = Vec2D(static_cast<float>(width), static_cast<float>(height));
        const std::vector<unsigned char> red(20 * 10 * 4, 0);
        std::vector<unsigned char> pixels = red;
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            pixels[i] = pixels[i + 3] = 255;
        sprite.width = 20;
        sprite.height = 10;
        glGenTextures(1, &sprite.id);
        glBindTexture(GL_TEXTURE_2D, sprite.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 20, 10, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        GameObject* spriteObject = GameObject::InstantiateEmpty("Sprite");
        spriteObject->SetParent(canvasObject);
        spriteObject->AddComponent<SpriteRenderer2D>()->setSprite(&sprite);
    }

    void TearDown() override
    {
        if (sprite.id)
            glDeleteTextures(1, &sprite.id);
        sprite.id = 0;
        FrameTest::TearDown();
    }

    Texture sprite;
};

TEST_F(FrameWithUITest, TheUILandsInTheGameTargetWithHDROnAndOff)
{
    for (bool hdr : {true, false})
    {
        SCOPED_TRACE(hdr ? "HDR on" : "HDR off");
        renderer->m_useHDR = hdr;
        Frame();
        ExpectNear(Read(width / 2, height / 2), Pixel{1.0f, 0.0f, 0.0f, 1.0f}, 0.01f, "sprite");
        EXPECT_LT(Read(width / 2, skyY)[0], 0.9f) << "the sprite covers only its own pixels";
        // The window is left cleared for RenderFinal.
        const Pixel window = Read(width / 2, height / 2, 0, GL_BACK);
        EXPECT_EQ(Brightness(window), 0.0f);
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameTest, AGameFrameRendersTheGameTargetAndStretchesItOverTheWindowBeforeTheSwap)
{
    Pixel window{};
    Pixel game{};
    VesperEngine::stepObserver = [&](VesperEngine::Step step) {
        if (step != VesperEngine::Step::FrameRender)
            return;
        glFinish();
        game = Read(skyX, skyY);
        window = Read(skyX, skyY, 0, GL_BACK);
    };
    const bool running = VesperEngineTestAccess::RunGameFrame(*engine);
    VesperEngine::stepObserver = nullptr;
    EXPECT_TRUE(running);
    EXPECT_EQ(warmUpLight, nullptr) << "the frame was rendered";
    EXPECT_GT(Brightness(game), 0.0f);
    ExpectNear(window, game, 0.01f, "window");
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FrameTest, AScreenshotNeedsARenderSizeThatHoldsTheStrip)
{
    StdoutCapture output;
    renderer->SaveColourGradingScreenshot("lut_screenshot.bmp");
    const std::string printed = output.Take();
    EXPECT_EQ(printed.rfind("[ERROR]: ", 0), 0u) << printed;
    EXPECT_NE(printed.find("64x48"), std::string::npos) << printed;
    EXPECT_FALSE(fs::exists("lut_screenshot.bmp"));
}

// Targets wide enough for the strip.
class ScreenshotTest : public FrameTest
{
protected:
    ScreenshotTest() { targetSize = Vec2D(1024.0f, 40.0f); }
};

TEST_F(ScreenshotTest, TheShotHoldsTheNeutralStripOverTheRenderedFrameAndLoadsAsTheIdentityTable)
{
    const unsigned int graded = 4242;
    renderer->SetColourGradingLUT(graded);
    renderer->SaveColourGradingScreenshot("lut_screenshot.bmp");
    EXPECT_EQ(renderer->currentColourGradingLUT, graded);

    const DecodedImage shot = DecodeImagePath("lut_screenshot.bmp", 3);
    ASSERT_TRUE(shot) << ImageLastResult();
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 40);
    // Below the strip: the GAME target as rendered, top row first.
    std::vector<unsigned char> bottom(1024 * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, colorBuffers[GAME].fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 1, GL_RGB, GL_UNSIGNED_BYTE, bottom.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const unsigned char* lastRow = shot.pixels.get() + 39 * 1024 * 3;
    EXPECT_TRUE(std::equal(bottom.begin(), bottom.end(), lastRow));
    EXPECT_GT(*std::max_element(bottom.begin(), bottom.end()), 0) << "a frame was rendered";

    const unsigned int table = renderer->LoadColourGradingScreenshot("lut_screenshot.bmp");
    ASSERT_NE(table, 0u);
    std::vector<unsigned char> texels(32 * 32 * 32 * 3);
    glBindTexture(GL_TEXTURE_3D, table);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_3D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_3D, 0);
    glDeleteTextures(1, &table);
    const std::vector<unsigned char> strip = NeutralColourGradingStrip();
    EXPECT_EQ(texels, ColourGradingTexels(strip.data(), colourGradingStripWidth, colourGradingStripHeight));
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// The lit test scene of the golden images: the frame's scene with a point light and a spot light
// beside the sun, all three casting shadows, at a size where every pass has pixels to work on,
// with the renderer's own settings (fog, occlusion, depth of field, bloom) and a fixed occlusion
// kernel. Its pictures were taken from the renderer as it stood before any speed work; the frame
// must keep giving them.
class LitSceneTest : public FrameTest
{
protected:
    static constexpr int sceneWidth = 256;
    static constexpr int sceneHeight = 144;

    LitSceneTest()
    {
        targetSize = Vec2D(static_cast<float>(sceneWidth), static_cast<float>(sceneHeight));
        // The occlusion kernel and noise are drawn at set-up: a fixed seed makes them the same every run.
        ssaoRandomGenerator.seed(20240611u);
    }

    void SetUp() override
    {
        FrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const GraphicEngine defaults;
        // A light fog, so the finished frame still shows the scene through it.
        renderer->fogDensity = 0.001f;
        renderer->m_useSSAO = defaults.m_useSSAO;
        renderer->DOFEnabled = defaults.DOFEnabled;
        // The sun's shadow falls to the front right of the cube, the lamp's to the back right.
        sun->SetLightDirection(Vec3D(0.6f, -1.0f, 0.8f));
        sun->m_intensity = 0.7f;

        GameObject* lamp = GameObject::InstantiateEmpty("Lamp");
        lamp->GetTransform()->SetWorldPosition(Vec3D(-200.0f, 80.0f, -150.0f));
        point = new PointLight();
        point->SetTransform(lamp->GetTransform());
        point->lightRad = 320.0f;
        point->setLightColor(Color(1.0f, 0.6f, 0.3f, 1.0f));
        point->SetCastShadow(true);
        renderer->AddLight(point);

        GameObject* beam = GameObject::InstantiateEmpty("Beam");
        beam->GetTransform()->SetWorldPosition(Vec3D(-160.0f, 260.0f, 160.0f));
        beam->GetTransform()->SetWorldRotation(-60.0f, -30.0f, 0.0f);
        spot = new SpotLight();
        spot->SetTransform(beam->GetTransform());
        spot->m_cutoff = 40.0f;
        spot->m_outCutoff = 55.0f;
        spot->m_lightLen = 600.0f;
        spot->setLightColor(Color(0.3f, 0.6f, 1.0f, 1.0f));
        spot->SetCastShadow(true);
        renderer->AddLight(spot);
        renderer->GraphicPreprocess();
    }

    // The lighting pass's target as the particle pass begins (its colour; the alpha counts the
    // lights drawn and no pass reads it), and the finished frame.
    struct Pictures
    {
        std::vector<float> lit;
        std::vector<float> final;
    };

    static std::vector<float> ReadTarget()
    {
        return testsupport::ReadColourTexels(colorBuffers[GAME].fbo, sceneWidth, sceneHeight);
    }

    Pictures TakePictures()
    {
        // The first frame also draws the warm-up light; the second is the one compared.
        Frame();
        static std::vector<float>* litOut = nullptr;
        Pictures pictures;
        litOut = &pictures.lit;
        GraphicEngine::passMarker = [](const char* pass) {
            if (std::string(pass) == "particles")
                *litOut = ReadTarget();
        };
        Frame();
        GraphicEngine::passMarker = nullptr;
        pictures.final = ReadTarget();
        return pictures;
    }

    // With VESPER_WRITE_GOLDEN set the picture is written as the new golden image instead.
    static void ExpectLikeGolden(const std::vector<float>& texels, const char* name)
    {
        SCOPED_TRACE(name);
        const testsupport::Picture picture = testsupport::Quantised(texels, sceneWidth, sceneHeight);
        const std::string path = std::string(VESPER_TEST_DATA_DIR) + "/renderer/" + name;
        if (std::getenv("VESPER_WRITE_GOLDEN"))
        {
            fs::create_directories(fs::path(path).parent_path());
            ASSERT_TRUE(picture.Save(path));
            return;
        }
        const DecodedImage golden = DecodeImagePath(path, 3);
        ASSERT_TRUE(golden) << path << ": " << ImageLastResult();
        ASSERT_EQ(golden.width, sceneWidth);
        ASSERT_EQ(golden.height, sceneHeight);
        const std::size_t size = static_cast<std::size_t>(sceneWidth) * sceneHeight * 3;
        testsupport::ExpectAlike(picture, {sceneWidth, sceneHeight, {golden.pixels.get(), golden.pixels.get() + size}},
                                 name);
    }

    PointLight* point = nullptr;
    SpotLight* spot = nullptr;
};

TEST_F(LitSceneTest, TheLitImageAndTheFinishedFrameMatchTheirGoldenImages)
{
    ASSERT_TRUE(ModelMatricesUploaded()) << "the mesh renderer's animation step uploads the model matrix";
    const Pictures pictures = TakePictures();
    ASSERT_FALSE(pictures.lit.empty()) << "the lighting pass was not marked";
    ExpectLikeGolden(pictures.lit, "litscene-lit.png");
    ExpectLikeGolden(pictures.final, "litscene-final.png");
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// The start with a damaged "data/lut_default": the renderer says so and grades with the neutral
// table made in code, so the frame keeps its colours instead of turning black.
class DamagedColourGradingTest : public FrameTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void BeforeRendererStart() override
    {
        const std::string damage = GetParam();
        std::string bytes;
        if (damage == "cut")
        {
            std::ifstream in("data/lut_default", std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            bytes.resize(bytes.size() / 2);
        }
        ScratchFolder::Write("data/lut_default", bytes);
    }

    // The mean red, green and blue of the GAME target.
    static std::array<double, 3> MeanColour()
    {
        std::vector<float> pixels(static_cast<std::size_t>(width * height * 4));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, colorBuffers[GAME].fbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        std::array<double, 3> mean{};
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                mean[static_cast<std::size_t>(c)] += pixels[i + static_cast<std::size_t>(c)];
        for (double& channel : mean)
            channel /= width * height;
        return mean;
    }
};

TEST_P(DamagedColourGradingTest, TheRendererSaysSoAndGradesWithTheNeutralTable)
{
    EXPECT_NE(setUpOutput.find("[ERROR]: Colour-grading table data/lut_default could not be read"), std::string::npos)
        << setUpOutput;
    ASSERT_NE(defaultColourGradingLUT, 0u);
    EXPECT_EQ(renderer->currentColourGradingLUT, defaultColourGradingLUT);
    Frame();
    const std::array<double, 3> neutral = MeanColour();

    // The same frame graded with the shipped table, as an undamaged start reads it.
    const unsigned int shipped = BuildColourGradingTable(std::string(VESPER_SOURCE_DIR) + "/data/lut_default");
    ASSERT_NE(shipped, 0u);
    renderer->SetColourGradingLUT(shipped);
    Frame();
    const std::array<double, 3> undamaged = MeanColour();
    renderer->ResetColourGradingLUT();
    glDeleteTextures(1, &shipped);

    EXPECT_GT(undamaged[0] + undamaged[1] + undamaged[2], 0.1) << "the frame shows something";
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(neutral[static_cast<std::size_t>(c)], undamaged[static_cast<std::size_t>(c)],
                    0.02 * std::max(undamaged[static_cast<std::size_t>(c)], 1e-3))
            << "channel " << c;
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedColourGradingTest, ::testing::Values("empty", "cut"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
} // namespace
