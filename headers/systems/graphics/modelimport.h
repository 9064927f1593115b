#pragma once

#include "systems/core/math/mtx44.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/vertex.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct aiMaterial;
struct aiMesh;
struct aiNode;
struct aiScene;
class Mesh;
class Model;
struct NodeHierarchy;
class Texture;

// The post-processing that every import asks of assimp: the real-time quality preset (tangent
// space, joined vertices, triangles, smooth normals, split large meshes, at most four bone
// weights, cache locality, redundant materials, primitive sorting, degenerates, invalid data,
// generated UVs) plus flipped UVs. Passed as this number, since the presets vary by version.
inline constexpr unsigned int modelImportFlags = 0x879ACB;

// The folder every imported model is written below, one folder per model name.
inline constexpr const char* modelOutputRoot = "data/model/";

// [SECTION] The import
// Reads the source model at sourcePath with assimp and writes outputFolder/name.qx with its
// textures as ".dds" files in "data/model/" + name + "/". The name must be one plain path
// segment. Failures are printed; true when the model file was written. Main thread only.
bool ImportModel(const std::string& name, const std::string& sourcePath, const std::string& outputFolder);
// The import of a scene that is already read: the conversion, the model file and the textures
// (ImportModel after reading; also scenes built in memory). The same checks and result.
bool ImportScene(const aiScene& scene, const std::string& name, const std::string& sourcePath,
                 const std::string& outputFolder);

// [SECTION] The steps of one import (they use the import's process-wide tables)
// What one import keeps between its steps; one import runs at a time.
struct ModelImportState
{
    std::string modelName;
    // The folder the source textures are read from: the source path without its file name.
    std::string sourceFolder;
    std::map<std::string, int> nodeTable;
    std::map<std::string, int> boneTable;
    int nodeCounter = 0;
    int boneCounter = 0;
    // Every texture object the import made, also those whose image did not load (materials
    // still point at them until the model is written); importTextures lists the loaded ones.
    std::vector<std::unique_ptr<Texture>> textures;
};
// Defined with the other start-up globals.
extern ModelImportState modelImportState;

// Converts node and its subtree into out; node indices are pre-order positions from 0.
void ImportNode(Model& model, const aiNode& node, const aiScene& scene, NodeHierarchy& out);
// The converted mesh with its own face normals and tangents; GPU objects when a GL context exists.
Mesh ImportMesh(Model& model, const aiMesh& mesh, const aiScene& scene);
// The materials of one assimp texture kind; textures are shared by ".dds" name within an import.
std::vector<Materials> ImportMaterialTextures(const aiMaterial& material, int kind, const std::string& modelName);
// Bone indices shared across the model's meshes, offset matrices and up to four weights a vertex.
void ImportBones(Model& model, const aiMesh& mesh, std::vector<Vertex>& vertices);
// The animations with one channel per node index.
void ImportAnimations(Model& model, const aiScene& scene);

// The model's m_GlobalInverseTransform for a root transformation: its inverse, or the identity
// when its determinant is not positive (a mirrored or flattened root).
Mtx44 ImportGlobalInverse(const Mtx44& rootTransform);
// The engine's kind for an assimp texture kind: specular, emissive and normals keep theirs,
// every other kind is diffuse.
TEXTURE_TYPE ImportTextureType(int kind);
