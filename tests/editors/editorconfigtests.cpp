/*
 * Checks that the editor's window arrangement survives a trip through its configuration file, and
 * that a file which cannot be used leaves the editor on its defaults. Most tests build a default
 * window system, change it, write it, and read the file into a second system that has not been
 * initialised, so that what it holds comes from the file. Read gives the result and the reason,
 * while ReadEditorConfig goes through the editor and adds the log lines and the warning. Init
 * comes after reading: it fills an empty system with the defaults and keeps an arrangement that
 * was read. Live object counts show that refused files leave no windows or layout nodes behind.
 */
#include "editorfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorwindows/editorconsolewindow.h"
#include "systems/editors/editorwindows/editorcustomtoolwindow.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/editors/editorwindows/editorhelpwindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/editors/editorwindows/editorscenewindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace editortest;

namespace
{
const std::string configText = "Editor Config outdated. Default configuration is used.";

class EditorConfigTest : public EditorTest
{
protected:
    // The base set-up runs first, since the engine used on the next line comes from the fixture.
    // The folder is made here because the configuration file lies in "data" and opening a file for
    // writing does not create its folder.
    void SetUp() override
    {
        EditorTest::SetUp();
        engine->windowSize = V(1920.0f, 1080.0f);
        std::filesystem::create_directories("data");
    }

    EditorWindowSystem& System() { return editor->windowSystem; }

    // The value of a registered member of object, as text.
    static std::string Member(const void* object, const std::string& typeName, const std::string& member)
    {
        // Members are found by name in the type information and reached by their offset, so
        // private ones work too. The type name carries its "class " prefix, and object must point
        // at the start of an object of exactly that type, because nothing checks the untyped
        // pointer.
        const auto* cls = static_cast<const ClassData*>(VesperEngine::RTTISys().FindType(typeName));
        for (const ClassMemberVarData* variable : cls->GetAllVariables())
            if (variable->name == member)
                return variable->type->toString(static_cast<const char*>(object) + variable->offset, *variable->type);
        ADD_FAILURE() << typeName << "::" << member;
        return {};
    }

    // The counterpart of Member: the type's own fromString parses the text, so an enum takes the
    // name of its value ("All") and a float takes its digits ("2.5"). An unknown member fails the
    // test and writes nothing.
    static void SetMember(void* object, const std::string& typeName, const std::string& member, const std::string& text)
    {
        const auto* cls = static_cast<const ClassData*>(VesperEngine::RTTISys().FindType(typeName));
        for (const ClassMemberVarData* variable : cls->GetAllVariables())
            if (variable->name == member)
                return variable->type->fromString(static_cast<char*>(object) + variable->offset, text, *variable->type);
        ADD_FAILURE() << typeName << "::" << member;
    }

    // Turns windows and layout into one text, so that two systems can be compared with a single
    // check that shows the difference. Both lists are walked in their own order, so a changed
    // order counts as a difference. A null entry in a node prints as "placeholder".
    static std::string Describe(const EditorWindowSystem& system)
    {
        std::ostringstream text;
        for (const EditorWindow* window : system.editorWindowList)
            text << RuntimeTypeName(*window) << " " << window->GetName() << window->GetPosition() << window->GetSize()
                 << window->IsOpen() << window->IsVisible() << window->HasMenuBar() << window->GetMinSize() << "\n";
        for (const Node* node : system.windowLayout)
        {
            text << node->masterPos << node->masterSize << node->childDividerRatio << "[";
            for (const EditorWindow* window : node->windowList)
                text << (window == nullptr ? std::string("placeholder") : window->GetName()) << " ";
            text << "]\n";
        }
        return text.str();
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // Reads the configuration file into a window system.
    EditorWindowSystem::ConfigRead Read(EditorWindowSystem& into, std::string* problem = nullptr)
    {
        return into.ReadConfig(editorConfigFile, problem);
    }

    // The file written from a default window system changed by change, which also undoes what
    // would break the system's own destruction.
    void WriteChanged(const std::function<std::function<void()>(EditorWindowSystem&)>& change)
    {
        EditorWindowSystem written;
        written.Init();
        // The undo may hold references into the written system, so it has to run while that system
        // lives: after the file is written and before the function ends. An empty function means
        // that the change can stay.
        const std::function<void()> undo = change(written);
        ASSERT_TRUE(written.WriteConfig(editorConfigFile));
        if (undo)
            undo();
    }

    ScratchFolder scratch;
};

TEST_F(EditorConfigTest, AWrittenConfigurationReadsBackWhole)
{
    System().Init();
    EditorWindow* help = System().GetWindow<EditorHelpWindow>();
    // The help window gets its place and is then opened without being docked. It therefore covers
    // the floating windows, and is expected as the only entry of the free list after reading.
    WindowAccess::SetPlace(*help, V(12.0f, 34.0f), V(560.0f, 480.0f));
    System().OpenWindow(help);
    System().selectedWindow = System().GetWindow<EditorSceneWindow>();
    auto* scene = System().GetWindow<EditorSceneWindow>();
    SetMember(scene, "class EditorSceneWindow", "multiplier", "2.5");
    SetMember(scene, "class EditorSceneWindow", "viewType", "All");
    auto* project = System().GetWindow<EditorProjectWindow>();
    SetMember(project, "class EditorProjectWindow", "dividerRatio", "0.35");
    project->loadAllAssets = false;
    SetMember(System().GetWindow<EditorCustomToolWindow>(), "class EditorCustomToolWindow", "toolMode", "Edit");
    ASSERT_TRUE(EditorDefaultSystem::SaveEditorConfig());

    EditorWindowSystem read;
    ASSERT_EQ(Read(read), EditorWindowSystem::ConfigRead::Read);
    // Placeholders come back empty and the area is unknown until the first frame.
    std::string expected = Describe(System());
    // A live split shows its placeholder by name, a read one holds null. Each pass replaces the
    // first "Empty ]" still left, and since replaced text no longer matches, one pass per split
    // node reaches them all.
    for (const Node* node : System().windowLayout)
        if (!node->IsWindow())
        {
            const std::string name = "Empty ]";
            expected.replace(expected.find(name), name.size(), "placeholder ]");
        }
    EXPECT_EQ(Describe(read), expected);
    EXPECT_TRUE(read.windowLayout.masterAreaSize == Vec2D());
    for (const Node* node : read.windowLayout)
        if (!node->IsWindow())
            EXPECT_EQ(node->windowList, std::vector<EditorWindow*>{nullptr});
    EXPECT_EQ(read.freeWindowList, std::vector<EditorWindow*>{read.GetWindow<EditorHelpWindow>()});
    EXPECT_EQ(read.selectedWindow, read.GetWindow<EditorSceneWindow>());
    // The text form of a float has six decimals, so the "2.5" set above comes back as "2.500000"
    // and "0.35" as "0.350000".
    EXPECT_EQ(Member(read.GetWindow<EditorSceneWindow>(), "class EditorSceneWindow", "multiplier"), "2.500000");
    EXPECT_EQ(Member(read.GetWindow<EditorSceneWindow>(), "class EditorSceneWindow", "viewType"), "All");
    EXPECT_EQ(Member(read.GetWindow<EditorProjectWindow>(), "class EditorProjectWindow", "dividerRatio"), "0.350000");
    EXPECT_FALSE(read.GetWindow<EditorProjectWindow>()->loadAllAssets);
    EXPECT_EQ(Member(read.GetWindow<EditorCustomToolWindow>(), "class EditorCustomToolWindow", "toolMode"), "Edit");
    ExpectWellFormed(read.windowLayout);

    // Started, it keeps what it read.
    read.Init();
    EXPECT_EQ(Describe(read), expected);
}

TEST_F(EditorConfigTest, TheEditorStartsFromTheFileOrFromTheDefaultsWithOneWarning)
{
    // No file: defaults, without a word.
    editor->ReadEditorConfig();
    // Reading alone creates no default windows: with a missing or a broken file the list stays
    // empty until Init fills it.
    EXPECT_TRUE(System().editorWindowList.empty());
    EXPECT_EQ(WarningCount(), 0);

    // The text ends inside a tag, so the file exists but cannot be parsed. Unlike the missing
    // file, this must be reported, and only once.
    ScratchFolder::Write(editorConfigFile, "<EditorWindowSystem type_name=\"class EditorWindowSystem\"><editorWindowList");
    editor->ReadEditorConfig();
    EXPECT_TRUE(System().editorWindowList.empty());
    EXPECT_TRUE(LoggedWarning(configText));
    EXPECT_EQ(WarningCount(), 1);
    System().Init();
    EXPECT_EQ(System().editorWindowList.size(), 14u);
    EXPECT_NE(System().windowLayout.GetHead(), nullptr);
}

// What the log holds after an unusable file: the reader's own line where it failed to read the
// file, the editor's reason where the file read but cannot be used, and the one warning.
TEST_F(EditorConfigTest, AnUnusableFileLeavesTheReadersLineOrTheReasonAndTheWarning)
{
    struct Case
    {
        const char* name;
        std::function<void()> write;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"not parsed",
         [] { ScratchFolder::Write(editorConfigFile, "<EditorWindowSystem type_name=\"class EditorWindowSystem\"><editor"); },
         {"\"data/EditorConfig.vps\" could not be parsed: Error: File ended prematurely at line 1, in element "
          "\"editor\"; nothing is read from it",
          configText}},
        {"read but holding two game windows",
         [this] {
             // The default system already has a game window, so this makes two. No undo is needed,
             // because the extra window is in the list and goes away with the system like the
             // others.
             WriteChanged([](EditorWindowSystem& system) {
                 system.editorWindowList.push_back(new EditorGameWindow());
                 return std::function<void()>();
             });
         },
         {"data/EditorConfig.vps is not used: it holds two windows of class EditorGameWindow", configText}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        test.write();
        // Cleared after the file is written, so that only the lines of the read that follows are
        // compared.
        Debug::logList.clear();
        Debug::logIDList.clear();
        editor->ReadEditorConfig();
        std::vector<std::string> lines;
        // Newest first in the log.
        for (auto entry = Debug::logList.rbegin(); entry != Debug::logList.rend(); ++entry)
            lines.push_back((*entry)->text);
        // Walking the log backwards puts the oldest line first. The order is checked too: the
        // reason has to come before the general warning.
        EXPECT_EQ(lines, test.lines);
    }
}

TEST_F(EditorConfigTest, ACutFileIsReadWholeOrRefusedAndNothingLeaks)
{
    // An open floating window and a selected window put more into the file, so that the cuts below
    // also fall into those parts.
    WriteChanged([](EditorWindowSystem& system) {
        system.OpenWindow(system.GetWindow<EditorHelpWindow>());
        system.selectedWindow = system.GetWindow<EditorGameWindow>();
        return std::function<void()>();
    });
    const std::string whole = ReadFile(editorConfigFile);
    // Guards against a loop that tests next to nothing: with more than 1000 bytes and steps of 53
    // there are at least 19 cuts, at 0, 53 and so on up to 954.
    ASSERT_GT(whole.size(), 1000u);
    // The count before the loop is the baseline, so nodes that already exist elsewhere do not
    // matter. The system that wrote the file is gone by now.
    const int nodes = LiveCount("class EditorWindowLayout::EditorWindowNode");
    for (std::size_t cut = 0; cut < whole.size(); cut += 53)
    {
        SCOPED_TRACE(cut);
        ScratchFolder::Write(editorConfigFile, whole.substr(0, cut));
        EditorWindowSystem read;
        // The first cut leaves an empty file and later ones end anywhere, so any result other than
        // Read is accepted. The counts below are taken while the reading system still lives, which
        // shows that the failed read itself cleaned up.
        EXPECT_NE(Read(read), EditorWindowSystem::ConfigRead::Read);
        EXPECT_TRUE(read.editorWindowList.empty());
        EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), nodes);
        EXPECT_EQ(LiveCount("class EditorHelpWindow"), 0);
    }
}

TEST_F(EditorConfigTest, MissingWindowClassesAreMadeClosedAtTheEnd)
{
    WriteChanged([](EditorWindowSystem& system) {
        auto* game = system.GetWindow<EditorGameWindow>();
        // Closing comes first because it takes the window out of its pane. If it were deleted
        // while docked, the pane would keep a dangling pointer and the layout would be written
        // with it.
        system.CloseWindow(game);
        std::erase(system.editorWindowList, game);
        delete game;
        return std::function<void()>();
    });
    EditorWindowSystem read;
    ASSERT_EQ(Read(read), EditorWindowSystem::ConfigRead::Read);
    // The file holds 13 windows, and reading adds the missing class as the fourteenth. It goes to
    // the end, closed and without a pane, so the stored arrangement is not disturbed.
    ASSERT_EQ(read.editorWindowList.size(), 14u);
    EditorGameWindow* game = read.GetWindow<EditorGameWindow>();
    EXPECT_EQ(read.editorWindowList.back(), game);
    EXPECT_FALSE(game->IsOpen());
    EXPECT_EQ(game->GetDockNode(), nullptr);
    read.Init();
    EXPECT_EQ(game->GetName(), "Game");
    ExpectWellFormed(read.windowLayout);
}

// Files that parse but do not describe an arrangement are refused: the editor warns and starts
// from the defaults.
TEST_F(EditorConfigTest, BrokenArrangementsAreRefused)
{
    struct Case
    {
        const char* name;
        std::function<std::function<void()>(EditorWindowSystem&)> change;
        // The reason that Read must report. It is empty where the file is refused before the
        // arrangement itself is checked.
        const char* problem;
    };
    const Case cases[] = {
        {"a docked window left out of the list",
         [](EditorWindowSystem& system) -> std::function<void()> {
             auto* game = system.GetWindow<EditorGameWindow>();
             std::erase(system.editorWindowList, game);
             // The window has to return to the list before the system is destroyed: its pane still
             // points at it, and outside the list nothing would delete it.
             return [&system, game] { system.editorWindowList.push_back(game); };
         },
         "a window in a pane is none of its windows"},
        {"a window in two panes",
         [](EditorWindowSystem& system) -> std::function<void()> {
             Node* pane = system.GetWindow<EditorHierarchyWindow>()->GetDockNode();
             pane->windowList.push_back(system.GetWindow<EditorGameWindow>());
             return [pane] { pane->windowList.pop_back(); };
         },
         "a window stands in two places"},
        {"a docked window also floating",
         [](EditorWindowSystem& system) -> std::function<void()> {
             system.freeWindowList.push_back(system.GetWindow<EditorGameWindow>());
             return {};
         },
         "a window stands in two places"},
        {"a layout node as the selected window",
         [](EditorWindowSystem& system) -> std::function<void()> {
             // The cast only disguises a layout node as a window, so that the file refers to an
             // object of the wrong type. The pointer is not used as a window, and the undo clears
             // it before the system is destroyed.
             system.selectedWindow = reinterpret_cast<EditorWindow*>(system.windowLayout.GetHead()->minWindow);
             return [&system] { system.selectedWindow = nullptr; };
         },
         // The reader's pointer fix-up already refuses a pointer to an object of another type, and says so.
         ""},
        {"a layout node in a pane",
         [](EditorWindowSystem& system) -> std::function<void()> {
             Node* pane = system.GetWindow<EditorHierarchyWindow>()->GetDockNode();
             pane->windowList.push_back(reinterpret_cast<EditorWindow*>(system.windowLayout.GetHead()));
             return [pane] { pane->windowList.pop_back(); };
         },
         ""},
        {"a split without its second child",
         [](EditorWindowSystem& system) -> std::function<void()> {
             Node* head = system.windowLayout.GetHead();
             // The second child is unhooked but kept in a local pointer. The undo links it again,
             // so that the node belongs to the tree when the system is destroyed.
             Node* second = std::exchange(head->middleWindow, nullptr);
             return [head, second] { head->middleWindow = second; };
         },
         "a split of the layout lacks a child"},
        {"a node naming another parent",
         [](EditorWindowSystem& system) -> std::function<void()> {
             Node* head = system.windowLayout.GetHead();
             Node* pane = head->minWindow;
             // The pane stays the first child of the head but names its sibling as parent, so the
             // links down and up disagree.
             pane->parent = head->middleWindow;
             return [pane, head] { pane->parent = head; };
         },
         "a node of the layout names another parent"},
        {"a pane without windows",
         [](EditorWindowSystem& system) -> std::function<void()> {
             Node* pane = system.GetWindow<EditorHierarchyWindow>()->GetDockNode();
             // The pane keeps its place in the layout with an empty list. Even a split has one
             // entry there, its placeholder, so an empty list fits neither kind of node.
             std::vector<EditorWindow*> held = std::exchange(pane->windowList, {});
             return [pane, held] { pane->windowList = held; };
         },
         "a pane of the layout holds no window"},
        {"a split linking a window as its placeholder",
         [](EditorWindowSystem& system) -> std::function<void()> {
             Node* head = system.windowLayout.GetHead();
             EditorWindow* placeholder = std::exchange(head->windowList.front(), system.GetWindow<EditorHelpWindow>());
             return [head, placeholder] { head->windowList.front() = placeholder; };
         },
         "a split of the layout links a window"},
        {"two windows of one class",
         [](EditorWindowSystem& system) -> std::function<void()> {
             system.editorWindowList.push_back(new EditorGameWindow());
             return {};
         },
         "it holds two windows of class EditorGameWindow"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        WriteChanged(test.change);
        Debug::logList.clear();
        Debug::logIDList.clear();
        // The previous case ended with Init, which left the editor's system full of windows.
        // Starting from an empty one keeps them out of the counts, so the check for no live game
        // window can hold.
        System() = EditorWindowSystem();
        const int nodes = LiveCount("class EditorWindowLayout::EditorWindowNode");
        std::string problem;
        {
            // The block ends the reading system before the counts are compared, so whatever is
            // still alive after it was left behind by the refused read.
            EditorWindowSystem read;
            EXPECT_EQ(Read(read, &problem), EditorWindowSystem::ConfigRead::Unreadable);
            EXPECT_EQ(problem, test.problem);
            EXPECT_TRUE(read.editorWindowList.empty());
        }
        EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), nodes);
        EXPECT_EQ(LiveCount("class EditorGameWindow"), 0);

        // The same file again, now through the editor: one warning, and after Init the 14 default
        // windows in a sound layout, with nothing of the refused file in the way.
        editor->ReadEditorConfig();
        EXPECT_EQ(WarningCount(), 1);
        EXPECT_TRUE(LoggedWarning(configText));
        System().Init();
        EXPECT_EQ(System().editorWindowList.size(), 14u);
        ExpectWellFormed(System().windowLayout);
    }
}

// What is stored of the open flags follows where the windows stand.
TEST_F(EditorConfigTest, OpenFlagsFollowWhereTheWindowsStand)
{
    WriteChanged([](EditorWindowSystem& system) {
        // SetOpen changes only the flag and moves no window. The file therefore claims that the
        // docked game window is closed and that the help window, which stands nowhere, is open.
        // Reading must correct both.
        WindowAccess::SetOpen(*system.GetWindow<EditorGameWindow>(), false);
        WindowAccess::SetOpen(*system.GetWindow<EditorHelpWindow>(), true);
        return std::function<void()>();
    });
    EditorWindowSystem read;
    ASSERT_EQ(Read(read), EditorWindowSystem::ConfigRead::Read);
    EXPECT_TRUE(read.GetWindow<EditorGameWindow>()->IsOpen());
    EXPECT_FALSE(read.GetWindow<EditorHelpWindow>()->IsOpen());
    // Closing the docked game window afterwards takes it out of its pane.
    read.CloseWindow(read.GetWindow<EditorGameWindow>());
    EXPECT_EQ(read.windowLayout.FindPane(read.GetWindow<EditorGameWindow>()), nullptr);
    ExpectWellFormed(read.windowLayout);
}

// Sizes are stored as they were; the first refit to the docking area raises those under the minimum.
TEST_F(EditorConfigTest, StoredSizesUnderTheMinimumAreRaisedAtTheFirstRefit)
{
    WriteChanged([](EditorWindowSystem& system) {
        // 50 by 50 lies under the minimum of 200 each way. Reading returns it unchanged, because
        // the size of the docking area is not known at that time.
        system.GetWindow<EditorHierarchyWindow>()->GetDockNode()->masterSize = V(50.0f, 50.0f);
        return std::function<void()>();
    });
    EditorWindowSystem read;
    ASSERT_EQ(Read(read), EditorWindowSystem::ConfigRead::Read);
    Node* hierarchy = read.GetWindow<EditorHierarchyWindow>()->GetDockNode();
    EXPECT_TRUE(hierarchy->masterSize == V(50.0f, 50.0f));
    // The area is zero after reading, so it is set by hand before the refit, which needs it to
    // share out the space among the panes.
    read.windowLayout.masterAreaSize = V(1920.0f, 1080.0f);
    read.windowLayout.ResizeAll(read.windowLayout.GetHead(), read.windowLayout.masterAreaSize);
    EXPECT_GE(hierarchy->masterSize.x, 200.0f);
    EXPECT_GE(hierarchy->masterSize.y, 200.0f);
}

TEST_F(EditorConfigTest, AFileOfAnotherClassIsRefused)
{
    // This file is valid XML, so it is the class of its root element that makes it unusable. The
    // result is Unreadable, the same as for a broken arrangement.
    ScratchFolder::Write(editorConfigFile, "<Level type_name=\"class Level\"/>");
    EditorWindowSystem read;
    EXPECT_EQ(Read(read), EditorWindowSystem::ConfigRead::Unreadable);
    EXPECT_TRUE(read.editorWindowList.empty());
}
} // namespace
