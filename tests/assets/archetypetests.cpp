#include "assetfixture.h"

#include "vesperengines/archetype.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace assettest;

namespace
{
class ArchetypeTest : public AssetTest
{
public:
    void SetUp() override
    {
        AssetTest::SetUp();
        ScratchFolder::Write("data/Archetypes/Lamp.vpa", "Lamp\nWick\nShade\n");
        ScratchFolder::Write("data/Archetypes/Empty.vpa", "\n");
    }
};

TEST_F(ArchetypeTest, InstantiateReadsTheFileOnceAndMakesDistinctWokenCopies)
{
    GameObject* first = Archetype::Instantiate("Archetypes/Lamp.vpa");
    GameObject* second = Archetype::Instantiate("data\\Archetypes\\Lamp.vpa");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(services.prefabReads, 1);
    EXPECT_EQ(first->GetName(), "Lamp");
    EXPECT_EQ(second->GetName(), "Lamp");
    EXPECT_EQ(Names(first->GetChildrens()), (std::vector<std::string>{"Wick", "Shade"}));
    EXPECT_EQ(first->GetParent(), &level->root);
    EXPECT_NE(first->getID(), 0u);
    EXPECT_TRUE(level->pendingStart.empty());

    Archetype* archetype = Archetype::Load("Archetypes/Lamp.vpa");
    ASSERT_NE(archetype, nullptr);
    EXPECT_EQ(archetype, AssetEngine::Load<Archetype>("data/Archetypes/Lamp.vpa"));
    // The prefab itself belongs to no level and is linked to no archetype.
    GameObject* prefab = archetype->GetPrefab();
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->GetCurrentLevel(), nullptr);
    EXPECT_EQ(GameObject::Find("Lamp"), first);
    EXPECT_EQ(archetype->GetGameObjectList(), (std::list<GameObject*>{first, second}));
}

TEST_F(ArchetypeTest, AMissingArchetypeOrAFileWithoutObjectIsReportedAndMakesNothing)
{
    EXPECT_EQ(Archetype::Instantiate("Archetypes/Missing.vpa"), nullptr);
    EXPECT_TRUE(Logged("File does not exist: Archetypes/Missing.vpa"));
    EXPECT_EQ(LastLogText(), "Archetype not found: Archetypes/Missing.vpa");
    EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
    EXPECT_EQ(Debug::logList.front()->functionName, "Archetype::Instantiate");

    EXPECT_EQ(Archetype::Load("Archetypes/Empty.vpa"), nullptr);
    EXPECT_TRUE(Logged("File Exist but Fail to load: Archetypes/Empty.vpa"));
    EXPECT_EQ(Archetype::Instantiate("Archetypes/../../Lamp.vpa"), nullptr);
    EXPECT_TRUE(Logged("Path leaves the data folder, refused: Archetypes/../../Lamp.vpa"));
    EXPECT_TRUE(level->root.GetChildrens().empty());
}

TEST_F(ArchetypeTest, AnArchetypeThatNamesItselfIsRefusedInsteadOfReadForever)
{
    struct SelfNamingServices : scenetest::LineFileServices
    {
        GameObject* ReadGameObjectFile(const std::string& path) override
        {
            GameObject* prefab = LineFileServices::ReadGameObjectFile(path);
            // As a damaged file could: a child names the archetype it is part of.
            ArchetypePath(*prefab->GetChildrens().front()) = "Archetypes/Lamp.vpa";
            return prefab;
        }
    } selfNaming;
    SceneServices::Install(&selfNaming);
    Archetype* archetype = Archetype::Load("Archetypes/Lamp.vpa");
    ASSERT_NE(archetype, nullptr);
    EXPECT_TRUE(Logged("Archetype refers to itself: data/Archetypes/Lamp.vpa"));
    SceneServices::Install(&services);
}

TEST_F(ArchetypeTest, UnloadDropsThePrefabAndTheNextLoadReadsTheFileAgain)
{
    GameObject* made = Archetype::Instantiate("Archetypes/Lamp.vpa");
    Archetype* archetype = Archetype::Load("Archetypes/Lamp.vpa");
    AssetEngine::Unload<Archetype>("Archetypes/Lamp.vpa");
    EXPECT_EQ(archetype->GetPrefab(), nullptr);
    EXPECT_FALSE(archetype->IsLoaded());
    // Copies made before are independent of the prefab.
    EXPECT_EQ(Names(made->GetChildrens()), (std::vector<std::string>{"Wick", "Shade"}));
    EXPECT_EQ(Archetype::Load("Archetypes/Lamp.vpa"), archetype);
    EXPECT_NE(archetype->GetPrefab(), nullptr);
    EXPECT_EQ(services.prefabReads, 2);
}

TEST_F(ArchetypeTest, ANewFilePathReachesEveryObjectMadeFromTheArchetype)
{
    GameObject* first = Archetype::Instantiate("Archetypes/Lamp.vpa");
    GameObject* second = Archetype::Instantiate("Archetypes/Lamp.vpa");
    ScratchFolder::Write("data/Archetypes/Lantern.vpa", "Lamp\n");
    AssetEngine::Rename<Archetype>("Archetypes/Lamp.vpa", "Archetypes/Lantern.vpa");
    Archetype* archetype = Archetype::Load("Archetypes/Lantern.vpa");
    ASSERT_NE(archetype, nullptr);
    EXPECT_EQ(archetype->GetFilePath(), "data/Archetypes/Lantern.vpa");
    EXPECT_EQ(services.prefabReads, 1);
    for (GameObject* object : {first, second})
        EXPECT_EQ(scenetest::LineFileServices::ArchetypePath(*object), "data/Archetypes/Lantern.vpa");
    // Destroyed objects leave the list, and so do objects deleted without their destroy pass.
    GameObject::Destroy(first);
    game->DestroyQueuedObjects();
    EXPECT_EQ(archetype->GetGameObjectList(), (std::list<GameObject*>{second}));
    level->GetRootGameObjectList().remove(second);
    delete second;
    EXPECT_TRUE(archetype->GetGameObjectList().empty());
}

TEST_F(ArchetypeTest, ObjectsOutlivingTheirArchetypeNoLongerReachIt)
{
    GameObject* made = Archetype::Instantiate("Archetypes/Lamp.vpa");
    ASSERT_NE(made, nullptr);
    AssetEngine::UnloadAll();
    // Under the sanitizer a link left to the deleted archetype would be followed here.
    GameObject::Destroy(made);
    game->DestroyQueuedObjects();
    EXPECT_TRUE(level->root.GetChildrens().empty());
}

TEST_F(ArchetypeTest, EachCopyOfAnArchetypeOwnsItsOwnPrefab)
{
    Archetype* archetype = Archetype::Load("Archetypes/Lamp.vpa");
    ASSERT_NE(archetype, nullptr);
    {
        Archetype copy(*archetype);
        ASSERT_NE(copy.GetPrefab(), nullptr);
        EXPECT_NE(copy.GetPrefab(), archetype->GetPrefab());
        EXPECT_EQ(copy.GetPrefab()->GetName(), "Lamp");
        EXPECT_EQ(Names(copy.GetPrefab()->GetChildrens()), (std::vector<std::string>{"Wick", "Shade"}));
        EXPECT_EQ(copy.GetFilePath(), archetype->GetFilePath());

        Archetype assigned;
        assigned = copy;
        EXPECT_NE(assigned.GetPrefab(), copy.GetPrefab());
        auto* cloned = static_cast<Archetype*>(archetype->clone());
        EXPECT_NE(cloned->GetPrefab(), archetype->GetPrefab());
        delete cloned;
    }
    // Under the sanitizer a prefab shared with a deleted copy would be reached after its free here.
    EXPECT_EQ(Names(archetype->GetPrefab()->GetChildrens()), (std::vector<std::string>{"Wick", "Shade"}));

    // Without a tree copy the copy has no prefab rather than the original's.
    SceneServices::Install(nullptr);
    Archetype bare(*archetype);
    EXPECT_EQ(bare.GetPrefab(), nullptr);
    SceneServices::Install(&services);
}

TEST_F(ArchetypeTest, ThePreviewFileIsTheArchetypesPathWithMetaForItsExtension)
{
    const struct
    {
        const char* path;
        const char* preview;
    } cases[] = {
        {"data/Archetypes/Lamp.vpa", "data/Archetypes/Lamp.meta"},
        {"data/Archetypes/Lamp", "data/Archetypes/Lamp.meta"},
        {"data/Archetypes/Lamp.old.vpa", "data/Archetypes/Lamp.old.meta"},
        {"data/my.folder/Lamp", "data/my.folder/Lamp.meta"},
        {"data\\my.folder\\Lamp", "data\\my.folder\\Lamp.meta"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Archetype::PreviewPath(entry.path), entry.preview) << entry.path;
    EXPECT_EQ(Archetype::Load("Archetypes/Lamp.vpa")->GetMetaFileId(), 0u);
}
} // namespace
