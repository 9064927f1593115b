#include "scenefixture.h"

#include "support/scratchfolder.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "vesperengines/levelmanager.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <sstream>
#include <string>
#include <vector>

using namespace scenetest;

namespace
{
constexpr const char* levelPath = "data/levels/Start.vpl";

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// True when no list of the subtree holds null, counting the objects on the way.
bool HoldsNoNull(const GameObject& object, int& objects)
{
    ++objects;
    for (const Component* c : object.GetAllComponents())
        if (c == nullptr)
            return false;
    for (const GameObject* child : object.GetChildrens())
        if (child == nullptr || !HoldsNoNull(*child, objects))
            return false;
    return true;
}

// A reflected member of an object, reached as the Serializer reaches it.
template<typename T>
T& MemberOf(GameObject& object, const char* name)
{
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<GameObject>());
    const ClassMemberVarData* member = cls->FindVariable(name);
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&object) + member->offset);
}

// The game's start level, damaged, read through the level manager of a fully registered engine
// while a level is already loaded.
class DamagedLevelFileTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        SceneServices::Install(&EngineSceneServices::Instance());
        pristine = ReadText(std::filesystem::path(VESPER_SOURCE_DIR) / levelPath);
        ASSERT_FALSE(pristine.empty());
        std::filesystem::create_directories("data/levels");
    }

    void TearDown() override
    {
        SceneTest::TearDown();
        AssetEngine::UnloadAll();
    }

    // Loads text as the start level over a loaded one; then, when it was taken, makes and wakes
    // its running copy as the game does and checks that no list holds null.
    struct Outcome
    {
        bool taken = false;
        bool noNull = true;
        int objects = 0;
    };

    Outcome Load(const std::string& text)
    {
        Outcome outcome;
        ScratchFolder::Write(levelPath, text);
        Level* before = game->previousLevel;
        GameEngine::loadState = 1;
        LevelManager::LoadLevel(levelPath);
        outcome.taken = game->previousLevel != before;
        if (!outcome.taken)
        {
            EXPECT_EQ(GameEngine::loadState, 1);
            return outcome;
        }
        outcome.noNull = HoldsNoNull(game->previousLevel->root, outcome.objects);
        // The level change as the game runs it: the running levels go, the running copy is made.
        game->UpdateLevelChange();
        level = nullptr;
        if (game->currentLevel == nullptr)
            outcome.noNull = false;
        else
        {
            int running = 0;
            outcome.noNull = HoldsNoNull(game->currentLevel->root, running) && outcome.noNull;
        }
        return outcome;
    }

    // Loads the undamaged file first, so every damaged read has a level to keep.
    void LoadPristine()
    {
        const Outcome outcome = Load(pristine);
        ASSERT_TRUE(outcome.taken);
        ASSERT_TRUE(outcome.noNull);
        pristineObjects = outcome.objects;
    }

    static bool LogNames(const std::string& text)
    {
        for (const auto* entry : Debug::logList)
            if (entry->type == Debug::Error && entry->text.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::string pristine;
    int pristineObjects = 0;
    ScratchFolder folder;
};

TEST_F(DamagedLevelFileTest, EachDamageIsReadWithoutNullEntriesOrRefusedNamingTheFile)
{
    LoadPristine();
    const std::vector<std::string> lines = LinesOf(pristine);
    ASSERT_GT(lines.size(), 24u);
    auto withLines = [&](const std::function<void(std::vector<std::string>&)>& change) {
        std::vector<std::string> changed = lines;
        change(changed);
        return Joined(changed);
    };
    // The first line from the 24th on that opens an element with children.
    std::size_t opening = 23;
    while (opening < lines.size() && (lines[opening].size() < 2 || lines[opening].substr(lines[opening].size() - 2) != "\">"))
        ++opening;
    ASSERT_LT(opening, lines.size());
    std::string changedByte = pristine;
    changedByte[pristine.find("type_name=\"class Transform\"") + 12] = '#';
    std::string unregistered = pristine;
    const std::size_t transform = unregistered.find("type_name=\"class Transform\"");
    unregistered.replace(transform, std::string("type_name=\"class Transform\"").size(), "type_name=\"class Nope\"");

    const struct
    {
        const char* name;
        std::string text;
        bool taken;
        const char* logged;
    } cases[] = {
        // An opening tag twice leaves the root unclosed: the file reads as cut short.
        {"an opening line twice", withLines([&](auto& l) { l.insert(l.begin() + opening, l[opening]); }), false,
         levelPath},
        {"line 12 deleted", withLines([](auto& l) { l.erase(l.begin() + 11); }), true, levelPath},
        {"a class name's byte changed", changedByte, true, "is not registered; it is left out"},
        {"an unregistered class", unregistered, true, "\"class Nope\" is not registered; it is left out"},
        {"cut short after 1839 bytes", pristine.substr(0, 1839), false, levelPath},
        {"cut inside the last tag", pristine.substr(0, pristine.size() - 3), false, levelPath},
        {"an empty file", "", false, levelPath},
    };
    for (const auto& c : cases)
    {
        Debug::logList.clear();
        Level* kept = game->previousLevel;
        const Outcome outcome = Load(c.text);
        EXPECT_EQ(outcome.taken, c.taken) << c.name;
        EXPECT_TRUE(outcome.noNull) << c.name;
        EXPECT_TRUE(LogNames(c.logged)) << c.name;
        if (!c.taken)
        {
            EXPECT_EQ(game->previousLevel, kept) << c.name;
        }
    }
}

// One damaged value each: whether the level is taken or refused, a logged error says in which
// file, in which element and on which line, and why.
TEST_F(DamagedLevelFileTest, EachDamagedValueIsNamedWithItsElementLineAndCause)
{
    LoadPristine();
    const std::string stringType = "type_name=\"class std::basic_string";
    const std::string announcerType = "type_name=\"class std::vector&lt;class Announcer";
    const std::string transformType = "type_name=\"class Transform\"";
    const std::string soundPath = "<soundPath ";
    ASSERT_NE(pristine.find(soundPath), std::string::npos);

    // The text with the first occurrence of what, from the first element of that name on,
    // replaced by with; the line of the damage (each element of the file is one line).
    struct Damage
    {
        std::string text;
        std::string line;
    };
    auto damage = [&](const std::string& element, const std::string& what, const std::string& with) {
        const std::size_t tag = pristine.find("<" + element + " ");
        const std::size_t at = pristine.find(what, tag);
        EXPECT_NE(at, std::string::npos) << element << ": " << what;
        Damage d{pristine, ""};
        d.text.replace(at, what.size(), with);
        d.line = "line " + std::to_string(1 + std::count(pristine.begin(), pristine.begin() + at, '\n'));
        return d;
    };
    auto sizeOf = [&](const std::string& element, const std::string& value) {
        const std::size_t tag = pristine.find("<" + element + " ");
        const std::size_t size = pristine.find(" size=\"", tag);
        return damage(element, pristine.substr(size, pristine.find('"', size + 7) + 1 - size),
                      " size=\"" + value + "\"");
    };
    const std::string file = std::string("\"") + levelPath + "\"";

    const struct
    {
        const char* name;
        Damage damage;
        bool taken;
        std::string element;
        std::string cause;
    } cases[] = {
        // A string whose size is damaged keeps its value; the rest of the level reads.
        {"a string's size beyond 64 bits", sizeOf("soundPath", "18446744073709551616"), true, "soundPath",
         "stoul argument out of range"},
        {"a string's size -1e308", sizeOf("soundPath", "-1e308"), true, "soundPath",
         "its size 4294967295 does not fit its value"},
        {"a string's size nan", sizeOf("soundPath", "nan"), true, "soundPath", "invalid stoul argument"},
        {"a string's type_name changed", damage("soundPath", stringType, "type_name=\"class std::basic_strinG"), false,
         "soundPath", "is of type \"class std::basic_strinG<char"},
        {"an announcer list's type_name changed", damage("listOfAnnouncer", announcerType,
                                                          "type_name=\"class std::vector&lt;class AnnounceR"),
         false, "listOfAnnouncer", "is of type \"class std::vector<class AnnounceR *"},
        {"a string's type_name key garbled", damage("soundPath", "type_name=", "type_nam#="), false, "soundPath",
         "names no type_name where \"class std::basic_string<char"},
        {"the level's type_name changed", damage("Start", "type_name=\"class Level\"", "type_name=\"class Leve\""),
         false, "Start", "is of type \"class Leve\" where \"class Level\" is expected"},
        // The parse stops inside the first component's tag.
        {"a type_name's opening quote lost", damage("components", transformType, "type_name=class Transform\""),
         false, "components", "Param value has no opening quote"},
    };
    for (const auto& c : cases)
    {
        Debug::logList.clear();
        ::testing::internal::CaptureStderr();
        const Outcome outcome = Load(c.damage.text);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(outcome.taken, c.taken) << c.name;
        bool named = false;
        for (const auto* entry : Debug::logList)
        {
            const std::string& text = entry->text;
            named = named || (entry->type == Debug::Error && text.find(file) != std::string::npos &&
                              text.find("\"" + c.element + "\"") != std::string::npos &&
                              text.find(c.damage.line) != std::string::npos && text.find(c.cause) != std::string::npos);
        }
        EXPECT_TRUE(named) << c.name << ": no error names " << c.element << ", " << c.damage.line << " and " << c.cause;
        if (!c.taken)
            EXPECT_TRUE(LogNames("Level file could not be read: " + std::string(levelPath))) << c.name;
    }
}

// The high-water mark of the process's resident memory, in bytes.
long long PeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// Levels of one huge array, of a declared size far above its data, of elements nested thousands
// deep and of more elements than a data file may hold: each is refused with the file and the
// element named, the level that was loaded stays, and the read needs no more memory than a
// small multiple of the file.
TEST_F(DamagedLevelFileTest, AHugeArrayOrTreeIsRefusedInBoundedMemory)
{
    LoadPristine();
    // The pristine text with the first value of the attribute key in the tag of element replaced.
    auto withValue = [&](std::string text, const std::string& element, const std::string& key,
                         const std::string& value) {
        const std::size_t tag = text.find("<" + element + " ");
        const std::size_t at = text.find(" " + key + "=\"", tag) + key.size() + 3;
        EXPECT_LT(at, text.find('>', tag)) << element << " " << key;
        text.replace(at, text.find('"', at) - at, value);
        return text;
    };
    std::string numbers;
    numbers.reserve(20'000'000);
    for (int i = 0; i < 10'000'000; ++i)
        numbers += "7,";
    const std::size_t rootEnd = pristine.rfind("<");
    std::string deep = pristine;
    std::string nested;
    for (int i = 0; i < 5000; ++i)
        nested += "<a>";
    for (int i = 0; i < 5000; ++i)
        nested += "<a/>";
    deep.insert(rootEnd, nested);
    std::string crowded = pristine;
    std::string bare;
    bare.reserve(4 * (DataObject::maxReadNodes + 1) + 7);
    bare += "<many>";
    for (std::size_t i = 0; i <= DataObject::maxReadNodes; ++i)
        bare += "<a/>";
    bare += "<many/>";
    crowded.insert(rootEnd, bare);

    const struct
    {
        const char* name;
        std::string text;
        bool taken;
        std::string element;
        std::string cause;
        // The game reads or refuses a file of up to 64 MB within 1 GB; these bounds scale that to
        // each file and leave room for the sanitizer's larger blocks.
        long long boundMB;
    } cases[] = {
        {"a string of ten million characters",
         withValue(withValue(pristine, "soundPath", "size", "10000000"), "soundPath", "value", std::string(10'000'000, 'x')),
         false, "soundPath", "of 10000000 elements is refused", 160},
        {"a list of ten million numbers", withValue(withValue(pristine, "LightMapSize", "size", "10000000"), "LightMapSize", "value", numbers),
         false, "LightMapSize", "of 10000000 elements is refused", 320},
        // The element keeps its value; nothing is made for the size, and the rest of the level reads.
        {"a size of four thousand million over a short value", withValue(pristine, "soundPath", "size", "4000000000"),
         true, "soundPath", "its size 4000000000 does not fit its value", 64},
        {"elements nested five thousand deep", deep, false, "a", "Elements nested too deeply", 64},
        // Bounded by the cap on what a file may hold rather than by the file's few bytes an element.
        {"more elements than a file may hold", crowded, false, "many",
         "More elements and attributes than a data file may hold", 512},
    };
    const std::string file = std::string("\"") + levelPath + "\"";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Debug::logList.clear();
        Level* kept = game->previousLevel;
        const long long before = PeakMemory();
        ::testing::internal::CaptureStderr();
        const Outcome outcome = Load(c.text);
        ::testing::internal::GetCapturedStderr();
        const long long grown = PeakMemory() - before;
        EXPECT_EQ(outcome.taken, c.taken);
        if (!c.taken)
        {
            EXPECT_EQ(game->previousLevel, kept);
            EXPECT_TRUE(LogNames("Level file could not be read: " + std::string(levelPath)));
        }
        bool named = false;
        for (const auto* entry : Debug::logList)
            named = named || (entry->type == Debug::Error && entry->text.find(file) != std::string::npos &&
                              entry->text.find("\"" + c.element + "\"") != std::string::npos &&
                              entry->text.find(c.cause) != std::string::npos);
        EXPECT_TRUE(named) << "no error names " << c.element << " and " << c.cause;
        EXPECT_LT(grown, c.boundMB << 20) << "a file of " << c.text.size() << " bytes";
    }
}

// Every truncation point and every one-line duplication or deletion: none may crash or leave
// null in a list; each either reads or is refused.
TEST_F(DamagedLevelFileTest, NoTruncationOrLineDamageCrashes)
{
    LoadPristine();
    const std::vector<std::string> lines = LinesOf(pristine);
    int refused = 0;
    for (std::size_t cut = 1; cut < 100; ++cut)
    {
        const Outcome outcome = Load(pristine.substr(0, pristine.size() * cut / 100));
        EXPECT_TRUE(outcome.noNull) << "cut at " << cut << "%";
        refused += outcome.taken ? 0 : 1;
    }
    // A file cut anywhere before its root closes is refused.
    EXPECT_EQ(refused, 99);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        std::vector<std::string> twice = lines;
        twice.insert(twice.begin() + static_cast<std::ptrdiff_t>(i), lines[i]);
        EXPECT_TRUE(Load(Joined(twice)).noNull) << "line " << i + 1 << " twice";
        std::vector<std::string> without = lines;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_TRUE(Load(Joined(without)).noNull) << "line " << i + 1 << " deleted";
    }
}

// A list entry the Serializer writes for a null pointer reads back as no entry at all.
TEST_F(DamagedLevelFileTest, ANullEntryWrittenByTheSerializerIsLeftOut)
{
    Level* written = Level::CreateDefault("Gaps");
    written->GetRootGameObjectList().push_back(nullptr);
    MemberOf<std::list<Component*>>(*written->GetRootGameObjectList().front(), "components").push_back(nullptr);
    ASSERT_TRUE(Serializer::saveLevelToFile(written, levelPath));
    written->GetRootGameObjectList().pop_back();
    MemberOf<std::list<Component*>>(*written->GetRootGameObjectList().front(), "components").pop_back();
    delete written;

    const Outcome outcome = Load(ReadText(levelPath));
    ASSERT_TRUE(outcome.taken);
    EXPECT_TRUE(outcome.noNull);
    ASSERT_EQ(game->previousLevel->GetRootGameObjectList().size(), 2u);
    // The camera object keeps its Transform, Camera and LightComponent; only the null entry is gone.
    EXPECT_EQ(game->previousLevel->GetRootGameObjectList().front()->GetAllComponents().size(), 3u);
    EXPECT_TRUE(LogNames("it is left out"));
}

// Walks of a scene tolerate a null entry that a plug-in put into a list.
TEST_F(DamagedLevelFileTest, SceneWalksStepOverNullEntries)
{
    GameObject* object = Spawn("Holder");
    GameObject* child = Spawn("Child");
    object->AddChildren(child);
    MemberOf<std::list<GameObject*>>(*object, "childrens").push_back(nullptr);
    MemberOf<std::list<Component*>>(*object, "components").push_back(nullptr);
    Level* running = level;
    running->GetRootGameObjectList().push_back(nullptr);

    EXPECT_EQ(object->FindInChildren("Nobody", true), nullptr);
    EXPECT_EQ(object->GetComponent("Transform"), object->GetTransform());
    EXPECT_EQ(object->GetComponents("Transform").size(), 1u);
    object->Rotate(90.0f, Vec3D::Y, true);
    object->Translate(Vec3D(1.0f, 0.0f, 0.0f));
    object->SetActive(false);
    object->SetActive(true);
    game->OnFocusLost();
    game->OnFocusGained();
    running->ComputeLocalTransformsFromGlobalTransforms();
    game->UnloadAll();
    EXPECT_TRUE(game->allLevels.empty());
}
} // namespace
