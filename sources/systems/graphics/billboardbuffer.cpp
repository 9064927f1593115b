#include "systems/graphics/billboardbuffer.h"

#include "systems/graphics/cloudinstance.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{
// Two triangles of position (x, y, 0) and texture coordinate (x + 0.5, y + 0.5).
constexpr float UnitQuad[] = {
    -0.5f, -0.5f, 0.0f, 0.0f, 0.0f, 0.5f, -0.5f, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f, 0.0f, 1.0f, 1.0f,
    -0.5f, -0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f, 1.0f, 1.0f, -0.5f, 0.5f, 0.0f, 0.0f, 1.0f,
};
static_assert(sizeof(UnitQuad) == 120);

struct InstanceAttribute
{
    GLuint index;
    GLint floats;
    std::size_t offset;
};

// Particles have no atlas cell: attribute 7 stays off and reads its generic value.
constexpr InstanceAttribute ParticleAttributes[] = {
    {2, 3, offsetof(Particle, position)}, {3, 1, offsetof(Particle, onOff)}, {4, 4, offsetof(Particle, color)},
    {5, 2, offsetof(Particle, size)},     {6, 1, offsetof(Particle, rotation)},
};

constexpr InstanceAttribute CloudAttributes[] = {
    {2, 3, offsetof(CloudInstance, position)}, {3, 1, offsetof(CloudInstance, onOff)},
    {4, 4, offsetof(CloudInstance, color)},    {5, 2, offsetof(CloudInstance, size)},
    {6, 1, offsetof(CloudInstance, rotation)}, {7, 2, offsetof(CloudInstance, randomIndex)},
};

template<std::size_t N>
void Setup(BillboardBuffer& buffer, unsigned count, std::size_t recordSize, const InstanceAttribute (&attributes)[N])
{
    // Without a GL context there are no entry points to make buffers with.
    if (buffer.initialised || glGenVertexArrays == nullptr)
        return;
    glGenVertexArrays(1, &buffer.vao);
    glGenBuffers(1, &buffer.quadVbo);
    glGenBuffers(1, &buffer.instanceVbo);
    glBindVertexArray(buffer.vao);

    glBindBuffer(GL_ARRAY_BUFFER, buffer.quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(UnitQuad), UnitQuad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(12));

    glBindBuffer(GL_ARRAY_BUFFER, buffer.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * recordSize), nullptr, GL_DYNAMIC_DRAW);
    for (const InstanceAttribute& attribute : attributes)
    {
        glEnableVertexAttribArray(attribute.index);
        glVertexAttribPointer(attribute.index, attribute.floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(recordSize),
                              reinterpret_cast<const void*>(attribute.offset));
        glVertexAttribDivisor(attribute.index, 1);
    }

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    buffer.initialised = true;
}

// Writes the records to the start of the instance buffer and draws one quad per record. A pool
// larger than the last set-up is cut to what the buffer holds, so the draw never reads past it.
void Draw(BillboardBuffer& buffer, const Particle* records, std::size_t count)
{
    if (!buffer.initialised || count == 0)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer.instanceVbo);
    GLint bytes = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    count = std::min(count, static_cast<std::size_t>(bytes) / sizeof(Particle));
    if (count == 0)
    {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(Particle)), records);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(buffer.vao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

// Greatest first; a key that is not a number sorts after every number, so the order stays strict
// and weak (std::sort may read out of range otherwise).
bool FartherFirst(const Particle& a, const Particle& b)
{
    if (std::isnan(a.cameraDistance))
        return false;
    if (std::isnan(b.cameraDistance))
        return true;
    return a.cameraDistance > b.cameraDistance;
}

struct SortKey
{
    float distance;
    std::uint32_t index;
};

// FartherFirst on the keys alone.
bool FartherKeyFirst(const SortKey& a, const SortKey& b)
{
    if (std::isnan(a.distance))
        return false;
    if (std::isnan(b.distance))
        return true;
    return a.distance > b.distance;
}
} // namespace

void BillboardBuffer::SetupCloud(const unsigned& count)
{
    Setup(*this, count, sizeof(CloudInstance), CloudAttributes);
}

void BillboardBuffer::SetupParticle(const unsigned& count)
{
    Setup(*this, count, sizeof(Particle), ParticleAttributes);
}

void BillboardBuffer::ResizeParticle(const unsigned& count)
{
    if (quadVbo != 0)
        glDeleteBuffers(1, &quadVbo);
    if (instanceVbo != 0)
        glDeleteBuffers(1, &instanceVbo);
    if (vao != 0)
        glDeleteVertexArrays(1, &vao);
    quadVbo = 0;
    instanceVbo = 0;
    vao = 0;
    initialised = false;
    SetupParticle(count);
}

void BillboardBuffer::RenderSorted(const std::vector<Particle>& particles)
{
    if (particles.empty())
        return;
    SortFarToNear(particles, sortedParticles);
    Draw(*this, sortedParticles.data(), sortedParticles.size());
}

void BillboardBuffer::SortFarToNear(const std::vector<Particle>& pool, std::vector<Particle>& out)
{
    if (&pool == &out)
    {
        std::sort(out.begin(), out.end(), FartherFirst);
        return;
    }
    // Sorting (key, index) pairs and gathering once moves 8 bytes per swap instead of 156.
    static std::vector<SortKey> keys;
    keys.resize(pool.size());
    for (std::size_t i = 0; i < pool.size(); ++i)
        keys[i] = SortKey{pool[i].cameraDistance, static_cast<std::uint32_t>(i)};
    std::sort(keys.begin(), keys.end(), FartherKeyFirst);
    out.resize(pool.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        out[i] = pool[keys[i].index];
}

void BillboardBuffer::Render(const std::vector<Particle>& particles)
{
    Draw(*this, particles.data(), particles.size());
}
