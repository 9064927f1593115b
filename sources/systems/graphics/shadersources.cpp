#include "systems/graphics/shadersources.h"

ShaderSources BuiltInShaderSources(SHADER_TYPE)
{
    return {};
}
