/*
 * Drives AssetEngine through loading, unloading, renaming and shutdown with assets that only
 * record what happens to them. A test passes paths in varying spellings, then reads the outcome
 * from the returned pointers, from the registries assetMaps (by class name, then path) and
 * loadedAssets (by path), from the hook log and from Debug::logList. The engine's registries and
 * both logs are static state, so a test that counts hooks of one step clears the hook log just
 * before it.
 */
#include "assetfixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace assettest;

namespace
{
class AssetEngineTest : public AssetTest
{
public:
    void SetUp() override
    {
        AssetTest::SetUp();
        // The content is a placeholder: the OnLoad hooks of the test assets never open the file,
        // so only its existence counts. Writing a/b.png also creates the folder data/a, which the
        // folder case below relies on.
        ScratchFolder::Write("data/a/b.png", "pixels");
        ScratchFolder::Write("data/c.png", "pixels");
    }

    // New entries go to the front of logList, so walking it from the back gives the texts oldest
    // first. An entry of that function with another type than Warning fails the test here, so
    // callers need to compare only the texts.
    std::vector<std::string> WarningsOf(const char* functionName) const
    {
        std::vector<std::string> texts;
        for (auto it = Debug::logList.rbegin(); it != Debug::logList.rend(); ++it)
            if ((*it)->functionName == functionName)
            {
                EXPECT_EQ((*it)->type, Debug::Warning) << (*it)->text;
                texts.push_back((*it)->text);
            }
        return texts;
    }
};

TEST_F(AssetEngineTest, EverySpellingOfAPathGivesTheOneAssetLoadedOnce)
{
    CountingAsset* first = AssetEngine::Load<CountingAsset>("a\\b.png");
    ASSERT_NE(first, nullptr);
    // The four spellings differ in slashes and in the data/ prefix, but normalise to the one key
    // data/a/b.png, so the later calls find the first object and OnLoad runs once.
    EXPECT_EQ(AssetEngine::Load<CountingAsset>("a/b.png"), first);
    EXPECT_EQ(AssetEngine::Load<CountingAsset>("data/a/b.png"), first);
    EXPECT_EQ(AssetEngine::Load<CountingAsset>("data\\a\\b.png"), first);
    EXPECT_EQ(first->loads, 1);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_EQ(first->GetFilePath(), "data/a/b.png");
    EXPECT_EQ(first->GetFileNameOnly(), "b");
    EXPECT_EQ(first->GetFileNameWithExt(), "b.png");
    EXPECT_EQ(first->GetFileExtension(), "png");
    EXPECT_EQ(first->GetFileDirectory(), "data/a");
    // Set without AfterFilePathChanged.
    EXPECT_EQ(AssetLog(), (std::vector<std::string>{"OnLoad:data/a/b.png"}));
    // The key is the string given to VESPER_ALLOCATION_FAMILY, with the word "class" included.
    EXPECT_EQ(AssetEngine::assetMaps["class CountingAsset"].count("data/a/b.png"), 1u);
    EXPECT_EQ(AssetEngine::loadedAssets.at("data/a/b.png"), first);
    EXPECT_TRUE(WarningsOf("AssetEngine::Load").empty());
}

TEST_F(AssetEngineTest, MissingFilesAndFoldersWarnWithTheCallersPathAndMakeNothing)
{
    EXPECT_EQ(AssetEngine::Load<CountingAsset>("a\\missing.png"), nullptr);
    // The folder data/a exists, yet a folder does not count as a file.
    EXPECT_EQ(AssetEngine::Load<CountingAsset>("a"), nullptr);
    EXPECT_EQ(AssetEngine::Load<CountingAsset>(""), nullptr);
    // Three failed calls leave two warnings, as the empty path is turned down silently. The first
    // text keeps the caller's backslash rather than the normalised path.
    EXPECT_EQ(WarningsOf("AssetEngine::Load"),
              (std::vector<std::string>{"File does not exist: a\\missing.png", "File does not exist: a"}));
    EXPECT_TRUE(AssetLog().empty());
    EXPECT_TRUE(AssetEngine::assetMaps["class CountingAsset"].empty());
}

TEST_F(AssetEngineTest, AFailedFirstLoadIsDeletedAndReportedAndALaterCallTriesAgain)
{
    CountingAsset::loadResult = false;
    EXPECT_EQ(AssetEngine::Load<CountingAsset>("a\\b.png"), nullptr);
    // One failed load reports twice, first the failure of the file and then that of the request.
    EXPECT_EQ(WarningsOf("AssetEngine::Load"),
              (std::vector<std::string>{"File Exist but Fail to load: a\\b.png", "Unable to load asset: a\\b.png"}));
    EXPECT_TRUE(AssetEngine::assetMaps["class CountingAsset"].empty());
    EXPECT_TRUE(AssetEngine::loadedAssets.empty());

    CountingAsset::loadResult = true;
    EXPECT_NE(AssetEngine::Load<CountingAsset>("a/b.png"), nullptr);
    // Two OnLoad entries, one for the failed attempt and one for the new object's. The failed
    // object was deleted without an OnUnload, which would have been a third.
    EXPECT_EQ(AssetLog().size(), 2u);
}

TEST_F(AssetEngineTest, AnAssetPathReadFromDataMayNotLeaveTheDataFolder)
{
    // The file really exists beside data/, so the null below comes from the path check and not
    // from a missing file.
    ScratchFolder::Write("secret.png", "pixels");
    EXPECT_EQ(AssetEngine::Load<CountingAsset>("data/../secret.png"), nullptr);
    EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
    EXPECT_EQ(LastLogText(), "Path leaves the data folder, refused: data/../secret.png");
    // This names an existing file inside the data folder, but the absolute form is refused
    // whatever it points to.
    const std::string absolute = (folder.Path() / "data/c.png").string();
    EXPECT_EQ(AssetEngine::Load<CountingAsset>(absolute), nullptr);
    EXPECT_TRUE(AssetLog().empty());
}

TEST_F(AssetEngineTest, EachTypeHasItsOwnEntryForAPathAndNeverGetsAnotherClass)
{
    CountingAsset* counting = AssetEngine::Load<CountingAsset>("c.png");
    OtherAsset* other = AssetEngine::Load<OtherAsset>("c.png");
    ASSERT_NE(counting, nullptr);
    ASSERT_NE(other, nullptr);
    // The two classes are unrelated to each other, so the pointers are compared through their
    // common base.
    EXPECT_NE(static_cast<Asset*>(counting), static_cast<Asset*>(other));
    EXPECT_EQ(AssetEngine::assetMaps["class OtherAsset"].at("data/c.png"), other);
    EXPECT_EQ(AssetEngine::assetMaps["class CountingAsset"].at("data/c.png"), counting);
}

TEST_F(AssetEngineTest, TheEditorsUnloadKeepsTheObjectAndTheNextLoadLoadsItAgain)
{
    CountingAsset* first = AssetEngine::Load<CountingAsset>("a/b.png");
    CountingAsset* second = AssetEngine::Load<CountingAsset>("c.png");
    EXPECT_EQ(Asset::GetListOfAssets(), (std::list<Asset*>{first, second}));

    // The backslash spelling must reach the same record as the load did. The object stays
    // allocated, which is why first can still be read afterwards.
    AssetEngine::Unload<CountingAsset>("a\\b.png");
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(Asset::GetListOfAssets(), (std::list<Asset*>{second}));
    EXPECT_EQ(AssetLog().back(), "OnUnload:data/a/b.png");

    // A registered asset that fails to load again is returned unloaded, without a report.
    CountingAsset::loadResult = false;
    EXPECT_EQ(AssetEngine::Load<CountingAsset>("a/b.png"), first);
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_TRUE(WarningsOf("AssetEngine::Load").empty());
    CountingAsset::loadResult = true;
    EXPECT_EQ(AssetEngine::Load<CountingAsset>("a/b.png"), first);
    EXPECT_TRUE(first->IsLoaded());
    // The three are the first load, the reload that failed and the reload that succeeded; failed
    // attempts count too.
    EXPECT_EQ(first->loads, 3);
    EXPECT_EQ(Asset::GetListOfAssets().size(), 2u);

    // Asset::Unload leaves the entry, but the list shows only loaded assets.
    second->Unload();
    EXPECT_EQ(AssetEngine::loadedAssets.count("data/c.png"), 1u);
    EXPECT_EQ(Asset::GetListOfAssets(), (std::list<Asset*>{first}));
}

TEST_F(AssetEngineTest, RenameMovesTheAssetToItsNewPathAndTellsIt)
{
    CountingAsset* asset = AssetEngine::Load<CountingAsset>("a/b.png");
    // Drops the OnLoad entry, so the log below holds just what the rename caused.
    AssetLog().clear();
    AssetEngine::Rename<CountingAsset>("a\\b.png", "a/renamed.png");
    EXPECT_EQ(asset->GetFilePath(), "data/a/renamed.png");
    EXPECT_EQ(AssetLog(), (std::vector<std::string>{"AfterFilePathChanged:data/a/renamed.png"}));
    const auto& assets = AssetEngine::assetMaps["class CountingAsset"];
    EXPECT_EQ(assets.count("data/a/b.png"), 0u);
    EXPECT_EQ(assets.at("data/a/renamed.png"), asset);

    // The same path again changes nothing.
    asset->SetPath("data/a/renamed.png");
    EXPECT_EQ(AssetLog().size(), 1u);
}

TEST_F(AssetEngineTest, ShutDownUnloadsAndDeletesByTypeAndPath)
{
    AssetEngine::Load<CountingAsset>("c.png");
    AssetEngine::Load<CountingAsset>("a/b.png");
    AssetEngine::Load<OtherAsset>("c.png");
    AssetLog().clear();
    AssetEngine::UnloadAll();
    // c.png was loaded first but is unloaded last: the order is by path, not by load. OtherAsset's
    // hook logs nothing, so its unload is not seen here.
    EXPECT_EQ(AssetLog(), (std::vector<std::string>{"OnUnload:data/a/b.png", "OnUnload:data/c.png"}));
    EXPECT_TRUE(AssetEngine::assetMaps.empty());
    EXPECT_TRUE(AssetEngine::loadedAssets.empty());
    const auto& records = VesperEngine::GetMemoryTracker().typeRecords;
    // A count of zero shows that the objects were deleted and not merely forgotten; pointers from
    // earlier loads are dangling from here on.
    EXPECT_EQ(records.at("class CountingAsset").count, 0);
    EXPECT_EQ(records.at("class OtherAsset").count, 0);
}

TEST_F(AssetEngineTest, TheDefaultHooksWarnWithTheRuntimeClass)
{
    // PlainAsset declares no allocation family of its own, and the message then names it "class
    // PrimoraClass".
    struct PlainAsset : Asset
    {
    } plain;
    Asset& asset = plain;
    asset.AfterFilePathChanged();
    EXPECT_EQ(LastLogText(), "class PrimoraClass Asset::AfterFilePathChanged Not Configured");
    CountingAsset counting;
    // The qualified call skips virtual dispatch, so the base hook runs instead of the override
    // that writes to the hook log.
    counting.Asset::OnUnload();
    EXPECT_EQ(LastLogText(), "class CountingAsset Asset::OnUnload Not Configured");
    EXPECT_EQ(Debug::logList.front()->type, Debug::Warning);
}
} // namespace
