#pragma once

class Camera;

// The renderer's view of its cameras, reached without creating the renderer.
namespace CameraRegistry
{
// The camera the renderer draws from becomes camera.
void MakeActive(Camera* camera);
// The renderer draws from no camera when camera was the one; other cameras change nothing.
void Forget(const Camera* camera);
// The camera uniform buffer's GL name; 0 while the renderer has none.
unsigned UniformBuffer();
} // namespace CameraRegistry
