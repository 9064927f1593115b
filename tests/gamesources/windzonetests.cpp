// Wind zones: the leaf emitter sized to the zone, the trails' random paths, their progress,
// shape, drift and respawn, and the zone frozen while the player is far.

#include "boundgamefixture.h"
#include "dllbodies.h"
#include "windzonepaths.h"

#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/components/windzone.h"

#include <cmath>
#include <cstdint>

namespace
{
using namespace gamesourcestest;

// Every draw from one seed is the same fraction of its range.
std::uint32_t FixedSeed()
{
    return 5489u;
}

// A new seed per draw, so a run of frames sees many different draws.
std::uint32_t CountingSeed()
{
    static std::uint32_t next = 1u;
    return next++;
}

void ExpectColor(const Color& actual, const Color& expected, const char* label)
{
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(actual.v[c], expected.v[c], 1e-5f) << label << " channel " << c;
}

bool IsFinite(const Vec3D& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class WindzoneTest : public BoundGameTest
{
protected:
    // A zone at origin of scale, its forward along +z, with a trail renderer of trailCount trails.
    Windzone* MakeZone(const Vec3D& scale, int trailCount, const Vec3D& origin = Vec3D(0.0f, 0.0f, 0.0f))
    {
        GameObject* object = Spawn("WindZone");
        object->GetTransform()->SetWorldPosition(origin);
        object->GetTransform()->SetWorldScale(scale);
        // The zone first: a start on adding it finds no trails and keeps no paths.
        auto* zone = object->AddComponent<Windzone>();
        if (trailCount > 0)
            object->AddComponent<TrailRenderer>()->trailObjs.resize(static_cast<std::size_t>(trailCount));
        return zone;
    }

    // One trail with a path of its own: spawn at 0, kill at 1, a size of 4 and a life of 2.
    Windzone* MakeSingleTrailZone()
    {
        Windzone* zone = MakeZone(Vec3D(10.0f, 10.0f, 100.0f), 1);
        zone->trails = zone->GetGameObject()->GetComponent<TrailRenderer>();
        Windzone::TrailMovement path;
        path.spawnRatio = 0.0f;
        path.killRatio = 1.0f;
        path.maxSize = 4.0f;
        path.maxLifetime = 2.0f;
        zone->trailPaths = {path};
        zone->respawnDelay = 1.0f;
        return zone;
    }

    Trails& TrailOf(Windzone* zone) { return zone->trails->trailObjs.front(); }

    // The zone's scale as its transform keeps it, within the fast length's rounding of the set one.
    static Vec3D Scale(Windzone* zone) { return zone->GetGameObject()->GetTransform()->GetWorldScale(); }

    // The offset lengthRatio zone lengths ahead of the zone's origin.
    static Vec3D Along(Windzone* zone, float lengthRatio)
    {
        const Transform* frame = zone->GetGameObject()->GetTransform();
        return frame->GetForwardVector() * (lengthRatio * frame->GetWorldScale().z);
    }

    // How far ahead of the zone's origin a trail is, in units.
    static float Ahead(Windzone* zone, const Trails& trail)
    {
        return vec3DotProduct(trail.position, zone->GetGameObject()->GetTransform()->GetForwardVector());
    }
};

TEST_F(WindzoneTest, TheLeafEmitterIsSizedToTheZoneUnlessItHasNoPush)
{
    struct SizingCase
    {
        Vec3D scale;
        float push;
        bool sized;
    };
    const SizingCase cases[] = {
        {Vec3D(4.0f, 2.0f, 20.0f), 5.0f, true},
        {Vec3D(4.0f, 2.0f, 20.0f), 0.0f, false},
    };
    for (const SizingCase& c : cases)
    {
        Windzone* zone = MakeZone(c.scale, 0);
        zone->pushTargetMaxVelocity = c.push;
        // The first child with an emitter gives the leaves; one without comes before it.
        Spawn("Plain")->SetParent(zone->GetGameObject());
        GameObject* first = Spawn("Leaves");
        first->SetParent(zone->GetGameObject());
        auto* leaves = first->AddComponent<ParticleEmitter>();
        GameObject* second = Spawn("MoreLeaves");
        second->SetParent(zone->GetGameObject());
        second->AddComponent<ParticleEmitter>();

        Windzone_Start(zone);

        const Vec3D scale = Scale(zone);
        EXPECT_NEAR(scale.x, c.scale.x, 0.01f * c.scale.x);
        EXPECT_EQ(zone->leafParticles, leaves);
        EXPECT_TRUE(zone->trailPaths.empty());
        if (c.sized)
        {
            EXPECT_FLOAT_EQ(leaves->PlaneWidth, scale.x);
            EXPECT_FLOAT_EQ(leaves->PlaneHeight, scale.y);
            EXPECT_FLOAT_EQ(leaves->StartSpeed.x, 7.5f);
            EXPECT_FLOAT_EQ(leaves->StartSpeed.y, 12.5f);
            EXPECT_FLOAT_EQ(leaves->LifeTimeRange.x, 0.075f * scale.z);
            EXPECT_FLOAT_EQ(leaves->LifeTimeRange.y, 0.125f * scale.z);
            EXPECT_NEAR(leaves->LifeTimeRange.x, 1.5f, 0.01f);
        }
        else
        {
            // The emitter's own defaults.
            EXPECT_EQ(leaves->PlaneWidth, 10.0f);
            EXPECT_EQ(leaves->StartSpeed.x, 1.0f);
            EXPECT_EQ(leaves->LifeTimeRange.y, 1.0f);
        }
    }

    // Without an emitting child the zone keeps the emitter it was given.
    Windzone* zone = MakeZone(Vec3D(4.0f, 2.0f, 20.0f), 0);
    ParticleEmitter given;
    zone->leafParticles = &given;
    zone->pushTargetMaxVelocity = 5.0f;
    Windzone_Start(zone);
    EXPECT_EQ(zone->leafParticles, &given);
    EXPECT_FLOAT_EQ(given.PlaneWidth, Scale(zone).x);
}

TEST_F(WindzoneTest, ANewPathTakesItsColoursByTheTwoColourModes)
{
    SetRandomSeedSource(&FixedSeed);
    const float u = RandomFloat(0.0f, 1.0f);
    const Color startMin(0.0f, 0.0f, 0.0f, 1.0f), startMax(1.0f, 0.5f, 0.0f, 1.0f);
    const Color endMin(0.0f, 0.0f, 1.0f, 0.0f), endMax(0.0f, 1.0f, 1.0f, 1.0f);
    const Color startMixed(u, 0.5f * u, 0.0f, 1.0f), endMixed(0.0f, u, 1.0f, u);
    struct ColourCase
    {
        bool lerpOverLifetime;
        bool useRange;
        Color start;
        Color end;
    };
    const ColourCase cases[] = {
        {true, true, startMixed, endMixed},
        {true, false, startMin, endMax},
        {false, true, startMixed, startMixed},
        {false, false, startMin, startMin},
    };
    for (const ColourCase& c : cases)
    {
        Windzone zone;
        zone.lerpColorOverLifetime = c.lerpOverLifetime;
        zone.useColorRange = c.useRange;
        zone.startColorMin = startMin;
        zone.startColorMax = startMax;
        zone.endColorMin = endMin;
        zone.endColorMax = endMax;
        Windzone::TrailMovement path;
        const windzone::Offsets start = windzone::NewPath(zone, path);
        ExpectColor(path.startColor, c.start, "start");
        ExpectColor(path.endColor, c.end, "end");
        EXPECT_NEAR(start.up, u - 0.5f, 1e-6f);
        EXPECT_NEAR(start.right, u - 0.5f, 1e-6f);
        EXPECT_NEAR(path.spawnRatio, zone.spawnRangeMin + u * (zone.spawnRangeMax - zone.spawnRangeMin), 1e-6f);
        EXPECT_NEAR(path.killRatio, zone.killRangeMin + u * (zone.killRangeMax - zone.killRangeMin), 1e-6f);
    }
}

TEST_F(WindzoneTest, ProgressRunsFromTheSpawnToTheKillRatio)
{
    Windzone::TrailMovement path;
    path.spawnRatio = -1.0f;
    path.killRatio = 2.0f;
    const std::pair<float, float> cases[] = {{-2.0f, 0.0f}, {-1.0f, 0.0f}, {0.5f, 0.5f},
                                             {2.0f, 1.0f},  {3.0f, 1.0f},  {0.2f, 0.4f}};
    for (const auto& [ratio, progress] : cases)
        EXPECT_NEAR(windzone::Progress(path, ratio), progress, 1e-6f) << ratio;
    // A path that dies where it spawns is at its start or at its end, never halfway.
    path.killRatio = path.spawnRatio;
    EXPECT_EQ(windzone::Progress(path, -1.0f), 0.0f);
    EXPECT_EQ(windzone::Progress(path, -0.5f), 1.0f);
}

TEST_F(WindzoneTest, StartPlacesEveryTrailAlongItsPathAtItsSizeThere)
{
    SetRandomSeedSource(&FixedSeed);
    const float u = RandomFloat(0.0f, 1.0f);
    Windzone* zone = MakeZone(Vec3D(10.0f, 20.0f, 100.0f), 3, Vec3D(50.0f, 0.0f, 0.0f));
    zone->maxSizeRangeMin = zone->maxSizeRangeMax = 6.0f;
    zone->maxLifetimeRangeMin = zone->maxLifetimeRangeMax = 0.8f;
    Windzone_Start(zone);

    ASSERT_EQ(zone->trailPaths.size(), 3u);
    const Windzone::TrailMovement& path = zone->trailPaths.front();
    const float along = path.spawnRatio + u * (path.killRatio - path.spawnRatio);
    const float progress = windzone::Progress(path, along);
    for (const Trails& trail : zone->trails->trailObjs)
    {
        // Offsets from the zone's origin, for a renderer that adds it.
        EXPECT_NEAR(Ahead(zone, trail), along * Scale(zone).z, 1e-3f);
        EXPECT_FALSE(trail.InWorldPosition);
        EXPECT_TRUE(trail.AlphaTrailing);
        EXPECT_TRUE(trail.EaseOutScale);
        EXPECT_EQ(trail.spawnDuration, 0.0f);
        EXPECT_NEAR(trail.TrailScale.x, 6.0f * progress, 1e-5f);
        EXPECT_NEAR(trail.TrailScale.y, 6.0f * progress, 1e-5f);
        EXPECT_NEAR(trail.lifeTime, 0.8f * progress, 1e-5f);
    }
    EXPECT_NEAR(path.currUp, u - 0.5f, 1e-6f);
    EXPECT_NEAR(path.goalUp, (u - 0.5f) + (2.0f * u - 1.0f) * zone->windVariationFactorUp, 1e-6f);
}

TEST_F(WindzoneTest, ATrailIsWidestAndLongestHalfwayAndVanishesAtBothEnds)
{
    // At time scale 0 nothing moves forward, so the trail stays at the ratio it was put at.
    game->time.timeScale = 0.0f;
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.0f}, {1.5f, 0.0f}};
    for (const auto& [ratio, share] : cases)
    {
        Windzone* zone = MakeSingleTrailZone();
        TrailOf(zone).position = Along(zone, ratio);
        Windzone_Update(zone);
        EXPECT_NEAR(TrailOf(zone).TrailScale.x, 4.0f * share, 1e-4f) << ratio;
        EXPECT_NEAR(TrailOf(zone).TrailScale.y, 4.0f * share, 1e-4f) << ratio;
        EXPECT_NEAR(TrailOf(zone).lifeTime, 2.0f * share, 1e-4f) << ratio;
    }
}

TEST_F(WindzoneTest, ATrailRespawnsTheFirstFramePastItsKillPointByTheDelayAndIsThenInvisible)
{
    SetRandomSeedSource(&FixedSeed);
    Windzone* zone = MakeSingleTrailZone();
    zone->pushTargetMaxVelocity = 60.0f;
    Windzone::TrailMovement& path = zone->trailPaths.front();
    path.startColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    path.endColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    path.pathTime = 0.5f;
    // One frame moves the trail one unit, about a hundredth of the zone: from 1.985 to 1.995 and on.
    TrailOf(zone).position = Along(zone, 1.985f);
    Windzone_Update(zone);
    EXPECT_NEAR(Ahead(zone, TrailOf(zone)), 1.985f * Scale(zone).z + 1.0f, 1e-3f);
    EXPECT_GT(path.pathTime, 0.5f);

    Windzone_Update(zone);
    const float u = RandomFloat(0.0f, 1.0f);
    EXPECT_EQ(path.pathTime, 0.0f);
    EXPECT_EQ(TrailOf(zone).TrailScale.x, 0.0f);
    EXPECT_EQ(TrailOf(zone).TrailScale.y, 0.0f);
    EXPECT_EQ(TrailOf(zone).lifeTime, 0.0f);
    EXPECT_NEAR(Ahead(zone, TrailOf(zone)), path.spawnRatio * Scale(zone).z, 1e-3f);
    EXPECT_NEAR(path.spawnRatio, zone->spawnRangeMin + u * (zone->spawnRangeMax - zone->spawnRangeMin), 1e-6f);
    ExpectColor(TrailOf(zone).TrailColor, path.startColor, "respawned");
}

TEST_F(WindzoneTest, DriftTargetsStayInTheSideBandHoweverLargeTheVariation)
{
    SetRandomSeedSource(&CountingSeed);
    Windzone* zone = MakeZone(Vec3D(10.0f, 10.0f, 100.0f), 4);
    zone->windVariationFactorUp = 50.0f;
    zone->windVariationFactorRight = 80.0f;
    zone->outOfBoundsVariationAllowance = 0.25f;
    zone->lerpStrengthMin = zone->lerpStrengthMax = 1.0f;
    zone->pushTargetMaxVelocity = 600.0f;
    Windzone_Start(zone);
    float highest = 0.0f;
    for (int frame = 0; frame < 200; ++frame)
    {
        Windzone_Update(zone);
        for (const Windzone::TrailMovement& path : zone->trailPaths)
        {
            for (float goal : {path.goalUp, path.goalRight})
            {
                ASSERT_GE(goal, -0.75f) << frame;
                ASSERT_LE(goal, 0.75f) << frame;
                highest = std::max(highest, std::abs(goal));
            }
        }
    }
    // The band's edge is reached, not just kept away from.
    EXPECT_FLOAT_EQ(highest, 0.75f);
}

TEST_F(WindzoneTest, AtTimeScaleZeroTrailsStopMovingOnButStillDriftSideways)
{
    game->time.timeScale = 0.0f;
    Windzone* zone = MakeSingleTrailZone();
    zone->pushTargetMaxVelocity = 600.0f;
    Windzone::TrailMovement& path = zone->trailPaths.front();
    path.goalUp = 0.4f;
    path.goalRight = -0.3f;
    path.pathTime = 0.5f;
    zone->lerpStrengthMin = 0.0f;
    zone->lerpStrengthMax = 0.2f;
    TrailOf(zone).position = Along(zone, 0.5f);
    Windzone_Update(zone);

    // A tenth of the way, the share half a second after a respawn.
    EXPECT_NEAR(path.currUp, 0.04f, 1e-6f);
    EXPECT_NEAR(path.currRight, -0.03f, 1e-6f);
    EXPECT_EQ(path.pathTime, 0.5f);
    const Transform* frame = zone->GetGameObject()->GetTransform();
    EXPECT_NEAR(Ahead(zone, TrailOf(zone)), 0.5f * Scale(zone).z, 1e-4f);
    EXPECT_NEAR(vec3DotProduct(TrailOf(zone).position, frame->GetUpVector()), 0.04f * Scale(zone).y, 1e-4f);
    EXPECT_NEAR(vec3DotProduct(TrailOf(zone).position, frame->GetRightVector()), -0.03f * Scale(zone).x, 1e-4f);
}

TEST_F(WindzoneTest, AFarPlayerFreezesTheZoneMeasuredWithoutHeight)
{
    GameObject* avenna = Spawn("Avenna");
    ThirdPersonController player;
    player.transform = avenna->GetTransform();
    struct DistanceCase
    {
        Vec3D at;
        bool hasPlayer;
        bool runs;
    };
    const DistanceCase cases[] = {
        {Vec3D(0.0f, 0.0f, 500.0f), true, true},
        {Vec3D(0.0f, 50000.0f, 0.0f), true, true},
        {Vec3D(8000.0f, 0.0f, 7000.0f), true, false},
        {Vec3D(20000.0f, 0.0f, 0.0f), false, true},
    };
    for (const DistanceCase& c : cases)
    {
        Windzone* zone = MakeSingleTrailZone();
        zone->pushTargetMaxVelocity = 60.0f;
        zone->player = c.hasPlayer ? &player : nullptr;
        avenna->GetTransform()->SetWorldPosition(c.at);
        TrailOf(zone).position = Along(zone, 0.5f);
        const float before = Ahead(zone, TrailOf(zone));
        Windzone_Update(zone);
        EXPECT_EQ(Ahead(zone, TrailOf(zone)) != before, c.runs) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
}

TEST_F(WindzoneTest, AFlatZoneKeepsNoNaNAndAZoneWithoutTrailsNoState)
{
    SetRandomSeedSource(&CountingSeed);
    Windzone* flat = MakeZone(Vec3D(10.0f, 10.0f, 0.0f), 2);
    flat->pushTargetMaxVelocity = 60.0f;
    Windzone_Start(flat);
    for (int frame = 0; frame < 5; ++frame)
        Windzone_Update(flat);
    for (const Trails& trail : flat->trails->trailObjs)
    {
        EXPECT_TRUE(IsFinite(trail.position));
        EXPECT_TRUE(std::isfinite(trail.TrailScale.x) && std::isfinite(trail.lifeTime));
    }

    Windzone* bare = MakeZone(Vec3D(10.0f, 10.0f, 100.0f), 0);
    Windzone_Start(bare);
    Windzone_Update(bare);
    EXPECT_EQ(bare->trails, nullptr);
    EXPECT_TRUE(bare->trailPaths.empty());

    // More trails than paths: only those with a path move.
    Windzone* zone = MakeSingleTrailZone();
    zone->pushTargetMaxVelocity = 60.0f;
    zone->trails->trailObjs.resize(2);
    Windzone_Update(zone);
    EXPECT_EQ(Ahead(zone, zone->trails->trailObjs[1]), 0.0f);
}
} // namespace
