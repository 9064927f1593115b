#pragma once

#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "systems/graphics/animation.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/model.h"
#include "systems/graphics/vertex.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The first 21 bytes of every QX model file.
inline constexpr std::string_view qxMagic = "# QX-FBX MODEL FORMAT";
// Deeper node trees are refused: every walk over the tree recurses.
inline constexpr int qxMaxNodeDepth = 1024;

// A material as the file stores it: the texture's file name, its kind and shininess.
struct QXMaterialRecord
{
    std::string fileName;
    TEXTURE_TYPE type = _DIFFUSE;
    float shininess = 0.0f;
};

// What the parse stage makes of a QX file's bytes: the tree with its meshes (no GL objects, no
// textures, stored face normals, mesh ids 0), the material records of every mesh in depth-first
// order, the animations, the bone offsets and the bounds of the vertices read.
struct QXModelData
{
    std::string name;
    bool gotAnim = false;
    bool gotBone = false;
    NodeHierarchy root;
    std::vector<std::vector<QXMaterialRecord>> materials;
    std::vector<Animation> animations;
    std::vector<Mtx44> bones;
    Vec3D vertMin{1e9f, 1e9f, 1e9f};
    Vec3D vertMax{-1e9f, -1e9f, -1e9f};
    // The mean of the vertex positions; (0, 0, 0) without vertices.
    Vec3D centroid;
    Vertex vertexMin[3];
    Vertex vertexMax[3];
    std::size_t vertexCount = 0;
    int nodeCount = 0;
};

enum class QXParseResult
{
    Ok,
    // Shorter than the magic, or another magic.
    InvalidType,
    // A truncation, a count that cannot fit the bytes left, an index outside its mesh's vertices
    // or a tree nested too deep.
    Damaged
};

// The parse stage of the reader: bytes to tree, checked against the bytes at every count.
QXParseResult ParseQX(std::string_view bytes, QXModelData& out);

// The bytes of a QX file: materials holds the records of every mesh of root in depth-first
// order (a node's meshes before its children); a missing entry writes no material.
std::string EncodeQX(const std::string& name, bool gotAnim, bool gotBone, const NodeHierarchy& root,
                     const std::vector<std::vector<QXMaterialRecord>>& materials,
                     const std::vector<Animation>& animations, const std::vector<Mtx44>& bones);
// One node record and its children; meshIndex counts the meshes written so far.
void EncodeQXNode(std::string& out, const NodeHierarchy& node,
                  const std::vector<std::vector<QXMaterialRecord>>& materials, std::size_t& meshIndex);
