/*
 * Assignment copies the renderer pointer and materials, but never ownership.
 */
#include "systems/graphics/materials.h"

TexShader& TexShader::operator=(const TexShader& other)
{
    meshRend = other.meshRend;
    texVec = other.texVec;
    isMeshOwner = false;
    return *this;
}
