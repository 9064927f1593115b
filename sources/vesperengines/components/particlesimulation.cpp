/*
 * Provides the parts of particle simulation that do not depend on the emitter's type: random
 * numbers, transforms, the time step, pool limits, GL buffers, shader uniforms and saved colours.
 * Drawing relies on an order: SetUniforms prepares the texture and uniforms, Draw sizes the buffer
 * and renders, and ResetState undoes the texture and colour space state. Missing owners, cameras
 * or engines mostly lead to neutral values such as the origin, so emitters can run without them.
 */
#include "vesperengines/components/particlesimulation.h"

#include "systems/core/math/quaternion4d.h"
#include "systems/core/reflection/numbertext.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/shader.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

// Joins two 32-bit draws into one 64-bit fraction. Draws of 0 and then 2147483648 give 0.5, so the
// range -1 to 3 returns 1. Rounding can bring the largest fractions up to exactly 1, so b itself
// is a possible result. Each call advances the generator twice.
float ParticleSimulation::Uniform(std::mt19937& generator, float a, float b)
{
    const double x0 = static_cast<double>(generator());
    const double x1 = static_cast<double>(generator());
    const double u = (x0 + x1 * 4294967296.0) / 18446744073709551616.0;
    return static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * u);
}

Vec3D ParticleSimulation::RandomDirection(std::mt19937& generator)
{
    // Separate variables fix the order of the draws, which would be unspecified if the calls were
    // arguments of Vec3D. The points come from a cube, so directions towards its corners turn up
    // more often than those along the axes.
    const float x = Uniform(generator, -1.0f, 1.0f);
    const float y = Uniform(generator, -1.0f, 1.0f);
    const float z = Uniform(generator, -1.0f, 1.0f);
    Vec3D d;
    vec3Normalize(d, Vec3D(x, y, z));
    return d;
}

Mtx44 ParticleSimulation::RotationOf(const GameObject* owner)
{
    Mtx44 out;
    // Without an owner or a transform the caller gets a default-constructed matrix.
    if (owner == nullptr || owner->GetTransform() == nullptr)
        return out;
    constexpr float toRadians = 3.1415927f / 180.0f;
    // World rotation is in degrees, and YPRToQuat receives it in the order z, y, x.
    const Vec3D angles = owner->GetTransform()->GetWorldRotation();
    const Mtx33 r = YPRToQuat(angles.z * toRadians, angles.y * toRadians, angles.x * toRadians).ToMat3();
    for (int row = 0; row < 3; ++row)
    {
        // Copies the 3 by 3 rotation into the upper left of a row-major 4 by 4: row 1, column 2
        // moves from index 5 to index 6. The rest is filled as in an identity matrix, so the
        // result holds no translation.
        for (int column = 0; column < 3; ++column)
            out[4 * row + column] = r.m[3 * row + column];
        out[4 * row + 3] = 0.0f;
    }
    out[12] = 0.0f;
    out[13] = 0.0f;
    out[14] = 0.0f;
    out[15] = 1.0f;
    return out;
}

// Multiplies a row-major matrix by a column vector. A w of 1 adds the translation in the fourth
// column and a w of 0 leaves it out; the fourth row is ignored and there is no division by w.
Vec3D ParticleSimulation::Apply(const Mtx44& m, const Vec3D& v, float w)
{
    return Vec3D(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * w, m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7] * w,
                 m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11] * w);
}

Vec3D ParticleSimulation::OwnerPosition(const GameObject* owner)
{
    if (owner == nullptr || owner->GetTransform() == nullptr)
        return Vec3D(0.0f, 0.0f, 0.0f);
    return owner->GetTransform()->GetWorldPosition();
}

bool ParticleSimulation::ActiveInHierarchy(const GameObject* owner)
{
    // The owner must not be null here. A parent that is the object itself counts as no parent, so
    // a root depends on its own flag alone.
    if (!owner->GetIsActive())
        return false;
    const GameObject* parent = owner->GetParent();
    return parent == nullptr || parent == owner || parent->GetActiveInHierachy();
}

Vec3D ParticleSimulation::CameraPosition()
{
    const GraphicEngine* renderer = GraphicEngine::GetExisting();
    if (renderer == nullptr || renderer->m_activeCam == nullptr)
        return Vec3D(0.0f, 0.0f, 0.0f);
    return OwnerPosition(renderer->m_activeCam->GetGameObject());
}

float ParticleSimulation::Step()
{
    // Time moves in fixed sixtieths of a second, not by measured frame time. A time scale of 0.5
    // gives 1/120, and 0 halts the simulation.
    const float scale = GameEngine::gameEngine != nullptr ? GameEngine::gameEngine->time.timeScale : 1.0f;
    return scale * (1.0f / 60.0f);
}

unsigned ParticleSimulation::NextObjectId()
{
    // Emitters and mesh renderers draw from one counter, so object ids never collide.
    return MeshRenderer::GetGlobalID();
}

unsigned ParticleSimulation::ClampPool(unsigned count, unsigned limit, const char* function)
{
    // A count equal to the limit passes silently. Asking for 1500 with a limit of 1000 logs an
    // error and returns 1000.
    if (count <= limit)
        return count;
    const std::string message = "A pool of " + std::to_string(count) + " particles is clamped to " +
                                std::to_string(limit);
    Debug::Log(Debug::Error, message.c_str(), function, __FILE__, __LINE__);
    return limit;
}

void ParticleSimulation::ReleaseGL(BillboardBuffer& billboard, unsigned& capacity)
{
    // Names are only ever made on a GL context, so non-zero names mean the entry points exist.
    if (billboard.quadVbo != 0)
        glDeleteBuffers(1, &billboard.quadVbo);
    if (billboard.instanceVbo != 0)
        glDeleteBuffers(1, &billboard.instanceVbo);
    if (billboard.vao != 0)
        glDeleteVertexArrays(1, &billboard.vao);
    // Forgets the deleted names; with capacity back at 0, the next Draw of a non-empty pool
    // resizes the buffer again.
    billboard = BillboardBuffer();
    capacity = 0;
}

void ParticleSimulation::Draw(BillboardBuffer& billboard, unsigned& capacity, const std::vector<Particle>& pool,
                              bool sorted)
{
    const unsigned size = static_cast<unsigned>(pool.size());
    // Resizes only on first use or when the pool's size has changed, not on every frame.
    if (!billboard.initialised || capacity != size)
    {
        billboard.ResizeParticle(size);
        capacity = size;
    }
    if (sorted)
        billboard.RenderSorted(pool);
    else
        billboard.Render(pool);
}

bool ParticleSimulation::SetUniforms(const Shader& shader, const Camera* camera, float alpha, unsigned textureName,
                                     float emitterIndex)
{
    // GLEW's function pointers stay null until it is initialised, so without a GL context this
    // returns false before touching any state.
    if (glGetUniformLocation == nullptr || shader.GetProgram() == 0)
        return false;
    const GLuint program = shader.GetProgram();
    if (textureName != 0)
    {
        // Runs only when there is a texture; without one, the sRGB setting and the texture binding
        // stay as they were.
        glEnable(GL_FRAMEBUFFER_SRGB);
        glActiveTexture(GL_TEXTURE6);
        glUniform1i(glGetUniformLocation(program, "uniTexture"), 6);
        glBindTexture(GL_TEXTURE_2D, textureName);
    }
    // glUniform calls act on the program in use, so the given shader must already be active.
    glUniform1f(glGetUniformLocation(program, "alphaBump"), alpha);
    // Without a camera, billboards face along the world axes.
    const Vec4D right = camera != nullptr ? camera->GetRight() : Vec4D(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec4D up = camera != nullptr ? camera->GetUp() : Vec4D(0.0f, 1.0f, 0.0f, 0.0f);
    // These numbered locations must agree with the ones declared in the shader.
    glUniform3f(11, right.x, right.y, right.z);
    glUniform3f(12, up.x, up.y, up.z);
    glUniform1f(13, emitterIndex);
    glUniform1i(15, 0);
    return true;
}

void ParticleSimulation::ResetState()
{
    glDisable(GL_FRAMEBUFFER_SRGB);
    // Unbinds on whichever texture unit is active, so it clears SetUniforms' texture only while
    // unit 6 is still selected.
    glBindTexture(GL_TEXTURE_2D, 0);
}

namespace
{
// The columns follow the order r, g, b, a, which Channels relies on to pair each name with its
// value.
const char* const startNames[2][4] = {{"start0R", "start0G", "start0B", "start0A"},
                                      {"start1R", "start1G", "start1B", "start1A"}};
const char* const endNames[2][4] = {{"end0R", "end0G", "end0B", "end0A"}, {"end1R", "end1G", "end1B", "end1A"}};

// Treats a Color as four floats in a row starting at r, so its members must stay adjacent and in
// that order.
float* Channels(Color& c) { return &c.r; }
const float* Channels(const Color& c) { return &c.r; }
} // namespace

void ParticleSimulation::WriteColours(const Color (&start)[2], const Color (&end)[2], DataObject& data)
{
    DataObject& colours = data.createChild();
    colours.name = "colors";
    for (int corner = 0; corner < 2; ++corner)
        for (int channel = 0; channel < 4; ++channel)
            colours.set(startNames[corner][channel], NumberText::FormatFixed(Channels(start[corner])[channel]));
    for (int corner = 0; corner < 2; ++corner)
        for (int channel = 0; channel < 4; ++channel)
            colours.set(endNames[corner][channel], NumberText::FormatFixed(Channels(end[corner])[channel]));
}

// Expects the "colors" child that WriteColours creates, not the object that child was added to.
void ParticleSimulation::ReadColours(Color (&start)[2], Color (&end)[2], const DataObject& data)
{
    for (int corner = 0; corner < 2; ++corner)
        for (int channel = 0; channel < 4; ++channel)
            Channels(start[corner])[channel] = NumberText::Stof(data.get(startNames[corner][channel], ""));
    for (int corner = 0; corner < 2; ++corner)
        for (int channel = 0; channel < 4; ++channel)
            Channels(end[corner])[channel] = NumberText::Stof(data.get(endNames[corner][channel], ""));
}
