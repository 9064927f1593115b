/*
 * Saves levels, reads them back and saves them again, then compares the files byte by byte. One
 * test fills its level from the reflection registry, so a newly registered component type with a
 * factory joins in without a change here; the other starts from a level kept in the source tree.
 * Both go through ReadAndSave and need the scene services and the data/levels folder that SetUp
 * prepares.
 */
#include "componentfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "vesperengines/components/canvaswidget.h"
#include "vesperengines/level.h"
#include "vesperengines/sceneservices.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace componenttest;
namespace fs = std::filesystem;

// Binary mode leaves line endings untouched. A file that can't be opened yields an empty string
// and no error, so the tests assert their saves before they compare.
std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The member names of the registration are the keys of level files: a level saved, read and saved
// again comes out byte for byte the same, with every registered component type in it.
class RegisteredComponentsLevelTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        SceneServices::Install(&EngineSceneServices::Instance());
        fs::create_directories("data/levels");
    }

    void TearDown() override
    {
        // The game goes first, while the services and assets its objects may use are still in
        // place.
        game.reset();
        SceneServices::Install(nullptr);
        AssetEngine::UnloadAll();
        ComponentTest::TearDown();
    }

    // Reads the level at from and saves it to to.
    static bool ReadAndSave(const std::string& from, const std::string& to)
    {
        Level* read = Serializer::createLevelFromFile(from);
        if (read == nullptr)
            return false;
        const bool saved = Serializer::saveLevelToFile(read, to);
        delete read;
        return saved;
    }

    ScratchFolder folder;
};

TEST_F(RegisteredComponentsLevelTest, ALevelWithEveryRegisteredComponentTypeSavesTheSameTwice)
{
    const auto* component = static_cast<const ClassData*>(engine->rttiSys().LookupType<Component>());
    const auto* transform = static_cast<const ClassData*>(engine->rttiSys().LookupType<Transform>());
    const auto* widget = static_cast<const ClassData*>(engine->rttiSys().LookupType<CanvasWidget>());
    ASSERT_TRUE(component && transform && widget);

    Level* zoo = Level::CreateDefault("Zoo");
    std::vector<std::string> kinds;
    for (const auto& [hash, type] : engine->rttiSys().typesByHash)
    {
        // The kind is tested before the cast below, which is valid only for classes. Transform is
        // skipped because each object gets one explicitly, and a type without create can't be
        // instantiated.
        if (type->kind != Class || type == component || type == transform || type->create == nullptr)
            continue;
        const auto* cls = static_cast<const ClassData*>(type);
        // The collider bases refuse to wake without a shape of a kind.
        if (!cls->IsDerivedFrom(*component) || cls->name == "class Collider2D" || cls->name == "class Collider3D")
            continue;
        // create returns an untyped pointer to the whole object. ToBase turns it into the
        // Component part, which may lie at another address, while destroy needs the original
        // pointer back.
        void* made = cls->create();
        auto* prototype = static_cast<Component*>(cls->ToBase(made, *component));
        auto* object = new GameObject();
        object->SetName(StripTypeKeyword(cls->name));
        object->AddComponent<Transform>();
        const bool attached = object->AddComponent(*prototype) != nullptr;
        cls->destroy(made);
        EXPECT_TRUE(attached) << cls->name;
        zoo->GetRootGameObjectList().push_back(object);
        kinds.push_back(cls->name);
    }
    // The components of the landed subsystems, from the animation blend controller to the widgets.
    EXPECT_GE(kinds.size(), 25u);

    ASSERT_TRUE(Serializer::saveLevelToFile(zoo, "data/levels/Zoo.vpl"));
    delete zoo;
    ASSERT_TRUE(ReadAndSave("data/levels/Zoo.vpl", "data/levels/Zoo2.vpl"));
    const std::string first = FileText("data/levels/Zoo.vpl");
    EXPECT_EQ(first, FileText("data/levels/Zoo2.vpl"));
    // Two equal files could both lack a type, so each name must also occur in the text.
    for (const std::string& kind : kinds)
        EXPECT_NE(first.find(kind), std::string::npos) << kind;
}

// Passes only while the stored file is already in the form the serializer writes; a change of
// format means storing the level again.
TEST_F(RegisteredComponentsLevelTest, TheStartLevelReadsAndSavesAsItIsStored)
{
    const fs::path shipped = fs::path(VESPER_SOURCE_DIR) / "data/levels/Start.vpl";
    fs::copy_file(shipped, "data/levels/Start.vpl");
    ASSERT_TRUE(ReadAndSave("data/levels/Start.vpl", "data/levels/Start2.vpl"));
    ASSERT_TRUE(ReadAndSave("data/levels/Start2.vpl", "data/levels/Start3.vpl"));
    const std::string stored = FileText(shipped.string());
    EXPECT_EQ(FileText("data/levels/Start2.vpl"), stored);
    EXPECT_EQ(FileText("data/levels/Start3.vpl"), stored);
}
} // namespace
