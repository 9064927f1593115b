// The level commands and the configuration saving, with the null platform's dialogs answering.

#include "editortaskfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/engines/settingsfiles.h"
#include "systems/platform/nullplatform.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

struct VesperEngineTestAccess
{
    static void SetPlatform(VesperEngine& engine, Platform* platform) { engine.platform = platform; }
};

namespace
{
using namespace editortest;
namespace fs = std::filesystem;


class LevelCommandTest : public EditorTaskTest
{
protected:
    void SetUp() override
    {
        EditorTaskTest::SetUp();
        fs::create_directories("data/levels");
        VesperEngineTestAccess::SetPlatform(*engine, &platform);
    }
    void TearDown() override
    {
        VesperEngineTestAccess::SetPlatform(*engine, nullptr);
        EditorTaskTest::TearDown();
    }

    AnsweringDialogs& Dialogs() { return platform.GetAnsweringDialogs(); }

    // A level file at path whose root is named name, holding one object named after it.
    void WriteLevelFile(const std::string& path, const std::string& name)
    {
        Level* current = game->currentLevel;
        Level* level = AddLevel(name);
        Spawn(name + " object", &level->root);
        ASSERT_TRUE(Serializer::saveLevelToFile(level, path));
        game->allLevels.remove(level);
        game->currentLevel = current;
        delete level;
    }

    // A running level bound to path (empty: never saved), with one object.
    Level* OpenLevel(const std::string& name, const std::string& path)
    {
        Level* level = AddLevel(name);
        Spawn(name + " object", &level->root);
        if (!path.empty())
            EditorDefaultSystem::LoadLevel(path), level = game->currentLevel;
        return level;
    }

    // The name of the level the file at path holds; empty when it does not read.
    static std::string NameInFile(const std::string& path)
    {
        Level* read = nullptr;
        const bool loaded = Serializer::loadLevelFile(read, path);
        const std::string name = loaded && read != nullptr ? read->GetName() : std::string();
        delete read;
        return name;
    }

    std::vector<std::string> LevelNames() const
    {
        std::vector<std::string> names;
        for (const Level* level : game->allLevels)
            names.push_back(level->GetName());
        return names;
    }

    // An undo step and a pending task, as a frame before a level switch leaves them.
    void LeaveHistory()
    {
        EditorTaskSystem::AddTask([] {}, "Old step", [] {});
        RunFrame();
        EditorTaskSystem::QueueTask("Old pending", [] {});
        ASSERT_FALSE(EditorTaskSystem::undoGroups.empty());
    }

    ScratchFolder folder;
    NullPlatform platform;
};

TEST_F(LevelCommandTest, WhileTheGamePlaysTheCommandsOnlyWarn)
{
    WriteLevelFile("data/levels/A.vpl", "A");
    OpenLevel("A", "data/levels/A.vpl");
    gameWindow->isPlaying = true;
    struct Case
    {
        void (*command)();
        const char* text;
    };
    const Case cases[] = {
        {EditorDefaultSystem::NewLevel, "Please stop the game first before creating new level!"},
        {EditorDefaultSystem::LoadLevelDialog, "Please stop the game first before loading new level!"},
        {EditorDefaultSystem::SaveLevel, "Please stop the game first before saving level!"},
    };
    for (const Case& c : cases)
    {
        const std::size_t shown = Dialogs().Shown().size();
        c.command();
        ASSERT_EQ(Dialogs().Shown().size(), shown + 1) << c.text;
        EXPECT_EQ(Dialogs().Shown().back().caption, "Warning!");
        EXPECT_EQ(Dialogs().Shown().back().text, c.text);
        EXPECT_EQ(LevelNames(), std::vector<std::string>{"A"});
    }
    EXPECT_TRUE(Dialogs().Choosers().empty());
    EXPECT_FALSE(Logged(Debug::Message, "Level Saved"));
}

TEST_F(LevelCommandTest, NewLevelAsksToSaveThenOpensOneLevelWithoutAFileAndNoHistory)
{
    WriteLevelFile("data/levels/A.vpl", "A");
    OpenLevel("A", "data/levels/A.vpl")->isModified = true;
    const auto written = fs::last_write_time("data/levels/A.vpl");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    LeaveHistory();

    Dialogs().QueueAnswer(MessageBoxResult::No);
    EditorDefaultSystem::NewLevel();
    ASSERT_EQ(Dialogs().Shown().size(), 1u);
    EXPECT_EQ(Dialogs().Shown()[0].text, "Do you want to save the levels?");
    EXPECT_EQ(Dialogs().Shown()[0].caption, "Are you sure?");
    EXPECT_EQ(fs::last_write_time("data/levels/A.vpl"), written);
    EXPECT_EQ(LevelNames(), std::vector<std::string>{"New Level"});
    EXPECT_EQ(game->currentLevel, game->allLevels.front());
    EXPECT_TRUE(game->currentLevel->GetFilePath().empty());
    EXPECT_EQ(GameEngine::loadState, 0);
    // No step or pending task may act on the new level's objects.
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
    EXPECT_TRUE(EditorTaskSystem::redoGroups.empty());
    EXPECT_TRUE(EditorTaskSystem::pendingTasks.empty());

    // Yes saves first: the new level has no file, so its name is asked for.
    game->currentLevel->isModified = true;
    Dialogs().QueueAnswer(MessageBoxResult::Yes);
    Dialogs().QueueFileChoice((fs::current_path() / "data/levels/B.vpl").string());
    EditorDefaultSystem::NewLevel();
    EXPECT_TRUE(fs::exists("data/levels/B.vpl"));
    EXPECT_EQ(LevelNames(), std::vector<std::string>{"New Level"});
    EXPECT_TRUE(game->currentLevel->GetFilePath().empty());

    // Without unsaved changes nothing is asked.
    const std::size_t shown = Dialogs().Shown().size();
    EditorDefaultSystem::NewLevel();
    EXPECT_EQ(Dialogs().Shown().size(), shown);
    EXPECT_EQ(LevelNames(), std::vector<std::string>{"New Level"});
}

// Yes whose save does not happen (the name of a level without a file is not given) loses
// nothing: the command stops there and the level keeps its changes.
TEST_F(LevelCommandTest, AYesWhoseSaveIsCancelledKeepsTheLevelAndItsChanges)
{
    WriteLevelFile("data/levels/B.vpl", "B");
    OpenLevel("Unsaved", "")->isModified = true;
    const std::pair<const char*, void (*)()> commands[] = {{"New Level", EditorDefaultSystem::NewLevel},
                                                           {"Load Level", EditorDefaultSystem::LoadLevelDialog}};
    for (const auto& [name, command] : commands)
    {
        SCOPED_TRACE(name);
        const std::size_t choosers = Dialogs().Choosers().size();
        Dialogs().QueueAnswer(MessageBoxResult::Yes);
        command();
        // The save's chooser, cancelled, and no other.
        ASSERT_EQ(Dialogs().Choosers().size(), choosers + 1);
        EXPECT_TRUE(Dialogs().Choosers().back().save);
        EXPECT_EQ(LevelNames(), std::vector<std::string>{"Unsaved"});
        EXPECT_TRUE(game->currentLevel->isModified);
    }
}

TEST_F(LevelCommandTest, LoadLevelDialogLoadsTheChosenFileOrStopsOnCancel)
{
    WriteLevelFile("data/levels/A.vpl", "A");
    WriteLevelFile("data/levels/B.vpl", "B");
    OpenLevel("A", "data/levels/A.vpl");

    // Cancelled: nothing changes; the level had no unsaved changes, so nothing was asked.
    EditorDefaultSystem::LoadLevelDialog();
    EXPECT_TRUE(Dialogs().Shown().empty());
    ASSERT_EQ(Dialogs().Choosers().size(), 1u);
    const FileChooserRequest& request = Dialogs().Choosers()[0];
    EXPECT_FALSE(request.save);
    EXPECT_TRUE(request.mustExist);
    EXPECT_EQ(request.startFolder, "data");
    EXPECT_EQ(request.filter, (std::vector<std::pair<std::string, std::string>>{{"Level File", "*.vpl"}}));
    EXPECT_EQ(LevelNames(), std::vector<std::string>{"A"});

    LeaveHistory();
    // With unsaved changes the question comes first; No saves nothing.
    game->currentLevel->isModified = true;
    const auto written = fs::last_write_time("data/levels/A.vpl");
    Dialogs().QueueAnswer(MessageBoxResult::No);
    Dialogs().QueueFileChoice((fs::current_path() / "data/levels/B.vpl").string());
    editor->GetSelection().push_back(game->currentLevel->GetRootGameObjectList().front());
    EditorDefaultSystem::LoadLevelDialog();
    ASSERT_EQ(Dialogs().Shown().size(), 1u);
    EXPECT_EQ(Dialogs().Shown()[0].text, "Do you want to save the levels?");
    EXPECT_EQ(fs::last_write_time("data/levels/A.vpl"), written);
    EXPECT_EQ(LevelNames(), std::vector<std::string>{"B"});
    EXPECT_EQ(game->currentLevel->GetFilePath(), "data/levels/B.vpl");
    ASSERT_EQ(game->currentLevel->GetRootGameObjectList().size(), 1u);
    EXPECT_EQ(game->currentLevel->GetRootGameObjectList().front()->GetName(), "B object");
    EXPECT_TRUE(editor->GetSelection().empty());
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
    EXPECT_TRUE(EditorTaskSystem::pendingTasks.empty());
    EXPECT_EQ(GameEngine::loadState, 0);

    // A chosen file outside the data folder is no choice.
    Dialogs().QueueFileChoice("/tmp/elsewhere/data/levels/B.vpl");
    EditorDefaultSystem::LoadLevelDialog();
    EXPECT_EQ(game->currentLevel->GetFilePath(), "data/levels/B.vpl");
}

TEST_F(LevelCommandTest, AMissingOrUnreadableFileGivesANewLevelThatOverwritesNothing)
{
    struct Case
    {
        const char* path;
        bool exists;
        Debug::Type type;
        std::string message;
    };
    const Case cases[] = {
        {"data/levels/Gone.vpl", false, Debug::Warning, "Level file not found: data/levels/Gone.vpl"},
        {"data/levels/Broken.vpl", true, Debug::Error,
         "Level file could not be read: data/levels/Broken.vpl; a new level is opened instead"},
    };
    const std::string broken = "<Level type_name=\"class Level\"><GameObject";
    ScratchFolder::Write("data/levels/Broken.vpl", broken);
    for (const Case& c : cases)
    {
        EditorDefaultSystem::LoadLevel(c.path);
        EXPECT_TRUE(Logged(c.type, c.message)) << c.path;
        EXPECT_EQ(LevelNames(), std::vector<std::string>{"New Level"}) << c.path;
        EXPECT_TRUE(game->currentLevel->GetFilePath().empty()) << c.path;
        // Saving asks for a name; cancelled, the file that failed is left as it was.
        EditorDefaultSystem::SaveLevel();
        if (c.exists)
            EXPECT_EQ(ScratchFolder::Read(c.path), broken);
        else
            EXPECT_FALSE(fs::exists(c.path));
    }
}

TEST_F(LevelCommandTest, SaveLevelWritesEveryLevelAndAsksANameForOneNeverSaved)
{
    WriteLevelFile("data/levels/A.vpl", "A");
    Level* a = OpenLevel("A", "data/levels/A.vpl");
    Level* fresh = AddLevel("Fresh");
    Spawn("Fresh object", &fresh->root);
    a->isModified = true;
    fresh->isModified = true;

    // The chooser for the level without a file is cancelled: it stays unsaved and marked.
    EditorDefaultSystem::SaveLevel();
    EXPECT_FALSE(a->isModified);
    EXPECT_TRUE(fresh->isModified);
    EXPECT_TRUE(fresh->GetFilePath().empty());
    ASSERT_EQ(Dialogs().Choosers().size(), 1u);
    EXPECT_TRUE(Dialogs().Choosers()[0].save);
    EXPECT_TRUE(Dialogs().Choosers()[0].overwritePrompt);
    EXPECT_TRUE(Logged(Debug::Message, "Level Saved"));
    int saves = 0;
    for (const Debug* entry : Debug::logList)
        saves += entry->text == "Level Saved" ? static_cast<int>(entry->count) : 0;
    EXPECT_EQ(saves, 1);
}

TEST_F(LevelCommandTest, SaveAsGivesOneFileWhetherTheNameEndsInVplOrNot)
{
    Level* level = OpenLevel("Fresh", "");
    for (const char* typed : {"data/levels/Named", "data/levels/Named.vpl"})
    {
        fs::remove("data/levels/Named.vpl");
        Dialogs().QueueFileChoice((fs::current_path() / typed).string());
        level->isModified = true;
        EditorDefaultSystem::SaveAsLevel(level);
        EXPECT_TRUE(fs::exists("data/levels/Named.vpl")) << typed;
        EXPECT_FALSE(fs::exists("data/levels/Named.vpl.vpl")) << typed;
        EXPECT_EQ(level->GetFilePath(), "data/levels/Named.vpl") << typed;
        EXPECT_FALSE(level->isModified) << typed;
        // The level takes its new file's name, in the file as well as in the editor.
        EXPECT_EQ(level->GetName(), "Named") << typed;
        EXPECT_EQ(NameInFile("data/levels/Named.vpl"), "Named") << typed;
    }
    // No refusal while the game plays: only SaveLevel refuses.
    gameWindow->isPlaying = true;
    Dialogs().QueueFileChoice((fs::current_path() / "data/levels/Playing.vpl").string());
    EditorDefaultSystem::SaveAsLevel(level);
    EXPECT_TRUE(fs::exists("data/levels/Playing.vpl"));
}

TEST_F(LevelCommandTest, SavingACopyWritesTheChosenFileAndKeepsTheLevelOnItsOwn)
{
    WriteLevelFile("data/levels/Own.vpl", "Own");
    Level* level = OpenLevel("Own", "data/levels/Own.vpl");
    Dialogs().QueueFileChoice((fs::current_path() / "data/levels/Copy").string());
    EditorDefaultSystem::SaveLevelCopyAs(level);
    EXPECT_TRUE(fs::exists("data/levels/Copy.vpl"));
    EXPECT_EQ(level->GetFilePath(), "data/levels/Own.vpl");
    // The copy is named after its file; the level keeps its own name.
    EXPECT_EQ(NameInFile("data/levels/Copy.vpl"), "Copy");
    EXPECT_EQ(level->GetName(), "Own");
    // A cancelled dialog writes nothing and leaves the file as well.
    EditorDefaultSystem::SaveLevelCopyAs(level);
    EXPECT_EQ(level->GetFilePath(), "data/levels/Own.vpl");
    EXPECT_EQ(Dialogs().Choosers().size(), 2u);
}

TEST_F(LevelCommandTest, AKilledSaveLeavesTheOldFileWhole)
{
    WriteLevelFile("data/levels/A.vpl", "A");
    Level* level = OpenLevel("A", "data/levels/A.vpl");
    for (int i = 0; i < 2000; ++i)
        Spawn("Filler " + std::to_string(i), &level->root);
    for (int round = 0; round < 3; ++round)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            for (;;)
                EditorDefaultSystem::SaveLevel();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + 70 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        DataObject root;
        EXPECT_TRUE(root.readAsXml("data/levels/A.vpl")) << "round " << round;
    }
}

TEST_F(LevelCommandTest, SaveConfigNamesTheFilesItCouldNotWrite)
{
    fs::create_directories("data");
    EXPECT_TRUE(EditorDefaultSystem::SaveConfig().empty());
    EXPECT_TRUE(fs::exists(engineConfigFile));
    EXPECT_TRUE(fs::exists(editorConfigFile));

    // A folder where the editor's file should be: that one is named, the other is still written.
    fs::remove(editorConfigFile);
    fs::remove(engineConfigFile);
    fs::create_directories(editorConfigFile);
    EXPECT_EQ(EditorDefaultSystem::SaveConfig(), std::vector<std::string>{editorConfigFile});
    EXPECT_TRUE(fs::exists(engineConfigFile));
}
} // namespace
