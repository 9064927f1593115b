#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"

#include <vector>

class Texture;
class MeshRenderer;

// The kind of a material's texture; _NUM_TEX_TYPE also means "nothing bound" in the texture cache.
enum TEXTURE_TYPE : int
{
    _DIFFUSE = 0,
    _SPECULAR = 1,
    _EMISSIVE = 2,
    _NORMALS = 3,
    _ALPHAS = 4,
    _DISSOLVE = 5,
    _NUM_TEX_TYPE = 6
};
VESPER_ENUM_NAME(TEXTURE_TYPE);

// One texture of a mesh with its shading values.
struct Materials
{
    Materials() = default;
    Materials(const Materials&) = default;
    Materials(Materials&&) = default;
    Materials& operator=(const Materials&) = default;
    Materials& operator=(Materials&&) = default;
    virtual ~Materials() = default;

    // Not owned; a material without a texture is skipped by the draws.
    Texture* image = nullptr;
    TEXTURE_TYPE type = _DIFFUSE;
    float shininess = 0.0f;
    float emission = 0.0f;
    float normalBlending = 0.5f;
    float blend = 1.0f;
    float dissolve = 0.0f;
    int dissolveEdgeCount = 0;
    Vec3D dissolveEdgeColor;

    VESPER_ALLOCATION_FAMILY(Materials, "struct Materials");
};

// The material list of one mesh for one mesh renderer.
struct TexShader
{
    TexShader() = default;
    // A copy (and so a clone) takes the renderer and the materials; no mesh owns it.
    TexShader(const TexShader& other) : meshRend(other.meshRend), texVec(other.texVec) {}
    TexShader(TexShader&&) = default;
    TexShader& operator=(const TexShader& other);
    TexShader& operator=(TexShader&&) = default;
    virtual ~TexShader() = default;

    // Not owned.
    MeshRenderer* meshRend = nullptr;
    std::vector<Materials> texVec;
    // The mesh deletes this list when the renderer leaves.
    bool isMeshOwner = false;

    VESPER_ALLOCATION_FAMILY(TexShader, "struct TexShader");
};
