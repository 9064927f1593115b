#pragma once

#include "systems/core/reflection/typename.h"
#include "systems/graphics/materials.h"

// One mesh's material set for one mesh renderer: the mesh's mID and the set the mesh points at.
struct ShaderPair
{
    int ID = 0;
    TexShader sdr;

    VESPER_TYPE_NAME_IN_CLASS(ShaderPair, "struct ShaderPair");
};
