#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"
#include "systems/core/reflection/typename.h"

#include <cstddef>
#include <cstdint>

// The vertex of every model buffer and of the QX file, byte for byte.
struct Vertex
{
    Vec3D position;
    Vec3D normal;
    Vec2D texCoords;
    Vec3D tangent;
    // Indices into the model's bone matrices.
    unsigned int m_boneId[4] = {0, 0, 0, 0};
    float m_weight[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    // Stores a bone influence in the first slot whose weight is at most 1e-5; dropped when all
    // four hold larger weights.
    void AddData(unsigned int boneId, float weight);

    VESPER_TYPE_NAME_IN_CLASS(Vertex, "struct Vertex");
};

// One triangle: three vertex indices and its face normal (w = 0).
struct Meshfaces
{
    unsigned int mInd[3] = {0, 0, 0};
    Vec4D mNormal;

    VESPER_TYPE_NAME_IN_CLASS(Meshfaces, "struct Meshfaces");
};

// One edge of a mesh: the indices of its start and end vertex.
struct Edge
{
    unsigned int s = 0;
    unsigned int e = 0;

    VESPER_TYPE_NAME_IN_CLASS(Edge, "struct Edge");
};

// The vertex buffer's attribute layout and the QX records rely on these exact sizes.
static_assert(sizeof(Vertex) == 76 && offsetof(Vertex, normal) == 12 && offsetof(Vertex, texCoords) == 24 &&
              offsetof(Vertex, tangent) == 32 && offsetof(Vertex, m_boneId) == 44 && offsetof(Vertex, m_weight) == 60);
static_assert(sizeof(Meshfaces) == 28 && offsetof(Meshfaces, mNormal) == 12);
