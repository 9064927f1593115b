#pragma once

#include "systems/graphics/shader.h"

// The GLSL text of one built-in program; geometry is null for the programs without that stage.
struct ShaderSources
{
    const char* vertex = nullptr;
    const char* geometry = nullptr;
    const char* fragment = nullptr;
};

// The stages of a built-in type 0 to 22; all null for any other value.
ShaderSources BuiltInShaderSources(SHADER_TYPE type);

// [SECTION] The sources, one file per program family
namespace ShaderText
{
// The four vertex stages shared between programs.
extern const char* const modelVertex;
extern const char* const screenQuadVertex;
extern const char* const particleVertex;
extern const char* const postQuadVertex;

// Geometry-pass programs (modelshaders.cpp).
extern const char* const defModelFragment;
// The same for meshes without a texture or light map: what every flag false gives, with no read.
extern const char* const untexturedModelFragment;
extern const char* const modelNoLightFragment;
extern const char* const linesVertex;
extern const char* const linesFragment;
extern const char* const cubemapVertex;
extern const char* const cubemapFragment;
extern const char* const trailsVertex;
extern const char* const trailsFragment;
extern const char* const instancedVertex;
extern const char* const instancedFragment;
extern const char* const uvGenVertex;
extern const char* const uvGenFragment;

// Shadow programs (shadowshaders.cpp).
extern const char* const shadowVertex;
extern const char* const shadowFragment;
extern const char* const shadowCubeVertex;
extern const char* const shadowCubeGeometry;
extern const char* const shadowCubeFragment;
// The two without the alpha and dissolve cuts, for the casters that have neither.
extern const char* const shadowDepthFragment;
extern const char* const shadowCubeDistanceFragment;

// Interface programs (interfaceshaders.cpp).
extern const char* const fontVertex;
extern const char* const fontFragment;
extern const char* const spriteVertex;
extern const char* const spriteFragment;

// Light programs (lightshaders.cpp).
extern const char* const dirLightFragment;
extern const char* const pointLightFragment;
extern const char* const spotLightFragment;
extern const char* const ambientFragment;
extern const char* const bakedFragment;
// The sky's texels under a light drawn with the light effect (what each light program gives them).
extern const char* const skyUnderLightsFragment;

// Occlusion, particle and post-processing programs (screenshaders.cpp).
extern const char* const ssaoFragment;
extern const char* const ssaoBlurFragment;
extern const char* const particleIdFragment;
extern const char* const particleColourFragment;
extern const char* const particleBlendFragment;
extern const char* const pingPongBlurFragment;
extern const char* const hdrFragment;
// The same with the depth of field compiled out (what "DOFEnabled" 0 gives).
extern const char* const hdrWithoutDepthOfFieldFragment;
// The fog composite of a frame without particles: the scene alone, from its three textures.
extern const char* const fogWithoutParticlesFragment;
// The fog and particle composite as it lands blended over a cleared target, written unblended.
extern const char* const particleFogUnblendedFragment;
} // namespace ShaderText
