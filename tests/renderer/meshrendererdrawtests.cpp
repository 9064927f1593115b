/*
 * Checks mesh renderers from the loaded model to the finished pixel, and through saving, reloading
 * and copying. The fixture builds a small running game with one level, a camera block and a float
 * target; Show puts a model on an object in that level and Draw renders its meshes into the
 * target, where single texels are read back. A pose has to be computed with MeshRendererUpdate
 * before it is uploaded or drawn. The game, the scene services and the loaded assets are
 * process-wide state, so what SetUp installs TearDown takes away again.
 */
#include "drawsupport.h"
#include "rendererfixture.h"
#include "renderertestaccess.h"

#include "support/scratchfolder.h"
#include "systems/core/debug/debug.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/shader.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/sceneservices.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace
{
using namespace renderertest;
namespace fs = std::filesystem;

// A running game in a scratch folder holding the committed models, a 16 x 16 G-buffer and a
// camera that shows model space scaled by 1/100, shifted down by half the screen.
class MeshRendererDrawTest : public RendererTest
{
protected:
    static constexpr int size = 16;
    // A negative value that the checks never expect from a drawn surface, so a texel still holding
    // it was not covered.
    static constexpr Texel cleared = {-7.0f, -7.0f, -7.0f, -7.0f};

    void SetUp() override
    {
        RendererTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before anything relies on the context.
        if (IsSkipped() || HasFatalFailure())
            return;
        scratch.emplace();
        const fs::path source = fs::path(VESPER_SOURCE_DIR) / "data";
        // The relative paths from here on lie inside the scratch folder. This also creates data
        // itself, which must exist before the copies below, since copying a folder does not create
        // missing parents.
        fs::create_directories("data/levels");
        fs::copy(source / "primitives", "data/primitives", fs::copy_options::recursive);
        fs::copy(source / "model", "data/model", fs::copy_options::recursive);
        engine->rttiSys().Initialize();
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        GameEngine::loadState = 1;
        level = new Level();
        level->root.SetName("Yard");
        // The level is handed to the game's list; the fixture keeps a plain pointer and does not
        // delete it.
        game->allLevels.push_back(level);
        game->currentLevel = level;
        SceneServices::Install(&EngineSceneServices::Instance());
        StdoutCapture output;
        renderer = GraphicEngine::GetGraphicEngine();
        // Taking the captured text and dropping it keeps the renderer's start-up messages out of
        // the test output.
        output.Take();
        // In GL's column order this gives x * 0.01 and y * 0.01 - 0.5 with w = 1. Pixel (8, 11) of
        // 16 has its centre at device position (0.0625, 0.4375), which leads back to model point
        // (6.25, 93.75).
        const float viewProj[16] = {0.01f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 0.01f, 0, 0, -0.5f, 0, 1};
        camera.emplace(viewProj);
        target.emplace(size, size, 6);
    }

    // GoogleTest also calls this after a skipped SetUp; resetting empty members is then harmless.
    // The order matters: target and camera go while the context still exists, the game goes before
    // the global pointer to it is cleared, the models are unloaded after the renderers using them,
    // and the folder goes last.
    void TearDown() override
    {
        target.reset();
        camera.reset();
        game.reset();
        GameEngine::gameEngine = nullptr;
        GameEngine::loadState = 0;
        SceneServices::Install(nullptr);
        AssetEngine::UnloadAll();
        RendererTest::TearDown();
        scratch.reset();
    }

    // A renderer of the model at path on a new object of the running level, drawn from both sides.
    MeshRenderer* Show(const std::string& path)
    {
        // Loading enters the model in the registry, where the wake finds it (as a level read does).
        EXPECT_NE(AssetEngine::Load<Model>(path), nullptr) << path;
        GameObject* object = GameObject::InstantiateEmpty("Shown");
        MeshRenderer prototype;
        // The name is set on the prototype before it is added, because the component looks up its
        // model when it wakes on the object.
        prototype.GetModelName() = path;
        RendererTestAccess::ShowBackFaces(prototype) = true;
        // The result is the component living on the object, not the local prototype, which ends
        // with this function.
        return static_cast<MeshRenderer*>(object->AddComponent(prototype));
    }

    // Draws the renderer's meshes into the G-buffer as the geometry pass does.
    void Draw(MeshRenderer& shown)
    {
        target->Begin(cleared);
        // The uniforms set below go to the program in use, so it must be selected first.
        renderer->_UseShader(SDR_DEF_MODEL);
        const Shader& shader = renderer->m_shaderMap.at(SDR_DEF_MODEL);
        glUniform1i(shader.GetUniformLoc("Anim"), shown.GetModel()->GetGotAnim() ? 1 : 0);
        glUniform1f(shader.GetUniformLoc("blend1"), 1.0f);
        for (Mesh* mesh : shown.GetModel()->GetMeshes())
            mesh->Render(shader, nullptr);
        // A failed ASSERT leaves just this helper; the calling test is marked as failed but
        // carries on with its next line.
        ASSERT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    }

    std::optional<ScratchFolder> scratch;
    std::unique_ptr<GameEngine> game;
    Level* level = nullptr;
    GraphicEngine* renderer = nullptr;
    // Optional because both need the context, which does not exist yet when the fixture object is
    // constructed.
    std::optional<CameraBlock> camera;
    std::optional<FloatTarget> target;
};

TEST_F(MeshRendererDrawTest, TheUploadsReadBackTransposedFromTheProgram)
{
    MeshRenderer* shown = Show("data/model/TwoBone/TwoBone.qx");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->GetModel(), nullptr);
    shown->GetGameObject()->GetTransform()->SetWorldPosition(Vec3D(1.0f, 2.0f, 3.0f));
    RendererTestAccess::AnimTime(*shown) = 0.18;
    // Works out the world matrix and the bone transforms for the time set above;
    // UpdateAnimationData then uploads them, so the order cannot be swapped.
    shown->MeshRendererUpdate(false);
    renderer->_UseShader(SDR_DEF_MODEL);
    const Shader& shader = renderer->m_shaderMap.at(SDR_DEF_MODEL);
    shown->UpdateAnimationData(shader);
    // GL hands matrices back column by column: the stored rows come back transposed.
    float read[16];
    // The location is given by number, so the shader must keep the world matrix at 21. The
    // position ends up in elements 12 to 14, the fourth column, whereas the stored rows hold it at
    // 3, 7 and 11.
    glGetUniformfv(shader.GetProgram(), 21, read);
    EXPECT_EQ(read[12], 1.0f);
    EXPECT_EQ(read[13], 2.0f);
    EXPECT_EQ(read[14], 3.0f);
    const Mtx44& bent = shown->GetFinalTransforms().at(1);
    glGetUniformfv(shader.GetProgram(), 31, read);
    // For row 0 and column 1, for example, element 4 of the read-back must equal element 1 of the
    // stored matrix.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(read[column * 4 + row], bent[row * 4 + column]);
    // Guards the comparison above: if the bone were not turned, its matrix could equal its own
    // transpose and a wrong layout would go unnoticed.
    EXPECT_NE(bent[1], 0.0f) << "the second bone is turned at this time";
}

TEST_F(MeshRendererDrawTest, MoreBonesThanTheShadersHoldAreCutWithOneWarningPerModel)
{
    MeshRenderer* shown = Show("data/model/TwoBone/TwoBone.qx");
    ASSERT_NE(shown, nullptr);
    // 200 matrices exceed the 150 the shader can hold, so the upload has to cut the list.
    shown->GetFinalTransforms().assign(200, Mtx44());
    renderer->_UseShader(SDR_DEF_MODEL);
    const Shader& shader = renderer->m_shaderMap.at(SDR_DEF_MODEL);
    const auto warnings = [] {
        unsigned count = 0;
        for (const Debug* entry : Debug::logList)
            count += entry->text.find("only the first 150") != std::string::npos ? entry->count : 0;
        return count;
    };
    // The log is global and may already hold such warnings, hence the comparison with the count
    // before the two uploads.
    const unsigned before = warnings();
    shown->UpdateAnimationData(shader);
    shown->UpdateAnimationData(shader);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(warnings(), before + 1);
}

TEST_F(MeshRendererDrawTest, AnAnimatedModelIsDrawnInThePoseOfItsPlayTime)
{
    MeshRenderer* shown = Show("data/model/TwoBone/TwoBone.qx");
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->GetModel()->GetGotAnim());
    // Pixel (8, 11) shows model point (6.25, 93.75): the top of the bar while it stands straight.
    struct Case
    {
        double time;
        bool covered;
    };
    // The return to time 0 shows that the pose follows the time alone and keeps nothing of the
    // pose before it.
    for (const Case& c : {Case{0.0, true}, Case{0.18, false}, Case{0.0, true}})
    {
        RendererTestAccess::AnimTime(*shown) = c.time;
        shown->MeshRendererUpdate(false);
        Draw(*shown);
        // Alpha is 1 where the bar was drawn and still the cleared -7 where it has bent away.
        EXPECT_EQ(target->Read(0, 8, 11)[3], c.covered ? 1.0f : cleared[3]) << c.time;
        EXPECT_EQ(target->Read(0, 8, 5)[3], 1.0f) << "the foot (model point (6.25, 18.75)) never moves";
    }
}

TEST_F(MeshRendererDrawTest, LayersWithoutATextureSurviveASaveAndAnAdditiveLoadWithTheirValues)
{
    MeshRenderer* cube = Show("data/primitives/Cube.qx");
    ASSERT_NE(cube, nullptr);
    cube->GetGameObject()->SetName("Crate");
    cube->CreateTextureShader(0);
    Materials specular;
    specular.type = _SPECULAR;
    specular.shininess = 8.0f;
    Materials dissolve;
    dissolve.type = _DISSOLVE;
    dissolve.dissolve = 0.25f;
    dissolve.dissolveEdgeCount = 3;
    dissolve.dissolveEdgeColor = Vec3D(1.0f, 0.5f, 0.0f);
    // Dissolve is added first, yet the checks after loading find specular first, so the order
    // within a set is not the order of adding.
    cube->AddMaterials(0, dissolve);
    cube->AddMaterials(0, specular);
    ASSERT_TRUE(Serializer::saveLevelToFile(level, "data/levels/Yard.vpl"));
    GameObject::Destroy(cube->GetGameObject());
    // Destroy just queues the object. Without this the original could still be in the level and
    // Find could return it instead of the loaded one.
    game->DestroyQueuedObjects();

    StdoutCapture output;
    // The additive load takes effect at once, so unlike LoadLevel it needs no UpdateLevelChange
    // before the object can be found.
    LevelManager::LoadLevelAdditive("data/levels/Yard.vpl");
    EXPECT_EQ(output.Take().find("[ERROR]"), std::string::npos) << "no texture load is tried";
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_NE(crate, nullptr);
    MeshRenderer* read = crate->GetComponent<MeshRenderer>();
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetTextureShader(0), nullptr);
    const std::vector<Materials>& layers = read->GetTextureShader(0)->texVec;
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].image, nullptr);
    EXPECT_EQ(layers[0].type, _SPECULAR);
    EXPECT_EQ(layers[0].shininess, 8.0f);
    EXPECT_EQ(layers[1].image, nullptr);
    EXPECT_EQ(layers[1].type, _DISSOLVE);
    EXPECT_EQ(layers[1].dissolve, 0.25f);
    EXPECT_EQ(layers[1].dissolveEdgeCount, 3);
    EXPECT_EQ(layers[1].dissolveEdgeColor, Vec3D(1.0f, 0.5f, 0.0f));
    // The renderer's mesh draws the instance from this set.
    const std::vector<TexShader*>& instances = read->GetModel()->GetMeshes().front()->m_MatInst;
    EXPECT_NE(std::find(instances.begin(), instances.end(), read->GetTextureShader(0)), instances.end());
}

TEST_F(MeshRendererDrawTest, ALevelsRendererSurvivesASaveAndReloadAndDrawsRed)
{
    MeshRenderer* cube = Show("data/primitives/Cube.qx");
    ASSERT_NE(cube, nullptr);
    ASSERT_NE(cube->GetModel(), nullptr);
    cube->GetGameObject()->SetName("Crate");
    cube->colorModulation = Color(1.0f, 0.0f, 0.0f, 1.0f);
    cube->CreateTextureShader(0);
    Materials layer;
    layer.type = _SPECULAR;
    layer.shininess = 8.0f;
    cube->AddMaterials(0, layer);
    cube->SetLightMapTag(0, 4);

    ASSERT_TRUE(Serializer::saveLevelToFile(level, "data/levels/Yard.vpl"));
    LevelManager::LoadLevel("data/levels/Yard.vpl");
    // The level change happens in this call. From here on cube belongs to the level that was left
    // and must not be used.
    ASSERT_TRUE(game->UpdateLevelChange());
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_NE(crate, nullptr);
    MeshRenderer* read = crate->GetComponent<MeshRenderer>();
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetModel(), nullptr);
    EXPECT_EQ(read->GetModelName(), "data/primitives/Cube.qx");
    const std::vector<MeshRenderer*>& instances = read->GetModel()->GetInstances();
    // Exactly one entry: a renderer registered twice with its model would be listed, and possibly
    // drawn, twice.
    EXPECT_EQ(std::count(instances.begin(), instances.end(), read), 1);
    EXPECT_EQ(read->colorModulation.r, 1.0f);
    EXPECT_EQ(read->colorModulation.g, 0.0f);
    EXPECT_EQ(read->GetLightMapTags().at(0), 4);
    // The "-na-" layer comes back without a texture, its values kept.
    ASSERT_NE(read->GetTextureShader(0), nullptr);
    ASSERT_EQ(read->GetTextureShader(0)->texVec.size(), 1u);
    EXPECT_EQ(read->GetTextureShader(0)->texVec[0].image, nullptr);
    EXPECT_EQ(read->GetTextureShader(0)->texVec[0].shininess, 8.0f);

    // Without a baked map file the tagged map is texture 0; the surface is drawn without it.
    read->DestroyLightMap();
    read->MeshRendererUpdate(false);
    Draw(*read);
    // Pixel (8, 4) shows model point (6.25, -43.75), on the cube's near face.
    const Texel diffuse = target->Read(2, 8, 4);
    EXPECT_GT(diffuse[0], 0.1f);
    // The modulation multiplies green and blue by 0, so they are exactly 0. Red is multiplied by 1
    // and keeps the surface's own amount, so it is checked against a lower bound.
    EXPECT_EQ(diffuse[1], 0.0f);
    EXPECT_EQ(diffuse[2], 0.0f);
}
} // namespace

namespace
{
TEST_F(MeshRendererDrawTest, AnArchetypeCopyKeepsTheModelItsSavedFormNames)
{
    Model* cube = AssetEngine::Load<Model>("data/primitives/Cube.qx");
    ASSERT_NE(cube, nullptr);
    // The object lives on the stack and belongs to no level, like an archetype, so its renderer
    // must not register itself with the model.
    GameObject prototype;
    prototype.AddComponent<Transform>();
    MeshRenderer renderer;
    renderer.GetModelName() = "data/primitives/Cube.qx";
    auto* original = static_cast<MeshRenderer*>(prototype.AddComponent(renderer));
    ASSERT_NE(original, nullptr);
    original->SetModel("data/primitives/Cube.qx", true);
    // Equal pointers show that setting a model by path takes the one already loaded instead of
    // reading the file again.
    ASSERT_EQ(original->GetModel(), cube);
    EXPECT_TRUE(cube->GetInstances().empty()) << "an object of no level is no instance";

    GameObject copy;
    // The copy starts without components and receives them from the prototype's saved form, where
    // the model is a name and not a pointer.
    ASSERT_TRUE(Serializer::copyGameObject(prototype, copy));
    auto* copied = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    // The pointer fix-up runs after the renderer set its model from the saved name.
    EXPECT_EQ(copied->GetModel(), cube);
    EXPECT_EQ(copied->GetModelName(), "data/primitives/Cube.qx");
}
} // namespace
