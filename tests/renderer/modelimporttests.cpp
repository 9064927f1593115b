#include "renderer/rendererfixture.h"
#include "support/scratchfolder.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/fbxqxserializer.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/image.h"
#include "systems/graphics/importimage.h"
#include "systems/graphics/model.h"
#include "systems/graphics/modelimport.h"
#include "systems/graphics/qxformat.h"
#include "systems/graphics/texture.h"

#include <assimp/material.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace renderertest;
namespace fs = std::filesystem;

namespace
{
// [SECTION] Helpers

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Every file below the working folder, as relative paths.
std::set<std::string> FilesBelowHere()
{
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator("."))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), ".").string());
    return files;
}

// The model file written by an import, parsed as the reader parses it.
QXModelData ParseWritten(const std::string& path)
{
    QXModelData data;
    EXPECT_EQ(ParseQX(ReadBytes(path), data), QXParseResult::Ok) << path;
    return data;
}

void WriteDds(const std::string& path, int width, int height)
{
    ScratchFolder::Write(path, "");
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 29);
    ASSERT_TRUE(SaveImageDDS(path, width, height, 3, pixels.data())) << path;
}

Vec3D Transform(const Mtx44& m, const Vec3D& p)
{
    return Vec3D(m.m[0] * p.x + m.m[1] * p.y + m.m[2] * p.z + m.m[3],
                 m.m[4] * p.x + m.m[5] * p.y + m.m[6] * p.z + m.m[7],
                 m.m[8] * p.x + m.m[9] * p.y + m.m[10] * p.z + m.m[11]);
}

// [SECTION] A scene built in memory, as assimp hands one over

aiNode* MakeNode(const char* name, std::vector<aiNode*> children = {}, std::vector<unsigned int> meshes = {})
{
    auto* node = new aiNode(name);
    if (!children.empty())
        node->addChildren(static_cast<unsigned int>(children.size()), children.data());
    node->mNumMeshes = static_cast<unsigned int>(meshes.size());
    if (!meshes.empty())
    {
        node->mMeshes = new unsigned int[meshes.size()];
        std::copy(meshes.begin(), meshes.end(), node->mMeshes);
    }
    return node;
}

aiBone* MakeBone(const char* name, std::vector<aiVertexWeight> weights, float offsetX)
{
    auto* bone = new aiBone;
    bone->mName = aiString(name);
    bone->mOffsetMatrix = aiMatrix4x4();
    bone->mOffsetMatrix.a4 = offsetX;
    bone->mNumWeights = static_cast<unsigned int>(weights.size());
    bone->mWeights = new aiVertexWeight[weights.size()];
    std::copy(weights.begin(), weights.end(), bone->mWeights);
    return bone;
}

aiMesh* MakeMesh(std::vector<aiVector3D> positions, std::vector<std::vector<unsigned int>> faces,
                 std::vector<aiBone*> bones)
{
    auto* mesh = new aiMesh;
    mesh->mNumVertices = static_cast<unsigned int>(positions.size());
    mesh->mVertices = new aiVector3D[positions.size()];
    std::copy(positions.begin(), positions.end(), mesh->mVertices);
    mesh->mNumFaces = static_cast<unsigned int>(faces.size());
    mesh->mFaces = new aiFace[faces.size()];
    for (std::size_t f = 0; f < faces.size(); ++f)
    {
        mesh->mFaces[f].mNumIndices = static_cast<unsigned int>(faces[f].size());
        mesh->mFaces[f].mIndices = new unsigned int[faces[f].size()];
        std::copy(faces[f].begin(), faces[f].end(), mesh->mFaces[f].mIndices);
    }
    mesh->mNumBones = static_cast<unsigned int>(bones.size());
    mesh->mBones = new aiBone*[bones.size()];
    std::copy(bones.begin(), bones.end(), mesh->mBones);
    return mesh;
}

void AddTexture(aiMaterial& material, aiTextureType kind, unsigned int index, const char* path)
{
    const aiString name(path);
    material.AddProperty(&name, AI_MATKEY_TEXTURE(kind, index));
}

aiNodeAnim* MakeChannel(const char* node, double firstTime)
{
    auto* channel = new aiNodeAnim;
    channel->mNodeName = aiString(node);
    channel->mNumPositionKeys = 2;
    channel->mPositionKeys = new aiVectorKey[2]{{firstTime, aiVector3D(0, 0, 0)}, {firstTime + 1, aiVector3D(0, 2, 0)}};
    channel->mNumScalingKeys = 1;
    channel->mScalingKeys = new aiVectorKey[1]{{firstTime, aiVector3D(1, 1, 1)}};
    channel->mNumRotationKeys = 1;
    // assimp's order: w, x, y, z.
    channel->mRotationKeys = new aiQuatKey[1]{{firstTime, aiQuaternion(0.5f, 0.1f, 0.2f, 0.3f)}};
    return channel;
}

// A root with the two helper nodes of an FBX bone above the bone's node "Hip", which holds two
// meshes: the first with points, lines, a triangle, a quad and a face with an index outside
// its vertices, no normals and no texture coordinates, six bones on its vertex 0 and a weight
// of 1e-6 before a real one on vertex 1; the second naming the bone "Hip" again with another
// offset. One material with two textures that name one file by different paths, one that
// climbs out of the source folder and names that are no file. One animation with ticks per
// second 0, a channel on the helper node and two on nodes that do not exist.
std::unique_ptr<aiScene> MakeRigScene()
{
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode =
        MakeNode("Root", {MakeNode("Hip_$AssimpFbx$_Rotation", {MakeNode("Hip", {}, {0, 1})}), MakeNode("Tail")});

    std::vector<aiBone*> bones;
    for (const char* name : {"B0", "B1", "B2", "B3", "B4"})
        bones.push_back(MakeBone(name, {{0, 0.2f}}, 0.0f));
    bones.push_back(MakeBone("Tiny", {{1, 1e-6f}}, 0.0f));
    bones.push_back(MakeBone("Hip", {{1, 0.7f}, {2, 1.0f}, {3, 1.0f}}, 5.0f));
    scene->mNumMeshes = 2;
    scene->mMeshes = new aiMesh*[2];
    scene->mMeshes[0] =
        MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}},
                 {{0}, {0, 1}, {0, 1, 2}, {0, 1, 2, 3}, {0, 1, 9}}, bones);
    scene->mMeshes[1] = MakeMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 1, 2}}, {MakeBone("Hip", {{0, 1.0f}}, 9.0f)});
    scene->mMeshes[1]->mNormals = new aiVector3D[3]{{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    scene->mMeshes[1]->mTextureCoords[0] = new aiVector3D[3]{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    scene->mMeshes[1]->mNumUVComponents[0] = 2;

    auto* material = new aiMaterial;
    AddTexture(*material, aiTextureType_DIFFUSE, 0, "maps\\stone.png");
    AddTexture(*material, aiTextureType_DIFFUSE, 1, "C:/art/maps/stone.tga");
    AddTexture(*material, aiTextureType_NORMALS, 0, "../../outside/evil.png");
    AddTexture(*material, aiTextureType_SPECULAR, 0, "textures/..");
    AddTexture(*material, aiTextureType_SPECULAR, 1, "textures\\.");
    AddTexture(*material, aiTextureType_SPECULAR, 2, "textures/");
    AddTexture(*material, aiTextureType_EMISSIVE, 0, "glow.png");
    const ai_real strength = 0.75f;
    material->AddProperty(&strength, 1, AI_MATKEY_SHININESS_STRENGTH);
    scene->mNumMaterials = 1;
    scene->mMaterials = new aiMaterial*[1]{material};

    auto* animation = new aiAnimation;
    animation->mTicksPerSecond = 0.0;
    animation->mDuration = 10.0;
    animation->mNumChannels = 3;
    animation->mChannels = new aiNodeAnim*[3]{MakeChannel("Hip_$AssimpFbx$_Rotation", 0.0), MakeChannel("Ghost", 0.0),
                                              MakeChannel("Phantom", 4.0)};
    scene->mNumAnimations = 1;
    scene->mAnimations = new aiAnimation*[1]{animation};
    return scene;
}

// A working folder with "data/model/" and the rig's source folder "art/rig/" holding stone.dds;
// a file "art/outside/evil.dds" lies outside that folder. No display: meshes get no buffers.
class SceneImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories("data/model");
        WriteDds("art/rig/stone.dds", 4, 2);
        WriteDds("art/outside/evil.dds", 2, 2);
        before = FilesBelowHere();
    }

    void TearDown() override
    {
        importImages.clear();
        importNames.clear();
        importTextures.clear();
    }

    // Imports the rig scene as name; returns what the import printed.
    std::string Import(const std::string& name, bool expected)
    {
        const std::unique_ptr<aiScene> scene = MakeRigScene();
        StdoutCapture output;
        EXPECT_EQ(ImportScene(*scene, name, "art/rig/rig.fbx", "data/model/" + name), expected) << name;
        return output.Take();
    }

    ScratchFolder folder;
    std::set<std::string> before;
};

// [SECTION] Scene conversion

TEST_F(SceneImportTest, TheTreeIsNumberedInPreOrderAndMeshesGetTheirOwnFacesNormalsAndTangents)
{
    Import("rig", true);
    const QXModelData data = ParseWritten("data/model/rig/rig.qx");
    EXPECT_TRUE(data.gotAnim);
    EXPECT_TRUE(data.gotBone);
    ASSERT_EQ(data.root.m_children.size(), 2u);
    const NodeHierarchy& hip = data.root.m_children[0].m_children.at(0);
    EXPECT_EQ(data.root.m_nodeIndexRef, 0);
    EXPECT_EQ(data.root.m_children[0].m_nodeIndexRef, 1);
    EXPECT_EQ(hip.m_nodeIndexRef, 2);
    EXPECT_EQ(data.root.m_children[1].m_nodeIndexRef, 3);
    ASSERT_EQ(hip.m_meshes.size(), 2u);

    const Mesh& mesh = hip.m_meshes[0];
    ASSERT_EQ(mesh.m_vertices.size(), 5u);
    for (const Vertex& vertex : mesh.m_vertices)
    {
        EXPECT_EQ(vertex.normal, Vec3D(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(vertex.texCoords, Vec2D(0.0f, 0.0f));
    }
    // Points, lines and the face with an index outside the mesh are dropped; the quad is split
    // as a fan around its first vertex.
    EXPECT_EQ(mesh.m_indices, (std::vector<unsigned int>{0, 1, 2, 0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(mesh.m_faceMesh.size(), 3u);
    for (const Meshfaces& face : mesh.m_faceMesh)
    {
        // The engine's normalisation is an estimate.
        EXPECT_NEAR(face.mNormal.z, 1.0f, 2e-3f);
        EXPECT_EQ(Vec3D(face.mNormal.x, face.mNormal.y, face.mNormal.w), Vec3D(0.0f, 0.0f, 0.0f));
    }
    // Without texture coordinates the tangent still lies in the face, at unit length.
    for (unsigned int v : {0u, 1u, 2u, 3u})
    {
        const Vec3D& tangent = mesh.m_vertices[v].tangent;
        EXPECT_NEAR(vec3Length(tangent), 1.0f, 2e-3f) << v;
        EXPECT_EQ(tangent.z, 0.0f) << v;
    }

    // With texture coordinates: u grows along +x in the second mesh (v along +z).
    const Mesh& textured = hip.m_meshes[1];
    for (const Vertex& vertex : textured.m_vertices)
    {
        EXPECT_NEAR(vertex.tangent.x, 1.0f, 2e-3f);
        EXPECT_EQ(vertex.tangent.z, 0.0f);
    }
    EXPECT_NEAR(textured.m_faceMesh.at(0).mNormal.y, 1.0f, 2e-3f);
}

TEST_F(SceneImportTest, BonesAreSharedByNameAndAVertexKeepsItsFirstFourInfluences)
{
    Import("rig", true);
    const QXModelData data = ParseWritten("data/model/rig/rig.qx");
    // Hip is the seventh bone met; the second mesh's Hip keeps the first offset.
    ASSERT_EQ(data.bones.size(), 7u);
    EXPECT_EQ(data.bones[6].m[3], 5.0f);
    EXPECT_EQ(data.bones[0], Mtx44());
    const NodeHierarchy& hip = data.root.m_children[0].m_children[0];
    const Vertex& crowded = hip.m_meshes[0].m_vertices[0];
    for (int slot = 0; slot < 4; ++slot)
    {
        EXPECT_EQ(crowded.m_boneId[slot], static_cast<unsigned int>(slot));
        EXPECT_FLOAT_EQ(crowded.m_weight[slot], 0.2f);
    }
    // A weight of 1e-6 leaves its slot free for the next influence.
    const Vertex& light = hip.m_meshes[0].m_vertices[1];
    EXPECT_EQ(light.m_boneId[0], 6u);
    EXPECT_FLOAT_EQ(light.m_weight[0], 0.7f);
    EXPECT_EQ(light.m_weight[1], 0.0f);
    EXPECT_EQ(hip.m_meshes[1].m_vertices[0].m_boneId[0], 6u);
    EXPECT_FLOAT_EQ(hip.m_meshes[1].m_vertices[0].m_weight[0], 1.0f);
}

TEST_F(SceneImportTest, AnimationsWithoutARateRunOutAtTwentyFiveTicksASecond)
{
    const std::string printed = Import("rig", true);
    const QXModelData data = ParseWritten("data/model/rig/rig.qx");
    ASSERT_EQ(data.animations.size(), 1u);
    const Animation& animation = data.animations[0];
    EXPECT_EQ(animation.m_tps, 25.0);
    EXPECT_EQ(animation.m_durationTicks, 10.0);
    EXPECT_DOUBLE_EQ(animation.m_durationReal, 0.4);

    // The helper node's channel drives the bone of its base name.
    ASSERT_EQ(animation.m_channels.size(), 2u);
    const AnimationChannel& helper = animation.m_channels.at(1);
    EXPECT_EQ(helper.m_boneAssoc, 6);
    EXPECT_EQ(helper.m_behave, 0);
    ASSERT_EQ(helper.m_rotKeys.size(), 1u);
    const Quaternion4D& q = helper.m_rotKeys[0].value;
    EXPECT_EQ(Vec4D(q.x, q.y, q.z, q.w), Vec4D(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(helper.m_posKeys.at(1).value, Vec3D(0.0f, 2.0f, 0.0f));

    // Both unknown nodes are reported and share the channel of node -1, keys in order.
    for (const char* name : {"Ghost", "Phantom"})
        EXPECT_NE(printed.find(" [ERROR]: Invalid animation node\n --> No correspoding node of name " + std::string(name) +
                               " can be found in the main mesh heirachy.\n"),
                  std::string::npos)
            << printed;
    const AnimationChannel& lost = animation.m_channels.at(-1);
    EXPECT_EQ(lost.m_boneAssoc, -1);
    ASSERT_EQ(lost.m_posKeys.size(), 4u);
    EXPECT_EQ(lost.m_posKeys[2].time, 4.0);

    // Played back, the clip runs out after 0.4 s instead of holding tick 0 for ever.
    Model model;
    model.GetAnimations() = data.animations;
    model.setGotAnim(true);
    std::vector<Mtx44> bones(7);
    double time = 0.3;
    EXPECT_TRUE(model.UpdateAnimation(&model.GetAnimations()[0], time, bones));
    time = 0.5;
    EXPECT_FALSE(model.UpdateAnimation(&model.GetAnimations()[0], time, bones));
    EXPECT_EQ(time, 0.0);
}

// [SECTION] Textures and names from the model file

TEST_F(SceneImportTest, TextureNamesKeepTheirLastSegmentSoNothingIsReadOrWrittenOutside)
{
    const std::string printed = Import("rig", true);
    const QXModelData data = ParseWritten("data/model/rig/rig.qx");
    // Both meshes use the one material.
    ASSERT_EQ(data.materials.size(), 2u);
    const std::vector<QXMaterialRecord>& records = data.materials[0];
    ASSERT_EQ(records.size(), 3u);
    ASSERT_EQ(data.materials[1].size(), 3u);
    // Both paths of stone name one texture; the climbing path is looked for beside the source.
    struct Expected
    {
        const char* fileName;
        TEXTURE_TYPE type;
    };
    const Expected expected[] = {{"stone.dds", _DIFFUSE}, {"stone.dds", _DIFFUSE}, {"evil.dds", _NORMALS}};
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        EXPECT_EQ(records[i].fileName, expected[i].fileName) << i;
        EXPECT_EQ(records[i].type, expected[i].type) << i;
        EXPECT_FLOAT_EQ(records[i].shininess, 0.75f) << i;
    }
    EXPECT_NE(printed.find("[ERROR]: Filename: evil.dds\nUnable to open file\n"), std::string::npos) << printed;
    for (const char* name : {"textures/..", "textures\\.", "textures/"})
        EXPECT_NE(printed.find("[ERROR]: Filename: " + std::string(name) + "\n"), std::string::npos) << name;
    // The emissive kind is not asked for.
    EXPECT_EQ(printed.find("glow"), std::string::npos) << printed;

    // One image read, saved once, only into the model's folder.
    std::set<std::string> expectedFiles = before;
    expectedFiles.insert({"data/model/rig/rig.qx", "data/model/rig/stone.dds"});
    EXPECT_EQ(FilesBelowHere(), expectedFiles);
    const DecodedImage saved = LoadImageFile("data/model/rig/stone.dds");
    ASSERT_TRUE(saved) << ImageLastResult();
    EXPECT_EQ(saved.width, 4);
    EXPECT_EQ(saved.height, 2);
    EXPECT_TRUE(importImages.empty());
    EXPECT_TRUE(importNames.empty());
    EXPECT_TRUE(importTextures.empty());
}

TEST_F(SceneImportTest, AModelNameThatIsNotOnePlainSegmentWritesNothing)
{
    for (const std::string name : {"", ".", "..", "../rig", "a/b", "a\\b", "/tmp"})
    {
        SCOPED_TRACE(name);
        const std::string printed = Import(name, false);
        EXPECT_EQ(printed.rfind("Model import fail: ", 0), 0u) << printed;
        EXPECT_EQ(FilesBelowHere(), before);
    }
}

TEST_F(SceneImportTest, ALongNameFailsWithTheWritersMessageAndTheRegistryStopsARepeat)
{
    const std::string longName(300, 'n');
    const std::string printed = Import(longName, false);
    EXPECT_NE(printed.find("[ERROR]: FBXQXSerializer cannot open file data/model/" + longName), std::string::npos)
        << printed;
    EXPECT_EQ(FilesBelowHere(), before);

    // A renderer made without a display; a model registered under the name stops the import.
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    Model loaded;
    renderer->m_ModelMap["rig"] = &loaded;
    EXPECT_EQ(Import("rig", false), "[ERROR]: FBX load fail, the model has already been loaded\n");
    EXPECT_EQ(FilesBelowHere(), before);
    renderer->m_ModelMap.clear();
    GraphicEngine::Shutdown();
}

TEST_F(SceneImportTest, ASourceAssimpCannotReadWritesNothing)
{
    ScratchFolder::Write("art/rig/broken.gltf", "{ \"asset\": ");
    for (const char* source : {"art/rig/missing.fbx", "art/rig/broken.gltf"})
    {
        SCOPED_TRACE(source);
        StdoutCapture output;
        EXPECT_FALSE(ImportModel("rig", source, "data/model/rig"));
        const std::string printed = output.Take();
        EXPECT_EQ(printed.rfind("Model import fail: ", 0), 0u) << printed;
        EXPECT_GT(printed.size(), std::strlen("Model import fail: \n")) << "assimp's reason";
    }
    EXPECT_FALSE(fs::exists("data/model/rig"));
}

TEST(ImportGlobalInverse, TheInverseOfTheRootUnlessItsDeterminantIsNotPositive)
{
    Mtx44 moved;
    mtx44Translate(moved, 1.0f, 2.0f, 3.0f);
    Mtx44 back;
    mtx44Translate(back, -1.0f, -2.0f, -3.0f);
    const Mtx44 doubled(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1);
    const Mtx44 halved(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1);
    const Mtx44 mirrored(-1, 0, 0, 4, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    const Mtx44 flattened(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    struct Case
    {
        const char* what;
        Mtx44 root, inverse;
    };
    for (const Case& c : {Case{"identity", Mtx44(), Mtx44()}, Case{"moved", moved, back}, Case{"doubled", doubled, halved},
                          Case{"mirrored", mirrored, Mtx44()}, Case{"flattened", flattened, Mtx44()}})
    {
        SCOPED_TRACE(c.what);
        const Mtx44 result = ImportGlobalInverse(c.root);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(result.m[i], c.inverse.m[i], 1e-6f) << i;
    }
}

// [SECTION] A glTF file through assimp, loaded and played by the engine

std::string Base64(const std::string& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        std::uint32_t chunk = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            chunk |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            chunk |= static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
    }
    return out;
}

// One embedded buffer, filled view by view; each view starts 4-aligned.
class GltfBuffer
{
public:
    template<typename T>
    int View(const std::vector<T>& values)
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back('\0');
        const std::size_t offset = bytes.size();
        bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
        views += std::string(views.empty() ? "" : ",") + "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                 ",\"byteLength\":" + std::to_string(values.size() * sizeof(T)) + "}";
        return viewCount++;
    }
    std::string Json() const
    {
        return "\"buffers\":[{\"byteLength\":" + std::to_string(bytes.size()) +
               ",\"uri\":\"data:application/octet-stream;base64," + Base64(bytes) + "\"}],\"bufferViews\":[" + views + "]";
    }

private:
    std::string bytes;
    std::string views;
    int viewCount = 0;
};

// A mirrored root (scale -1 on x) over a two-bone chain Hip -> Knee (Knee 1 above Hip) and the
// skinned node Body with one triangle drawn twice, by two materials that share the image
// "textures/stone.png"; one clip "Bend" turns Knee by 90 degrees about z in one second.
std::string RigGltf()
{
    GltfBuffer buffer;
    const int positions = buffer.View<float>({0, 0, 0, 1, 1, 0, 0, 2, 0});
    const int normals = buffer.View<float>({0, 0, 1, 0, 0, 1, 0, 0, 1});
    const int uvs = buffer.View<float>({0, 0, 1, 0, 0, 1});
    const int joints = buffer.View<std::uint8_t>({0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0});
    const int weights = buffer.View<float>({1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0});
    const int indices = buffer.View<std::uint16_t>({0, 1, 2});
    // Column by column: the inverses of the joints' world matrices, mirror included.
    const int inverseBinds = buffer.View<float>({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, //
                                                 -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1});
    const int times = buffer.View<float>({0, 1});
    const float s = std::sqrt(0.5f);
    const int turns = buffer.View<float>({0, 0, 0, 1, 0, 0, s, s});

    const auto accessor = [](int view, int componentType, int count, const char* type, const std::string& extra = "") {
        return "{\"bufferView\":" + std::to_string(view) + ",\"componentType\":" + std::to_string(componentType) +
               ",\"count\":" + std::to_string(count) + ",\"type\":\"" + type + "\"" + extra + "}";
    };
    const std::string accessors =
        "\"accessors\":[" + accessor(positions, 5126, 3, "VEC3", ",\"min\":[0,0,0],\"max\":[1,2,0]") + "," +
        accessor(normals, 5126, 3, "VEC3") + "," + accessor(uvs, 5126, 3, "VEC2") + "," +
        accessor(joints, 5121, 3, "VEC4") + "," + accessor(weights, 5126, 3, "VEC4") + "," +
        accessor(indices, 5123, 3, "SCALAR") + "," + accessor(inverseBinds, 5126, 2, "MAT4") + "," +
        accessor(times, 5126, 2, "SCALAR", ",\"min\":[0],\"max\":[1]") + "," + accessor(turns, 5126, 2, "VEC4") + "]";
    const std::string primitive = "{\"attributes\":{\"POSITION\":0,\"NORMAL\":1,\"TEXCOORD_0\":2,\"JOINTS_0\":3,"
                                  "\"WEIGHTS_0\":4},\"indices\":5,\"material\":";
    return "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
           "\"nodes\":[{\"name\":\"Root\",\"scale\":[-1,1,1],\"children\":[1,3]},"
           "{\"name\":\"Hip\",\"children\":[2]},{\"name\":\"Knee\",\"translation\":[0,1,0]},"
           "{\"name\":\"Body\",\"mesh\":0,\"skin\":0}],"
           "\"skins\":[{\"inverseBindMatrices\":6,\"joints\":[1,2]}],"
           "\"meshes\":[{\"primitives\":[" +
           primitive + "0}," + primitive +
           "1}]}],"
           "\"materials\":[{\"name\":\"Light\",\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}},"
           "{\"name\":\"Dark\",\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0},"
           "\"baseColorFactor\":[0.5,0.5,0.5,1]}}],"
           "\"textures\":[{\"source\":0}],\"images\":[{\"uri\":\"textures/stone.png\"}],"
           "\"animations\":[{\"name\":\"Bend\",\"samplers\":[{\"input\":7,\"output\":8,\"interpolation\":\"LINEAR\"}],"
           "\"channels\":[{\"sampler\":0,\"target\":{\"node\":2,\"path\":\"rotation\"}}]}]," +
           accessors + "," + buffer.Json() + "}";
}

class GltfImportTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        scratch.emplace();
        fs::create_directories("data/model");
        ScratchFolder::Write("art/rig/rig.gltf", RigGltf());
        WriteDds("art/rig/stone.dds", 8, 4);
    }

    void TearDown() override
    {
        AssetEngine::UnloadAll();
        scratch.reset();
        RendererTest::TearDown();
    }

    std::optional<ScratchFolder> scratch;
};

TEST_F(GltfImportTest, TheWrittenModelAndTextureLoadAnimateAndValidate)
{
    {
        StdoutCapture output;
        EXPECT_TRUE(ImportModel("rig", "art/rig/rig.gltf", "data/model/rig")) << output.Take();
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_TRUE(fs::exists("data/model/rig/stone.dds"));

    Model model, again;
    {
        StdoutCapture output;
        ASSERT_TRUE(model.LoadModelData("data/model/rig/rig.qx"));
        ASSERT_TRUE(again.LoadModelData("data/model/rig/rig.qx"));
    }
    // The mirrored root is kept as the file gave it.
    EXPECT_EQ(model.GetRootNode().m_transform.m[0], -1.0f);

    // Two materials, one texture, loaded from the model's folder.
    ASSERT_EQ(model.GetMeshes().size(), 2u);
    const Texture* shared = nullptr;
    for (const Mesh* mesh : model.GetMeshes())
    {
        ASSERT_EQ(mesh->m_textures.size(), 1u);
        const Materials& material = mesh->m_textures[0];
        ASSERT_NE(material.image, nullptr);
        EXPECT_EQ(material.image->GetFilePath(), "data/model/rig/stone.dds");
        EXPECT_NE(material.image->id, 0u);
        EXPECT_EQ(material.image->width, 8);
        EXPECT_EQ(material.type, _DIFFUSE);
        if (shared)
            EXPECT_EQ(material.image, shared);
        shared = material.image;
    }

    // Two bones; the vertex between the joints holds both at half weight.
    EXPECT_TRUE(model.GetGotBone());
    ASSERT_EQ(model.GetBoneOffsets().size(), 2u);
    bool foundMiddle = false;
    for (const Vertex& vertex : model.GetMeshes()[0]->m_vertices)
        if (vertex.position == Vec3D(1.0f, 1.0f, 0.0f))
        {
            foundMiddle = true;
            EXPECT_FLOAT_EQ(vertex.m_weight[0], 0.5f);
            EXPECT_FLOAT_EQ(vertex.m_weight[1], 0.5f);
            EXPECT_NE(vertex.m_boneId[0], vertex.m_boneId[1]);
        }
    EXPECT_TRUE(foundMiddle);

    // One clip; at its last key Knee has turned 90 degrees about z: the point 1 above the knee
    // swings to -x. (Playback starts from the root's transform and applies it again, so the
    // mirror cancels in the chain and only the inverse bind matrices hold it.)
    ASSERT_TRUE(model.GetGotAnim());
    Animation* clip = nullptr;
    std::vector<Mtx44> bones;
    ASSERT_NE(model.GetFirstAnimation(clip, bones), nullptr);
    ASSERT_EQ(model.GetAnimationSize(), 1u);
    ASSERT_EQ(clip->m_channels.size(), 1u);
    const auto& [kneeNode, channel] = *clip->m_channels.begin();
    EXPECT_EQ(kneeNode, 2);
    ASSERT_GE(channel.m_boneAssoc, 0);
    ASSERT_EQ(channel.m_rotKeys.size(), 2u);
    EXPECT_GT(clip->m_durationReal, 0.0);
    double lastKey = 1.0 / clip->m_tps;
    ASSERT_TRUE(model.UpdateAnimation(clip, lastKey, bones));
    const Mtx44& knee = bones[static_cast<std::size_t>(channel.m_boneAssoc)];
    // The rotation is normalised through the reciprocal estimate.
    const Vec3D swung = Transform(knee, Vec3D(0.0f, 2.0f, 0.0f));
    EXPECT_NEAR(swung.x, -1.0f, 5e-3f);
    EXPECT_NEAR(swung.y, 1.0f, 5e-3f);
    EXPECT_NEAR(swung.z, 0.0f, 5e-3f);
    // At the first key the rest pose gives the identity.
    double start = 0.0;
    ASSERT_TRUE(model.UpdateAnimation(clip, start, bones));
    EXPECT_NEAR(Transform(bones[static_cast<std::size_t>(channel.m_boneAssoc)], Vec3D(0.0f, 2.0f, 0.0f)).x, 0.0f, 1e-4f);

    StdoutCapture output;
    EXPECT_TRUE(FBXQXSerializer::Validate(model, again));
    EXPECT_EQ(output.Take(), "Validating data/model/rig/rig.qx.qx...\nValidate successful\n\n");
}
} // namespace
