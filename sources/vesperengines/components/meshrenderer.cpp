#include "vesperengines/components/meshrenderer.h"

void MeshRenderer::VirtualOnAwake()
{
    // [render components] attaches to the model, takes an object id, builds materials and light maps.
}

int MeshRenderer::GetLightMap(int meshId)
{
    // [render components] the light map tagged for the mesh (a missing tag made with its default).
    (void)meshId;
    return 0;
}

void MeshRenderer::UpdateAnimationData(const Shader& shader)
{
    // [render components] uploads "modelMtx" and "bone" to the program.
    (void)shader;
}

void MeshRenderer::MeshRendererUpdate(bool bypassBlendController)
{
    // [render components] world and normal matrices and the animation pose.
    (void)bypassBlendController;
}

void MeshRenderer::MeshRendererPostUpdate(bool bypassBlendController)
{
    // [render components] advances the animation clock.
    (void)bypassBlendController;
}
