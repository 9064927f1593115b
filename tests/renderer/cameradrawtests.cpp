// The camera uniform buffer on a real context: its size against the programs' camera block and
// the bytes CameraDraw writes.

#include "rendererfixture.h"

#include "systems/core/memory/allocationfamily.h"
#include "systems/graphics/camera.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <cstring>

namespace
{
using namespace renderertest;

// Measures the renderer's camera uniform buffer against the block size the driver reports, then
// reads back what one camera draw stored in it. CompileProgram builds a small probe program, and
// CameraBlockSize puts the same question to the probe and to the programs in the renderer's shader
// map. Both tests end by draining the GL error queue, so a bad GL call on the way fails them too.
GLuint CompileProgram(const char* vertex, const char* fragment)
{
    const GLuint program = glCreateProgram();
    for (auto [kind, source] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}})
    {
        const GLuint stage = glCreateShader(kind);
        glShaderSource(stage, 1, &source, nullptr);
        glCompileShader(stage);
        glAttachShader(program, stage);
        // A shader that is still attached is merely flagged here; GL frees it once the program is
        // deleted, so the link below still has both stages.
        glDeleteShader(stage);
    }
    glLinkProgram(program);
    return program;
}

// Returns the block's size in bytes, or -1 if the program has no active block of that name, which
// lets a caller skip programs that don't read the camera.
GLint CameraBlockSize(GLuint program)
{
    const GLuint block = glGetUniformBlockIndex(program, "camViewProj");
    if (block == GL_INVALID_INDEX)
        return -1;
    GLint size = 0;
    glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
    return size;
}

class CameraBufferTest : public RendererTest
{
};

TEST_F(CameraBufferTest, TheBufferCoversTheWholeCameraBlockAtPointZero)
{
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    ASSERT_NE(renderer->m_ubo, 0u);
    glBindBuffer(GL_UNIFORM_BUFFER, renderer->m_ubo);
    GLint bytes = 0;
    glGetBufferParameteriv(GL_UNIFORM_BUFFER, GL_BUFFER_SIZE, &bytes);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    GLint bound = 0;
    // Unbinding the generic target above leaves the indexed binding points alone, so point 0 must
    // still name the buffer.
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 0, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(renderer->m_ubo));
    GLint64 boundSize = 0;
    glGetInteger64i_v(GL_UNIFORM_BUFFER_SIZE, 0, &boundSize);

    // A block of a view-projection and an eye, as every camera-reading program declares it.
    const GLuint probe = CompileProgram(R"(#version 430 core
layout(std140) uniform camViewProj { mat4 ViewProj; vec3 camPos; };
void main() { gl_Position = ViewProj * vec4(camPos, 1.0); })",
                                        R"(#version 430 core
out vec4 colour;
void main() { colour = vec4(1.0); })");
    const GLint probeSize = CameraBlockSize(probe);
    glDeleteProgram(probe);
    // std140 gives the matrix 64 bytes and the eye 12, and 76 rounds up to the next multiple of
    // 16, 80.
    EXPECT_EQ(probeSize, 80);
    EXPECT_EQ(bytes, probeSize);
    EXPECT_EQ(boundSize, probeSize);
    // Every built program that reads the camera finds its whole block in the buffer.
    for (const auto& [type, shader] : renderer->m_shaderMap)
    {
        // Querying program 0 would raise a GL error and fail the drain at the end.
        if (shader.GetProgram() == 0)
            continue;
        const GLint size = CameraBlockSize(shader.GetProgram());
        if (size >= 0)
        {
            EXPECT_EQ(size, bytes) << "program " << type;
        }
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CameraBufferTest, CameraDrawWritesTheTransposedViewProjectionAndTheEye)
{
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    GameObject* object = AllocationFamilyAccess::Allocate<GameObject>();
    object->AddComponent<Transform>()->SetWorldPosition(Vec3D(4.0f, -2.0f, 9.0f));
    object->GetTransform()->SetWorldRotation(Vec3D(15.0f, 30.0f, 0.0f));
    Camera* camera = object->AddComponent<Camera>();
    ASSERT_NE(camera, nullptr);

    camera->CameraDraw(false);
    // 20 floats are the 80 bytes of the block: 0 to 15 the matrix, 16 to 18 the eye, 19 padding
    // that is not compared.
    float written[20] = {};
    glBindBuffer(GL_UNIFORM_BUFFER, renderer->m_ubo);
    glGetBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(written), written);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    const Mtx44 expected = (Mtx44(camera->GetPersProjMtx()) * Mtx44(camera->GetCameraMtx())).transposed();
    // A bytewise comparison of 16 floats, so the expected product has to be formed in the same
    // order as the camera's, projection times view.
    EXPECT_EQ(std::memcmp(written, expected.m, 64), 0);
    EXPECT_EQ(Vec3D(written[16], written[17], written[18]), Vec3D(4.0f, -2.0f, 9.0f));
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    delete object;
}
} // namespace
