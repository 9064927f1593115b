// Writes the seed inputs of the loaders' fuzz targets from the data set and through the engine's
// own writers, so the fuzzers start from whole files of today's formats: run it from the
// repository's folder with the fuzz corpus folder (tests/data/fuzz) as its argument. It writes
// the start level and the engine configuration as they stand in data/, each top-level object of
// the start level as an archetype, the default player profile, the start level with a string's
// declared size far above its data, and one small level and one archetype per component class,
// each holding an object with that component alone (beside a transform). Inputs kept because
// they found faults have other names and stay as they are.

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/playerprofile.h"
#include "systems/engines/settingsfiles.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/component.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr const char* startLevel = "data/levels/Start.vpl";
constexpr const char* engineConfig = "data/EngineConfig.vps";

bool Fail(const std::string& what)
{
    std::fprintf(stderr, "makefuzzseeds: %s\n", what.c_str());
    return false;
}

// A file name of letters, digits, "-" and "_" only.
std::string FileNameOf(const std::string& name)
{
    std::string out;
    for (const char c : name)
        out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return out.empty() ? std::string("_") : out;
}

// The object's component list as the Serializer fills it: the components go in unwoken, as a
// file brings them, so none refuses or needs a running engine.
std::list<Component*>& ComponentsOf(GameObject& object)
{
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<GameObject>());
    const ClassMemberVarData* member = cls->FindVariable("components");
    return *reinterpret_cast<std::list<Component*>*>(reinterpret_cast<char*>(&object) + member->offset);
}

bool CopyFromData(const char* file, const fs::path& to)
{
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    fs::copy_file(file, to, fs::copy_options::overwrite_existing, error);
    return !error || Fail(std::string("cannot copy ") + file + ": " + error.message());
}

// The start level with the first string's declared size far above what the file holds, so the
// level fuzzer starts from a size that nothing may be made for.
bool WriteHugeDeclaredSize(const fs::path& to)
{
    std::ifstream in(startLevel, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t string = text.find("type_name=\"class std::basic_string");
    const std::size_t tag = string == std::string::npos ? std::string::npos : text.rfind('<', string);
    const std::size_t size = tag == std::string::npos ? std::string::npos : text.find(" size=\"", tag);
    if (size == std::string::npos || size > string)
        return Fail(std::string("no string with a size in ") + startLevel);
    const std::size_t value = size + 7;
    text.replace(value, text.find('"', value) - value, "4294967295");
    std::ofstream out(to, std::ios::binary);
    out << text;
    return (out.flush() && out.good()) || Fail("cannot write " + to.string());
}

bool WriteStartLevelObjects(const fs::path& folder)
{
    Level* level = nullptr;
    const bool read = Serializer::loadLevelFile(level, startLevel);
    bool written = read || Fail(std::string("cannot read ") + startLevel);
    if (read)
        for (GameObject* object : level->GetRootGameObjectList())
            if (object != nullptr)
            {
                const fs::path file = folder / (FileNameOf(object->GetName()) + ".vpa");
                written = (Serializer::saveGameObjectToFile(object, file.string()) || Fail("cannot write " + file.string())) &&
                          written;
            }
    delete level;
    return written;
}

// Every registered class that is a component and can be made, Component itself left out.
std::vector<const ClassData*> ComponentClasses()
{
    RTTISystem& registry = VesperEngine::RTTISys();
    const auto* component = static_cast<const ClassData*>(registry.LookupType<Component>());
    std::vector<const ClassData*> classes;
    for (const auto& [name, type] : registry.typesByName)
    {
        if (type->kind != Class || type->create == nullptr || type == component)
            continue;
        const auto* cls = static_cast<const ClassData*>(type);
        if (cls->IsDerivedFrom(*component) && name.rfind("class ", 0) == 0)
            classes.push_back(cls);
    }
    return classes;
}

// An object "Probe" holding a transform and one default component of cls; null when the class
// gives no object.
GameObject* ProbeObject(const ClassData& cls)
{
    RTTISystem& registry = VesperEngine::RTTISys();
    const auto* componentClass = static_cast<const ClassData*>(registry.LookupType<Component>());
    void* made = cls.create();
    if (made == nullptr)
        return nullptr;
    auto* component = static_cast<Component*>(cls.ToBase(made, *componentClass));
    auto* object = AllocationFamilyAccess::Allocate<GameObject>();
    object->SetName("Probe");
    std::list<Component*>& components = ComponentsOf(*object);
    if (dynamic_cast<Transform*>(component) == nullptr)
        components.push_back(AllocationFamilyAccess::Allocate<Transform>());
    components.push_back(component);
    return object;
}

bool WriteComponentKinds(const fs::path& levels, const fs::path& archetypes)
{
    bool written = true;
    for (const ClassData* cls : ComponentClasses())
    {
        const std::string kind = FileNameOf(cls->name.substr(6));
        GameObject* probe = ProbeObject(*cls);
        if (probe == nullptr)
        {
            written = Fail("cannot make a " + cls->name);
            continue;
        }
        const fs::path archetype = archetypes / ("kind-" + kind + ".vpa");
        written = (Serializer::saveGameObjectToFile(probe, archetype.string()) || Fail("cannot write " + archetype.string())) &&
                  written;
        Level* level = AllocationFamilyAccess::Allocate<Level>();
        level->root.SetName(kind);
        ComponentsOf(level->root).push_back(AllocationFamilyAccess::Allocate<Transform>());
        level->GetRootGameObjectList().push_back(probe);
        const fs::path file = levels / ("kind-" + kind + ".vpl");
        written = (Serializer::saveLevelToFile(level, file.string()) || Fail("cannot write " + file.string())) && written;
        delete level;
    }
    return written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: makefuzzseeds <fuzz corpus folder>\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    std::error_code error;
    for (const char* target : {"level", "archetype", "profile", "engineconfig"})
        fs::create_directories(corpus / target, error);
    if (error)
    {
        Fail("cannot create the corpus folders: " + error.message());
        return 1;
    }

    VesperEngine engine;
    engine.rttiSys().Initialize();
    const PlayerProfile profile;
    const bool written = CopyFromData(startLevel, corpus / "level" / "Start.vpl") &&
                         WriteHugeDeclaredSize(corpus / "level" / "huge-declared-size.vpl") &&
                         CopyFromData(engineConfig, corpus / "engineconfig" / "EngineConfig.vps") &&
                         (SavePlayerProfile(profile, (corpus / "profile" / "PlayerProfile.vpp").string()) ||
                          Fail("cannot write the profile")) &&
                         WriteStartLevelObjects(corpus / "archetype") &&
                         WriteComponentKinds(corpus / "level", corpus / "archetype");
    // Reading the start level loaded its models and clips through the asset engine.
    AssetEngine::UnloadAll();
    return written ? 0 : 1;
}
