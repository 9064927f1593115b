// Lights: their defaults and maths without a context, and their shadow maps and uniforms on the
// hidden window's context.

#include "rendererfixture.h"

#include "systems/graphics/ambientlight.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/pointlight.h"
#include "systems/graphics/spotlight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>

namespace
{
using namespace renderertest;

// The returned pointer owns the light through its base type. The default branch serves Ambient, so
// a value outside the first three cases also gives an ambient light rather than a null pointer.
std::unique_ptr<Light> MakeLight(LightsType type)
{
    switch (type)
    {
    case Directional:
        return std::make_unique<DirectionalLight>();
    case Point:
        return std::make_unique<PointLight>();
    case Spot:
        return std::make_unique<SpotLight>();
    default:
        return std::make_unique<AmbientLight>();
    }
}

TEST(LightTest, NewLightsOfEveryKindTakeTheDefaultsAndTheNextIndex)
{
    for (const LightsType type : {Directional, Point, Spot, Ambient})
    {
        SCOPED_TRACE(static_cast<int>(type));
        // The index counter is shared by the whole process and other tests create lights too, so
        // the expected value is read just before construction instead of being a fixed number.
        const std::int32_t expected = Light::PeekNextIndex();
        const std::unique_ptr<Light> light = MakeLight(type);
        EXPECT_EQ(light->m_Index, expected);
        EXPECT_EQ(Light::PeekNextIndex(), expected + 1);
        EXPECT_EQ(light->getLightType(), type);
        EXPECT_FLOAT_EQ(light->getLightIntensity(), type == Ambient ? 0.25f : 1.0f);
        EXPECT_EQ(light->getLightColor(), Color(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_TRUE(light->m_state);
        EXPECT_FALSE(light->GetCastShadow());
        EXPECT_FLOAT_EQ(light->m_fade, 1.0f);
        // Without a component the light counts as active, whatever its switch says.
        light->setLightActive(false);
        EXPECT_TRUE(light->getLightActive());
        EXPECT_EQ(light->getLightPos(), Vec3D(0.0f, 0.0f, 0.0f));
    }
    DirectionalLight directional;
    // The default direction is not of unit length (about 0.707), so code that reads m_Dir straight
    // after construction has to normalise it itself.
    EXPECT_EQ(directional.m_Dir, Vec3D(0.0f, -0.5f, -0.5f));
    // There is one more distance than there are matrices: six boundaries enclose five slices.
    EXPECT_EQ(directional.cascadesDistVec.size(), 6u);
    EXPECT_EQ(directional.m_lightMtxArray.size(), 5u);
    SpotLight spot;
    EXPECT_EQ(spot.m_lightProjMtx, pointShadowProjection);
    // Matrices are stored row by row, so m[10] scales z in the depth row and m[14] sits in the w
    // row. With -1 there, w becomes -z, which is positive for points in front of the light.
    EXPECT_FLOAT_EQ(pointShadowProjection.m[10], -1.0001f);
    EXPECT_FLOAT_EQ(pointShadowProjection.m[14], -1.0f);
}

TEST(LightTest, ShadowSizesFollowTheQuality)
{
    struct Row
    {
        int quality;
        unsigned cascade0, cascade4, cube, spot;
    };
    // Sizes double with each step of quality. Rows 0 and 2 match what Low and High give on the
    // context further down, where a cube face is 256 and then 1024 texels wide.
    for (const Row& row : {Row{0, 1024, 512, 256, 1024}, Row{1, 2048, 1024, 512, 2048}, Row{2, 4096, 2048, 1024, 4096}})
    {
        EXPECT_EQ(CascadeShadowSize(row.quality, 0), row.cascade0);
        // Cascades 0 and 3 are both checked against cascade0 because the near cascades share one
        // size; cascade 4 gets half of it, for example 512 instead of 1024 at quality 0.
        EXPECT_EQ(CascadeShadowSize(row.quality, 3), row.cascade0);
        EXPECT_EQ(CascadeShadowSize(row.quality, 4), row.cascade4);
        EXPECT_EQ(PointShadowSize(row.quality), row.cube);
        EXPECT_EQ(SpotShadowSize(row.quality), row.spot);
    }
}

TEST(LightTest, AStraightDownDirectionGivesARightAxisAlongX)
{
    // Both directions are parallel to the y axis, where a right axis made by crossing with y would
    // have zero length and turn into NaN when normalised. The second vector has length 2, so the
    // rows must also come out at unit length for an input that is not.
    for (const Vec3D direction : {Vec3D(0.0f, -1.0f, 0.0f), Vec3D(0.0f, 2.0f, 0.0f)})
    {
        DirectionalLight light(direction);
        light.UpdateMatrix();
        // Normalising uses the fast inverse square root.
        EXPECT_NEAR(light.m_lightViewMtx.m[0], 1.0f, 4e-3f);
        EXPECT_FLOAT_EQ(light.m_lightViewMtx.m[1], 0.0f);
        EXPECT_FLOAT_EQ(light.m_lightViewMtx.m[2], 0.0f);
        // The back row points against the light.
        EXPECT_NEAR(light.m_lightViewMtx.m[9], direction.y > 0 ? -1.0f : 1.0f, 4e-3f);
    }
}

TEST(LightTest, CascadesGrowInDepthAndAFragmentAt500IsInCascadeOne)
{
    Camera camera;
    DirectionalLight light;
    Shader shader;
    std::map<std::string, Model*> models;
    std::vector<Text3DRenderer*> texts;
    // With no models and no texts the pass has nothing to draw, yet it still works out
    // m_cascadeClipDist and m_lightMtxArray, which the checks below read.
    light.RenderShadowPass(shader, models, texts, &camera);
    for (unsigned i = 1; i < light.m_cascades; ++i)
        EXPECT_LT(light.m_cascadeClipDist[i - 1], light.m_cascadeClipDist[i]) << i;
    const Mtx44 projection(camera.GetPersProjMtx());
    // This is the clip-space z, before division by w, of a view-space point at z = -500: m[10] *
    // -500 + m[11]. The clip distances are in the same unit, so the two can be compared directly.
    const float depth = projection.m[11] - projection.m[10] * 500.0f;
    EXPECT_GT(depth, light.m_cascadeClipDist[0]);
    EXPECT_LT(depth, light.m_cascadeClipDist[1]);
    // Every cascade matrix keeps the slice's corners inside its x and y range.
    const Vec3D middle = Mtx44(camera.GetCameraMtx()).inversed() * Vec3D(0.0f, 0.0f, -575.0f);
    const Vec3D projected = light.m_lightMtxArray[1] * middle;
    EXPECT_LE(std::fabs(projected.x), 1.0f);
    EXPECT_LE(std::fabs(projected.y), 1.0f);
}

TEST(LightTest, APointOneUnitAlongXMapsToTheCentreOfFaceZero)
{
    PointLight light;
    Mtx44 matrices[6];
    // The light has no component and so sits at the origin, which puts the point (1, 0, 0) exactly
    // on the axis of the face looking along +x.
    light.ShadowMatrices(matrices);
    const Vec4D clip = matrices[0] * Vec4D(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-6f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-6f);
    EXPECT_GT(clip.w, 0.0f);
    // The point lies in front of face 0 only.
    for (int face = 1; face < 6; ++face)
    {
        const Vec4D other = matrices[face] * Vec4D(1.0f, 0.0f, 0.0f, 1.0f);
        // Testing w first keeps the divisions from running where the point is not in front of the
        // face. The opposite face sees a negative w, and for the four side faces the point lies at
        // right angles to the view, so w is about zero.
        EXPECT_FALSE(other.w > 0.0f && std::fabs(other.x / other.w) < 1.0f && std::fabs(other.y / other.w) < 1.0f &&
                     std::fabs(other.z / other.w) < 1.0f)
            << face;
    }
}

TEST(LightTest, TheRendererKeepsItsLightsOrderedByType)
{
    // This renderer is built directly and not through GetGraphicEngine, so the list handling runs
    // without a context.
    GraphicEngine renderer;
    SpotLight spot;
    DirectionalLight directional;
    AmbientLight ambient;
    PointLight point;
    PointLight secondPoint;
    for (Light* light : std::initializer_list<Light*>{&spot, &directional, &ambient, &point, &secondPoint})
        renderer.AddLight(light);
    // Types sort in the order Directional, Point, Spot, Ambient. Lights of equal type keep the
    // order they were added in, so point stays ahead of secondPoint.
    const std::vector<Light*> expected{&directional, &point, &secondPoint, &spot, &ambient};
    EXPECT_EQ(renderer.m_lightList, expected);
    EXPECT_EQ(renderer.GetLightSize(), 5u);
    renderer.RemoveLight(&point);
    // Removing a light that is no longer listed must leave the list unchanged.
    renderer.RemoveLight(&point);
    EXPECT_EQ(renderer.m_lightList, (std::vector<Light*>{&directional, &secondPoint, &spot, &ambient}));

    // Above 32 lights the general sort still orders by type.
    std::vector<std::unique_ptr<Light>> many;
    for (int i = 0; i < 40; ++i)
    {
        // The type runs 3, 2, 1, 0 and repeats, so each group of four arrives in reverse order.
        // Together with the four lights left from above the list reaches 44 and passes 32 on the
        // way.
        many.push_back(MakeLight(static_cast<LightsType>(3 - i % 4)));
        renderer.AddLight(many.back().get());
    }
    for (std::size_t i = 1; i < renderer.m_lightList.size(); ++i)
        EXPECT_LE(renderer.m_lightList[i - 1]->getLightType(), renderer.m_lightList[i]->getLightType());
    // The test owns these lights. Locals are destroyed in reverse order, so the lights go before
    // the renderer does; emptying the list keeps the renderer's destructor from meeting dangling
    // pointers.
    renderer.m_lightList.clear();
}

TEST(LightTest, RenderListsAppendAndEraseTheFirstEntry)
{
    GraphicEngine renderer;
    // These addresses point to no object. They work because adding and removing compare pointers
    // without following them, and the renderer's destructor must not follow the two still listed
    // at the end.
    auto* a = reinterpret_cast<TrailRenderer*>(0x10);
    auto* b = reinterpret_cast<TrailRenderer*>(0x20);
    renderer.AddTrailRenderer(a);
    renderer.AddTrailRenderer(b);
    renderer.AddTrailRenderer(a);
    renderer.RemoveTrailRenderer(reinterpret_cast<TrailRenderer*>(0x30));
    // The unknown address removed nothing, and a is listed twice because adding does not filter
    // duplicates.
    EXPECT_EQ(renderer.m_TrailRendererComp, (std::vector<TrailRenderer*>{a, b, a}));
    renderer.RemoveTrailRenderer(a);
    EXPECT_EQ(renderer.m_TrailRendererComp, (std::vector<TrailRenderer*>{b, a}));
}

// [SECTION] On the context

GLint TextureWidth(GLenum target, GLuint texture, GLenum face)
{
    GLint width = 0;
    glBindTexture(target, texture);
    // A cube map is bound as GL_TEXTURE_CUBE_MAP, but its level sizes can be asked for just one
    // face at a time, hence the separate face argument. For a 2D texture both are the same. If the
    // query fails, width stays 0.
    glGetTexLevelParameteriv(face, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(target, 0);
    return width;
}

TEST_F(RendererTest, TheSetUpAddsTheWarmUpLightAndFillsTheSettings)
{
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    ASSERT_EQ(renderer->m_lightList.size(), 1u);
    EXPECT_EQ(renderer->m_lightList[0], warmUpLight);
    EXPECT_TRUE(warmUpLightPending);
    EXPECT_EQ(warmUpLight->getLightType(), Point);
    // With zero intensity the light adds nothing to the picture, although it has a shadow map like
    // an ordinary one.
    EXPECT_FLOAT_EQ(warmUpLight->m_intensity, 0.0f);
    EXPECT_NE(warmUpLight->DebugGetTexture(0), 0u);
    EXPECT_NE(pointShadowFbo, 0u);
    EXPECT_EQ(renderer->ShadowQuality, High);
    EXPECT_TRUE(renderer->HasShadows);
    EXPECT_FLOAT_EQ(renderer->m_gamma, 2.5f);
    // GL keeps an error flag until it is read, so draining at the end catches errors from any
    // earlier call in the test.
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RendererTest, ShadowMapsAreMadeOnceAndSizedByQuality)
{
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    renderer->SetShadowQuality(Low);
    auto* directional = new DirectionalLight();
    // The cascade count must be set before InitShadowMap, which makes as many layers as it says.
    directional->m_cascades = 3;
    directional->m_activeShadow = true;
    directional->InitShadowMap();
    const unsigned first = directional->DebugGetTexture(0);
    directional->InitShadowMap();
    EXPECT_EQ(directional->DebugGetTexture(0), first);
    // One layer of the cascades' array per cascade, each seen through a 2D view of its own;
    // none beyond the count.
    EXPECT_EQ(TextureWidth(GL_TEXTURE_2D, directional->DebugGetTexture(2), GL_TEXTURE_2D), 1024);
    EXPECT_NE(directional->DebugGetTexture(1), directional->DebugGetTexture(2));
    EXPECT_EQ(directional->DebugGetTexture(3), 0u);
    EXPECT_EQ(directional->DebugGetTexture(4), 0u);
    // The light was made with new and is handed to the renderer here; the test does not delete it.
    renderer->AddLight(directional);

    auto* point = new PointLight();
    point->m_activeShadow = true;
    point->InitShadowMap();
    renderer->AddLight(point);
    EXPECT_EQ(TextureWidth(GL_TEXTURE_CUBE_MAP, point->DebugGetTexture(0), GL_TEXTURE_CUBE_MAP_POSITIVE_X), 256);
    // The setter rebuilds the maps of listed lights at once, which is why point was added first.
    // The texture name is asked for again because a rebuild may change it.
    renderer->SetShadowQuality(High);
    EXPECT_EQ(TextureWidth(GL_TEXTURE_CUBE_MAP, point->DebugGetTexture(0), GL_TEXTURE_CUBE_MAP_NEGATIVE_Z), 1024);
    // The first call only notes the quality applied; a later assignment is then rebuilt.
    renderer->UpdateShadowQuality();
    renderer->ShadowQuality = Low;
    renderer->UpdateShadowQuality();
    EXPECT_EQ(TextureWidth(GL_TEXTURE_CUBE_MAP, point->DebugGetTexture(0), GL_TEXTURE_CUBE_MAP_POSITIVE_Y), 256);

    directional->DeleteShadowMap();
    EXPECT_EQ(directional->DebugGetTexture(0), 0u);
    // Deleting twice must be harmless: the first call left the names at 0, so nothing remains to
    // release.
    directional->DeleteShadowMap();
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RendererTest, CastingShadowsMakesTheMapAndCopiesOwnTheirs)
{
    // The result is dropped on purpose; the call creates the renderer and with it the shared
    // framebuffers that shadow maps use.
    GraphicEngine::GetGraphicEngine();
    SpotLight spot;
    spot.SetCastShadow(true);
    const unsigned texture = spot.DebugGetTexture(0);
    EXPECT_NE(texture, 0u);
    // Spot lights share one framebuffer, while the texture belongs to the single light.
    EXPECT_EQ(spot.DebugGetFbo(), spotShadowFbo);
    {
        // A copy keeps the index but makes a texture of its own. If both held one name, destroying
        // the copy would delete the original's map.
        SpotLight copy(spot);
        EXPECT_EQ(copy.m_Index, spot.m_Index);
        EXPECT_NE(copy.DebugGetTexture(0), 0u);
        EXPECT_NE(copy.DebugGetTexture(0), texture);
        PointLight point;
        point.SetCastShadow(true);
        PointLight assigned;
        assigned.SetCastShadow(true);
        const unsigned old = assigned.DebugGetTexture(0);
        assigned = point;
        // Assignment has to release the map the target already had, or that texture would leak.
        EXPECT_FALSE(glIsTexture(old));
        EXPECT_NE(assigned.DebugGetTexture(0), point.DebugGetTexture(0));
    }
    // The copy's destruction left the original's map alone.
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RendererTest, TheSpotLightFillsItsConeUniforms)
{
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    const Shader& program = renderer->m_shaderMap[SDR_SPOTLIGHT_MODEL];
    // Uniform writes go to the program in use, so it must be selected before UpdateLight. Reading
    // back names the program explicitly.
    renderer->_UseShader(SDR_SPOTLIGHT_MODEL);
    SpotLight spot;
    spot.m_intensity = 2.0f;
    spot.m_fade = 0.5f;
    spot.m_color = Color(0.5f, 1.0f, 0.25f, 1.0f);
    spot.UpdateLight(program);
    float cutoff = 0.0f, outer = 0.0f, colour[3] = {};
    glGetUniformfv(program.GetProgram(), program.GetUniformLoc("cutoff"), &cutoff);
    glGetUniformfv(program.GetProgram(), program.GetUniformLoc("outerCutoff"), &outer);
    glGetUniformfv(program.GetProgram(), program.GetUniformLoc("LightColor"), colour);
    const float degree = std::numbers::pi_v<float> / 180.0f;
    EXPECT_FLOAT_EQ(cutoff, std::cos(0.5f * degree));
    EXPECT_FLOAT_EQ(outer, std::cos(7.5f * degree));
    // The colour is sent multiplied by intensity and fade: 0.5 * 2.0 * 0.5 = 0.5. Leaving out
    // either factor would double or halve the result.
    EXPECT_FLOAT_EQ(colour[0], 0.5f);
    EXPECT_FLOAT_EQ(colour[1], 1.0f);
    EXPECT_FLOAT_EQ(colour[2], 0.25f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RendererTest, ASecondRendererAfterShutdownStartsClean)
{
    GraphicEngine::GetGraphicEngine();
    // This light is created before the shutdown and outlives it, so it must be able to make its
    // map under the next renderer.
    PointLight light;
    GraphicEngine::Shutdown();
    EXPECT_EQ(pointShadowFbo, 0u);
    EXPECT_EQ(warmUpLight, nullptr);
    GraphicEngine* again = GraphicEngine::GetGraphicEngine();
    ASSERT_TRUE(GraphicEngine::HasGLObjects());
    EXPECT_EQ(again->m_lightList.size(), 1u);
    EXPECT_NE(pointShadowFbo, 0u);
    light.SetCastShadow(true);
    EXPECT_NE(light.DebugGetTexture(0), 0u);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
