/*
 * Loads .qx model files and draws their meshes against a live GL context, checking printed
 * messages, uniforms, texture bindings and pixels. The loading tests work in a scratch folder with
 * its own copy of the models, so relative "data/..." paths can be written to freely. The drawing
 * tests build on that fixture and add the renderer, a loaded cube, a camera block, a float target
 * and four one-texel textures. A typical drawing test attaches mesh renderers to the cube, edits
 * the material lists in the mesh's m_MatInst, picks a program, renders and reads the result back.
 * Renderers are removed from the model before the game objects that own them go out of scope.
 */
#include "renderer/drawsupport.h"
#include "renderer/rendererfixture.h"
#include "renderer/renderertestaccess.h"
#include "support/scratchfolder.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/fbxqxserializer.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/image.h"
#include "systems/graphics/model.h"
#include "systems/graphics/qxformat.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

using namespace renderertest;
namespace fs = std::filesystem;

namespace
{
// [SECTION] Loading

// A scratch working folder holding a copy of the committed models below "data/".
class ModelLoadTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here. TearDown still runs afterwards, which is fine with an empty scratch
        // because resetting an empty optional does nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        const fs::path source = fs::path(VESPER_SOURCE_DIR) / "data";
        // From here on relative paths resolve inside the scratch folder, so it must exist before
        // "data" is made and filled.
        scratch.emplace();
        fs::create_directories("data");
        fs::copy(source / "primitives", "data/primitives", fs::copy_options::recursive);
        fs::copy(source / "model", "data/model", fs::copy_options::recursive);
    }

    void TearDown() override
    {
        // Goes in the reverse order of SetUp: the assets first, then the folder, and the base
        // fixture last.
        AssetEngine::UnloadAll();
        scratch.reset();
        RendererTest::TearDown();
    }

    // Loads path into model, returning what the reader printed.
    static std::string Load(Model& model, const std::string& path, bool expected)
    {
        // Capturing starts before the load so that the reader's messages land in the returned
        // text; callers that ignore it simply keep the test log quiet. A wrong result is recorded
        // as a non-fatal failure, so the calling test goes on.
        StdoutCapture output;
        EXPECT_EQ(model.LoadModelData(path), expected) << path;
        return output.Take();
    }

    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the caller loads it. Binary mode keeps them unchanged, and the folder must
        // already exist because a stream does not create one.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Optional, so that the folder can be made after the skip check and dropped before the base
    // fixture is torn down.
    std::optional<ScratchFolder> scratch;
};

TEST_F(ModelLoadTest, TheCubeLoadsWithBoundsNormalsAndBuffers)
{
    Model cube;
    Load(cube, "data/primitives/Cube.qx", true);
    EXPECT_TRUE(cube.IsModelLoaded());
    EXPECT_TRUE(cube.getNoLight());
    EXPECT_EQ(cube.GetName(), "data/primitives/Cube.qx");
    EXPECT_EQ(cube.GetDirectory(), "data/primitives");
    EXPECT_EQ(cube.GetVertMin(), Vec3D(-50.0f, -50.0f, -50.0f));
    EXPECT_EQ(cube.GetVertMax(), Vec3D(50.0f, 50.0f, 50.0f));
    EXPECT_NEAR(vec3Length(cube.GetCentroid()), 0.0f, 1e-4f);
    EXPECT_EQ(cube.GetVertexMax()[1].position.y, 50.0f);
    EXPECT_EQ(cube.GetNodeCount(), 1);
    // A thumbnail is read only when a run of the game has left one beside the model.
    EXPECT_EQ(cube.GetMetaId() != 0u, std::filesystem::exists("data/primitives/Cube.meta"));
    ASSERT_EQ(cube.GetMeshes().size(), 1u);
    const Mesh& mesh = *cube.GetMeshes()[0];
    EXPECT_EQ(mesh.mID, 0);
    EXPECT_TRUE(glIsVertexArray(mesh.m_vao));
    EXPECT_TRUE(glIsBuffer(mesh.m_vbo));
    // Six sides of two triangles each.
    ASSERT_EQ(mesh.m_faceMesh.size(), 12u);
    // Face normals are recomputed from the positions: every face is one side of the cube.
    for (const Meshfaces& face : mesh.m_faceMesh)
    {
        // One vertex speaks for the whole face: the cube has 24 vertices, four for each side, so
        // corners are not shared between sides and the stored vertex normal is that of the side.
        // The tolerance below allows for the engine's normalisation, which is an estimate.
        const Vec3D& normal = mesh.m_vertices[face.mInd[0]].normal;
        EXPECT_NEAR(face.mNormal.x, normal.x, 2e-3f);
        EXPECT_NEAR(face.mNormal.y, normal.y, 2e-3f);
        EXPECT_NEAR(face.mNormal.z, normal.z, 2e-3f);
        EXPECT_EQ(face.mNormal.w, 0.0f);
    }
    // A loaded model refuses a second read silently.
    EXPECT_EQ(Load(cube, "data/primitives/Sphere.qx", false), "");
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ModelLoadTest, MeshIdsRunDepthFirstFromZeroInEveryFile)
{
    // Expected ids: 0 and 1 at the root, 2 in its first child, 3 in that child's child and 4 in
    // the second child. The meshes hold no vertices, which the reader accepts.
    QXModelData data;
    data.root.m_meshes.resize(2);
    data.root.m_children.resize(2);
    data.root.m_children[0].m_meshes.resize(1);
    data.root.m_children[0].m_children.resize(1);
    data.root.m_children[0].m_children[0].m_meshes.resize(1);
    data.root.m_children[1].m_meshes.resize(1);
    // The stored ids and normals are not what the reader keeps.
    for (Mesh& mesh : data.root.m_meshes)
        mesh.mID = 42;
    WriteFile("data/tree.qx", EncodeQX("tree", false, false, data.root, {}, {}, {}));
    // The same file is read twice because a counter that ran on between files would number the
    // second model's meshes 5 to 9.
    Model first, second;
    Load(first, "data/tree.qx", true);
    Load(second, "data/tree.qx", true);
    for (const Model* model : {&first, &second})
    {
        ASSERT_EQ(model->GetMeshes().size(), 5u);
        for (int id = 0; id < 5; ++id)
            EXPECT_EQ(model->GetMeshes()[id]->mID, id);
    }
    // Depth first: the root's two meshes, the first child's, its child's, then the second child's.
    EXPECT_EQ(first.GetMeshes()[3], &first.GetRootNode().m_children[0].m_children[0].m_meshes[0]);
    EXPECT_EQ(first.GetNodeCount(), 4);
}

TEST_F(ModelLoadTest, TheTwoBoneModelFindsItsTextureAndAMissingOneDropsTheMaterial)
{
    Model withTexture;
    Load(withTexture, "data/model/TwoBone/TwoBone.qx", true);
    ASSERT_EQ(withTexture.GetMeshes().size(), 1u);
    ASSERT_EQ(withTexture.GetMeshes()[0]->m_textures.size(), 1u);
    const Materials& material = withTexture.GetMeshes()[0]->m_textures[0];
    ASSERT_NE(material.image, nullptr);
    EXPECT_NE(material.image->id, 0u);
    EXPECT_EQ(material.type, _DIFFUSE);
    EXPECT_FLOAT_EQ(material.normalBlending, 0.5f);
    ASSERT_EQ(withTexture.GetAnimations().size(), 1u);
    EXPECT_EQ(withTexture.GetAnimations()[0].m_channels.at(1).m_rotKeys.size(), 10u);

    fs::create_directories("data/model/Bare");
    // Only the model file is copied, not the texture beside it, so the lookup in the new folder
    // finds nothing. The load still succeeds, and the mesh ends up without materials.
    fs::copy_file("data/model/TwoBone/TwoBone.qx", "data/model/Bare/Bare.qx");
    Model bare;
    const std::string text = Load(bare, "data/model/Bare/Bare.qx", true);
    EXPECT_NE(text.find("[ERROR]: TexPtr is nullptr, unable to load textures for the model\n"), std::string::npos) << text;
    EXPECT_TRUE(bare.GetMeshes()[0]->m_textures.empty());
}

TEST_F(ModelLoadTest, UnreadableWrongAndDamagedFilesLeaveTheModelEmpty)
{
    const std::string cube = [] {
        std::ifstream file("data/primitives/Cube.qx", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    std::string badIndex = cube;
    // The first index of the first mesh: past the 24 vertices.
    const std::size_t indexAt = 21 + 4 + 23 + 2 + 4 + 64 + 8 + 4 + 24 * 76 + 4;
    // Valid indices run from 0 to 23, so 24 is the smallest one that must be refused.
    const unsigned int outside = 24;
    // Offset 1958 is not a multiple of 4, so the value is copied bytewise instead of being written
    // through an int pointer.
    std::memcpy(&badIndex[indexAt], &outside, 4);
    // Byte 1000 falls among the vertices, which end at 1954, so the file starts out valid and runs
    // out in the middle of its data.
    WriteFile("data/cut.qx", cube.substr(0, 1000));
    WriteFile("data/index.qx", badIndex);
    WriteFile("data/other.qx", "# QX-FBX MODEL FORMAX and more");
    const struct
    {
        const char* path;
        const char* message;
    } cases[] = {{"data/missing.qx", "data/missing.qx cannot be open\n"},
                 {"data/other.qx", "data/other.qx is invalid file type\n"},
                 {"data/cut.qx", "data/cut.qx is damaged\n"},
                 {"data/index.qx", "data/index.qx is damaged\n"}};
    // Kept until the end of the test so that this name stays taken while the four files are tried.
    GLuint before = 0;
    glGenVertexArrays(1, &before);
    for (const auto& c : cases)
    {
        Model model;
        EXPECT_EQ(Load(model, c.path, false), c.message);
        EXPECT_FALSE(model.IsModelLoaded());
        EXPECT_TRUE(model.GetMeshes().empty());
        EXPECT_TRUE(model.GetRootNode().m_meshes.empty());
    }
    // No vertex array was made for a refused file: the next name follows the one made before.
    GLuint after = 0;
    glGenVertexArrays(1, &after);
    EXPECT_EQ(after, before + 1);
    glDeleteVertexArrays(1, &before);
    glDeleteVertexArrays(1, &after);
}

TEST_F(ModelLoadTest, ReloadStartsFromEmptyBoundsAndClearReleasesTheBuffers)
{
    Model model;
    Load(model, "data/primitives/Cube.qx", true);
    const GLuint vao = model.GetMeshes()[0]->m_vao;
    // Takes the bare name; the model turns it into "data/primitives/Plane.qx", as GetName shows
    // below.
    model.ReloadModel("Plane");
    EXPECT_TRUE(model.IsModelLoaded());
    EXPECT_FALSE(glIsVertexArray(vao));
    EXPECT_EQ(model.GetName(), "data/primitives/Plane.qx");
    // The plane is flat in y, which makes it a good second model: bounds carried over from the
    // cube would still reach from -50 to 50 there. In the same way a node count that was not reset
    // would read 2.
    EXPECT_EQ(model.GetVertMin(), Vec3D(-50.0f, 0.0f, -50.0f));
    EXPECT_EQ(model.GetVertMax(), Vec3D(50.0f, 0.0f, 50.0f));
    EXPECT_EQ(model.GetNodeCount(), 1);

    const GLuint plane = model.GetMeshes()[0]->m_vao;
    model.ClearModelData();
    EXPECT_FALSE(glIsVertexArray(plane));
    EXPECT_TRUE(model.GetMeshes().empty());
    EXPECT_TRUE(model.GetRootNode().m_children.empty());
    // Cleared, but still loaded: a read stays refused until ReloadModel.
    EXPECT_TRUE(model.IsModelLoaded());
}

TEST_F(ModelLoadTest, ACopyHasBuffersOfItsOwnAndNoInstances)
{
    Model original;
    Load(original, "data/model/TwoBone/TwoBone.qx", true);
    GameObject owner;
    MeshRenderer* renderer = owner.AddComponent<MeshRenderer>();
    // Gives the original an instance, so that the empty lists of the copy below mean they were
    // left out and not that there was nothing to copy.
    original.AddInstance(renderer);
    // clone hands back a raw pointer that the caller owns.
    std::unique_ptr<Model> copy(original.clone());
    ASSERT_EQ(copy->GetMeshes().size(), 1u);
    const Mesh& mine = *copy->GetMeshes()[0];
    // The copy's mesh list must point into its own tree; pointers taken over from the original
    // would dangle once that model is gone.
    EXPECT_EQ(&mine, &copy->GetRootNode().m_meshes[0]);
    EXPECT_NE(mine.m_vao, original.GetMeshes()[0]->m_vao);
    EXPECT_TRUE(glIsVertexArray(mine.m_vao));
    EXPECT_EQ(mine.m_vertices.size(), original.GetMeshes()[0]->m_vertices.size());
    EXPECT_EQ(mine.m_textures.size(), 1u);
    EXPECT_TRUE(mine.m_MatInst.empty());
    EXPECT_TRUE(copy->GetInstances().empty());
    // The count is not carried over although the tree itself is, as the next line shows. Code that
    // needs the number of nodes in a copy cannot rely on GetNodeCount.
    EXPECT_EQ(copy->GetNodeCount(), 0);
    EXPECT_EQ(copy->GetRootNode().m_children.size(), 1u);
    EXPECT_EQ(copy->GetAnimations().size(), 1u);
    EXPECT_EQ(copy->GetVertMax(), original.GetVertMax());
    original.RemoveInstance(renderer);
}

TEST_F(ModelLoadTest, AssetLoadingRegistersWithTheRendererOnlyWhenOneExists)
{
    // Has to come before the first GetGraphicEngine call: the test shows that loading does not
    // create a renderer by itself, and that a model loaded this early stays unregistered even
    // after one exists.
    Model* alone = AssetEngine::Load<Model>("data/primitives/Plane.qx");
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(GraphicEngine::GetExisting(), nullptr);

    StdoutCapture output;
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    output.Take();
    Model* cube = AssetEngine::Load<Model>("data/primitives/Cube.qx");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(renderer->GetModel("data/primitives/Cube.qx"), cube);
    EXPECT_EQ(renderer->GetModel("data/primitives/Plane.qx"), nullptr);
    EXPECT_EQ(renderer->GetModel(nullptr), nullptr);

    Model twoBone;
    Load(twoBone, "data/model/TwoBone/TwoBone.qx", true);
    // Loading a model directly, without the asset engine, still registers its textures. They are
    // filed under the full path, so the bare file name below finds nothing.
    EXPECT_TRUE(renderer->CheckTexture("data/model/TwoBone/TwoBone.dds"));
    EXPECT_EQ(renderer->GetTexture("data/model/TwoBone/TwoBone.dds"), twoBone.GetMeshes()[0]->m_textures[0].image);
    EXPECT_FALSE(renderer->CheckTexture("TwoBone.dds"));
}

TEST_F(ModelLoadTest, AThumbnailOfTheRightSizeIsLoadedAndClearedWithTheModel)
{
    // 128 * 128 * 3 = 49152 bytes; the 64 by 64 image saved from the same buffer uses only the
    // first 12288.
    const std::vector<unsigned char> pixels(128 * 128 * 3, 200);
    ASSERT_TRUE(SaveImagePNG("data/primitives/Cube.meta", 128, 128, 3, pixels.data()));
    ASSERT_TRUE(SaveImagePNG("data/primitives/Plane.meta", 64, 64, 3, pixels.data()));
    Model cube, plane;
    Load(cube, "data/primitives/Cube.qx", true);
    Load(plane, "data/primitives/Plane.qx", true);
    // The name is kept because clearing the model sets GetMetaId back to 0, and the texture itself
    // must be shown to be gone too.
    const GLuint thumbnail = cube.GetMetaId();
    EXPECT_TRUE(glIsTexture(thumbnail));
    // Another size would be read past its pixels: it is left out.
    EXPECT_EQ(plane.GetMetaId(), 0u);
    cube.ClearModelData();
    EXPECT_EQ(cube.GetMetaId(), 0u);
    EXPECT_FALSE(glIsTexture(thumbnail));
}

// [SECTION] Instances and draws

class ModelDrawTest : public ModelLoadTest
{
protected:
    void SetUp() override
    {
        ModelLoadTest::SetUp();
        // Asked again because the early return in ModelLoadTest::SetUp leaves only that function;
        // without it the renderer would be created on a skipped test.
        if (IsSkipped() || HasFatalFailure())
            return;
        StdoutCapture output;
        renderer = GraphicEngine::GetGraphicEngine();
        output.Take();
        Load(cube, "data/primitives/Cube.qx", true);
        target.emplace(8, 8, 6, true);
        camera.emplace();
        for (int k = 0; k < 4; ++k)
        {
            // Red is 0, 0.25, 0.5 and 0.75 for the four textures, so a pixel tells which one was
            // sampled.
            textures[k].emplace(1, 1, std::vector<Texel>{{0.25f * k, 0.5f, 0.5f, 1.0f}});
            // Each Texture only borrows the GL name; the FloatTexture at the same index holds it
            // and must outlive the draws.
            images[k].id = textures[k]->Name();
        }
    }

    // GL objects are released here and not left to the member destructors, because those run only
    // after the base fixture's TearDown.
    void TearDown() override
    {
        for (auto& texture : textures)
            texture.reset();
        target.reset();
        camera.reset();
        cube.ClearModelData();
        ModelLoadTest::TearDown();
    }

    // The cube outlives the game objects of a test, so each renderer added here must be taken off
    // with RemoveInstance before its owner goes out of scope.
    MeshRenderer* AddRenderer(GameObject& owner)
    {
        MeshRenderer* added = owner.AddComponent<MeshRenderer>();
        cube.AddInstance(added);
        return added;
    }

    // image may be null, which gives a material without a usable texture. The shininess of 7 is a
    // marker that tests look for in the uniform and in the specular target.
    static Materials Material(Texture* image, TEXTURE_TYPE type, float blend = 1.0f)
    {
        Materials material;
        material.image = image;
        material.type = type;
        material.blend = blend;
        material.shininess = 7.0f;
        return material;
    }

    GLuint UseProgram(SHADER_TYPE type)
    {
        // Comes first because glUniform calls write to the program that is current.
        renderer->_UseShader(type);
        const GLuint program = renderer->m_shaderMap.at(type).GetProgram();
        // The cube's edge of 100 shrunk to half of clip space.
        Mtx44 shrink;
        mtx44Scale(shrink, 0.005f, 0.005f, 0.005f);
        // GL_TRUE transposes on upload: Mtx44 stores row after row, with the translation in m[3],
        // m[7] and m[11], while GL expects columns.
        glUniformMatrix4fv(21, 1, GL_TRUE, shrink.m);
        return program;
    }

    static float UniformFloat(GLuint program, const char* name)
    {
        // Starts at -1 so that a name the program does not have shows up: the location is then -1,
        // the query raises a GL error and the value stays as it was.
        float value = -1.0f;
        glGetUniformfv(program, glGetUniformLocation(program, name), &value);
        return value;
    }

    static int UniformInt(GLuint program, const std::string& name)
    {
        int value = -1;
        glGetUniformiv(program, glGetUniformLocation(program, name.c_str()), &value);
        return value;
    }

    static GLuint BoundOn(int unit)
    {
        GLint name = 0;
        // The binding query answers for the active unit only, so the unit is switched first and
        // unit 0 made active again afterwards.
        glActiveTexture(GL_TEXTURE0 + unit);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        glActiveTexture(GL_TEXTURE0);
        return static_cast<GLuint>(name);
    }

    Mesh& CubeMesh() { return *cube.GetMeshes()[0]; }

    GraphicEngine* renderer = nullptr;
    Model cube;
    std::optional<FloatTarget> target;
    std::optional<CameraBlock> camera;
    std::optional<FloatTexture> textures[4];
    Texture images[4];
};

TEST_F(ModelDrawTest, InstancesAttachDetachAndSortByMaterialCount)
{
    GameObject a, b, c;
    MeshRenderer* first = a.AddComponent<MeshRenderer>();
    MeshRenderer* second = b.AddComponent<MeshRenderer>();
    MeshRenderer* third = c.AddComponent<MeshRenderer>();
    EXPECT_EQ(cube.AddInstance(first), 0u);
    EXPECT_EQ(cube.AddInstance(second), 1u);
    Mesh& mesh = CubeMesh();
    ASSERT_EQ(mesh.m_MatInst.size(), 2u);
    EXPECT_EQ(mesh.m_mtxInst.size(), 2u);
    EXPECT_TRUE(mesh.m_MatInst[0]->isMeshOwner);
    // The first renderer's list gets two materials, listed specular before diffuse.
    mesh.m_MatInst[0]->texVec = {Material(&images[0], _SPECULAR), Material(&images[1], _DIFFUSE),
                                 Material(&images[2], _DIFFUSE)};
    // Editing texVec sorts nothing by itself; it is the next AddInstance that puts the instances
    // and their materials in order, so the lists must be filled before this call.
    cube.AddInstance(third);
    ASSERT_EQ(mesh.m_MatInst.size(), 3u);
    // Fewest materials first, equal counts in attach order; materials by kind, diffuse order kept.
    EXPECT_EQ(mesh.m_MatInst[0]->meshRend, second);
    EXPECT_EQ(mesh.m_MatInst[1]->meshRend, third);
    EXPECT_EQ(mesh.m_MatInst[2]->meshRend, first);
    EXPECT_EQ(mesh.m_MatInst[2]->texVec[0].image, &images[1]);
    EXPECT_EQ(mesh.m_MatInst[2]->texVec[1].image, &images[2]);
    EXPECT_EQ(mesh.m_MatInst[2]->texVec[2].type, _SPECULAR);

    GameObject stranger;
    cube.RemoveInstance(stranger.AddComponent<MeshRenderer>());
    EXPECT_EQ(mesh.m_MatInst.size(), 3u);
    // A renderer is listed once: adding it again answers its index and one removal takes it out.
    EXPECT_EQ(cube.AddInstance(second), 1u);
    EXPECT_EQ(cube.GetInstances().size(), 3u);
    EXPECT_EQ(mesh.m_MatInst.size(), 3u);
    cube.RemoveInstance(second);
    EXPECT_EQ(cube.GetInstances().size(), 2u);
    EXPECT_EQ(mesh.m_MatInst.size(), 2u);
    for (MeshRenderer* r : {first, third})
        cube.RemoveInstance(r);
    EXPECT_TRUE(cube.GetInstances().empty());
    EXPECT_TRUE(mesh.m_MatInst.empty());
}

TEST_F(ModelDrawTest, TheGeometryPassBindsMaterialSlotsAndSkipsHiddenInstances)
{
    GameObject shown, disabled, hidden, inactive;
    MeshRenderer* drawn = AddRenderer(shown);
    MeshRenderer* off = AddRenderer(disabled);
    MeshRenderer* away = AddRenderer(hidden);
    MeshRenderer* parked = AddRenderer(inactive);
    drawn->colorModulation = Color(0.1f, 0.2f, 0.3f, 1.0f);
    RendererTestAccess::ObjectId(*drawn) = 11;
    RendererTestAccess::Tiling(*drawn) = Vec2D(2.0f, 3.0f);
    RendererTestAccess::ShowBackFaces(*drawn) = true;
    // Each instance uploads its own model matrix while it is drawn: the cube shrunk to half of clip space.
    mtx44Scale(RendererTestAccess::ModelMtx(*drawn), 0.005f, 0.005f, 0.005f);
    for (MeshRenderer* skipped : {off, away, parked})
    {
        // The skipped instances carry their own colour and id, so drawing one of them by mistake
        // would show up as 0.9 or 99 in the values read below.
        skipped->colorModulation = Color(0.9f, 0.9f, 0.9f, 1.0f);
        RendererTestAccess::ObjectId(*skipped) = 99;
    }
    // Three separate ways to be left out: the component is disabled, the instance is out of view,
    // or the owning object is inactive.
    off->SetIsEnabled(false);
    away->SetInView(false);
    inactive.SetActive(false);

    Mesh& mesh = CubeMesh();
    // Instances are looked up by their renderer because the mesh's list is ordered by material
    // count, so a fixed position would be fragile.
    for (TexShader* instance : mesh.m_MatInst)
        if (instance->meshRend == drawn)
            instance->texVec = {Material(&images[0], _DIFFUSE, 0.3f), Material(&images[1], _DIFFUSE, 0.6f),
                                Material(&images[2], _DIFFUSE, 0.9f), Material(&images[3], _SPECULAR),
                                Material(nullptr, _EMISSIVE)};
    const GLuint program = UseProgram(SDR_DEF_MODEL);
    target->Begin({0.0f, 0.0f, 0.0f, 0.0f});
    mesh.Render(renderer->m_shaderMap.at(SDR_DEF_MODEL), nullptr);

    float modulation[4] = {};
    glGetUniformfv(program, glGetUniformLocation(program, "colorModulation"), modulation);
    EXPECT_FLOAT_EQ(modulation[0], 0.1f);
    // Uniforms keep their last value after a draw, so reading them back tells which instance was
    // drawn last and with what settings.
    EXPECT_FLOAT_EQ(UniformFloat(program, "objID"), 11.0f);
    // The first diffuse on unit 0 with blend1; the third replaces the second on unit 1.
    EXPECT_FLOAT_EQ(UniformFloat(program, "blend1"), 0.3f);
    EXPECT_FLOAT_EQ(UniformFloat(program, "blend2"), 0.9f);
    EXPECT_EQ(BoundOn(0), textures[0]->Name());
    EXPECT_EQ(BoundOn(1), textures[2]->Name());
    EXPECT_EQ(UniformInt(program, "texture_diffuse1"), 1);
    EXPECT_EQ(UniformInt(program, "texture_Specular"), 3);
    EXPECT_FLOAT_EQ(UniformFloat(program, "shininess"), 7.0f);
    const int expectedFlags[7] = {1, 1, 0, 0, 0, 0, 0};
    // The zeros are compared as well, so a flag raised by the material without an image would be
    // caught.
    for (int flag = 0; flag < 7; ++flag)
        EXPECT_EQ(UniformInt(program, "textureChecks[" + std::to_string(flag) + "]"), expectedFlags[flag]) << flag;
    float tiling[2] = {};
    glGetUniformfv(program, glGetUniformLocation(program, "tiling"), tiling);
    EXPECT_FLOAT_EQ(tiling[1], 3.0f);
    // Without a game engine the ripple clock stands at 0.
    EXPECT_FLOAT_EQ(UniformFloat(program, "time"), 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_FRAMEBUFFER_SRGB));
    // Culling is off because the drawn instance asked for its back faces to be shown.
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    // The cube covers the target's middle with the drawn instance's id.
    EXPECT_FLOAT_EQ(target->Read(5, 4, 4)[0], 11.0f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));

    for (MeshRenderer* r : {drawn, off, away, parked})
        cube.RemoveInstance(r);
}

TEST_F(ModelDrawTest, AnInstanceWithoutMaterialsDrawsTheMeshTexturesAndUnusableTexturesAreSkipped)
{
    GameObject shown;
    MeshRenderer* drawn = AddRenderer(shown);
    Texture unloaded;
    Texture broken;
    // A non-zero id that GL has not handed out: checking for 0 alone would let it through.
    broken.id = 0xffffffffu;
    Mesh& mesh = CubeMesh();
    mesh.m_textures = {Material(&unloaded, _DIFFUSE), Material(&broken, _NORMALS), Material(&images[1], _ALPHAS)};
    const GLuint program = UseProgram(SDR_DEF_MODEL);
    target->Begin({0.0f, 0.0f, 0.0f, 0.0f});
    mesh.Render(renderer->m_shaderMap.at(SDR_DEF_MODEL), nullptr);
    const int expectedFlags[7] = {0, 0, 0, 0, 1, 0, 0};
    for (int flag = 0; flag < 7; ++flag)
        EXPECT_EQ(UniformInt(program, "textureChecks[" + std::to_string(flag) + "]"), expectedFlags[flag]) << flag;
    EXPECT_EQ(UniformInt(program, "texture_Alpha"), 4);
    // The default diffuse colour and the cleared shading values.
    float diffuse[3] = {};
    glGetUniformfv(program, glGetUniformLocation(program, "diffuse"), diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], 0.75f);
    EXPECT_FLOAT_EQ(UniformFloat(program, "normBlend"), 0.0f);
    cube.RemoveInstance(drawn);
    // The materials point to textures local to this test while the mesh lives on in the fixture
    // until TearDown, so the list is emptied here.
    mesh.m_textures.clear();
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// Instances without a usable texture are drawn by the build of the geometry program that reads
// none; one draw of the mesh takes turns between the two builds, each instance keeping its own
// material, and leaves the caller's program current.
TEST_F(ModelDrawTest, InstancesWithAndWithoutTexturesSideBySideFillTheGBufferAsTheirMaterialsSay)
{
    GameObject leftOwner, middleOwner, rightOwner;
    // Fewest materials first, equal counts in attach order: left, middle, right.
    MeshRenderer* left = AddRenderer(leftOwner);
    MeshRenderer* middle = AddRenderer(middleOwner);
    MeshRenderer* right = AddRenderer(rightOwner);
    Mesh& mesh = CubeMesh();
    // Left keeps an empty list and right gets a material without an image, so the textured middle
    // one stands between two untextured ones and a single draw has to change programs in both
    // directions.
    for (TexShader* instance : mesh.m_MatInst)
    {
        if (instance->meshRend == middle)
            instance->texVec = {Material(&images[2], _DIFFUSE), Material(&images[1], _SPECULAR)};
        else if (instance->meshRend == right)
            instance->texVec = {Material(nullptr, _DIFFUSE)};
    }
    struct Case
    {
        MeshRenderer* renderer;
        float x;
        unsigned id;
        Texel diffuse;
        Texel specular;
    };
    // Diffuse is the base colour times the modulation (0.5, 1, 1). Untextured instances start from
    // 0.75, giving 0.375 in red; the middle one samples images[2] with red 0.5, giving 0.25. Its
    // specular is the texel of images[1] with the shininess of 7 in the fourth channel.
    const Case cases[] = {
        {left, -0.6f, 3, {0.75f * 0.5f, 0.75f, 0.75f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {middle, 0.0f, 4, {0.5f * 0.5f, 0.5f, 0.5f, 1.0f}, {0.25f, 0.5f, 0.5f, 7.0f}},
        {right, 0.6f, 5, {0.75f * 0.5f, 0.75f, 0.75f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        c.renderer->colorModulation = Color(0.5f, 1.0f, 1.0f, 1.0f);
        RendererTestAccess::ObjectId(*c.renderer) = c.id;
        RendererTestAccess::HighLight(*c.renderer) = Vec3D(0.1f * static_cast<float>(c.id), 0.0f, 0.0f);
        Mtx44& model = RendererTestAccess::ModelMtx(*c.renderer);
        // An edge of 100 becomes 0.4 wide, so cubes centred at -0.6, 0 and 0.6 leave gaps of 0.2
        // and cannot cover each other's pixels.
        mtx44Scale(model, 0.004f, 0.004f, 0.004f);
        model.m[3] = c.x;
    }
    FloatTarget wide(48, 16, 6, true);
    const GLuint program = UseProgram(SDR_DEF_MODEL);
    wide.Begin({0.0f, 0.0f, 0.0f, 0.0f});
    mesh.Render(renderer->m_shaderMap.at(SDR_DEF_MODEL), nullptr);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), program);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "object " << c.id);
        // Maps the centre from -1..1 to a pixel column: -0.6 gives 9, 0 gives 24 and 0.6 gives 38.
        const int x = static_cast<int>((c.x + 1.0f) * 0.5f * 48.0f);
        for (int channel = 0; channel < 4; ++channel)
        {
            EXPECT_FLOAT_EQ(wide.Read(2, x, 8)[channel], c.diffuse[channel]) << "diffuse " << channel;
            EXPECT_FLOAT_EQ(wide.Read(3, x, 8)[channel], c.specular[channel]) << "specular " << channel;
        }
        const Texel ambient = wide.Read(4, x, 8);
        EXPECT_FLOAT_EQ(ambient[0], 0.1f * static_cast<float>(c.id));
        EXPECT_FLOAT_EQ(ambient[3], -1.0f);
        const Texel id = wide.Read(5, x, 8);
        EXPECT_FLOAT_EQ(id[0], static_cast<float>(c.id));
        EXPECT_FLOAT_EQ(id[1], 0.0f);
        EXPECT_FLOAT_EQ(wide.Read(0, x, 8)[3], 1.0f);
        EXPECT_FLOAT_EQ(wide.Read(1, x, 8)[3], 0.0f);
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    for (MeshRenderer* r : {left, middle, right})
        cube.RemoveInstance(r);
}

TEST_F(ModelDrawTest, TheShadowPassDrawsCastersWithTheirAlphaAndDissolve)
{
    GameObject caster, shadowless, other;
    MeshRenderer* casting = AddRenderer(caster);
    MeshRenderer* noShadow = AddRenderer(shadowless);
    MeshRenderer* elsewhere = AddRenderer(other);
    RendererTestAccess::NoShadow(*noShadow) = true;
    Mesh& mesh = CubeMesh();
    Materials dissolve = Material(&images[2], _DISSOLVE);
    dissolve.dissolve = 0.4f;
    for (TexShader* instance : mesh.m_MatInst)
    {
        if (instance->meshRend == casting)
            instance->texVec = {Material(&images[1], _ALPHAS), dissolve};
        // Tiling serves as a fingerprint: 4 marks the expected caster and 9 the other two, so the
        // uniform left behind tells who was drawn last.
        RendererTestAccess::Tiling(*instance->meshRend) = Vec2D(instance->meshRend == casting ? 4.0f : 9.0f, 1.0f);
    }
    const GLuint program = UseProgram(SDR_SHADOW_MAP);
    // Each of the other two is excluded for one reason only: shadowless is in this list but has
    // its shadow switched off, while other would cast but is not listed.
    const std::vector<GameObject*> casters = {&caster, &shadowless};
    mesh.RenderPrepass(renderer->m_shaderMap.at(SDR_SHADOW_MAP), nullptr, casters, nullptr);
    float tiling[2] = {};
    glGetUniformfv(program, 10, tiling);
    // Only the caster in the list with a shadow was drawn.
    EXPECT_FLOAT_EQ(tiling[0], 4.0f);
    int flag = -1;
    glGetUniformiv(program, 7, &flag);
    EXPECT_EQ(flag, 1);
    glGetUniformiv(program, 8, &flag);
    EXPECT_EQ(flag, 1);
    float value = 0.0f;
    glGetUniformfv(program, 9, &value);
    EXPECT_FLOAT_EQ(value, 0.4f);
    EXPECT_EQ(BoundOn(5), textures[1]->Name());
    EXPECT_EQ(BoundOn(6), textures[2]->Name());

    // A model that takes no part in lighting casts nothing.
    cube.setNoLight(false);
    // With the tiling changed to 5, a draw of any instance would replace the 4 left in the
    // uniform; finding 4 again proves that nothing was drawn.
    RendererTestAccess::Tiling(*casting) = Vec2D(5.0f, 1.0f);
    cube.RenderPrepass(renderer->m_shaderMap.at(SDR_SHADOW_MAP), nullptr);
    glGetUniformfv(program, 10, tiling);
    EXPECT_FLOAT_EQ(tiling[0], 4.0f);
    cube.setNoLight(true);
    cube.RenderPrepass(renderer->m_shaderMap.at(SDR_SHADOW_MAP), nullptr);
    glGetUniformfv(program, 10, tiling);
    // Without a list of casters either eligible instance may come last, leaving 5 or 9, so the
    // test only asks that the old 4 is gone.
    EXPECT_NE(tiling[0], 4.0f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    for (MeshRenderer* r : {casting, noShadow, elsewhere})
        cube.RemoveInstance(r);
}

TEST_F(ModelDrawTest, CullingMarksInstancesInViewAndEmptyMeshesDrawNothing)
{
    GameObject shown;
    MeshRenderer* drawn = AddRenderer(shown);
    // Starts from the opposite state, so that only CheckFrustum can have set the flag to true.
    drawn->SetInView(false);
    CubeMesh().CheckFrustum();
    EXPECT_TRUE(drawn->IsInView());
    cube.RemoveInstance(drawn);

    Mesh empty;
    empty.AdhocInit();
    EXPECT_TRUE(glIsVertexArray(empty.m_vao));
    // Starts at -1, since 0 is the expected answer and a query that failed would otherwise pass.
    GLint size = -1;
    glBindBuffer(GL_ARRAY_BUFFER, empty.m_vbo);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(size, 0);
    UseProgram(SDR_DEF_MODEL);
    // The mesh has no vertices and no instances; the draw must return without raising a GL error,
    // which is checked at the end.
    empty.Render(renderer->m_shaderMap.at(SDR_DEF_MODEL), nullptr);
    empty.MeshClearBuffer();
    EXPECT_FALSE(glIsVertexArray(empty.m_vao));
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
