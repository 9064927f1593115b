#include "systems/graphics/billboardbuffer.h"

#include "systems/graphics/cloudinstance.h"

#include <GL/glew.h>

#include <algorithm>
#include <bit>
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

// The distance as a key that sorts ascending in far-to-near order: greater distances get smaller
// keys, -0 counts as +0, and every key that is not a number gets the largest key, so those come
// last and keep their pool order among themselves.
std::uint32_t FarFirstKey(float distance)
{
    if (std::isnan(distance))
        return 0xFFFFFFFFu;
    // Adding +0 turns -0 into +0, which compares equal to it.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(distance + 0.0f);
    const std::uint32_t nearFirst = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return ~nearFirst;
}

struct SortKey
{
    std::uint32_t key;
    std::uint32_t index;
};

// A stable least-significant-digit radix sort of (key, index) pairs in three passes of 11 bits; a
// pass in which every key has the same digit is skipped. The scratch is kept between calls, so a
// sort allocates only for a larger pool than before.
void RadixSort(std::vector<SortKey>& keys)
{
    constexpr int digitBits = 11;
    constexpr std::uint32_t buckets = 1u << digitBits;
    constexpr int passes = 3;
    static std::vector<SortKey> scratch;
    static std::vector<std::uint32_t> counts(passes * buckets);
    scratch.resize(keys.size());
    std::fill(counts.begin(), counts.end(), 0u);
    for (const SortKey& k : keys)
        for (int pass = 0; pass < passes; ++pass)
            ++counts[pass * buckets + ((k.key >> (pass * digitBits)) & (buckets - 1))];
    std::vector<SortKey>* from = &keys;
    std::vector<SortKey>* to = &scratch;
    for (int pass = 0; pass < passes; ++pass)
    {
        std::uint32_t* count = counts.data() + pass * buckets;
        const std::uint32_t firstDigit = ((*from)[0].key >> (pass * digitBits)) & (buckets - 1);
        if (count[firstDigit] == keys.size())
            continue;
        std::uint32_t start = 0;
        for (std::uint32_t b = 0; b < buckets; ++b)
        {
            const std::uint32_t n = count[b];
            count[b] = start;
            start += n;
        }
        for (const SortKey& k : *from)
            (*to)[count[(k.key >> (pass * digitBits)) & (buckets - 1)]++] = k;
        std::swap(from, to);
    }
    if (from != &keys)
        keys.swap(scratch);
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
    // Sorting (key, index) pairs without comparisons and gathering once moves 8 bytes per step
    // instead of 156; particles at equal distances keep their pool order.
    static std::vector<SortKey> keys;
    keys.resize(pool.size());
    if (pool.empty())
    {
        out.clear();
        return;
    }
    for (std::size_t i = 0; i < pool.size(); ++i)
        keys[i] = SortKey{FarFirstKey(pool[i].cameraDistance), static_cast<std::uint32_t>(i)};
    RadixSort(keys);
    if (&pool == &out)
    {
        static std::vector<Particle> copy;
        copy = pool;
        for (std::size_t i = 0; i < keys.size(); ++i)
            out[i] = copy[keys[i].index];
        return;
    }
    out.resize(pool.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        out[i] = pool[keys[i].index];
}

void BillboardBuffer::Render(const std::vector<Particle>& particles)
{
    Draw(*this, particles.data(), particles.size());
}
