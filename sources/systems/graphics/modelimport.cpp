#include "systems/graphics/modelimport.h"

#include "systems/graphics/fbxqxserializer.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/importimage.h"
#include "systems/graphics/model.h"
#include "systems/graphics/qxformat.h"
#include "systems/graphics/texture.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace
{
using ImportState = ModelImportState;

ImportState& State()
{
    return modelImportState;
}

void Print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

Mtx44 ToMtx44(const aiMatrix4x4& m)
{
    // Both are stored row by row and act on column vectors.
    return Mtx44(m.a1, m.a2, m.a3, m.a4, m.b1, m.b2, m.b3, m.b4, m.c1, m.c2, m.c3, m.c4, m.d1, m.d2, m.d3, m.d4);
}

Vec3D ToVec3D(const aiVector3D& v)
{
    return Vec3D(v.x, v.y, v.z);
}

// The part of a path after its last "/" or "\": a name from a model file may use either.
std::string LastSegment(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The source path without its file name; "." when it has no folder, so textures are never
// looked for from the root folder.
std::string SourceFolderOf(const std::string& sourcePath)
{
    const std::size_t separator = sourcePath.find_last_of("/\\");
    if (separator == std::string::npos)
        return ".";
    return separator == 0 ? std::string("/") : sourcePath.substr(0, separator);
}

// The reader refuses deeper trees, and every walk over the tree recurses.
bool DepthWithin(const aiNode& node, int depth)
{
    if (depth > qxMaxNodeDepth)
        return false;
    for (unsigned int c = 0; c < node.mNumChildren; ++c)
        if (node.mChildren && node.mChildren[c] && !DepthWithin(*node.mChildren[c], depth + 1))
            return false;
    return true;
}

// A model name becomes a folder and a file name: only one plain path segment may.
bool ImportAllowed(const std::string& name)
{
    if (!IsPlainFileName(name))
    {
        Print("Model import fail: the model name must be one plain file name: \"" + name + "\"\n");
        return false;
    }
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    if (renderer && renderer->GetModel(name.c_str()))
    {
        Print("[ERROR]: FBX load fail, the model has already been loaded\n");
        return false;
    }
    return true;
}

// Appends the triangle a, b, c with its face normal; its tangent goes to all three vertices.
void AddTriangle(Mesh& mesh, unsigned int a, unsigned int b, unsigned int c)
{
    Vertex& v0 = mesh.m_vertices[a];
    Vertex& v1 = mesh.m_vertices[b];
    Vertex& v2 = mesh.m_vertices[c];
    Meshfaces face;
    face.mInd[0] = a;
    face.mInd[1] = b;
    face.mInd[2] = c;
    const Vec3D e1 = v1.position - v0.position;
    const Vec3D e2 = v2.position - v0.position;
    Vec3D normal;
    vec3Normalize(normal, vec3CrossProduct(e1, e2));
    face.mNormal = Vec4D(normal, 0.0f);
    mesh.m_faceMesh.push_back(face);
    mesh.m_indices.insert(mesh.m_indices.end(), {a, b, c});

    const float du1 = v1.texCoords.x - v0.texCoords.x;
    const float dv1 = v1.texCoords.y - v0.texCoords.y;
    const float du2 = v2.texCoords.x - v0.texCoords.x;
    const float dv2 = v2.texCoords.y - v0.texCoords.y;
    const float determinant = du1 * dv2 - du2 * dv1;
    Vec3D tangent;
    if (determinant != 0.0f)
        vec3Normalize(tangent, (e1 * dv2 - e2 * dv1) * (1.0f / determinant));
    // Texture coordinates that do not span the face (none at all, or all in a line) give no
    // direction: the first edge still lies in the face, where a NaN would spoil the shading.
    if (determinant == 0.0f || !std::isfinite(tangent.x) || !std::isfinite(tangent.y) || !std::isfinite(tangent.z))
        vec3Normalize(tangent, e1);
    v0.tangent = v1.tangent = v2.tangent = tangent;
}

// Step 12 of every import, also when a step throws: the lists are empty and the texture
// objects deleted before the next import or texture load.
struct ImportCleanup
{
    ~ImportCleanup()
    {
        importNames.clear();
        importImages.clear();
        meshIdCounter = 0;
        importTextures.clear();
        State().textures.clear();
    }
};
} // namespace

// [SECTION] The import

bool ImportModel(const std::string& name, const std::string& sourcePath, const std::string& outputFolder)
{
    if (!ImportAllowed(name))
        return false;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(sourcePath, modelImportFlags);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 || !scene->mRootNode)
    {
        Print("Model import fail: " + std::string(importer.GetErrorString()) + "\n");
        return false;
    }
    const bool written = ImportScene(*scene, name, sourcePath, outputFolder);
    importer.FreeScene();
    return written;
}

bool ImportScene(const aiScene& scene, const std::string& name, const std::string& sourcePath,
                 const std::string& outputFolder)
{
    if (!ImportAllowed(name))
        return false;
    if (!scene.mRootNode)
    {
        Print("Model import fail: the scene has no root node\n");
        return false;
    }
    if (!DepthWithin(*scene.mRootNode, 1))
    {
        Print("Model import fail: the node tree is nested more than " + std::to_string(qxMaxNodeDepth) +
              " levels deep\n");
        return false;
    }
    ImportCleanup cleanup;
    // Left-overs of an earlier texture load must not be saved into this model's folder.
    importNames.clear();
    importImages.clear();
    importTextures.clear();

    ImportState& state = State();
    state.modelName = name;
    state.sourceFolder = SourceFolderOf(sourcePath);
    state.nodeTable.clear();
    state.boneTable.clear();
    state.nodeCounter = 0;
    state.boneCounter = 0;

    Model model;
    model.SetAssetPath(name);
    model.GetGlobalInverseTransform() = ImportGlobalInverse(ToMtx44(scene.mRootNode->mTransformation));
    ImportNode(model, *scene.mRootNode, scene, model.GetRootNode());
    model.CollectMeshes();
    ImportAnimations(model, scene);

    bool written = false;
    {
        FBXQXSerializer writer(name, outputFolder);
        writer.WriteModel(model);
        written = writer.Close();
    }
    for (std::size_t i = 0; i < importImages.size(); ++i)
        SaveImportTexture(importImages[i], name, importNames[i], importTextures[i]);
    return written;
}

// [SECTION] The steps

void ImportNode(Model& model, const aiNode& node, const aiScene& scene, NodeHierarchy& out)
{
    ImportState& state = State();
    const int index = state.nodeCounter++;
    // A name seen again takes the newer index.
    state.nodeTable[node.mName.C_Str()] = index;
    out.m_nodeIndexRef = index;
    out.m_transform = ToMtx44(node.mTransformation);
    // Reserved, so the mesh and child storage does not move while the tree is built.
    out.m_meshes.reserve(out.m_meshes.size() + node.mNumMeshes);
    for (unsigned int m = 0; node.mMeshes && m < node.mNumMeshes; ++m)
    {
        const unsigned int meshIndex = node.mMeshes[m];
        if (scene.mMeshes && meshIndex < scene.mNumMeshes && scene.mMeshes[meshIndex])
            out.m_meshes.push_back(ImportMesh(model, *scene.mMeshes[meshIndex], scene));
    }
    out.m_children.reserve(out.m_children.size() + node.mNumChildren);
    for (unsigned int c = 0; node.mChildren && c < node.mNumChildren; ++c)
        if (node.mChildren[c])
            ImportNode(model, *node.mChildren[c], scene, out.m_children.emplace_back());
}

Mesh ImportMesh(Model& model, const aiMesh& source, const aiScene& scene)
{
    Mesh mesh;
    const unsigned int vertexCount = source.mVertices ? source.mNumVertices : 0;
    mesh.m_vertices.resize(vertexCount);
    for (unsigned int v = 0; v < vertexCount; ++v)
    {
        Vertex& vertex = mesh.m_vertices[v];
        vertex.position = ToVec3D(source.mVertices[v]);
        vertex.normal = source.mNormals ? ToVec3D(source.mNormals[v]) : Vec3D(0.0f, 1.0f, 0.0f);
        if (source.mTextureCoords[0])
            vertex.texCoords = Vec2D(source.mTextureCoords[0][v].x, source.mTextureCoords[0][v].y);
    }

    for (unsigned int f = 0; source.mFaces && f < source.mNumFaces; ++f)
    {
        const aiFace& face = source.mFaces[f];
        // Points and lines have no face.
        if (face.mNumIndices <= 2 || !face.mIndices)
            continue;
        if (std::any_of(face.mIndices, face.mIndices + face.mNumIndices,
                        [vertexCount](unsigned int i) { return i >= vertexCount; }))
            continue;
        // The face record holds three indices: a polygon is split as a fan around its first vertex.
        for (unsigned int k = 1; k + 1 < face.mNumIndices; ++k)
            AddTriangle(mesh, face.mIndices[0], face.mIndices[k], face.mIndices[k + 1]);
    }

    if (scene.mMaterials && source.mMaterialIndex < scene.mNumMaterials && scene.mMaterials[source.mMaterialIndex])
    {
        const aiMaterial& material = *scene.mMaterials[source.mMaterialIndex];
        for (aiTextureType kind : {aiTextureType_DIFFUSE, aiTextureType_NORMALS, aiTextureType_SPECULAR})
        {
            std::vector<Materials> materials = ImportMaterialTextures(material, kind, State().modelName);
            mesh.m_textures.insert(mesh.m_textures.end(), materials.begin(), materials.end());
        }
    }

    ImportBones(model, source, mesh.m_vertices);
    mesh.mID = meshIdCounter++;
    // The import only writes the model: without a GL context (a tool) it needs no buffers.
    if (HasGLContext())
        mesh.AdhocInit();
    return mesh;
}

std::vector<Materials> ImportMaterialTextures(const aiMaterial& material, int kind, const std::string& modelName)
{
    ImportState& state = State();
    const auto type = static_cast<aiTextureType>(kind);
    std::vector<Materials> out;
    const unsigned int count = aiGetMaterialTextureCount(&material, type);
    for (unsigned int d = 0; d < count; ++d)
    {
        aiString path;
        if (aiGetMaterialTexture(&material, type, d, &path) != aiReturn_SUCCESS)
            continue;
        // Only the file name is kept: a path in a model file must not reach outside the source
        // folder when read, nor outside the model's folder when saved.
        const std::string fileName = LastSegment(path.C_Str());
        if (!IsPlainFileName(fileName))
        {
            Print("[ERROR]: Filename: " + std::string(path.C_Str()) + "\nNot a file name, no image is read\n");
            continue;
        }
        const std::size_t dot = fileName.rfind('.');
        const std::string ddsName = (dot == std::string::npos ? fileName : fileName.substr(0, dot)) + ".dds";

        ai_real shininess = 0;
        unsigned int values = 1;
        if (aiGetMaterialFloatArray(&material, "$mat.shinpercent", 0, 0, &shininess, &values) != aiReturn_SUCCESS)
            shininess = 0;

        Texture* texture = nullptr;
        const auto shared = std::find(importNames.begin(), importNames.end(), ddsName);
        if (shared != importNames.end())
            texture = importTextures[static_cast<std::size_t>(shared - importNames.begin())];
        else
        {
            texture = state.textures.emplace_back(std::make_unique<Texture>()).get();
            texture->SetFilePath("data/" + modelName + "/" + ddsName);
            LoadImportTexture(ddsName.c_str(), state.sourceFolder, texture);
        }

        Materials record;
        record.image = texture;
        record.type = ImportTextureType(kind);
        record.shininess = static_cast<float>(shininess);
        out.push_back(record);
    }
    return out;
}

void ImportBones(Model& model, const aiMesh& mesh, std::vector<Vertex>& vertices)
{
    if (mesh.mNumBones == 0 || !mesh.mBones)
        return;
    ImportState& state = State();
    model.SetGotBone(true);
    std::vector<Mtx44>& offsets = model.GetBoneOffsets();
    for (unsigned int b = 0; b < mesh.mNumBones; ++b)
    {
        const aiBone* bone = mesh.mBones[b];
        if (!bone)
            continue;
        int index = 0;
        const auto known = state.boneTable.find(bone->mName.C_Str());
        if (known != state.boneTable.end())
            index = known->second;
        else
        {
            // The first mesh to name a bone gives its offset.
            index = state.boneCounter++;
            offsets.resize(static_cast<std::size_t>(state.boneCounter));
            offsets[static_cast<std::size_t>(index)] = ToMtx44(bone->mOffsetMatrix);
            state.boneTable[bone->mName.C_Str()] = index;
        }
        for (unsigned int w = 0; bone->mWeights && w < bone->mNumWeights; ++w)
        {
            const aiVertexWeight& weight = bone->mWeights[w];
            if (weight.mVertexId < vertices.size())
                vertices[weight.mVertexId].AddData(static_cast<unsigned int>(index), weight.mWeight);
        }
    }
}

void ImportAnimations(Model& model, const aiScene& scene)
{
    ImportState& state = State();
    model.setGotAnim(scene.mNumAnimations > 0 && scene.mAnimations);
    for (unsigned int a = 0; scene.mAnimations && a < scene.mNumAnimations; ++a)
    {
        const aiAnimation* source = scene.mAnimations[a];
        if (!source)
            continue;
        Animation& animation = model.GetAnimations().emplace_back();
        // assimp gives 0 when the file names no rate; 25 (its own default) keeps the length in
        // seconds finite, so the clip runs out instead of freezing.
        animation.m_tps = source->mTicksPerSecond != 0.0 ? source->mTicksPerSecond : 25.0;
        animation.m_durationTicks = source->mDuration;
        animation.m_durationReal = animation.m_durationTicks / animation.m_tps;
        for (unsigned int c = 0; source->mChannels && c < source->mNumChannels; ++c)
        {
            const aiNodeAnim* channel = source->mChannels[c];
            if (!channel)
                continue;
            const std::string fullName = channel->mNodeName.C_Str();
            // assimp splits an FBX node's transform into helper nodes named "<bone>_$AssimpFbx$_...".
            const std::string baseName = fullName.substr(0, fullName.find("_$"));
            int nodeIndex = -1;
            if (const auto node = state.nodeTable.find(fullName); node != state.nodeTable.end())
                nodeIndex = node->second;
            else
                Print(" [ERROR]: Invalid animation node\n --> No correspoding node of name " + fullName +
                      " can be found in the main mesh heirachy.\n");
            const auto bone = state.boneTable.find(baseName);
            AnimationChannel& target = animation.m_channels[nodeIndex];
            target.m_boneAssoc = bone == state.boneTable.end() ? -1 : bone->second;
            target.m_behave = 0;
            for (unsigned int k = 0; channel->mPositionKeys && k < channel->mNumPositionKeys; ++k)
                target.m_posKeys.push_back({channel->mPositionKeys[k].mTime, ToVec3D(channel->mPositionKeys[k].mValue)});
            for (unsigned int k = 0; channel->mScalingKeys && k < channel->mNumScalingKeys; ++k)
                target.m_scaleKeys.push_back({channel->mScalingKeys[k].mTime, ToVec3D(channel->mScalingKeys[k].mValue)});
            for (unsigned int k = 0; channel->mRotationKeys && k < channel->mNumRotationKeys; ++k)
            {
                // assimp stores w first; the engine stores it last.
                const aiQuaternion& q = channel->mRotationKeys[k].mValue;
                target.m_rotKeys.push_back({channel->mRotationKeys[k].mTime, Quaternion4D(q.x, q.y, q.z, q.w)});
            }
        }
    }
}

Mtx44 ImportGlobalInverse(const Mtx44& rootTransform)
{
    const float* m = rootTransform.m;
    aiMatrix4x4 root(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14],
                     m[15]);
    // A mirrored (or flattened) root keeps the identity.
    if (!(root.Determinant() > 0.0f))
        return Mtx44();
    return ToMtx44(root.Inverse());
}

TEXTURE_TYPE ImportTextureType(int kind)
{
    switch (kind)
    {
    case aiTextureType_SPECULAR:
        return _SPECULAR;
    case aiTextureType_EMISSIVE:
        return _EMISSIVE;
    case aiTextureType_NORMALS:
        return _NORMALS;
    default:
        return _DIFFUSE;
    }
}
