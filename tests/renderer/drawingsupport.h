#pragma once

// Drawing into the G-buffer from a camera at a known place, for the renderer's drawing tests.

#include "systems/core/memory/allocationfamily.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/colorbuffer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <array>

namespace renderertest
{
// An object outside any level with a camera at eye looking along -z; its view is in the camera
// uniform buffer once made.
class CameraRig
{
public:
    explicit CameraRig(const Vec3D& eye)
    {
        object = AllocationFamilyAccess::Allocate<GameObject>();
        object->AddComponent<Transform>()->SetWorldPosition(eye);
        camera = object->AddComponent<Camera>();
        camera->CameraDraw(false);
    }
    ~CameraRig() { delete object; }
    CameraRig(const CameraRig&) = delete;
    CameraRig& operator=(const CameraRig&) = delete;

    GameObject* object = nullptr;
    Camera* camera = nullptr;
};

// Binds the G-buffer with its six targets cleared to zero and depth testing on.
inline void BindClearedGBuffer(int width, int height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, GBuffer.fbo);
    const GLenum targets[6] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2,
                               GL_COLOR_ATTACHMENT3, GL_COLOR_ATTACHMENT4, GL_COLOR_ATTACHMENT5};
    glDrawBuffers(6, targets);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
}

// One pixel of G-buffer target (0 to 5).
inline std::array<float, 4> GBufferPixel(int target, int x, int y)
{
    std::array<float, 4> pixel{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GBuffer.fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0 + target);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, pixel.data());
    return pixel;
}

// The primitives that draw generates.
template<typename Draw>
GLuint PrimitivesOf(Draw draw)
{
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint count = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return count;
}
} // namespace renderertest
