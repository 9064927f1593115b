#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/reflection/typename.h"
#include "systems/graphics/materials.h"

#include <string>

// A texture layer as read from a file, before its texture is loaded: the mesh renderer's pending
// materials and the model import's records.
struct _tmpTextureData
{
    std::string filePath;
    TEXTURE_TYPE type = _DIFFUSE;
    float shininess = 0.0f;
    float emission = 0.0f;
    float normalBlending = 0.5f;
    float dissolve = 0.0f;
    Vec3D dissolveEdgeColor;
    float blend = 1.0f;
    int dissolveEdgeCount = 0;
    // The mID of the mesh the layer belongs to.
    int key = 0;
    int width = 0;
    int height = 0;
    int channels = 0;

    VESPER_TYPE_NAME_IN_CLASS(_tmpTextureData, "struct _tmpTextureData");
};
