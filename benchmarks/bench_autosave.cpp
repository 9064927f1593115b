// The auto-save's cost on the editor's main thread: the snapshot (every open level serialised
// into one element tree), against the whole save done in one place (the snapshot, its text and
// the file write), for the shipped start level and for a level of 10,000 objects.
// Run from the repository folder: build/release/benchmarks/bench_autosave
//   --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "systems/core/files/filehelpers.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

namespace
{
struct Fixture
{
    VesperEngine engine;
    GameEngine game;
    std::list<Level*> start;
    std::list<Level*> large;
    std::string file = (std::filesystem::temp_directory_path() / "bench-autosave.vpas").string();

    Fixture()
    {
        engine.rttiSys().Initialize();
        GameEngine::gameEngine = &game;
        if (Level* level = Serializer::createLevelFromFile("data/levels/Start.vpl"))
            start.push_back(level);
        auto* level = new Level();
        level->root.SetName("Large");
        level->root.AddComponent<Transform>();
        game.allLevels.push_back(level);
        game.currentLevel = level;
        // Ten groups of a thousand: a wide level with some depth.
        for (int group = 0; group < 10; ++group)
        {
            GameObject* parent = GameObject::InstantiateEmpty("Group " + std::to_string(group));
            for (int i = 1; i < 1000; ++i)
                parent->AddChildren(GameObject::InstantiateEmpty("Object " + std::to_string(i)));
        }
        large.push_back(level);
    }
    ~Fixture()
    {
        for (Level* level : start)
            delete level;
        std::filesystem::remove(file);
    }
};

Fixture& Get()
{
    static Fixture fixture;
    return fixture;
}

void Snapshot(benchmark::State& state, std::list<Level*> Fixture::*levels)
{
    Fixture& fixture = Get();
    const std::list<Level*>& list = fixture.*levels;
    for (auto _ : state)
    {
        DataObject root;
        EditorTaskSystem::BuildMultiLevel(list.begin(), list.end(), root);
        benchmark::DoNotOptimize(root.children.data());
    }
}

void WholeSave(benchmark::State& state, std::list<Level*> Fixture::*levels)
{
    Fixture& fixture = Get();
    const std::list<Level*>& list = fixture.*levels;
    for (auto _ : state)
        benchmark::DoNotOptimize(EditorTaskSystem::WriteMultiLevel(list.begin(), list.end(), fixture.file));
}

double Min(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}
} // namespace

BENCHMARK_CAPTURE(Snapshot, StartLevel, &Fixture::start)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Min);
BENCHMARK_CAPTURE(WholeSave, StartLevel, &Fixture::start)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Min);
BENCHMARK_CAPTURE(Snapshot, TenThousandObjects, &Fixture::large)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min);
BENCHMARK_CAPTURE(WholeSave, TenThousandObjects, &Fixture::large)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min);

BENCHMARK_MAIN();
