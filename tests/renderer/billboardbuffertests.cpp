// Billboard buffers on a real context: their GL objects and layouts, the sorted upload and the
// particle program's draw into the object-id target.

#include "drawingsupport.h"
#include "rendererfixture.h"

#include "systems/core/memory/heapcounter.h"
#include "systems/graphics/billboardbuffer.h"
#include "systems/graphics/cloudinstance.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace
{
using namespace renderertest;

// Leaves no array buffer bound, so a caller that needs its own binding must bind it again.
GLint BufferSize(GLuint buffer)
{
    GLint bytes = 0;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return bytes;
}

// The table of expected layouts fills this by position, so reordering the fields would change the
// meaning of its rows.
struct AttributeState
{
    GLint enabled;
    GLint size;
    GLint stride;
    GLint divisor;
    GLint offset;
};

// Attribute state belongs to the vertex array, so it has to be bound for the queries. Afterwards
// none is bound.
AttributeState Attribute(GLuint vao, GLuint index)
{
    AttributeState state{};
    glBindVertexArray(vao);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &state.enabled);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &state.size);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &state.stride);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &state.divisor);
    void* pointer = nullptr;
    glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    // With a buffer bound when the attribute was set, GL stores a byte offset in the pointer; it
    // is not an address to read from.
    state.offset = static_cast<GLint>(reinterpret_cast<std::uintptr_t>(pointer));
    glBindVertexArray(0);
    return state;
}

// Reads back what the GPU buffer holds, which shows the uploaded order rather than the order in
// the pool. The count must not exceed the buffer's capacity, or GL raises an error and the default
// records remain.
std::vector<float> StoredKeys(const BillboardBuffer& buffer, std::size_t count)
{
    std::vector<Particle> stored(count);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.instanceVbo);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(Particle)), stored.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    std::vector<float> keys;
    for (const Particle& p : stored)
        keys.push_back(p.cameraDistance);
    return keys;
}

Particle Keyed(float key)
{
    Particle p;
    p.cameraDistance = key;
    // Switched on, so that a hidden record cannot be the reason for a missing draw.
    p.onOff = 1.0f;
    return p;
}

// Owns the GL names of both buffers and the texture for one test. Tests call the set-up they need,
// and TearDown deletes whatever got a name.
class BillboardBufferTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so this one has to ask
        // before it goes on to the engine.
        if (IsSkipped())
            return;
        renderer = GraphicEngine::GetGraphicEngine();
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp. The names are then still zero, and the checks
        // avoid GL calls for objects that were not made.
        for (BillboardBuffer* buffer : {&particles, &clouds})
        {
            if (buffer->vao)
                glDeleteVertexArrays(1, &buffer->vao);
            if (buffer->quadVbo)
                glDeleteBuffers(1, &buffer->quadVbo);
            if (buffer->instanceVbo)
                glDeleteBuffers(1, &buffer->instanceVbo);
        }
        if (whiteTexture)
            glDeleteTextures(1, &whiteTexture);
        RendererTest::TearDown();
    }

    // The particle id program with a white texture on unit 6, camera axes x and y, and an id.
    void UseParticleIdProgram(float id)
    {
        // The glUniform calls write to the program in use, so this must come first. Call the
        // helper once in a test: a second call would overwrite whiteTexture and lose the first
        // name.
        renderer->_UseShader(SDR_PARTICLESDR);
        const unsigned char white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glActiveTexture(GL_TEXTURE6);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        // Goes back to unit 0, so later texture binds do not replace the white texture on unit 6.
        glActiveTexture(GL_TEXTURE0);
        glUniform3f(11, 1.0f, 0.0f, 0.0f);
        glUniform3f(12, 0.0f, 1.0f, 0.0f);
        glUniform1f(13, id);
        glUniform1i(15, 0);
    }

    GraphicEngine* renderer = nullptr;
    BillboardBuffer particles;
    BillboardBuffer clouds;
    GLuint whiteTexture = 0;
};

TEST_F(BillboardBufferTest, SetUpsMakeOneSetOfObjectsWithTheRecordLayouts)
{
    particles.SetupParticle(4);
    // Copies the names so that the second set-up can be seen to make no new objects. It must not
    // resize either: the instance buffer stays at 4 records although 10 are asked for.
    const BillboardBuffer first = particles;
    particles.SetupParticle(10);
    EXPECT_TRUE(particles.initialised);
    EXPECT_EQ(particles.vao, first.vao);
    EXPECT_EQ(particles.quadVbo, first.quadVbo);
    EXPECT_EQ(particles.instanceVbo, first.instanceVbo);
    // Six vertices of 20 bytes, two triangles: three position floats (12 bytes) and two texture
    // floats (8 bytes), as the first two rows of the table describe.
    EXPECT_EQ(BufferSize(particles.quadVbo), 120);
    EXPECT_EQ(BufferSize(particles.instanceVbo), 4 * 156);

    // Unlike a repeated set-up, a resize does change the storage, here from 4 to 9 records.
    particles.ResizeParticle(9);
    EXPECT_TRUE(particles.initialised);
    EXPECT_EQ(BufferSize(particles.instanceVbo), 9 * 156);

    clouds.SetupCloud(3);
    EXPECT_EQ(BufferSize(clouds.instanceVbo), 3 * 52);

    struct Expected
    {
        GLuint index;
        AttributeState particle;
        AttributeState cloud;
    };
    // Each group is enabled, size, stride, divisor, offset. Divisor 0 steps through the quad's
    // vertices and divisor 1 takes one record per billboard. The strides 156 and 52 are the record
    // sizes, so a change to either record's members must be matched here.
    const Expected table[] = {
        {0, {1, 3, 20, 0, 0}, {1, 3, 20, 0, 0}},
        {1, {1, 2, 20, 0, 12}, {1, 2, 20, 0, 12}},
        {2, {1, 3, 156, 1, 0}, {1, 3, 52, 1, 0}},
        {3, {1, 1, 156, 1, 112}, {1, 1, 52, 1, 24}},
        {4, {1, 4, 156, 1, 40}, {1, 4, 52, 1, 28}},
        {5, {1, 2, 156, 1, 12}, {1, 2, 52, 1, 12}},
        {6, {1, 1, 156, 1, 116}, {1, 1, 52, 1, 20}},
        {7, {0, 4, 0, 0, 0}, {1, 2, 52, 1, 44}},
    };
    for (const Expected& row : table)
    {
        for (auto [buffer, expected] :
             {std::pair{&particles, row.particle}, std::pair{&clouds, row.cloud}})
        {
            const AttributeState actual = Attribute(buffer->vao, row.index);
            SCOPED_TRACE(testing::Message() << "attribute " << row.index << (buffer == &particles ? " particle" : " cloud"));
            EXPECT_EQ(actual.enabled, expected.enabled);
            // A disabled attribute, as in the particle's row 7, is not read by a draw, so its
            // other values are left unchecked.
            if (!expected.enabled)
                continue;
            EXPECT_EQ(actual.size, expected.size);
            EXPECT_EQ(actual.stride, expected.stride);
            EXPECT_EQ(actual.divisor, expected.divisor);
            EXPECT_EQ(actual.offset, expected.offset);
        }
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BillboardBufferTest, SortedDrawsStoreTheFarthestFirstAndNotANumberLast)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Particle> pool = {Keyed(2.0f), Keyed(nan), Keyed(10.0f), Keyed(5.0f), Keyed(nan), Keyed(7.0f)};
    particles.SetupParticle(static_cast<unsigned>(pool.size()));
    CameraRig rig(Vec3D(0.0f, 0.0f, 10.0f));
    UseParticleIdProgram(1.0f);

    // Six billboards of two triangles each. The records without a usable key are drawn too, just
    // last.
    EXPECT_EQ(PrimitivesOf([&] { particles.RenderSorted(pool); }), 12u);
    const std::vector<float> keys = StoredKeys(particles, pool.size());
    // The comparison stops at four because a NaN is unequal even to itself; the last two places
    // are tested with isnan.
    EXPECT_EQ((std::vector<float>(keys.begin(), keys.begin() + 4)), (std::vector<float>{10.0f, 7.0f, 5.0f, 2.0f}));
    EXPECT_TRUE(std::isnan(keys[4]));
    EXPECT_TRUE(std::isnan(keys[5]));
    // The pool itself keeps its order.
    EXPECT_EQ(pool[0].cameraDistance, 2.0f);

    // The order given, unsorted.
    EXPECT_EQ(PrimitivesOf([&] { particles.Render(pool); }), 12u);
    // Key 2 is first in the pool, while the sorted upload had 10 in this place, so the buffer was
    // written again.
    EXPECT_EQ(StoredKeys(particles, 1)[0], 2.0f);

    // An empty pool uploads nothing and draws nothing.
    const std::vector<Particle> none;
    EXPECT_EQ(PrimitivesOf([&] { particles.RenderSorted(none); }), 0u);
    EXPECT_EQ(PrimitivesOf([&] { particles.Render(none); }), 0u);
    // The first record is still the one from the earlier draw, which shows that the empty pools
    // did not overwrite it.
    EXPECT_EQ(StoredKeys(particles, 1)[0], 2.0f);

    // A pool larger than the set-up is cut to what the buffer holds.
    std::vector<Particle> larger(pool.size() + 3, Keyed(1.0f));
    // Nine particles would be 18 triangles; the capacity of 6 limits the draw to 12.
    EXPECT_EQ(PrimitivesOf([&] { particles.Render(larger); }), 12u);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BillboardBufferTest, SortingReusesItsScratchRecords)
{
    std::vector<Particle> pool;
    // 7 and 32 share no factor, so the keys are 0 to 31, each once, in mixed order: 0, 7, 14, 21,
    // 28, 3 and so on.
    for (int i = 0; i < 32; ++i)
        pool.push_back(Keyed(static_cast<float>((i * 7) % 32)));
    particles.SetupParticle(32);
    CameraRig rig(Vec3D(0.0f, 0.0f, 10.0f));
    UseParticleIdProgram(1.0f);
    // The first sort may grow the scratch vector, so its address and the heap count are taken
    // after it.
    particles.RenderSorted(pool);
    const Particle* scratch = sortedParticles.data();
    const std::int64_t bytes = totalHeapBytes.load();
    for (int frame = 0; frame < 3; ++frame)
    {
        // A new farthest key in each frame changes the order, so the sort has real work to do. The
        // last one, 102, sits at index 2 and survives the cut to 16.
        pool[static_cast<std::size_t>(frame)].cameraDistance = 100.0f + static_cast<float>(frame);
        particles.RenderSorted(pool);
    }
    // Shrinking a vector keeps its capacity, so a smaller pool must not cause a new allocation
    // either.
    pool.resize(16);
    particles.RenderSorted(pool);
    EXPECT_EQ(sortedParticles.data(), scratch);
    // Checked before StoredKeys, whose own vectors allocate.
    EXPECT_EQ(totalHeapBytes.load(), bytes);
    EXPECT_EQ(StoredKeys(particles, 1)[0], 102.0f);
}

TEST_F(BillboardBufferTest, AHiddenParticleLeavesTheObjectIdTargetEmpty)
{
    particles.SetupParticle(1);
    CameraRig rig(Vec3D(0.0f, 0.0f, 10.0f));
    // Starts from a cleared target, so a zero pixel means that nothing was written there.
    BindClearedGBuffer(width, height);
    UseParticleIdProgram(7.0f);
    Particle particle;
    particle.size = Vec2D(4.0f, 4.0f);
    particle.onOff = 0.0f;
    particles.Render({particle});
    EXPECT_EQ(GBufferPixel(5, width / 2, height / 2), (std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f}));

    // The same particle switched on must write id 7 at this pixel. That proves the zero above came
    // from the flag and not from a quad that missed the centre.
    particle.onOff = 1.0f;
    particles.Render({particle});
    EXPECT_EQ(GBufferPixel(5, width / 2, height / 2)[0], 7.0f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
// The far-to-near order the draw uses, against a stable comparison sort: farthest first, keys
// that are not a number last, equal keys in pool order (size.x holds each particle's pool index).
TEST(ParticleSortTest, TheOrderIsAStableSortFarthestFirstWithNotANumberLast)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A fixed seed gives the same pools in each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(12345u);
    std::uniform_real_distribution<float> anywhere(-50.0f, 500.0f);
    std::uniform_int_distribution<int> fewValues(0, 3);
    struct Pool
    {
        const char* what;
        std::vector<float> keys;
    };
    // The last list mixes both zeros, both infinities, NaNs, values too small for a normal float
    // and values near the largest one, where a sort working on the bits of the key could go wrong.
    std::vector<Pool> pools = {{"empty", {}}, {"one", {3.0f}}, {"all equal", std::vector<float>(300, 7.5f)},
                               {"all not a number", std::vector<float>(40, nan)},
                               {"signs, zeros and infinities", {0.0f, -0.0f, 1.0f, -1.0f, inf, -inf, nan, 0.0f, -0.0f,
                                                                1.0e-40f, -1.0e-40f, 3.0e38f, nan, -3.0e38f}}};
    Pool random10000{"10,000 random", {}};
    Pool equalsAndNaN{"10,000 of four values and not a number", {}};
    for (int i = 0; i < 10000; ++i)
    {
        random10000.keys.push_back(anywhere(random));
        // Picks 0, 1 and 2 give keys 0, 2 and 4, and pick 3 gives a NaN. Each group has about
        // 2,500 records, so a sort that is not stable would show.
        const int pick = fewValues(random);
        equalsAndNaN.keys.push_back(pick == 3 ? nan : static_cast<float>(pick) * 2.0f);
    }
    pools.push_back(random10000);
    pools.push_back(equalsAndNaN);

    // Plain > would make a NaN equivalent to each number, which breaks the ordering stable_sort
    // requires. Testing the first argument before the second makes two NaNs equivalent, so they
    // keep pool order.
    const auto fartherFirst = [](const Particle& a, const Particle& b) {
        if (std::isnan(a.cameraDistance))
            return false;
        if (std::isnan(b.cameraDistance))
            return true;
        return a.cameraDistance > b.cameraDistance;
    };
    for (const Pool& pool : pools)
    {
        SCOPED_TRACE(pool.what);
        std::vector<Particle> particles;
        for (std::size_t i = 0; i < pool.keys.size(); ++i)
        {
            Particle p = Keyed(pool.keys[i]);
            // The index identifies records with equal keys. Floats hold whole numbers up to
            // 16,777,216 exactly, so 9,999 is not rounded.
            p.size.x = static_cast<float>(i);
            particles.push_back(p);
        }
        std::vector<Particle> expected = particles;
        std::stable_sort(expected.begin(), expected.end(), fartherFirst);
        std::vector<Particle> sorted;
        BillboardBuffer::SortFarToNear(particles, sorted);
        // Sorting in place gives the same.
        std::vector<Particle> inPlace = particles;
        // Source and destination are the same vector here, so the sort must not overwrite records
        // it has yet to read.
        BillboardBuffer::SortFarToNear(inPlace, inPlace);
        // Fatal on purpose: the loop indexes both results by the expected size.
        ASSERT_EQ(sorted.size(), expected.size());
        ASSERT_EQ(inPlace.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "place " << i);
            // -0 and +0 are equal distances: pool order decides between them.
            ASSERT_EQ(sorted[i].size.x, expected[i].size.x);
            // Compared as bits because == treats -0 and +0 as equal and fails for a NaN even when
            // the record is right.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(sorted[i].cameraDistance),
                      std::bit_cast<std::uint32_t>(expected[i].cameraDistance));
            ASSERT_EQ(inPlace[i].size.x, expected[i].size.x);
        }
    }
}
} // namespace
