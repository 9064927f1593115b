/*
 * Runs the editor's window system through first start, opening, closing, lookup, copying and
 * teardown, and compares the outcome with fixed lists, sizes and text dumps of the dock tree. A
 * test usually calls FirstStart, which sets a display size and runs Init, and then acts on the one
 * system held by the fixture's editor. Three records of the same state have to agree: the window
 * list, the floating list, and the tree together with the node pointer each docked window keeps.
 * Live counts of windows and nodes show whether replaced or copied systems release what they held.
 */
#include "editorfixture.h"

#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorwindows/editoranimationwindow.h"
#include "systems/editors/editorwindows/editorconsolewindow.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/editors/editorwindows/editorhelpwindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"
#include "systems/editors/editorwindows/editorinspectorwindow.h"
#include "systems/editors/editorwindows/editorprofilerwindow.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/editors/editorwindows/editorscenewindow.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace editortest;

namespace
{
class EditorWindowSystemTest : public EditorTest
{
protected:
    EditorWindowSystem& System() { return editor->windowSystem; }

    // A first start over a display of the given size, without Dear ImGui.
    void FirstStart(Vec2D display = V(1920.0f, 1080.0f))
    {
        // The size has to be in place before Init, which divides it into the default panes; with
        // no Dear ImGui context the engine's window size is the one used.
        engine->windowSize = display;
        System().Init();
    }

    // Keeps the list's order, so comparing two results checks the order of the windows as well as
    // their names.
    static std::vector<std::string> Names(const std::vector<EditorWindow*>& list)
    {
        std::vector<std::string> names;
        for (const EditorWindow* window : list)
            names.push_back(window->GetName());
        return names;
    }

    // The tree as text: each node in walk order with its rectangle and window names.
    static std::string Describe(const EditorWindowLayout& layout)
    {
        // Only geometry and names go into the text, no addresses. A copied tree, whose windows are
        // different objects, can therefore equal its source, while a moved divider or a window in
        // another pane makes the strings differ.
        std::ostringstream text;
        for (const Node* node : layout)
        {
            text << node->masterPos << node->masterSize << node->childDividerRatio << "[";
            if (node->IsWindow())
                for (const EditorWindow* window : node->windowList)
                    text << window->GetName() << " ";
            text << "] ";
        }
        return text.str();
    }

    // Width and Height follow the window's dock node without a check, so they may be called for
    // docked windows only; GetDockNode is null for a closed or floating one.
    static float Width(const EditorWindow* window) { return window->GetDockNode()->masterSize.x; }
    static float Height(const EditorWindow* window) { return window->GetDockNode()->masterSize.y; }
};

TEST_F(EditorWindowSystemTest, FirstStartMakesTheFourteenWindowsAndDocksSeven)
{
    FirstStart();
    const std::vector<std::string> expected{"Help",    "Setting",  "Project",        "Archetype", "Hierarchy",
                                            "Inspector", "Scene",  "Game",           "Console",   "Profiler",
                                            "FunctionViewer", "Animation", "MaterialEditor", "CustomTool"};
    EXPECT_EQ(Names(System().editorWindowList), expected);
    const std::set<std::string> docked{"Hierarchy", "Game", "Inspector", "Project", "Scene", "Profiler", "Console"};
    for (const EditorWindow* window : System().editorWindowList)
    {
        SCOPED_TRACE(window->GetName());
        const bool isDocked = docked.count(window->GetName()) != 0;
        EXPECT_EQ(window->IsOpen(), isDocked);
        EXPECT_EQ(window->GetDockNode() != nullptr, isDocked);
        // The link is checked from both ends: the pane found by searching the tree must be the
        // node the window itself remembers. For the seven undocked windows both are null.
        EXPECT_EQ(System().windowLayout.FindPane(window), window->GetDockNode());
    }
    EXPECT_TRUE(System().freeWindowList.empty());
    EXPECT_EQ(System().selectedWindow, nullptr);
    // Profiler joined Project's pane in front of it.
    const auto* project = System().GetWindow<EditorProjectWindow>();
    EXPECT_EQ(project->GetDockNode()->windowList,
              (std::vector<EditorWindow*>{System().GetWindow<EditorProfilerWindow>(), System().GetWindow<EditorProjectWindow>()}));
    ExpectWellFormed(System().windowLayout);
}

TEST_F(EditorWindowSystemTest, InitOfAConfiguredListRenamesAndKeepsTheArrangement)
{
    FirstStart();
    const std::string before = Describe(System().windowLayout);
    // All names are spoiled while the windows stay the same objects. The dump taken before holds
    // the proper names, so it matches after Init only if Init puts them back and leaves the panes
    // and ratios alone.
    for (EditorWindow* window : System().editorWindowList)
        WindowAccess::SetName(*window, "Renamed");
    System().Init();
    EXPECT_EQ(System().editorWindowList.size(), 14u);
    EXPECT_EQ(System().editorWindowList.front()->GetName(), "Help");
    EXPECT_EQ(System().editorWindowList.back()->GetName(), "CustomTool");
    EXPECT_EQ(Describe(System().windowLayout), before);
}

// The default arrangement before the divider is first dragged: the Hierarchy takes 15 % of the
// width (never less than 200), the Scene and Game row 60 % of the height, the central block 65 %
// unless that leaves the Inspector less than 340 pixels.
TEST_F(EditorWindowSystemTest, ResetLayoutGivesTheDefaultSizes)
{
    // Worked through for 1920 by 1080: the Hierarchy gets 0.15 * 1920 = 288, the centre 0.65 *
    // 1920 = 1248, and the upper row 0.6 * 1080 = 648. For 1280 by 720, 15 % would be 192, so the
    // floor of 200 applies, and a centre of 832 would leave the Inspector 248, so it is held at
    // 340 and the centre shrinks. In both cases the four widths add up to 45 less than the
    // display.
    struct Case
    {
        Vec2D display;
        bool throughImGui;
        float hierarchy, scene, game, inspector, upperRow;
    };
    for (const Case& test : {Case{V(1920, 1080), true, 288, 604.03f, 628.97f, 354, 648},
                             Case{V(1280, 720), false, 200, 328.37f, 366.63f, 340, 432}})
    {
        SCOPED_TRACE(test.display.x);
        ImGuiContext* context = nullptr;
        if (test.throughImGui)
        {
            context = ImGui::CreateContext();
            ImGui::GetIO().DisplaySize = ImVec2(test.display.x, test.display.y);
            // A deliberately wrong engine size: when a Dear ImGui context exists its DisplaySize
            // must win, and the expected widths could not come out of 10 by 10.
            engine->windowSize = V(10.0f, 10.0f);
        }
        else
            engine->windowSize = test.display;
        // Init on a filled list keeps the arrangement it finds, so the second display size would
        // have no effect without starting from an empty system.
        System() = EditorWindowSystem();
        System().Init();
        // Destroyed right after Init, so that the next case runs with no current context and falls
        // back to the engine's size.
        if (context != nullptr)
            ImGui::DestroyContext(context);

        const EditorWindowSystem& system = System();
        EXPECT_TRUE(system.windowLayout.masterAreaSize == test.display);
        EXPECT_TRUE(Near(test.hierarchy, Width(system.GetWindow<EditorHierarchyWindow>())));
        EXPECT_TRUE(Near(test.scene, Width(system.GetWindow<EditorSceneWindow>())));
        EXPECT_TRUE(Near(test.game, Width(system.GetWindow<EditorGameWindow>())));
        // Project has the Scene's width and Console the Game's, because each lies under its
        // partner in the same column.
        EXPECT_TRUE(Near(test.scene, Width(system.GetWindow<EditorProjectWindow>())));
        EXPECT_TRUE(Near(test.game, Width(system.GetWindow<EditorConsoleWindow>())));
        EXPECT_TRUE(Near(test.inspector, Width(system.GetWindow<EditorInspectorWindow>())));
        EXPECT_TRUE(Near(test.upperRow, Height(system.GetWindow<EditorSceneWindow>())));
        EXPECT_TRUE(Near(test.display.y, Height(system.GetWindow<EditorHierarchyWindow>())));
        ExpectWellFormed(system.windowLayout);
    }
}

TEST_F(EditorWindowSystemTest, ASecondResetGivesTheSameTreeWhateverWasOpen)
{
    // The state is disturbed in both directions before the reset: Help is open though the default
    // leaves it closed, and two docked windows are gone from the tree.
    FirstStart();
    const std::string first = Describe(System().windowLayout);
    System().OpenWindow(System().GetWindow<EditorHelpWindow>());
    System().CloseWindow(System().GetWindow<EditorSceneWindow>());
    System().CloseWindow(System().GetWindow<EditorConsoleWindow>());
    EditorDefaultSystem::ResetLayout();
    EXPECT_EQ(Describe(System().windowLayout), first);
    EXPECT_TRUE(System().freeWindowList.empty());
    EXPECT_FALSE(System().GetWindow<EditorHelpWindow>()->IsOpen());
    // Seven docked windows stand in six panes, as Profiler shares Project's, and five splits join
    // them: eleven nodes. A higher count would mean that nodes of the former tree survived the
    // reset.
    EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), 11);
    ExpectWellFormed(System().windowLayout);
}

TEST_F(EditorWindowSystemTest, OpenWindowFloatsTheWindowInWholePixels)
{
    FirstStart();
    EditorWindow* help = System().GetWindow<EditorHelpWindow>();
    // The negative coordinate tells truncation from flooring: -3.2 has to become -3, where
    // flooring would give -4. The size is cut the same way, 400.9 to 400 and 300.5 to 300.
    WindowAccess::SetPlace(*help, V(10.7f, -3.2f), V(400.9f, 300.5f));
    System().OpenWindow(help);
    EXPECT_TRUE(help->IsOpen());
    EXPECT_TRUE(help->IsVisible());
    EXPECT_TRUE(help->GetPosition() == V(10.0f, -3.0f));
    EXPECT_TRUE(help->GetSize() == V(400.0f, 300.0f));
    EXPECT_EQ(System().freeWindowList, std::vector<EditorWindow*>{help});

    // Opening an open window closes it first, so it stands once in the floating list.
    System().OpenWindow(help);
    EXPECT_EQ(System().freeWindowList, std::vector<EditorWindow*>{help});

    // A docked window leaves its pane to float.
    EditorWindow* console = System().GetWindow<EditorConsoleWindow>();
    System().OpenWindow(console);
    EXPECT_EQ(System().windowLayout.FindPane(console), nullptr);
    EXPECT_EQ(console->GetDockNode(), nullptr);
    EXPECT_EQ(System().freeWindowList, (std::vector<EditorWindow*>{help, console}));
    ExpectWellFormed(System().windowLayout);
}

TEST_F(EditorWindowSystemTest, CloseWindowTakesTheWindowFromWhereverItIs)
{
    // The three windows cover the three places a window can be: Help floats, Scene is docked and
    // Animation has never been opened.
    FirstStart();
    EditorWindow* help = System().GetWindow<EditorHelpWindow>();
    EditorWindow* scene = System().GetWindow<EditorSceneWindow>();
    EditorWindow* animation = System().GetWindow<EditorAnimationWindow>();
    System().OpenWindow(help);

    System().CloseWindow(scene);
    EXPECT_FALSE(scene->IsOpen());
    EXPECT_EQ(System().windowLayout.FindPane(scene), nullptr);
    EXPECT_EQ(scene->GetDockNode(), nullptr);

    System().CloseWindow(help);
    EXPECT_FALSE(help->IsOpen());
    // Left visible: closing does not touch it.
    EXPECT_TRUE(help->IsVisible());
    EXPECT_TRUE(System().freeWindowList.empty());

    // Taken after the two real closings, so it shows that closing an already closed window or a
    // null pointer is accepted and leaves the tree as it was.
    const std::string before = Describe(System().windowLayout);
    System().CloseWindow(animation);
    System().CloseWindow(nullptr);
    EXPECT_FALSE(animation->IsOpen());
    EXPECT_EQ(Describe(System().windowLayout), before);
    ExpectWellFormed(System().windowLayout);
}

TEST_F(EditorWindowSystemTest, GetWindowFindsExactlyItsClassAndOtherwiseThrowsTheRemedy)
{
    FirstStart();
    // The indices are positions in the creation order that the first test pins, Game at 7 and
    // Animation at 11.
    EXPECT_EQ(System().GetWindow<EditorGameWindow>(), System().editorWindowList[7]);
    // Closed windows are found too.
    EXPECT_EQ(System().GetWindow<EditorAnimationWindow>(), System().editorWindowList[11]);
    // Every window derives from EditorWindow; none is exactly one.
    try
    {
        System().GetWindow<EditorWindow>();
        ADD_FAILURE() << "no exception";
    }
    catch (const std::exception& error)
    {
        EXPECT_STREQ(error.what(), "Delete data/EditorConfig.vps, and try again!");
    }
    // Never initialised, so its list is empty. The lookup throws instead of returning null, and
    // resetting the layout, which needs the default windows, fails with the same type of
    // exception.
    EditorWindowSystem empty;
    EXPECT_THROW(empty.GetWindow<EditorGameWindow>(), std::runtime_error);
    EXPECT_THROW(EditorDefaultSystem::ResetLayout(empty), std::runtime_error);
}

TEST_F(EditorWindowSystemTest, CopiesOwnTheirWindowsAndPointIntoTheirOwnTree)
{
    FirstStart();
    EditorWindow* help = System().GetWindow<EditorHelpWindow>();
    System().OpenWindow(help);
    System().selectedWindow = System().GetWindow<EditorSceneWindow>();
    // The baseline for the counts below: the copy adds one Help window, the assigned system a
    // second, the move takes one away again, and the end of the block returns to the baseline.
    const int windowsBefore = LiveCount("class EditorHelpWindow");
    {
        EditorWindowSystem copy(System());
        EXPECT_EQ(LiveCount("class EditorHelpWindow"), windowsBefore + 1);
        ASSERT_EQ(copy.editorWindowList.size(), 14u);
        EXPECT_EQ(Names(copy.editorWindowList), Names(System().editorWindowList));
        // Equal names at different addresses: the copy has windows of its own, and its floating
        // list and selection must point at those and not at the source's.
        for (std::size_t i = 0; i < 14; ++i)
            EXPECT_NE(copy.editorWindowList[i], System().editorWindowList[i]);
        EXPECT_EQ(copy.freeWindowList, std::vector<EditorWindow*>{copy.GetWindow<EditorHelpWindow>()});
        EXPECT_EQ(copy.selectedWindow, copy.GetWindow<EditorSceneWindow>());
        EXPECT_EQ(Describe(copy.windowLayout), Describe(System().windowLayout));
        ExpectWellFormed(copy.windowLayout);

        EditorWindowSystem assigned;
        // Filled first, so that the assignment has windows to release. If it kept them, the count
        // would be three above the baseline instead of two.
        assigned.Init();
        assigned = copy;
        EXPECT_EQ(LiveCount("class EditorHelpWindow"), windowsBefore + 2);
        ExpectWellFormed(assigned.windowLayout);
        // The windows assigned held before are destroyed and the copy's change hands. The source
        // must end up with no windows and no tree, or both systems would free the same objects.
        assigned = std::move(copy);
        EXPECT_TRUE(copy.editorWindowList.empty());
        EXPECT_EQ(copy.windowLayout.GetHead(), nullptr);
        EXPECT_EQ(LiveCount("class EditorHelpWindow"), windowsBefore + 1);
        ExpectWellFormed(assigned.windowLayout);
    }
    EXPECT_EQ(LiveCount("class EditorHelpWindow"), windowsBefore);
    EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), 11);
    ExpectWellFormed(System().windowLayout);
}
} // namespace

namespace
{
TEST_F(EditorWindowSystemTest, TheSelectedObjectsOutliveTheEditorObject)
{
    auto* selected = new GameObject();
    editor->GetSelection().push_back(selected);
    // Cleared before the editor is destroyed, so that nothing running during or after the reset
    // can reach an editor through the engine.
    engine->editorEngine = nullptr;
    editor.reset();
    // Under the sanitizer a selection that owned its objects would free this one twice.
    EXPECT_EQ(selected->GetName(), "GameObject");
    delete selected;
}
} // namespace
