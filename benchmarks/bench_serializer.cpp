// Writing and rebuilding a graph of 100,000 small registered objects through the Serializer,
// in objects per second, with and without the XML text. Run: build/release/benchmarks/bench_serializer
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/primoraclass.h"

namespace
{
// [SECTION] The graph

class BenchNode : public PrimoraClass
{
public:
    int value = 0;
    float weight = 0.0f;
    // The neighbour in the list: every node is also the target of a shared pointer.
    BenchNode* next = nullptr;

    VESPER_ALLOCATION_FAMILY(BenchNode, "class BenchNode");
};

struct BenchGraph
{
    std::vector<BenchNode*> nodes;

    VESPER_TYPE_NAME_IN_CLASS(BenchGraph, "struct BenchGraph");
};

constexpr std::size_t graphSize = 100000;

template<typename X, typename M>
void AddVariable(RTTISystem& registry, ClassData* cls, M X::*member, const char* name, bool ownsPointee)
{
    alignas(X) static unsigned char probe[sizeof(X)];
    const X* object = reinterpret_cast<const X*>(probe);
    const auto offset = static_cast<std::uint64_t>(reinterpret_cast<const char*>(&(object->*member)) -
                                                   reinterpret_cast<const char*>(object));
    cls->AddMember(registry.CreateMember(registry.GetType<M X::*>(), cls, name, AccessPublic, offset, false, true, true,
                                         ownsPointee, false));
}

struct Fixture
{
    VesperEngine engine;
    ClassData* nodeClass = nullptr;
    ClassData* graphClass = nullptr;
    BenchGraph graph;
    DataObject tree;

    Fixture()
    {
        RTTISystem& registry = engine.rttiSys();
        registry.Initialize();
        nodeClass = registry.MakeClassData<BenchNode>();
        nodeClass->AddBase(BaseClassInfo::Of<BenchNode, PrimoraClass>(AccessPublic));
        AddVariable(registry, nodeClass, &BenchNode::value, "value", false);
        AddVariable(registry, nodeClass, &BenchNode::weight, "weight", false);
        AddVariable(registry, nodeClass, &BenchNode::next, "next", false);
        registry.InheritVariables(0xF0000000, *nodeClass, nodeClass->inheritedVariables);
        graphClass = registry.MakeClassData<BenchGraph>();
        AddVariable(registry, graphClass, &BenchGraph::nodes, "nodes", true);

        for (std::size_t i = 0; i < graphSize; ++i)
        {
            auto* node = AllocationFamilyAccess::Allocate<BenchNode>();
            node->value = static_cast<int>(i);
            node->weight = static_cast<float>(i) * 0.5f;
            graph.nodes.push_back(node);
        }
        for (std::size_t i = 0; i < graphSize; ++i)
            graph.nodes[i]->next = graph.nodes[(i + 1) % graphSize];
        PointerIdMap ids;
        Serializer::serializeClass(&graph, tree, *graphClass, &ids);
        Serializer::writePointerTable(tree, ids);
    }

    ~Fixture() { Free(graph); }

    static void Free(BenchGraph& g)
    {
        for (BenchNode* node : g.nodes)
            delete node;
        g.nodes.clear();
    }
};

Fixture& fixture()
{
    static Fixture made;
    return made;
}

void countObjects(benchmark::State& state)
{
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * graphSize), benchmark::Counter::kIsRate);
}

double minimumOf(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// [SECTION] Benchmarks
// Each times the whole work: what it builds is also freed inside the timer.

// Objects into a tree with ids and the pointer table, then the tree freed.
void SerializeGraph(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
    {
        DataObject tree;
        PointerIdMap ids;
        if (!Serializer::serializeClass(&f.graph, tree, *f.graphClass, &ids))
            state.SkipWithError("write failed");
        Serializer::writePointerTable(tree, ids);
        benchmark::DoNotOptimize(tree.children.data());
    }
    countObjects(state);
}

// A new graph from the tree, pointers fixed, then the graph freed.
void UnserializeGraph(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
    {
        BenchGraph copy;
        OldAddressMap oldAddresses;
        LoadedObjectMap loaded;
        PointerSlotList slots;
        Serializer::readPointerTable(f.tree, oldAddresses);
        if (!Serializer::unserializeClass(&copy, f.tree, *f.graphClass, &loaded, &slots))
            state.SkipWithError("read failed");
        Serializer::fixPointers(std::move(oldAddresses), std::move(loaded), std::move(slots));
        if (copy.nodes.size() != graphSize || copy.nodes[0]->next != copy.nodes[1])
            state.SkipWithError("graph not rebuilt");
        Fixture::Free(copy);
    }
    countObjects(state);
}

// A save as the file functions make it: the tree built, written as XML text, both freed.
void SaveGraph(benchmark::State& state)
{
    Fixture& f = fixture();
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        DataObject tree;
        PointerIdMap ids;
        if (!Serializer::serializeClass(&f.graph, tree, *f.graphClass, &ids))
            state.SkipWithError("write failed");
        Serializer::writePointerTable(tree, ids);
        std::string text;
        tree.writeToXmlString(text);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    countObjects(state);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// A load as the file functions make it: the text parsed, the graph rebuilt, tree and graph freed.
void LoadGraph(benchmark::State& state)
{
    Fixture& f = fixture();
    static const std::string text = [&] {
        std::string written;
        f.tree.writeToXmlString(written);
        return written;
    }();
    for (auto _ : state)
    {
        DataObject tree;
        if (!tree.readFromString(text, "bench.vps"))
            state.SkipWithError("parse failed");
        BenchGraph copy;
        OldAddressMap oldAddresses;
        LoadedObjectMap loaded;
        PointerSlotList slots;
        Serializer::readPointerTable(tree, oldAddresses);
        if (!Serializer::unserializeClass(&copy, tree, *f.graphClass, &loaded, &slots))
            state.SkipWithError("read failed");
        Serializer::fixPointers(std::move(oldAddresses), std::move(loaded), std::move(slots));
        if (copy.nodes.size() != graphSize || copy.nodes[0]->next != copy.nodes[1])
            state.SkipWithError("graph not rebuilt");
        Fixture::Free(copy);
    }
    countObjects(state);
}
} // namespace

// Run with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true for interleaved
// runs; the aggregates then include the minimum.
BENCHMARK(SerializeGraph)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimumOf);
BENCHMARK(UnserializeGraph)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimumOf);
BENCHMARK(SaveGraph)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimumOf);
BENCHMARK(LoadGraph)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimumOf);

BENCHMARK_MAIN();
