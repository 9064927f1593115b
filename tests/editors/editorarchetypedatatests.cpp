// The data set's archetypes for the editor: a prefab with a child, one whose component refers to
// its own child, and the editor test level's objects linked to the first.

#include "editortaskfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/editorengine.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/butterflyflock.h"
#include "vesperengines/level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
using namespace editortest;
namespace fs = std::filesystem;

// Works on copies of the data set, so that nothing a test loads or changes touches the source
// tree. The tests name files by the same relative data/ paths they are copied to here.
class ArchetypeDataTest : public EditorTaskTest
{
protected:
    void SetUp() override
    {
        EditorTaskTest::SetUp();
        scratch = std::make_unique<ScratchFolder>();
        const fs::path source = fs::path(VESPER_SOURCE_DIR) / "data";
        // Both copies below need their parent folder: the recursive copy creates data/Archetypes
        // itself but not data, and copy_file creates no folder at all.
        fs::create_directories("data/levels");
        fs::copy(source / "Archetypes", "data/Archetypes", fs::copy_options::recursive);
        fs::copy_file(source / "levels" / "EditorTest.vpl", "data/levels/EditorTest.vpl");
    }

    void TearDown() override
    {
        // Levels go before the assets their objects link to, and the folder goes last, when
        // nothing loaded from it is left.
        game->UnloadAll();
        AssetEngine::UnloadAll();
        EditorTaskTest::TearDown();
        scratch.reset();
    }

    std::unique_ptr<ScratchFolder> scratch;
};

TEST_F(ArchetypeDataTest, ThePrefabsHoldTheirChildrenAndTheLampsFlockKeepsToItsOwnFlower)
{
    Archetype* crate = AssetEngine::Load<Archetype>("data/Archetypes/Crate.vpa");
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->GetPrefab(), nullptr);
    // Asserted rather than expected, because front() on an empty list is undefined.
    ASSERT_EQ(crate->GetPrefab()->GetChildrens().size(), 1u);
    EXPECT_EQ(crate->GetPrefab()->GetChildrens().front()->GetName(), "Lid");

    Archetype* lamp = AssetEngine::Load<Archetype>("data/Archetypes/Lamp.vpa");
    ASSERT_NE(lamp, nullptr);
    GameObject* prefab = lamp->GetPrefab();
    ASSERT_NE(prefab, nullptr);
    const auto* flock = prefab->GetComponent<ButterflyFlock>();
    ASSERT_NE(flock, nullptr);
    GameObject* flower = prefab->FindInChildren("Flower", false);
    ASSERT_NE(flower, nullptr);
    // Compared by address: the reference read from the file has to end at this prefab's own
    // Flower, not at another object of that name.
    EXPECT_EQ(flock->target, flower);
}

TEST_F(ArchetypeDataTest, TheEditorTestLevelsCratesAreLinkedToTheCrateArchetype)
{
    Level* level = nullptr;
    ASSERT_TRUE(Serializer::loadLevelFile(level, "data/levels/EditorTest.vpl"));
    game->allLevels.push_back(level);
    EditorEngine::WakeLevel(level);
    Archetype* crate = AssetEngine::Load<Archetype>("data/Archetypes/Crate.vpa");
    ASSERT_NE(crate, nullptr);
    // The archetype is asked for only after the level is awake, and still has to list both
    // objects, in this order.
    EXPECT_EQ(Names(crate->GetGameObjectList()), (std::vector<std::string>{"Crate A", "Crate B"}));
    for (const GameObject* object : crate->GetGameObjectList())
        EXPECT_EQ(object->GetChildrens().size(), crate->GetPrefab()->GetChildrens().size());
}
} // namespace
