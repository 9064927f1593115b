// One 3D step of a scene of bodies dropped on a floor, in our engine and in Bullet, in
// microseconds per step. Run: ALSOFT_DRIVERS=null build/release/benchmarks/bench_physics
//   --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//
// The scene is the resting pile of tests/physics/restingpile.h; 1/240 s steps for 3 simulated
// seconds, one thread. Bullet runs with its dynamic tree broad phase and default sequential
// impulse solver, one internal step per call, no rotation, no friction, no restitution and
// (unless "sleeping") no deactivation, as ours never sleeps. Each run then checks that no body
// lies below the floor top and nothing is non-finite, counts our steps whose contact set could
// not take every contact (limited_steps_per_run) and gives the fastest body's speed at the end,
// in any direction and vertically (fastest_at_end, fastest_vertical_at_end, units per second):
// how near the pile is to rest. Without friction a body that slid off its column keeps sliding.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "physics/restingpile.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/level.h"

namespace
{
using namespace restingpile;

constexpr float stepLength = 1.0f / 240.0f;
constexpr int stepsPerRun = 3 * 240;

// [SECTION] Ours: real objects and components in a running level

struct OurWorld
{
    std::unique_ptr<VesperEngine> engine;
    std::unique_ptr<GameEngine> game;
    std::vector<GameObject*> objects;

    explicit OurWorld(int bodies)
    {
        engine = std::make_unique<VesperEngine>();
        engine->rttiSys().Initialize();
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        GameEngine::loadState = 1;
        auto* level = new Level();
        level->root.SetName("bench");
        game->allLevels.push_back(level);
        game->currentLevel = level;

        objects = Build(bodies);
    }

    ~OurWorld()
    {
        game.reset();
        GameEngine::gameEngine = nullptr;
        GameEngine::loadState = 0;
    }

    void Step() { game->physic3d.Step(stepLength); }

    std::uint32_t LimitedSteps() const { return game->physic3d.limitedSteps; }

    // The sum of every body's coordinates: equal sums tell that a faster build kept the results.
    double PositionSum() const
    {
        double sum = 0.0;
        for (GameObject* object : objects)
        {
            const Vec3D& p = object->GetTransform()->GetWorldPosition();
            sum += static_cast<double>(p.x) + p.y + p.z;
        }
        return sum;
    }

    // The lowest body bottom, or NaN when something is not finite.
    float LowestBottom() const { return restingpile::LowestBottom(objects); }

    // The speed of the fastest body, in any direction or vertically: how far the pile is from rest.
    float FastestSpeed(bool vertical) const
    {
        float fastest = 0.0f;
        for (GameObject* object : objects)
        {
            const Vec3D& v = object->GetRigidbody3D()->velocity;
            fastest = std::max(fastest, vertical ? std::fabs(v.y) : std::sqrt(vec3SquareLength(v)));
        }
        return fastest;
    }
};

// [SECTION] Bullet

struct BulletWorld
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphereShape{0.5f};
    // Bullet's capsule takes the length between its caps, not tip to tip.
    btCapsuleShape capsuleShape{capsuleRadius, capsuleHeight - 2.0f * capsuleRadius};
    std::unique_ptr<btBoxShape> floorShape;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BulletWorld(int count, bool sleeping)
    {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        const float reach = FloorReach(count);
        floorShape = std::make_unique<btBoxShape>(btVector3(reach, 0.5f, reach));
        Add(floorShape.get(), 0.0f, btVector3(0.0f, -0.5f, 0.0f), sleeping);
        for (const Placement& p : Scene(count))
        {
            btCollisionShape* shape = &boxShape;
            if (p.shape == Shape::Sphere)
                shape = &sphereShape;
            else if (p.shape == Shape::Capsule)
                shape = &capsuleShape;
            Add(shape, 1.0f, btVector3(p.x, p.y, p.z), sleeping);
        }
    }

    ~BulletWorld()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }

    void Add(btCollisionShape* shape, float mass, const btVector3& at, bool sleeping)
    {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f)
            shape->calculateLocalInertia(mass, inertia);
        btTransform start;
        start.setIdentity();
        start.setOrigin(at);
        states.push_back(std::make_unique<btDefaultMotionState>(start));
        btRigidBody::btRigidBodyConstructionInfo info(mass, states.back().get(), shape, inertia);
        info.m_friction = 0.0f;
        info.m_restitution = 0.0f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* body = bodies.back().get();
        body->setAngularFactor(0.0f);
        if (!sleeping)
            body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body);
    }

    void Step() { world.stepSimulation(stepLength, 1, stepLength); }

    std::uint32_t LimitedSteps() const { return 0; }

    double PositionSum() const
    {
        double sum = 0.0;
        for (std::size_t i = 1; i < bodies.size(); ++i)
        {
            const btVector3& p = bodies[i]->getWorldTransform().getOrigin();
            sum += static_cast<double>(p.x()) + p.y() + p.z();
        }
        return sum;
    }

    float FastestSpeed(bool vertical) const
    {
        float fastest = 0.0f;
        for (std::size_t i = 1; i < bodies.size(); ++i)
        {
            const btVector3& v = bodies[i]->getLinearVelocity();
            fastest = std::max(fastest, static_cast<float>(vertical ? std::fabs(v.y()) : v.length()));
        }
        return fastest;
    }

    float LowestBottom() const
    {
        float lowest = 1e30f;
        for (std::size_t i = 1; i < bodies.size(); ++i)
        {
            const btVector3& p = bodies[i]->getWorldTransform().getOrigin();
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z()))
                return NAN;
            lowest = std::min(lowest, p.y() - 0.5f);
        }
        return lowest;
    }
};

// [SECTION] The benchmarks

template<class World, class... Extra>
void RunSteps(benchmark::State& state, Extra... extra)
{
    const int bodies = static_cast<int>(state.range(0));
    std::uint64_t limited = 0;
    float lowest = 1e30f;
    float fastest = 0.0f;
    float fastestVertical = 0.0f;
    double positions = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = std::make_unique<World>(bodies, extra...);
        state.ResumeTiming();
        for (int step = 0; step < stepsPerRun; ++step)
            world->Step();
        state.PauseTiming();
        limited += world->LimitedSteps();
        const float bottom = world->LowestBottom();
        positions = world->PositionSum();
        fastest = std::max(fastest, world->FastestSpeed(false));
        fastestVertical = std::max(fastestVertical, world->FastestSpeed(true));
        lowest = std::isnan(bottom) ? bottom : std::min(lowest, bottom);
        world.reset();
        state.ResumeTiming();
    }
    if (std::isnan(lowest))
    {
        state.SkipWithError("a body is not finite");
        return;
    }
    if (lowest < -floorTolerance)
    {
        state.SkipWithError("a body fell below the floor top");
        return;
    }
    state.counters["us_per_step"] =
        benchmark::Counter(static_cast<double>(stepsPerRun) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["lowest_bottom"] = lowest;
    state.counters["fastest_at_end"] = fastest;
    state.counters["fastest_vertical_at_end"] = fastestVertical;
    state.counters["position_sum"] = positions;
    state.counters["limited_steps_per_run"] =
        static_cast<double>(limited) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

void Ours(benchmark::State& state)
{
    RunSteps<OurWorld>(state);
}

void Bullet(benchmark::State& state)
{
    RunSteps<BulletWorld>(state, false);
}

void BulletSleeping(benchmark::State& state)
{
    RunSteps<BulletWorld>(state, true);
}

// The broad phase and the pair tests alone, on the settled pile of each size: the z sweep's growth.
void Sweep(benchmark::State& state)
{
    OurWorld world(static_cast<int>(state.range(0)));
    for (int step = 0; step < stepsPerRun; ++step)
        world.Step();
    PhysicEngine3D& physics = world.game->physic3d;
    for (auto _ : state)
    {
        physics.contacts.count = 0;
        physics.DetectCollisions();
        benchmark::DoNotOptimize(physics.contacts.count);
    }
    state.counters["contacts"] = physics.contacts.count;
}

double Minimum(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);
}
} // namespace

BENCHMARK(Ours)->Name("Step3D/ours")->Apply(Sizes)->Iterations(3);
BENCHMARK(Bullet)->Name("Step3D/bullet")->Apply(Sizes)->Iterations(3);
BENCHMARK(BulletSleeping)->Name("Step3D/bullet_sleeping")->Apply(Sizes)->Iterations(3);
BENCHMARK(Sweep)->Name("Sweep3D/ours")->Apply(Sizes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
