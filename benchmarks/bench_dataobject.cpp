// Reading and writing a generated level-sized XML file with DataObject, next to pugixml on the
// same document. Run: build/release/benchmarks/bench_dataobject
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "systems/core/serialization/dataobject.h"

namespace
{
// [SECTION] The generated level

void addObjectElement(DataObject& element, const char* typeName, int id)
{
    // Counting down from a 20-digit constant gives elements with different ids different hash
    // codes of one length, so this attribute costs the same to read in each element.
    element.set("hash_code", std::to_string(13996709895303781845ull - static_cast<unsigned>(id)));
    element.set("type_name", typeName);
    element.set("this_id", std::to_string(id));
    // For id 7 this gives "0x7ffd4a100007". Adding 100000 keeps the number at six digits for ids
    // below 900000.
    element.set("this", "0x7ffd4a" + std::to_string(100000 + id));
}

// Adds one game object's attributes and subtrees to an element that already exists. The id is
// shared by reference through the whole recursion, so numbers run on without repeats: starting at
// 1, an object without children takes 1 to 17 and leaves 18 for the next one.
void addGameObject(DataObject& element, int& id, int depth)
{
    addObjectElement(element, "class GameObject", id++);
    // The name shows the id that name_id takes on the next line, so the increment has to wait
    // until then.
    element.set("name", "Lantern node " + std::to_string(id));
    element.set("name_id", std::to_string(id++));
    element.set("active", "true");
    element.set("active_id", std::to_string(id++));
    // This reference stays good while more children are added, because the parent's list holds
    // pointers and its growth does not move the elements.
    DataObject& components = element.createChild();
    components.name = "components";
    addObjectElement(components, "class std::vector<class Component *,class std::allocator<class Component *> >", id++);
    const char* kinds[] = {"class Transform", "class MeshRenderer", "class Rigidbody"};
    for (int k = 0; k < 3; ++k)
    {
        DataObject& entry = components.createChild();
        entry.name = "components";
        entry.set("index", std::to_string(k));
        addObjectElement(entry, kinds[k], id++);
        for (const char* member : {"localPosition", "localRotation", "localScale"})
        {
            entry.set(member, "12.500000, -3.250000, 100.000000");
            entry.set(std::string(member) + "_id", std::to_string(id++));
        }
    }
    DataObject& childrens = element.createChild();
    childrens.name = "childrens";
    addObjectElement(childrens, "class std::vector<class GameObject *,class std::allocator<class GameObject *> >", id++);
    // Starting at depth 0 makes 1 + 2 + 4 = 7 game objects. Starting at 2 makes a single one whose
    // childrens element is empty.
    if (depth < 2)
    {
        for (int c = 0; c < 2; ++c)
        {
            DataObject& child = childrens.createChild();
            child.name = "childrens";
            child.set("index", std::to_string(c));
            addGameObject(child, id, depth + 1);
        }
    }
}

// Handles the two characters that the type names bring in, as in "std::vector<class GameObject
// *...>". Ampersands and quotes pass through unchanged, so the generated values must not contain
// them.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return out;
}

// The same document in standard XML: closing tags as "</name>", which is as long as "<name/>".
void writeStandardXml(const DataObject& element, int depth, std::string& out)
{
    out.append(static_cast<std::size_t>(depth), '\t');
    out += '<';
    out += element.name;
    for (const auto& [key, value] : element.attributes)
        out += ' ' + key + "=\"" + escaped(value) + '"';
    // An element without children closes itself and ends here, so no separate closing tag follows.
    if (element.children.empty())
    {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const DataObject* child : element.children)
        writeStandardXml(*child, depth + 1, out);
    out.append(static_cast<std::size_t>(depth), '\t');
    out += "</" + element.name + ">\n";
}

// The input shared by the benchmarks: one tree, its text in both spellings, and a file holding the
// DataObject spelling.
struct Level
{
    DataObject tree;
    std::string ours;
    std::string standard;
    std::string path;

    Level()
    {
        tree.name = "Forest";
        addObjectElement(tree, "class Level", 0);
        int id = 1;
        DataObject& root = tree.createChild();
        root.name = "root";
        // Depth 2 gives the root an empty childrens element. That element is children[1], since
        // components was added first, and the loop below fills it.
        addGameObject(root, id, 2);
        DataObject* objects = root.children[1];
        // The size tested is that of the last text made, which changes once per 256 objects. The
        // loop therefore ends right after a refresh, and the text matches the finished tree.
        while (ours.size() < 10 * 1000 * 1000)
        {
            DataObject& object = objects->createChild();
            object.name = "childrens";
            // The new object is already in the list, so its own index is one less than the size: 0
            // for the first.
            object.set("index", std::to_string(objects->children.size() - 1));
            addGameObject(object, id, 0);
            // Writing the tree after each object would repeat the whole text thousands of times.
            // Batches keep the set-up short, at the price of overshooting the ten million bytes by
            // up to one batch.
            if (objects->children.size() % 256 == 0)
            {
                ours.clear();
                tree.writeToXmlString(ours);
            }
        }
        writeStandardXml(tree, 0, standard);
        path = (std::filesystem::temp_directory_path() / "bench_dataobject.vpl").string();
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before a benchmark reads it. Binary mode keeps its bytes equal to the text in
        // memory.
        std::ofstream(path, std::ios::binary) << ours;
    }
};

// Builds the level on the first call and returns the same one afterwards. The benchmarks call it
// before their timed loops, so the generation is not measured.
const Level& level()
{
    static const Level generated;
    return generated;
}

// Call this after the timed loop, when the iteration count is final. The bytes are those of one
// iteration, and MB means a million bytes.
void countBytes(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// Gathers the output in memory. pugixml hands its text over in pieces, so each call has to append.
struct StringWriter : pugi::xml_writer
{
    std::string text;
    void write(const void* data, std::size_t size) override
    {
        text.append(static_cast<const char*>(data), size);
    }
};

// [SECTION] Reading

void ReadDataObject(benchmark::State& state)
{
    const Level& generated = level();
    for (auto _ : state)
    {
        DataObject root;
        if (!root.readFromString(generated.ours, generated.path))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root.children.data());
    }
    countBytes(state, generated.ours.size());
}

void ReadPugixml(benchmark::State& state)
{
    const Level& generated = level();
    for (auto _ : state)
    {
        pugi::xml_document document;
        // load_buffer parses a copy of its own and leaves the shared text unchanged, so each
        // iteration reads the same input.
        if (!document.load_buffer(generated.standard.data(), generated.standard.size()))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document.first_child());
    }
    // The rate uses the standard text's own size, as the two spellings need not be equally long.
    countBytes(state, generated.standard.size());
}

// Adds the file access to the work of ReadDataObject. The file holds the same bytes, so the
// difference between the two is the cost of going through the disk file.
void ReadDataObjectFile(benchmark::State& state)
{
    const Level& generated = level();
    for (auto _ : state)
    {
        DataObject root;
        if (!root.readAsXml(generated.path))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(root.children.data());
    }
    countBytes(state, generated.ours.size());
}

// [SECTION] Writing

void WriteDataObject(benchmark::State& state)
{
    const Level& generated = level();
    std::size_t size = 0;
    for (auto _ : state)
    {
        // A fresh string each time keeps the growth of the output buffer inside the measurement,
        // as the writer object does for pugixml below.
        std::string out;
        generated.tree.writeToXmlString(out);
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    countBytes(state, size);
}

void WritePugixml(benchmark::State& state)
{
    const Level& generated = level();
    pugi::xml_document document;
    // Parsed once outside the loop, so that writing alone is timed.
    document.load_buffer(generated.standard.data(), generated.standard.size());
    std::size_t size = 0;
    for (auto _ : state)
    {
        StringWriter writer;
        // Tabs and no XML declaration give the same layout as writeStandardXml. By default pugixml
        // would put a declaration in front.
        document.save(writer, "\t", pugi::format_indent | pugi::format_no_declaration);
        size = writer.text.size();
        benchmark::DoNotOptimize(writer.text.data());
    }
    countBytes(state, size);
}

// The check for an empty list matters because min_element would return the end iterator, which
// must not be dereferenced.
double minimumOf(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}
} // namespace

// Every benchmark times the whole work, the free of what it built included. Run with
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true for interleaved runs;
// the aggregates then include the minimum.
BENCHMARK(ReadDataObject)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimumOf);
BENCHMARK(ReadPugixml)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimumOf);
BENCHMARK(ReadDataObjectFile)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimumOf);
BENCHMARK(WriteDataObject)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimumOf);
BENCHMARK(WritePugixml)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimumOf);

BENCHMARK_MAIN();
