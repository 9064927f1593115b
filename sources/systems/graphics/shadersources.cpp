/*
 * Turns a shader type into the GLSL texts of its stages, in the order vertex, geometry, fragment.
 * The lookup compiles nothing and keeps no state. Several types share one vertex text, so a change
 * to screenQuadVertex, for example, reaches the light, occlusion, blend and baked programs
 * together.
 */
#include "systems/graphics/shadersources.h"

ShaderSources BuiltInShaderSources(SHADER_TYPE type)
{
    using namespace ShaderText;
    switch (type)
    {
    case SDR_DEF_MODEL: return {modelVertex, nullptr, defModelFragment};
    case SDR_DIRLIGHT_MODEL: return {screenQuadVertex, nullptr, dirLightFragment};
    case SDR_POINTLIGHT_MODEL: return {screenQuadVertex, nullptr, pointLightFragment};
    case SDR_SPOTLIGHT_MODEL: return {screenQuadVertex, nullptr, spotLightFragment};
    case SDR_AMBIENT_MODEL: return {screenQuadVertex, nullptr, ambientFragment};
    case SDR_LINES: return {linesVertex, nullptr, linesFragment};
    case SDR_MODEL_NOLIGHT: return {modelVertex, nullptr, modelNoLightFragment};
    case SDR_SHADOW_MAP: return {shadowVertex, nullptr, shadowFragment};
    // The one type with a geometry stage, which copies each triangle to the six cube faces; the
    // other types pass nullptr in that place.
    case SDR_SHADOW_CUBEMAP: return {shadowCubeVertex, shadowCubeGeometry, shadowCubeFragment};
    case SDR_CUBEMAP: return {cubemapVertex, nullptr, cubemapFragment};
    case SDR_FONT: return {fontVertex, nullptr, fontFragment};
    case SDR_SPRITE2D: return {spriteVertex, nullptr, spriteFragment};
    case SDR_HDR: return {postQuadVertex, nullptr, hdrFragment};
    case SDR_PINGPONGBLUR: return {postQuadVertex, nullptr, pingPongBlurFragment};
    case SDR_PARTICLESDR: return {particleVertex, nullptr, particleIdFragment};
    case SDR_PARTICLESDR2: return {particleVertex, nullptr, particleColourFragment};
    case SDR_PARTICLEBLENDSDR: return {screenQuadVertex, nullptr, particleBlendFragment};
    case SDR_SSAOMAKE: return {screenQuadVertex, nullptr, ssaoFragment};
    case SDR_SSAOBLUR: return {screenQuadVertex, nullptr, ssaoBlurFragment};
    case SDR_INSTANCED: return {instancedVertex, nullptr, instancedFragment};
    case SDR_TRAILS: return {trailsVertex, nullptr, trailsFragment};
    case SDR_UVGEN: return {uvGenVertex, nullptr, uvGenFragment};
    case SDR_BAKED_MODEL: return {screenQuadVertex, nullptr, bakedFragment};
    // A type without a case gets an empty set, so the caller has to check before it compiles.
    default: return {};
    }
}
