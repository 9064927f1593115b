#pragma once

#include "systems/graphics/shader.h"

// Builds of built-in programs with another fragment stage, made and deleted with the renderer's
// set: the shadow programs without the alpha and dissolve cuts, drawn for the casters that have
// neither, the fog composite of a frame without particles and its build written unblended where
// particles are, the lighting pass's program for the sky's texels, and the geometry program of
// the mesh instances without textures.
extern Shader shadowMapDepthOnly;
extern Shader shadowCubeDepthOnly;
extern Shader fogWithoutParticles;
extern Shader particleFogUnblended;
extern Shader skyUnderLights;
extern Shader untexturedModel;

// Which of a mesh's shadow casters the draw going on takes: DrawShadowCasters draws those that
// cut nothing with a depth-only program, then those with an alpha mask or a dissolve texture.
enum class ShadowCasters
{
    All,
    Uncut,
    Cut,
};
extern ShadowCasters shadowCastersDrawn;
