/*
 * Tests the project window by drawing it without a screen and feeding it mouse input, then checks
 * the window's state, the menus, the files on disk and the questions asked. SetUp fills a scratch
 * data folder, lets the project system list it and only then starts the window. The helpers find
 * items through Dear ImGui's own window list and ids, which hold what the last frame drew, so a
 * frame has to be drawn before anything is looked up. Answers to Yes/No boxes are queued ahead of
 * the click that raises them, and opened paths are collected by a launcher callback so that no
 * program starts.
 */
#include "inspectorfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/engines/assetengine.h"
#include "systems/platform/nullplatform.h"
#include "vesperengines/archetype.h"
#include "vesperengines/level.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

// Writes the engine's platform pointer directly. The fixture sets it to its own member and has to
// clear it again before that member is destroyed.
struct VesperEngineTestAccess
{
    static void SetPlatform(VesperEngine& engine, Platform* platform) { engine.platform = platform; }
};

namespace
{
using namespace inspectortest;
namespace fs = std::filesystem;
using FileTypes = EditorProjectSystem::FileTypes;
using Node = EditorProjectSystem::Node;

// Replaces any earlier content. The temporary stream is closed at the end of the statement, so the
// bytes are on disk when the function returns; the parent folder must exist already.
void Touch(const std::string& path, const std::string& text = "x")
{
    std::ofstream(path) << text;
}

// A scratch "data" folder with a file of each kind, two levels and a script, the project window
// drawn alone in a headless window, and the Yes/No box answered by the null platform.
class ProjectWindowTest : public InspectorTest
{
protected:
    // The order matters: the scratch folder comes before the relative data paths, the files come
    // before Init, which lists them, and Init comes before Start, as a fresh window shows the
    // tree's root.
    void SetUp() override
    {
        InspectorTest::SetUp();
        bodySize = ImVec2(1000.0f, 600.0f);
        body = [this] { project->Render(); };
        scratch = std::make_unique<ScratchFolder>();
        VesperEngineTestAccess::SetPlatform(*engine, &platform);
        fs::create_directories("data/Archetypes");
        fs::create_directories("data/levels");
        for (const char* file : {"data/a.png", "data/b.qx", "data/c.ttf", "data/d.ogg", "data/e.skybox", "data/f.vpa",
                                 "data/g.fbx", "data/run.sh"})
            Touch(file);
        WriteLevel("data/levels/Meadow.vpl", "Meadow");
        WriteLevel("data/levels/Pond.vpl", "Pond");
        // Gives the script its execute bit, so the double-click test deals with a file that could
        // really be run.
        fs::permissions("data/run.sh", fs::perms::owner_all, fs::perm_options::add);
        editor->projectSystem.Init();
        project->Start();
        // The callback captures this fixture, so TearDown has to take it away before the fixture
        // is gone.
        IMGUI::SetLauncher([this](const std::string& path) { opened.push_back(path); });
    }

    // Hooks pointing into the fixture are removed first, then the assets and the base fixture go.
    // The scratch folder is released last, so the data paths stay valid for everything torn down
    // before it.
    void TearDown() override
    {
        IMGUI::SetLauncher(nullptr);
        VesperEngineTestAccess::SetPlatform(*engine, nullptr);
        AssetEngine::UnloadAll();
        InspectorTest::TearDown();
        scratch.reset();
    }

    // Creates, saves and deletes a level of its own that never joins the game's list. ASSERT_TRUE
    // needs a function returning void, so a failure is reported here and not returned.
    static void WriteLevel(const std::string& path, const std::string& name)
    {
        Level* level = Level::CreateDefault(name);
        ASSERT_TRUE(Serializer::saveLevelToFile(level, path));
        delete level;
    }

    EditorProjectSystem& Project() { return editor->projectSystem; }
    Node* Root() { return Project().assetTree.root; }
    Node* Find(const std::string& path) { return Project().FindNode(path); }
    AnsweringDialogs& Dialogs() { return platform.GetAnsweringDialogs(); }

    // The names the folder view shows, in order.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> names;
        // The number of items comes from the drawn windows and their names from the tree. An item
        // drawn without a matching child yields an empty name, which makes the comparison in the
        // test fail.
        Draw();
        for (int k = 0; ImGuiWindow* item = Item(k); ++k)
            names.push_back(NameAt(k));
        return names;
    }

    // Dear ImGui names a child window after its parent, a slash, its label and an id. For k = 1
    // the part after the last slash must begin with "##1_"; the underscore keeps "##10_" from
    // matching.
    static ImGuiWindow* Item(int k)
    {
        ImGuiWindow* scrollable = FindChildRegion("Scrollable");
        if (scrollable == nullptr)
            return nullptr;
        const std::string label = "##" + std::to_string(k) + "_";
        for (ImGuiWindow* window : GImGui->Windows)
        {
            const std::string name = window->Name;
            // Dear ImGui keeps windows of earlier frames in its list, so the Active flag is what
            // tells an item shown now from one left over from another folder or filter.
            if (window->Active && window->ParentWindow == scrollable && name.rfind('/') != std::string::npos &&
                name.compare(name.rfind('/') + 1, label.size(), label) == 0)
                return window;
        }
        return nullptr;
    }

    // The item's name, from the children of the shown folder that pass the filter.
    std::string NameAt(int k)
    {
        int shown = 0;
        // Counts only the children that pass the filter, as the view numbers its items that way.
        // With the Archetype filter at the root, f.vpa has index 0 although six children stand
        // before it.
        for (const Node* child : project->currentFolder->children)
            if (project->fileTypeFilter == EditorProjectSystem::Any || project->fileTypeFilter == child->data.type)
                if (shown++ == k)
                    return fs::path(child->data.path).filename().string();
        return std::string();
    }

    // The middle of the icon of the folder view's item named name.
    ImVec2 IconOf(const std::string& name)
    {
        Draw();
        for (int k = 0; Item(k) != nullptr; ++k)
            if (NameAt(k) == name)
                return Plus(Item(k)->Pos, ImVec2(40.0f, 40.0f));
        // The test goes on after this failure, with a point outside the window so that later
        // clicks do not land on some other item.
        ADD_FAILURE() << name;
        return ImVec2(-100.0f, -100.0f);
    }

    // The second press has to reach Dear ImGui soon after the first and at the same place, or it
    // counts as two single clicks.
    void DoubleClickAt(ImVec2 at)
    {
        ClickAt(at);
        MouseButton(0, true);
        Draw();
        MouseButton(0, false);
        Draw();
    }

    // Right-clicks at at and returns the menu it opened.
    ImGuiWindow* MenuAt(ImVec2 at)
    {
        ClickAt(at, 1);
        // The newest popup is at the back of the stack. An empty stack means the click opened
        // nothing, which MenuHas treats as a menu without the label.
        return GImGui->OpenPopupStack.empty() ? nullptr : GImGui->OpenPopupStack.back().Window;
    }

    bool MenuHas(ImGuiWindow* menu, const std::string& label)
    {
        ImVec2 at;
        return menu != nullptr && FindItem(menu, menu->GetID(label.c_str()), 20.0f, at);
    }

    // The asserts leave this helper only, not the calling test, so a missing label shows up there
    // as an action without effect.
    void PressInMenu(ImVec2 item, const std::string& label)
    {
        ImGuiWindow* menu = MenuAt(item);
        ASSERT_NE(menu, nullptr);
        ImVec2 at;
        ASSERT_TRUE(FindItem(menu, menu->GetID(label.c_str()), 20.0f, at)) << label;
        ClickAt(at);
    }

    ImVec2 RootRow()
    {
        Draw();
        ImGuiWindow* tree = FindChildRegion("Tree View");
        ImVec2 at(-100.0f, -100.0f);
        // The id is hashed from the whole label, including the node's address after "##", although
        // just "data" is visible.
        EXPECT_TRUE(FindItem(tree, tree->GetID(("data##" + Address(Root())).c_str()), 30.0f, at));
        return at;
    }

    NullPlatform platform;
    std::unique_ptr<ScratchFolder> scratch;
    std::vector<std::string> opened;
};

TEST_F(ProjectWindowTest, AFreshWindowShowsTheOpenRootEveryItemAndTheHelp)
{
    EXPECT_EQ(project->currentFolder, Root());
    EXPECT_FLOAT_EQ(project->dividerRatio, 0.2f);
    EXPECT_EQ(project->fileTypeFilter, EditorProjectSystem::Any);
    EXPECT_STREQ(project->GetMouseControlHelp(), "1. Right click to show list of available actions.\n\n"
                                                 "2. Click on small arrow for objects with small arrow to hide/show child details.");
    const auto lines = Lines();
    // The row of a child is drawn only when the root is unfolded, so finding it proves that the
    // tree starts open.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "> Archetypes"), lines.end());
    // Folders are not grouped first: "Archetypes" leads because capitals sort before small
    // letters, and "levels" stands between "g.fbx" and "run.sh".
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Archetypes", "a.png", "b.qx", "c.ttf", "d.ogg", "e.skybox", "f.vpa",
                                                 "g.fbx", "levels", "run.sh"}));
}

TEST_F(ProjectWindowTest, TheFilterIsChosenInItsComboAndUndone)
{
    Draw();
    ImGuiWindow* view = FindChildRegion("Folder View");
    ASSERT_NE(view, nullptr);
    const ImGuiStyle& style = ImGui::GetStyle();
    // The combo is reached by position: past the padding, the "File Type" text and the spacing,
    // then a little way into its frame. A change of that row's layout has to be repeated here.
    const ImVec2 combo(view->Pos.x + style.WindowPadding.x + ImGui::CalcTextSize("File Type").x + style.ItemSpacing.x + 30.0f,
                       view->Pos.y + style.WindowPadding.y + 8.0f);
    ClickAt(combo);
    ASSERT_FALSE(GImGui->OpenPopupStack.empty());
    ImGuiWindow* list = GImGui->OpenPopupStack.back().Window;
    ASSERT_NE(list, nullptr);
    // Each name stands under its position's id, in value order.
    ImVec2 at;
    // Each entry is hashed in a scope seeded with its position. This works because the enum value
    // equals the position in the list.
    ASSERT_TRUE(FindItem(list, ImHashStr("Archetype", 0, list->GetID(EditorProjectSystem::Archetype)), 20.0f, at));
    ClickAt(at);
    EXPECT_EQ(project->fileTypeFilter, EditorProjectSystem::Archetype);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"f.vpa"}));
    // Choosing in the combo is recorded as a task, unlike the direct assignments below, so the old
    // filter can be brought back.
    EditorTaskSystem::Undo();
    Draw();
    EXPECT_EQ(project->fileTypeFilter, EditorProjectSystem::Any);

    struct Case
    {
        FileTypes filter;
        std::vector<std::string> shown;
    };
    // The Level filter shows nothing here since it looks at the direct children alone, and both
    // levels lie one folder deeper. Entering data/levels with the same filter shows them.
    const Case cases[] = {
        {EditorProjectSystem::Folder, {"Archetypes", "levels"}},
        {EditorProjectSystem::Level, {}},
    };
    for (const Case& c : cases)
    {
        project->fileTypeFilter = c.filter;
        EXPECT_EQ(Shown(), c.shown);
    }
    project->currentFolder = Find("data/levels");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Meadow.vpl", "Pond.vpl"}));
}

TEST_F(ProjectWindowTest, BackStaysAtTheRootAndDoubleClicksEnterFoldersOpenFilesAndRunNoScript)
{
    Draw();
    ImGuiWindow* view = FindChildRegion("Folder View");
    ImVec2 back;
    ASSERT_TRUE(FindItem(view, view->GetID("Back"), 250.0f, back));
    ClickAt(back);
    EXPECT_EQ(project->currentFolder, Root());

    DoubleClickAt(IconOf("levels"));
    EXPECT_EQ(project->currentFolder, Find("data/levels"));
    ClickAt(back);
    EXPECT_EQ(project->currentFolder, Root());

    DoubleClickAt(IconOf("a.png"));
    DoubleClickAt(IconOf("run.sh"));
    const std::string here = fs::current_path().string();
    // The picture is handed over by its absolute path. For the script the folder containing it is
    // opened instead.
    EXPECT_EQ(opened, (std::vector<std::string>{here + "/data/a.png", here + "/data"}));
}

TEST_F(ProjectWindowTest, TheDividerStopsAtAFifthAndFourFifthsAndFollowsTheMouse)
{
    Draw();
    ImGuiWindow* window = Body();
    const float usable = project->GetSize().x - 35.0f;
    ImVec2 at;
    ASSERT_TRUE(FindItem(window, window->GetID(("##" + Address(project)).c_str()),
                       ImGui::GetStyle().WindowPadding.x + usable * 0.2f + ImGui::GetStyle().ItemSpacing.x + 2.0f, at));
    struct Case
    {
        float x;
        float ratio;
    };
    // The ratio is the mouse's distance from x = 25 divided by the usable width. If that width is
    // 965, x = 900 gives 875 / 965, about 0.91, which is held at 0.8; x = 5 gives a negative
    // ratio, held at 0.2.
    const Case cases[] = {{5.0f, 0.2f}, {900.0f, 0.8f}, {25.0f + 0.5f * usable, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        imgui->MoveMouse(at);
        Draw();
        MouseButton(0, true);
        Draw();
        // The mouse travels in four moves with a frame after each, as a real drag does. The last
        // one lands exactly on the case's x.
        for (int step = 1; step <= 4; ++step)
        {
            imgui->MoveMouse(ImVec2(at.x + (c.x - at.x) * static_cast<float>(step) / 4.0f, at.y));
            Draw();
        }
        MouseButton(0, false);
        Draw();
        EXPECT_NEAR(project->dividerRatio, c.ratio, 0.001f);
        // The divider has moved, so the next case has to grab it at its new place. It is worked
        // out from the ratio actually reached, not the one expected.
        at.x = ImGui::GetStyle().WindowPadding.x + usable * project->dividerRatio + ImGui::GetStyle().ItemSpacing.x + 2.0f;
    }
}

TEST_F(ProjectWindowTest, DockedTheDividerReadsItsPaneOnScreenAndFollowsTheMouse)
{
    Layout().AddWindow(nullptr, hierarchy, Vec2D(0.0f, 0.0f));
    Layout().AddWindow(Layout().GetHead(), project, Vec2D(1.0f, 0.0f));
    SettleArea();
    Frame();
    ImGuiWindow* pane = Child("##" + Address(project));
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(project->GetDockNode(), nullptr);
    const float usable = project->GetDockNode()->masterSize.x - 35.0f;
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImGuiID divider = pane->GetID(("##" + Address(project)).c_str());
    const float x = pane->Pos.x + style.WindowPadding.x + usable * project->dividerRatio + style.ItemSpacing.x + 2.0f;
    // The grab height is not known, so the mouse goes down the pane in steps of 4 pixels until
    // Dear ImGui reports the divider as hovered.
    float y = pane->Pos.y + 30.0f;
    for (; y < pane->Pos.y + pane->Size.y && GImGui->HoveredId != divider; y += 4.0f)
        MoveTo(ImVec2(x, y));
    ASSERT_EQ(GImGui->HoveredId, divider);
    // The same sum as in the floating window, but counted from the pane's left edge on screen. A
    // ratio computed from the bare screen position would come out wrong in a pane with an offset.
    const float target = pane->Pos.x + 25.0f + 0.5f * usable;
    DragTo(ImVec2(x, y), ImVec2(target, y));
    Release();
    // Within two pixels: the pane stands on whole pixels.
    EXPECT_NEAR(project->dividerRatio, 0.5f, 2.0f / usable) << DockOrigin().x;
    Frame();
    // The divider now stands under the mouse, also when the docking area does not begin at the
    // screen's corner.
    MoveTo(ImVec2(target - 6.0f, y));
    EXPECT_EQ(GImGui->HoveredId, divider);
}

TEST_F(ProjectWindowTest, OnlyAssetsThatMakeObjectsCanBeDragged)
{
    struct Case
    {
        const char* name;
        bool dragged;
    };
    const Case cases[] = {{"a.png", true},   {"b.qx", true},   {"c.ttf", true},  {"d.ogg", true},
                          {"e.skybox", true}, {"f.vpa", true}, {"g.fbx", false}, {"levels", false},
                          {"run.sh", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The drag state is shared between cases, so a drag left over from the last one would make
        // a file that cannot be dragged look draggable.
        DragDrop().isDragging = false;
        DragDrop().dragData = nullptr;
        const ImVec2 icon = IconOf(c.name);
        imgui->MoveMouse(icon);
        Draw();
        MouseButton(0, true);
        Draw();
        // Thirty pixels in all, well past the distance at which Dear ImGui turns a press into a
        // drag.
        for (int step = 1; step <= 3; ++step)
        {
            imgui->MoveMouse(Plus(icon, ImVec2(10.0f * static_cast<float>(step), 0.0f)));
            Draw();
        }
        EXPECT_EQ(DragDrop().isDragging, c.dragged);
        if (c.dragged)
        {
            EXPECT_EQ(DragDrop().dragType, EditorDragDropSystem::WindowProjectFile);
            // The payload is the address of the node's own data and not a copy, so it is good only
            // as long as the node exists.
            EXPECT_EQ(DragDrop().dragData, &Find("data/" + std::string(c.name))->data);
        }
        MouseButton(0, false);
        Draw();
    }
    DragDrop().isDragging = false;
}

TEST_F(ProjectWindowTest, EachKindOfItemHasItsMenuAndTheRootNoDelete)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"Archetypes", {"Open Folder", "Reload Assets", "Delete"}, {"Open File", "Load Level"}},
        {"a.png", {"Open File", "Delete"}, {"Open Folder", "Load Level"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImGuiWindow* menu = MenuAt(IconOf(c.name));
        for (const std::string& label : c.present)
            EXPECT_TRUE(MenuHas(menu, label)) << label;
        for (const std::string& label : c.absent)
            EXPECT_FALSE(MenuHas(menu, label)) << label;
        // Presses in the far corner of the window to close this menu, so that the next case does
        // not look into the old one.
        imgui->IO().MouseDown[0] = true;
        imgui->MoveMouse(ImVec2(990.0f, 590.0f));
        Draw();
        MouseButton(0, false);
        Draw();
    }
    ImGuiWindow* root = MenuAt(RootRow());
    EXPECT_TRUE(MenuHas(root, "Open Folder"));
    EXPECT_TRUE(MenuHas(root, "Reload Assets"));
    EXPECT_FALSE(MenuHas(root, "Delete"));

    project->currentFolder = Find("data/levels");
    ImGuiWindow* level = MenuAt(IconOf("Meadow.vpl"));
    EXPECT_TRUE(MenuHas(level, "Load Level"));
    EXPECT_TRUE(MenuHas(level, "Load Level Additive"));
    EXPECT_TRUE(MenuHas(level, "Delete"));
}

TEST_F(ProjectWindowTest, ReloadAssetsListsWhatChangedOutsideAlsoWithoutLoadingEverything)
{
    // Each pass uses its own file name, because the first file stays on disk and in the tree and
    // would break the second pass's check that the file is still unknown.
    for (const bool loadAll : {true, false})
    {
        SCOPED_TRACE(loadAll);
        project->loadAllAssets = loadAll;
        const std::string added = loadAll ? "data/Archetypes/new.png" : "data/Archetypes/other.qx";
        Touch(added);
        project->currentFolder = Find("data/Archetypes");
        // The watch is not asked: only the reload shows the file.
        ASSERT_EQ(Find(added), nullptr);
        Draw();
        // The Archetypes item is an icon of the root's view, so the window has to go back there
        // before its menu can be opened.
        project->currentFolder = Root();
        PressInMenu(IconOf("Archetypes"), "Reload Assets");
        ASSERT_NE(Find(added), nullptr);
        EXPECT_EQ(Find(added)->parent, Find("data/Archetypes"));
    }
}

TEST_F(ProjectWindowTest, LoadLevelAsksToSaveChangesFirstAndLoadLevelAdditiveAddsTheLevel)
{
    project->currentFolder = Find("data/levels");

    PressInMenu(IconOf("Meadow.vpl"), "Load Level Additive");
    // The fixture's own level and Meadow. The added level goes to the end of the list and becomes
    // the current one.
    ASSERT_EQ(game->allLevels.size(), 2u);
    EXPECT_EQ(game->allLevels.back()->GetName(), "Meadow");
    EXPECT_EQ(game->currentLevel, game->allLevels.back());
    EXPECT_TRUE(Dialogs().Shown().empty());

    game->allLevels.front()->isModified = true;
    // Queued before the click, because the box is answered while the menu item is being handled.
    // No refuses the saving and not the loading, so Pond still replaces both open levels.
    Dialogs().QueueAnswer(MessageBoxResult::No);
    PressInMenu(IconOf("Pond.vpl"), "Load Level");
    ASSERT_EQ(Dialogs().Shown().size(), 1u);
    EXPECT_EQ(Dialogs().Shown().back().text, "Do you want to save the levels?");
    ASSERT_EQ(game->allLevels.size(), 1u);
    EXPECT_EQ(game->allLevels.front()->GetName(), "Pond");

    // Nothing changed: no question.
    DoubleClickAt(IconOf("Meadow.vpl"));
    // The list holds every box since the start of the test, so a size still at 1 means that this
    // load asked nothing.
    EXPECT_EQ(Dialogs().Shown().size(), 1u);
    ASSERT_EQ(game->allLevels.size(), 1u);
    EXPECT_EQ(game->allLevels.front()->GetName(), "Meadow");
}

TEST_F(ProjectWindowTest, LoadLevelAdditiveOfAFileThatCannotBeReadChangesNothing)
{
    project->currentFolder = Find("data/levels");
    // One position serves both attempts: the item stays where it is, since the tree is not told
    // that the file was overwritten and later removed.
    const ImVec2 meadow = IconOf("Meadow.vpl");
    Touch("data/levels/Meadow.vpl", "not a level");
    PressInMenu(meadow, "Load Level Additive");
    // Just the fixture's level is left in the list, so no half-read level was added. The missing
    // file further down has the same outcome with a different warning.
    EXPECT_EQ(game->allLevels, std::list<Level*>{level});
    EXPECT_TRUE(Logged(Debug::Warning, "Level file could not be read: data/levels/Meadow.vpl"));
    fs::remove("data/levels/Meadow.vpl");
    PressInMenu(meadow, "Load Level Additive");
    EXPECT_EQ(game->allLevels, std::list<Level*>{level});
    EXPECT_TRUE(Logged(Debug::Warning, "Level file not found: data/levels/Meadow.vpl"));
}

TEST_F(ProjectWindowTest, DeleteAsksWithThePathAndNeverLeavesTheDataFolder)
{
    Dialogs().QueueAnswer(MessageBoxResult::No);
    PressInMenu(IconOf("levels"), "Delete");
    ASSERT_EQ(Dialogs().Shown().size(), 1u);
    EXPECT_EQ(Dialogs().Shown().back().caption, "Are you sure?");
    EXPECT_EQ(Dialogs().Shown().back().text, "Delete data/levels?");
    EXPECT_TRUE(fs::exists("data/levels/Meadow.vpl"));

    Dialogs().QueueAnswer(MessageBoxResult::Yes);
    // The folder is deleted with the levels in it, while its sibling a.png shows that the deletion
    // went no further.
    PressInMenu(IconOf("levels"), "Delete");
    EXPECT_FALSE(fs::exists("data/levels"));
    EXPECT_TRUE(fs::exists("data/a.png"));

    // A node whose path leads out of the data folder is refused before any question.
    Touch("outside.txt");
    // The path begins with "data/" as text but resolves to a file beside the folder. The node is
    // added by hand to get such a path into the tree.
    Project().AddNode(Root(), "data/../outside.txt");
    // A Yes is ready, so a question asked by mistake would lead to the deletion. The count of 2
    // below, from the two questions about levels, shows that none was asked.
    Dialogs().QueueAnswer(MessageBoxResult::Yes);
    PressInMenu(IconOf("outside.txt"), "Delete");
    EXPECT_TRUE(fs::exists("outside.txt"));
    EXPECT_EQ(Dialogs().Shown().size(), 2u);
}

TEST_F(ProjectWindowTest, ADroppedObjectIsSavedUnderACleanNameAndReplacesAFileOnlyAfterYes)
{
    // Takes the handler for a hierarchy object dropped on a project entry from the drop table and
    // calls it directly, without moving the mouse.
    const auto& table = DragDrop().targets[EditorDragDropSystem::WindowGameObject];
    const auto entry = std::find_if(table.begin(), table.end(), [](const EditorDragDropSystem::TargetData& t) {
        return t.type == EditorDragDropSystem::WindowProjectFile;
    });
    ASSERT_NE(entry, table.end());
    const auto drop = [&](GameObject* object, const std::string& folder) {
        // The handler gets a pointer to this local, which stays alive until the lambda returns and
        // so also through the frame that runs the link task.
        HierarchyDragPayload payload;
        payload.sourceObject = object;
        void* target = &Find(folder)->data;
        entry->onDrop(&payload, target);
        // The file is written at once; the link is the frame's task.
        RunFrame();
    };

    GameObject* tree = Spawn("Tree");
    drop(tree, "data/Archetypes");
    EXPECT_TRUE(fs::is_regular_file("data/Archetypes/Tree.vpa"));
    EXPECT_EQ(tree->GetArchetypePath(), "data/Archetypes/Tree.vpa");
    ASSERT_FALSE(EditorTaskSystem::undoGroups.empty());
    EXPECT_EQ(EditorTaskSystem::undoGroups.back().front().name, "Link Archetype");

    // The slash, the backslash and the control character each become an underscore, giving a_b_c_.
    // Left as it is, the slash would name a folder "a".
    GameObject* odd = Spawn("a/b\\c\x01");
    drop(odd, "data/levels");
    EXPECT_TRUE(fs::is_regular_file("data/levels/a_b_c_.vpa"));
    // Meadow, Pond and the new archetype: the drop left nothing else behind, such as a folder or a
    // temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator("data/levels"), fs::directory_iterator()), 3);

    GameObject* other = Spawn("Tree");
    // The child makes this object's file differ in size from the first Tree, so the size alone
    // tells whether the file was replaced.
    Spawn("Branch", other);
    const auto size = fs::file_size("data/Archetypes/Tree.vpa");
    Dialogs().QueueAnswer(MessageBoxResult::No);
    drop(other, "data/Archetypes");
    EXPECT_EQ(fs::file_size("data/Archetypes/Tree.vpa"), size);
    // Refusing the replacement also leaves out the link, or the object would point to an archetype
    // made from another one.
    EXPECT_TRUE(other->GetArchetypePath().empty());
    EXPECT_EQ(Dialogs().Shown().back().text, "Replace the archetype data/Archetypes/Tree.vpa?");
    Dialogs().QueueAnswer(MessageBoxResult::Yes);
    drop(other, "data/Archetypes");
    EXPECT_NE(fs::file_size("data/Archetypes/Tree.vpa"), size);
    EXPECT_EQ(other->GetArchetypePath(), "data/Archetypes/Tree.vpa");
}
} // namespace
