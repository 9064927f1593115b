#include "componentfixture.h"

#include "systems/core/serialization/dataobject.h"
#include "vesperengines/components/particleemitter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace
{
using namespace componenttest;

class ParticleEmitterTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        ParticleEmitter::Generator().seed(1234);
    }

    ParticleEmitter* Emitter(GameObject* object, const ParticleEmitter& prototype)
    {
        return static_cast<ParticleEmitter*>(object->AddComponent(prototype));
    }

    // A pool large enough and lives long enough that no spawn attempt is lost.
    static ParticleEmitter Roomy()
    {
        ParticleEmitter prototype;
        prototype.MaxParticle = 400;
        prototype.LifeTimeRange = Vec2D(100.0f, 100.0f);
        return prototype;
    }

    static void Updates(ParticleEmitter* emitter, int count)
    {
        for (int i = 0; i < count; ++i)
            emitter->ParticleUpdate();
    }

    static int Alive(const ParticleEmitter* emitter)
    {
        int alive = 0;
        for (const Particle& p : emitter->particles)
            alive += p.onOff == 1.0f ? 1 : 0;
        return alive;
    }
};

struct RateCase
{
    const char* name;
    unsigned rate;
    float period;
    unsigned burst;
    bool burstOnce;
    int updates;
    int expected;
};

TEST_F(ParticleEmitterTest, SpawnsTheCountItsRateOrBurstGivesOverTime)
{
    const RateCase cases[] = {
        // The timer must exceed 0.1 s: six steps of 1/60 do not, so every seventh update spawns.
        {"ten per second", 10, 1.0f, 0, false, 70, 9},
        {"two per second", 2, 1.0f, 0, false, 100, 3},
        // Below one step's length: from the second update on, two attempts per update.
        {"120 per second", 120, 1.0f, 0, false, 10, 18},
        {"no period spawns nothing", 10, 0.0f, 0, false, 50, 0},
        {"burst every update", 0, 1.0f, 10, false, 3, 30},
        {"burst once", 0, 1.0f, 10, true, 5, 10},
    };
    for (const RateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleEmitter prototype = Roomy();
        prototype.EmissionRate = c.rate;
        prototype.EmissionOverTime = c.period;
        prototype.BurstAmount = c.burst;
        prototype.isBurstOnce = c.burstOnce;
        ParticleEmitter* emitter = Emitter(Object("fountain"), prototype);
        Updates(emitter, c.updates);
        EXPECT_EQ(Alive(emitter), c.expected);
    }
}

TEST_F(ParticleEmitterTest, DefaultsKeepAtMostTheirPoolAliveAndLoseAttemptsOnLivingParticles)
{
    ParticleEmitter* emitter = Emitter(Object("fountain"), ParticleEmitter());
    ASSERT_EQ(emitter->particles.size(), 5u);
    int most = 0;
    for (int i = 0; i < 600; ++i)
    {
        emitter->ParticleUpdate();
        most = std::max(most, Alive(emitter));
    }
    // Life 1 s plus 1 s of ease-in at one spawn per seven updates: 2 s hold more than the pool.
    EXPECT_EQ(most, 5);
}

TEST_F(ParticleEmitterTest, TheSameSeedGivesTheSameParticles)
{
    ParticleEmitter prototype = Roomy();
    prototype.EmissionRate = 120;
    prototype.StartSize = Vec4D(0.5f, 0.5f, 2.0f, 3.0f);
    ParticleEmitter* first = Emitter(Object("a"), prototype);
    Updates(first, 20);
    ParticleEmitter::Generator().seed(1234);
    ParticleEmitter* second = Emitter(Object("b"), prototype);
    Updates(second, 20);
    ASSERT_EQ(first->particles.size(), second->particles.size());
    for (std::size_t i = 0; i < first->particles.size(); ++i)
    {
        EXPECT_EQ(first->particles[i].position, second->particles[i].position) << i;
        EXPECT_EQ(first->particles[i].startSize, second->particles[i].startSize) << i;
    }
}

TEST_F(ParticleEmitterTest, SpawnsLieInsideTheirShape)
{
    const Vec3D at(3.0f, 4.0f, 5.0f);
    ParticleEmitter prototype = Roomy();
    prototype.MaxParticle = 200;
    prototype.EmissionRate = 0;
    prototype.BurstAmount = 200;
    prototype.isBurstOnce = true;
    prototype.StartSpeed = Vec2D(0.0f, 0.0f);
    prototype.EndSpeed = Vec2D(0.0f, 0.0f);

    prototype.ParticleShape = P_SPHERE;
    prototype.SphereShapeRadius = 2.0f;
    ParticleEmitter* sphere = Emitter(Object("sphere", at), prototype);
    sphere->ParticleUpdate();
    for (const Particle& p : sphere->particles)
        EXPECT_LE(vec3Distance(p.position, at), 2.0f * 1.002f);

    prototype.ParticleShape = P_PLANE;
    prototype.PlaneWidth = 4.0f;
    prototype.PlaneHeight = 2.0f;
    ParticleEmitter* plane = Emitter(Object("plane", at), prototype);
    plane->ParticleUpdate();
    for (const Particle& p : plane->particles)
    {
        EXPECT_FLOAT_EQ(p.position.y, at.y);
        EXPECT_LE(std::fabs(p.position.x - at.x), 2.0f);
        EXPECT_LE(std::fabs(p.position.z - at.z), 1.0f);
        EXPECT_EQ(p.direction, Vec3D(0.0f, 1.0f, 0.0f));
    }

    prototype.ParticleShape = P_CONE;
    prototype.ConeShapeRadius = 1.0f;
    prototype.ConeHeight = 3.0f;
    ParticleEmitter* cone = Emitter(Object("cone", at), prototype);
    cone->ParticleUpdate();
    for (const Particle& p : cone->particles)
    {
        EXPECT_EQ(p.position, at);
        // Toward the square of side 2 three units along +z.
        EXPECT_NEAR(vec3Length(p.direction), 3.0f, 0.01f);
        EXPECT_GT(p.direction.z, 0.0f);
        EXPECT_LE(std::fabs(p.direction.x), p.direction.z / 3.0f + 1e-4f);
    }
}

TEST_F(ParticleEmitterTest, ConeDirectionsAreTurnedTwiceByTheEmittersRotation)
{
    ParticleEmitter prototype = Roomy();
    prototype.ParticleShape = P_CONE;
    prototype.ConeShapeRadius = 0.0f;
    prototype.EmissionRate = 0;
    prototype.BurstAmount = 1;
    prototype.isBurstOnce = true;
    ParticleEmitter* cone = Emitter(Object("cone", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(90.0f, 0.0f, 0.0f)), prototype);
    cone->ParticleUpdate();
    const Particle& p = cone->particles[0];
    // The axis +z turned once about x points along -y; turned again, along -z.
    EXPECT_NEAR(p.direction.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.direction.y, 0.0f, 1e-3f);
    EXPECT_NEAR(p.direction.z, -3.0f, 1e-2f);
}

TEST_F(ParticleEmitterTest, ColourSizeRotationAndEaseInFollowTheAge)
{
    ParticleEmitter prototype;
    prototype.MaxParticle = 1;
    prototype.EmissionRate = 0;
    prototype.BurstAmount = 1;
    prototype.isBurstOnce = true;
    prototype.LifeTimeRange = Vec2D(2.0f, 2.0f);
    prototype.EaseInTime = 1.0f;
    prototype.particleStartColor[0] = prototype.particleStartColor[1] = Color(1.0f, 0.0f, 0.0f, 0.8f);
    prototype.particleEndColor[0] = prototype.particleEndColor[1] = Color(0.0f, 0.0f, 1.0f, 0.0f);
    prototype.StartSize = Vec4D(2.0f, 2.0f, 2.0f, 2.0f);
    prototype.EndSize = Vec4D(0.0f, 0.0f, 0.0f, 0.0f);
    prototype.StartRotationRange = Vec2D(90.0f, 90.0f);
    prototype.EndRotationRange = Vec2D(0.0f, 0.0f);
    ParticleEmitter* emitter = Emitter(Object("one"), prototype);

    // Half of the ease-in second gone: the start colour at half its alpha.
    Updates(emitter, 30);
    const Particle& p = emitter->particles[0];
    EXPECT_NEAR(p.remainingTime, 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(p.color.r, 1.0f);
    EXPECT_NEAR(p.color.a, 0.4f, 1e-4f);
    // u = r / (L + E) = 2.5 / 3.
    EXPECT_NEAR(p.size.x, 2.0f * 2.5f / 3.0f, 1e-4f);
    EXPECT_NEAR(p.rotation, 90.0f * 2.5f / 3.0f, 1e-3f);

    // Half the drawn life gone: halfway between the two colours.
    Updates(emitter, 90);
    EXPECT_NEAR(p.remainingTime, 1.0f, 1e-4f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.4f, 1e-4f);

    Updates(emitter, 61);
    EXPECT_EQ(p.onOff, 0.0f);

    // Without ease-in the blend starts at once, at full start alpha.
    prototype.EaseIn = false;
    ParticleEmitter* plain = Emitter(Object("plain"), prototype);
    plain->ParticleUpdate();
    EXPECT_NEAR(plain->particles[0].color.a, 0.8f, 0.01f);
}

TEST_F(ParticleEmitterTest, WorldParticlesMoveFreelyAndLocalOnesFollowTheEmitter)
{
    ParticleEmitter prototype;
    prototype.MaxParticle = 1;
    prototype.EmissionRate = 0;
    prototype.BurstAmount = 1;
    prototype.isBurstOnce = true;
    prototype.ParticleShape = P_PLANE;
    prototype.PlaneWidth = 0.0f;
    prototype.PlaneHeight = 0.0f;
    prototype.LifeTimeRange = Vec2D(10.0f, 10.0f);

    GameObject* worldOwner = Object("world");
    ParticleEmitter* world = Emitter(worldOwner, prototype);
    prototype.LocalPosition = true;
    GameObject* localOwner = Object("local");
    ParticleEmitter* local = Emitter(localOwner, prototype);

    Updates(world, 60);
    Updates(local, 60);
    // One unit a second upward at speed 1, in both modes.
    EXPECT_NEAR(world->particles[0].position.y, 1.0f, 0.02f);
    EXPECT_NEAR(local->particles[0].position.y, 1.0f, 0.04f);
    EXPECT_EQ(local->particles[0].spawnOffset, Vec3D(0.0f, 0.0f, 0.0f));

    worldOwner->GetTransform()->SetWorldPosition(Vec3D(10.0f, 0.0f, 0.0f));
    localOwner->GetTransform()->SetWorldPosition(Vec3D(10.0f, 0.0f, 0.0f));
    world->ParticleUpdate();
    local->ParticleUpdate();
    EXPECT_NEAR(world->particles[0].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(local->particles[0].position.x, 10.0f, 1e-4f);
}

TEST_F(ParticleEmitterTest, TimeScaleZeroFreezesAgeAndTimerButNotGravity)
{
    ParticleEmitter prototype = Roomy();
    prototype.Gravity = 0.5f;
    ParticleEmitter* emitter = Emitter(Object("frozen"), prototype);
    Updates(emitter, 8);
    ASSERT_EQ(Alive(emitter), 1);
    Particle* living = nullptr;
    for (Particle& p : emitter->particles)
        if (p.onOff == 1.0f)
            living = &p;
    game->time.timeScale = 0.0f;
    const float remaining = living->remainingTime;
    const Vec3D position = living->position;
    const float timer = emitter->emissionTimer;
    const float vy = living->velocity.y;
    Updates(emitter, 4);
    EXPECT_EQ(living->remainingTime, remaining);
    EXPECT_EQ(living->position, position);
    EXPECT_EQ(emitter->emissionTimer, timer);
    EXPECT_FLOAT_EQ(living->velocity.y, vy - 4 * 0.5f);
}

TEST_F(ParticleEmitterTest, BurstOnceSkipsLivingParticlesAndThenNeedsRearming)
{
    ParticleEmitter prototype = Roomy();
    prototype.MaxParticle = 4;
    prototype.EmissionRate = 0;
    prototype.BurstAmount = 4;
    ParticleEmitter* emitter = Emitter(Object("burst"), prototype);
    emitter->ParticleUpdate();
    ASSERT_EQ(Alive(emitter), 4);
    emitter->BurstOnce();
    EXPECT_EQ(emitter->EmissionRate, 0u);
    emitter->ParticleUpdate();
    // The burst met particles still marked alive; they retired in the same update.
    EXPECT_EQ(Alive(emitter), 0);
    Updates(emitter, 3);
    EXPECT_EQ(Alive(emitter), 0);
}

TEST_F(ParticleEmitterTest, SetMaxParticleSizesThePoolAndClampsLargeCounts)
{
    ParticleEmitter* emitter = Emitter(Object("pool"), ParticleEmitter());
    emitter->SetMaxParticle(12);
    EXPECT_EQ(emitter->MaxParticle, 12u);
    EXPECT_EQ(emitter->particles.size(), 12u);
    EXPECT_EQ(emitter->retireQueue.count, 12);
    for (const Particle& p : emitter->particles)
        EXPECT_EQ(p.remainingTime, -1.0f);

    emitter->SetMaxParticle(5000000);
    EXPECT_EQ(emitter->MaxParticle, ParticleEmitter::maxPoolSize);
    EXPECT_EQ(emitter->particles.size(), ParticleEmitter::maxPoolSize);
}

TEST_F(ParticleEmitterTest, WithoutATransformThePoolIsKeptAndTheErrorPrinted)
{
    // An emitter not yet added to an object: no owner, so no Transform.
    ParticleEmitter loose;
    testing::internal::CaptureStdout();
    loose.SetMaxParticle(9);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ERROR]: Transform component not found for particle emitter!\n");
    EXPECT_TRUE(loose.particles.empty());
    EXPECT_EQ(loose.MaxParticle, 5u);
}

TEST_F(ParticleEmitterTest, WakeNormalisesRangesAndListsTheEmitterOnceInALevelOnly)
{
    ParticleEmitter prototype;
    prototype.StartSize = Vec4D(1.0f, 2.0f, 0.5f, 3.0f);
    prototype.LifeTimeRange = Vec2D(3.0f, 1.0f);
    prototype.PlayOnAwake = false;
    ParticleEmitter* emitter = Emitter(Object("woken"), prototype);
    EXPECT_EQ(emitter->StartSize, Vec4D(1.0f, 2.0f, 1.0f, 3.0f));
    EXPECT_EQ(emitter->LifeTimeRange, Vec2D(3.0f, 3.0f));
    EXPECT_FALSE(emitter->Play);

    ParticleEmitter* other = Emitter(Object("other"), ParticleEmitter());
    EXPECT_EQ(other->emitterIndex, emitter->emitterIndex + 1);

    Call(emitter, "VirtualOnAwake");
    EXPECT_EQ(std::count(Renderer().m_ParticleEmitterComp.begin(), Renderer().m_ParticleEmitterComp.end(), emitter), 1);
    emitter->GetGameObject()->RemoveComponent(emitter);
    EXPECT_EQ(std::count(Renderer().m_ParticleEmitterComp.begin(), Renderer().m_ParticleEmitterComp.end(), emitter), 0);
    EXPECT_EQ(Renderer().m_ParticleEmitterComp.size(), 1u);
}

TEST_F(ParticleEmitterTest, CopiesKeepThePoolButNotTheRingAndMovesHandEverythingOver)
{
    ParticleEmitter prototype = Roomy();
    prototype.EmissionRate = 120;
    ParticleEmitter* emitter = Emitter(Object("source"), prototype);
    Updates(emitter, 5);

    ParticleEmitter copy(*emitter);
    EXPECT_EQ(copy.particles.size(), emitter->particles.size());
    EXPECT_EQ(copy.particles[0].position, emitter->particles[0].position);
    EXPECT_EQ(copy.retireQueue.count, 0);
    EXPECT_EQ(copy.billboard.vao, 0u);
    EXPECT_EQ(copy.EmissionRate, 120u);

    ParticleEmitter assigned;
    assigned = copy;
    EXPECT_EQ(assigned.retireQueue.count, 0);

    // The ring still points into the pool it came with.
    auto inPool = [](const ParticleEmitter& e) {
        const Particle* head = e.retireQueue.first->value;
        return head >= e.particles.data() && head < e.particles.data() + e.particles.size();
    };
    ParticleEmitter moved(std::move(*emitter));
    EXPECT_EQ(moved.retireQueue.count, 400);
    EXPECT_TRUE(inPool(moved));
    EXPECT_TRUE(emitter->particles.empty());
    EXPECT_EQ(emitter->retireQueue.count, 0);
    *emitter = std::move(moved);
    EXPECT_EQ(emitter->retireQueue.count, 400);
    EXPECT_TRUE(inPool(*emitter));
}

TEST_F(ParticleEmitterTest, EditsCorrectTheirMember)
{
    ParticleEmitter* emitter = Emitter(Object("edited"), ParticleEmitter());
    const ClassData* cls = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(ParticleEmitter)));
    auto edit = [&](const char* name) { emitter->editorVarCallback(*cls->FindVariable(name)); };

    emitter->SpeedOverTime = 0.0f;
    edit("SpeedOverTime");
    EXPECT_EQ(emitter->SpeedOverTime, 1.0f);
    emitter->RotationOverTime = 0.0f;
    edit("RotationOverTime");
    EXPECT_EQ(emitter->RotationOverTime, 0.0f);
    emitter->StartSize = Vec4D(3.0f, 1.0f, 2.0f, 4.0f);
    edit("StartSize");
    EXPECT_EQ(emitter->StartSize, Vec4D(3.0f, 1.0f, 3.0f, 4.0f));
    EXPECT_EQ(emitter->particles[0].size, Vec2D(3.0f, 1.0f));
    emitter->MaxParticle = 7;
    edit("MaxParticle");
    EXPECT_EQ(emitter->particles.size(), 7u);
    emitter->isBurstOnce = true;
    edit("isBurstOnce");
    EXPECT_EQ(emitter->EmissionRate, 0u);

    const float sphere = emitter->SphereShapeRadius;
    emitter->SetNewSphereRadius(5.0f);
    EXPECT_EQ(emitter->SphereShapeRadius, sphere);
}

TEST_F(ParticleEmitterTest, TheSavedFormCarriesTheTextureChildAndSixteenColours)
{
    ParticleEmitter* emitter = Emitter(Object("saved"), ParticleEmitter());
    emitter->particleStartColor[1] = Color(0.25f, 0.5f, 0.75f, 1.0f);
    emitter->particleEndColor[0] = Color(0.1f, 0.2f, 0.3f, 0.4f);
    DataObject written;
    static_cast<PrimoraClass*>(emitter)->onSerialize(written);
    ASSERT_EQ(written.getChildren().size(), 2u);
    EXPECT_EQ(written.getChildren()[0]->name, "Texture");
    EXPECT_FALSE(written.getChildren()[0]->exists("TexPath"));
    const DataObject& colours = *written.getChildren()[1];
    EXPECT_EQ(colours.name, "colors");
    EXPECT_EQ(colours.get("start1G", ""), "0.500000");
    EXPECT_EQ(colours.get("end0A", ""), "0.400000");

    ParticleEmitter read;
    static_cast<PrimoraClass&>(read).onUnserialize(written);
    EXPECT_EQ(read.particleStartColor[1].b, 0.75f);
    EXPECT_FLOAT_EQ(read.particleEndColor[0].g, 0.2f);
    EXPECT_EQ(read.tex, nullptr);

    DataObject damaged;
    DataObject& bad = damaged.createChild();
    bad.name = "colors";
    bad.set("start0R", "red");
    EXPECT_THROW(static_cast<PrimoraClass&>(read).onUnserialize(damaged), std::exception);
}

TEST_F(ParticleEmitterTest, TheSortedCopyRunsFarthestFirst)
{
    std::vector<Particle> pool(4);
    const float distances[] = {2.0f, 9.0f, 0.5f, 4.0f};
    for (int i = 0; i < 4; ++i)
        pool[i].cameraDistance = distances[i];
    std::vector<Particle> sorted;
    ParticleEmitter::SortFarToNear(pool, sorted);
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0].cameraDistance, 9.0f);
    EXPECT_EQ(sorted[1].cameraDistance, 4.0f);
    EXPECT_EQ(sorted[3].cameraDistance, 0.5f);
    EXPECT_EQ(pool[0].cameraDistance, 2.0f);
}
} // namespace
