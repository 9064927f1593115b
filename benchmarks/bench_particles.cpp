// One frame of a particle emitter of 10,000 living particles: its ParticleUpdate and the sorted
// draw's far-to-near copy and sort, in microseconds per frame. No GL: the draw's upload is not
// part of the figure. Run: ALSOFT_DRIVERS=null build/release/benchmarks/bench_particles
//   --benchmark_repetitions=5
//
// The emitter bursts its whole pool once from a sphere of radius 10 in world mode, with lives
// far longer than the run, so every particle stays alive, moves and is re-sorted every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

namespace
{
void ParticleUpdateSort(benchmark::State& state)
{
    const auto count = static_cast<unsigned>(state.range(0));
    auto engine = std::make_unique<VesperEngine>();
    engine->rttiSys().Initialize();
    auto game = std::make_unique<GameEngine>();
    GameEngine::gameEngine = game.get();
    GameEngine::loadState = 1;
    Level* level = new Level();
    level->root.SetName("bench");
    game->allLevels.push_back(level);
    game->currentLevel = level;

    ParticleEmitter::Generator().seed(5489u);
    ParticleEmitter prototype;
    prototype.MaxParticle = count;
    prototype.EmissionRate = 0;
    prototype.BurstAmount = count;
    prototype.isBurstOnce = true;
    prototype.LifeTimeRange = Vec2D(1.0e6f, 1.0e6f);
    prototype.StartSpeed = Vec2D(0.5f, 2.0f);
    prototype.Gravity = 0.001f;
    GameObject* object = GameObject::InstantiateEmpty("emitter");
    auto* emitter = static_cast<ParticleEmitter*>(object->AddComponent(prototype));
    emitter->ParticleUpdate();

    std::vector<Particle> sorted;
    sorted.reserve(count);
    for (auto _ : state)
    {
        emitter->ParticleUpdate();
        ParticleEmitter::SortFarToNear(emitter->particles, sorted);
        benchmark::DoNotOptimize(sorted.data());
        benchmark::ClobberMemory();
    }

    int alive = 0;
    for (const Particle& p : emitter->particles)
        alive += p.onOff == 1.0f ? 1 : 0;
    if (alive != static_cast<int>(count))
        state.SkipWithError("not every particle stayed alive");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);

    game.reset();
    GameEngine::gameEngine = nullptr;
    GameEngine::loadState = 0;
    GraphicEngine::Shutdown();
    engine.reset();
}
BENCHMARK(ParticleUpdateSort)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
