// Writing and rebuilding a graph of 100,000 small registered objects through the Serializer,
// in objects per second. Run: build/release/benchmarks/bench_serializer
#include <benchmark/benchmark.h>

#include <memory>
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

// [SECTION] Benchmarks

// Objects into a tree with ids and the pointer table; the tree is freed outside the timed part.
void SerializeGraph(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
    {
        auto tree = std::make_unique<DataObject>();
        PointerIdMap ids;
        if (!Serializer::serializeClass(&f.graph, *tree, *f.graphClass, &ids))
            state.SkipWithError("write failed");
        Serializer::writePointerTable(*tree, ids);
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    countObjects(state);
}

// A new graph from the tree, pointers fixed; the graph is freed outside the timed part.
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
        state.PauseTiming();
        if (copy.nodes.size() != graphSize || copy.nodes[0]->next != copy.nodes[1])
            state.SkipWithError("graph not rebuilt");
        Fixture::Free(copy);
        state.ResumeTiming();
    }
    countObjects(state);
}
} // namespace

BENCHMARK(SerializeGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(UnserializeGraph)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
