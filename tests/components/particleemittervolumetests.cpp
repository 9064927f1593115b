#include "componentfixture.h"

#include "systems/graphics/linedata.h"
#include "vesperengines/components/particleemittervolume.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace componenttest;

class ParticleEmitterVolumeTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        ParticleEmitterVolume::Generator().seed(99);
    }

    // One burst of count spawns, every one landing on a retired particle.
    static ParticleEmitterVolume Burst(unsigned count)
    {
        ParticleEmitterVolume prototype;
        prototype.MaxParticle = count;
        prototype.EmissionRate = 0;
        prototype.BurstAmount = count;
        prototype.isBurstOnce = true;
        prototype.LifeTimeRange = Vec2D(10.0f, 10.0f);
        return prototype;
    }

    ParticleEmitterVolume* Volume(GameObject* object, const ParticleEmitterVolume& prototype)
    {
        auto* volume = static_cast<ParticleEmitterVolume*>(object->AddComponent(prototype));
        volume->ParticleUpdate();
        return volume;
    }
};

TEST_F(ParticleEmitterVolumeTest, CuboidSpawnsLieInTheTurnedBox)
{
    ParticleEmitterVolume prototype = Burst(300);
    prototype.CuboidWidth = 8.0f;
    prototype.CuboidHeight = 2.0f;
    prototype.CuboidLength = 4.0f;
    const Vec3D at(1.0f, 2.0f, 3.0f);
    // Turned 90 degrees about y: the box's width lies along world z, its length along world x.
    ParticleEmitterVolume* volume = Volume(Object("box", at, Vec3D(0.0f, 90.0f, 0.0f)), prototype);
    float widest = 0.0f;
    for (const Particle& p : volume->particles)
    {
        ASSERT_EQ(p.onOff, 1.0f);
        const Vec3D d = p.position - at;
        EXPECT_LE(std::fabs(d.x), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(d.y), 1.0f + 1e-4f);
        EXPECT_LE(std::fabs(d.z), 4.0f + 1e-4f);
        widest = std::max(widest, std::fabs(d.z));
        // Zero velocities: particles stay where they were spawned.
        EXPECT_EQ(p.velocity, Vec3D(0.0f, 0.0f, 0.0f));
    }
    EXPECT_GT(widest, 3.0f);
}

TEST_F(ParticleEmitterVolumeTest, AFlatSphereSpawnsInTheOwnersPlane)
{
    ParticleEmitterVolume prototype = Burst(200);
    prototype.SpawnVolume = PS_SPHERE;
    prototype.SphereRadius = 3.0f;
    prototype.SphereHeightModifier = 0.0f;
    const Vec3D at(0.0f, 5.0f, 0.0f);
    ParticleEmitterVolume* flat = Volume(Object("flat", at), prototype);
    for (const Particle& p : flat->particles)
    {
        EXPECT_FLOAT_EQ(p.position.y, 5.0f);
        EXPECT_LE(vec3Distance(p.position, at), 3.0f * 1.002f);
    }

    prototype.SphereHeightModifier = 1.0f;
    prototype.SpawnAlongCircumference = true;
    ParticleEmitterVolume* shell = Volume(Object("shell", at), prototype);
    for (const Particle& p : shell->particles)
        EXPECT_NEAR(vec3Distance(p.position, at), 3.0f, 0.02f);
}

TEST_F(ParticleEmitterVolumeTest, VelocitiesAreDrawnPerAxisOrAlongTheExternalDirection)
{
    ParticleEmitterVolume prototype = Burst(100);
    prototype.MinVelocity = Vec3D(1.0f, 0.0f, 0.0f);
    prototype.MaxVelocity = Vec3D(-1.0f, 0.0f, 2.0f);
    ParticleEmitterVolume* drawn = Volume(Object("drawn", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(0.0f, 45.0f, 0.0f)), prototype);
    for (const Particle& p : drawn->particles)
    {
        // A larger minimum reverses the interval; the owner's turn plays no part.
        EXPECT_LE(std::fabs(p.direction.x), 1.0f);
        EXPECT_GE(p.direction.z, 0.0f);
        EXPECT_LE(p.direction.z, 2.0f);
        EXPECT_EQ(p.direction.y, 0.0f);
    }

    prototype.MinVelocity = prototype.MaxVelocity = Vec3D(3.0f, 4.0f, 0.0f);
    prototype.useExtDirection = true;
    prototype.extDirection = Vec3D(0.0f, 1.0f, 0.0f);
    ParticleEmitterVolume* along = Volume(Object("along"), prototype);
    for (const Particle& p : along->particles)
    {
        EXPECT_FLOAT_EQ(p.velocity.x, 0.0f);
        EXPECT_NEAR(p.velocity.y, 5.0f, 0.01f);
    }
}

TEST_F(ParticleEmitterVolumeTest, TheOutlineFollowsTheShapeAndASecondWakeListsTheVolumeOnce)
{
    frameLines.RenderedDataClean();
    ParticleEmitterVolume* box = Volume(Object("box"), Burst(1));
    const std::size_t before = frameLines.m_lineSegVec.size();
    Call(box, "DebugDraw");
    EXPECT_EQ(frameLines.m_lineSegVec.size() - before, 12u);

    box->SpawnVolume = static_cast<PARTICLE_SPAWN_VOLUME>(7);
    const std::size_t none = frameLines.m_lineSegVec.size();
    Call(box, "DebugDraw");
    EXPECT_EQ(frameLines.m_lineSegVec.size(), none);

    EXPECT_EQ(std::count(Renderer().m_ParticleVolumeComp.begin(), Renderer().m_ParticleVolumeComp.end(), box), 1);
    Call(box, "VirtualOnAwake");
    EXPECT_EQ(std::count(Renderer().m_ParticleVolumeComp.begin(), Renderer().m_ParticleVolumeComp.end(), box), 1);
    box->GetGameObject()->RemoveComponent(box);
    EXPECT_TRUE(Renderer().m_ParticleVolumeComp.empty());
}
} // namespace
