// The emitters' particle list and the billboard records.

#include "systems/core/memory/heapcounter.h"
#include "systems/graphics/cloudinstance.h"
#include "systems/graphics/particle.h"
#include "systems/graphics/particlelist.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(ParticleListTest, PushBackLinksBothWaysAndCountsNodes)
{
    std::vector<Particle> pool(3);
    // The baseline is taken once the pool is allocated, so later differences show only what the
    // lists themselves allocate.
    const std::int64_t before = totalHeapBytes.load();
    {
        ParticleList list;
        list.Clear();
        EXPECT_EQ(list.first, nullptr);
        EXPECT_EQ(list.count, 0);
        for (Particle& p : pool)
            list.PushBack(&p);
        EXPECT_EQ(list.count, 3);
        // Each node is three pointers (value, prev, next), 24 bytes on a 64-bit build. The
        // particles are not copied: the nodes point into the pool.
        EXPECT_EQ(totalHeapBytes.load() - before, 3 * 24);
        EXPECT_EQ(list.first->prev, nullptr);
        EXPECT_EQ(list.last->next, nullptr);
        Particle* backwards[3] = {};
        int walked = 0;
        // Walking prev from the tail gives the pool in reverse. The bound of 3 keeps a chain that
        // loops from writing past backwards.
        for (const ParticleList::Node* node = list.last; node != nullptr && walked < 3; node = node->prev)
            backwards[walked++] = node->value;
        EXPECT_EQ(walked, 3);
        EXPECT_EQ(backwards[0], &pool[2]);
        EXPECT_EQ(backwards[1], &pool[1]);
        EXPECT_EQ(backwards[2], &pool[0]);

        // A copy owns nodes of its own; the source keeps its chain.
        ParticleList copy(list);
        EXPECT_EQ(copy.count, 3);
        EXPECT_NE(copy.first, list.first);
        EXPECT_EQ(copy.first->next->value, &pool[1]);
        EXPECT_EQ(totalHeapBytes.load() - before, 6 * 24);
        copy.Clear();
        EXPECT_EQ(copy.count, 0);
        EXPECT_EQ(copy.last, nullptr);
        EXPECT_EQ(totalHeapBytes.load() - before, 3 * 24);

        // The move hands over the chain and leaves list empty, so the two destructors at the end
        // of the block do not free the same nodes.
        ParticleList moved(std::move(list));
        EXPECT_EQ(moved.count, 3);
        EXPECT_EQ(list.first, nullptr);
    }
    // The destructor frees every node.
    EXPECT_EQ(totalHeapBytes.load(), before);
}

TEST(ParticleRecordTest, FreshValues)
{
    const Particle p;
    EXPECT_EQ(p.size, Vec2D(1.0f, 0.0f));
    EXPECT_EQ(p.color, Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(p.startColor, Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(p.endColor, Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(p.lifeTime, 1.0f);
    EXPECT_EQ(p.remainingTime, 0.0f);
    EXPECT_EQ(p.onOff, 0.0f);
    EXPECT_EQ(p.cameraDistance, 0.0f);
    EXPECT_EQ(p.spawnOffset, Vec3D(0.0f, 0.0f, 0.0f));
    // The sizes are pinned, so a member that makes either record larger fails here until the
    // number is changed with it.
    EXPECT_EQ(sizeof(Particle), 156u);
    EXPECT_EQ(sizeof(CloudInstance), 52u);
}
} // namespace
