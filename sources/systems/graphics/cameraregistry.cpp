/*
 * Remembers one active camera without owning it; Forget empties the slot just when it holds the
 * camera given.
 */
#include "systems/graphics/cameraregistry.h"

namespace
{
Camera* activeCamera = nullptr;
}

void CameraRegistry::MakeActive(Camera* camera)
{
    activeCamera = camera;
}

void CameraRegistry::Forget(const Camera* camera)
{
    if (activeCamera == camera)
        activeCamera = nullptr;
}

unsigned CameraRegistry::UniformBuffer()
{
    return 0;
}
