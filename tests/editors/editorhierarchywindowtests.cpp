// The hierarchy window drawn in a headless Dear ImGui context over two levels the test builds:
// rows, clicks, search, expand and collapse, the context menus, copy and paste, and drops.

#include "editorimguifixture.h"

#include "support/scratchfolder.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/engines/assetengine.h"
#include "systems/input/input.h"
#include "systems/platform/nullplatform.h"
#include "vesperengines/components/lightcomponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Drives the hierarchy window with simulated mouse and key input and checks its rows, the
// selection, the object tree and the undo history. The fixture builds two levels, Alpha read from
// a file and Beta made in memory. Draw renders a frame, runs the queued tasks and then ages the
// keys; edits take effect as tasks, so tests draw again before they check. Rows and buttons are
// found by rebuilding their Dear ImGui ids and sweeping the mouse until one is hovered, and the
// click, drag and menu helpers aim with those points. Key states, undo steps and the search mode
// are static, so they are reset.
struct VesperEngineTestAccess
{
    static void SetPlatform(VesperEngine& engine, Platform* platform) { engine.platform = platform; }
};

namespace editortest
{
namespace
{
namespace fs = std::filesystem;

class HierarchyTest : public EditorImGuiTest
{
protected:
    void SetUp() override
    {
        EditorImGuiTest::SetUp();
        // The tests queue file choices and message box answers on this platform, so no dialog
        // waits for a user.
        VesperEngineTestAccess::SetPlatform(*engine, &platform);
        fs::create_directories("data/levels");
        fs::create_directories("data/Archetypes");
        // The key map is static: a key left down by an earlier test would still be down here.
        for (KeyState& state : Input::inputMap)
            state = KeyState::Up;
        scene->Start();

        // Alpha is read from its file, whose root had another name.
        Level* written = AddLevel("Unnamed root");
        ASSERT_TRUE(Serializer::saveLevelToFile(written, "data/levels/Alpha.vpl"));
        // Out of the game's list before the delete, so the list keeps no freed level and the file
        // is then loaded with no other copy of it open.
        game->allLevels.remove(written);
        delete written;
        EditorDefaultSystem::LoadLevel("data/levels/Alpha.vpl");
        alpha = game->currentLevel;
        ASSERT_NE(alpha, nullptr);
        // The tree the tests count on: Alpha holds Parent, Inactive and Linked; Parent holds
        // Child, with Grandchild below it, and then Second; Inactive holds Under inactive and
        // Linked holds Linked part. Beta holds only Other.
        parent = Spawn("Parent", &alpha->root);
        child = Spawn("Child", parent);
        grandchild = Spawn("Grandchild", child);
        second = Spawn("Second", parent);
        inactive = Spawn("Inactive", &alpha->root);
        underInactive = Spawn("Under inactive", inactive);
        inactive->SetActive(false);
        linked = Spawn("Linked", &alpha->root);
        linkedCopy = Spawn("Linked part", linked);
        // The archetype is saved from Linked part, but it is Linked that gets the path below.
        // Objects made from the file are therefore called "Linked part".
        const std::string archetype = EditorObjectAccess::SaveAsArchetype(*linkedCopy, "data/Archetypes/Small.vpa");
        ASSERT_EQ(archetype, "data/Archetypes/Small.vpa");
        EditorObjectAccess::SetArchetype(*linked, archetype);

        beta = AddLevel("Beta");
        other = Spawn("Other", &beta->root);
        // Set after all the building, so that exactly Beta counts as unsaved whatever the steps
        // above did to the flags.
        beta->isModified = true;
        alpha->isModified = false;
        game->currentLevel = alpha;
        // Drops the tasks left by the setup, so a test's undo counts start from nothing. The frame
        // after it gives the hierarchy its tree window, whose id and position the row helpers
        // read.
        ResetTasks();
        Draw();
    }

    void TearDown() override
    {
        for (KeyState& state : Input::inputMap)
            state = KeyState::Up;
        scene->End();
        // The platform is a member of this fixture, so the engine must let go of it before the
        // fixture ends.
        VesperEngineTestAccess::SetPlatform(*engine, nullptr);
        EditorImGuiTest::TearDown();
        // Last, once the base fixture has torn down what could still use the assets.
        AssetEngine::UnloadAll();
    }

    // One editor frame of the hierarchy alone, then the queued tasks; pressed keys become held.
    void Draw()
    {
        imgui->Frame([this] { DrawWindow(); });
        RunFrame();
        // Ageing after the render lets the window see Pressed or Released in exactly one Draw.
        // Helpers that call Frame directly skip this step and leave the keys as they were.
        for (KeyState& state : Input::inputMap)
            if (state == KeyState::Pressed)
                state = KeyState::Held;
            else if (state == KeyState::Released)
                state = KeyState::Up;
    }

    void DrawWindow()
    {
        // Position and size are forced each frame, because some tests click at fixed coordinates
        // inside this 400 by 600 window.
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(400.0f, 600.0f));
        ImGui::Begin("HierarchyTest", nullptr, ImGuiWindowFlags_NoDecoration);
        hierarchy->Render();
        ImGui::End();
    }

    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines = imgui->TextLines([this] { DrawWindow(); });
        // The logged frame can queue tasks like any other, so they are run here. The key states do
        // not age, unlike in Draw.
        RunFrame();
        return lines;
    }

    bool Shows(const std::string& line)
    {
        const std::vector<std::string> lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    void Key(KeyCode code, KeyState state) { Input::inputMap[static_cast<int>(code)] = state; }

    // Mouse button b (0 left, 1 right) for Dear ImGui and the engine's input.
    void Button(int b, bool down)
    {
        // Dear ImGui takes the index itself, while the engine's input gets the right button for
        // anything but 0, so b should be 0 or 1.
        imgui->IO().MouseDown[b] = down;
        Key(b == 0 ? KeyCode::Mouse0 : KeyCode::Mouse1, down ? KeyState::Pressed : KeyState::Released);
    }

    void ClickAt(ImVec2 point, int b = 0)
    {
        // Move, press and release each get a frame of their own: the row has to be hovered before
        // the press, and a press and release within one frame would not be seen as two changes.
        imgui->MoveMouse(point);
        Draw();
        Button(b, true);
        Draw();
        Button(b, false);
        Draw();
    }

    // The tree's id of an object's row, as the tree's walk forms it.
    ImGuiID RowId(GameObject* object) const
    {
        // Collects the object and its ancestors below the level's root. A root is its own parent,
        // which ends the walk, and for a root the chain stays empty.
        std::vector<GameObject*> chain;
        for (GameObject* o = object; o->GetParent() != o; o = o->GetParent())
            chain.push_back(o);
        GameObject* root = chain.empty() ? object : chain.back()->GetParent();
        // The root's row hashes the name with the object's address, seeded with the tree window's
        // id.
        ImGuiID id = ImHashStr((root->GetName() + "##" + Address(root)).c_str(), 0, hierarchy->treeWindow->ID);
        // Lower rows hash the name with the address of the name string, each seeded with the id of
        // the row above. For Child the order is Alpha, Parent, Child. A rename therefore changes
        // the ids of the row and of everything under it.
        for (auto o = chain.rbegin(); o != chain.rend(); ++o)
            id = ImHashStr(((*o)->GetName() + "##" + Address(&(*o)->GetName())).c_str(), 0, id);
        return id;
    }

    static int Depth(const GameObject* object)
    {
        // A level's root gives 0, Parent 1 and Grandchild 3.
        int depth = 0;
        for (const GameObject* o = object; o->GetParent() != o; o = o->GetParent())
            ++depth;
        return depth;
    }

    // The left edge of a row, found by hovering: rows are indented 21 pixels a level.
    ImVec2 RowLeft(GameObject* object)
    {
        const ImGuiID id = RowId(object);
        const ImVec2 origin = hierarchy->treeWindow->Pos;
        // Parent at depth 1 starts 21 pixels in, Grandchild at depth 3 starts 63 in.
        const float x = origin.x + 21.0f * static_cast<float>(Depth(object));
        // Up to 250 bare frames, two pixels apart, which neither run tasks nor age keys. The row
        // has to be showing, so a test expands the ancestors first.
        for (float y = origin.y + 1.0f; y < origin.y + 500.0f; y += 2.0f)
        {
            // 30 pixels in from the edge is past the arrow, over the row itself.
            imgui->MoveMouse(ImVec2(x + 30.0f, y));
            imgui->Frame([this] { DrawWindow(); });
            // The first hit is at the row's upper edge; three pixels further down is well inside
            // it.
            if (GImGui->HoveredId == id)
                return ImVec2(x, y + 3.0f);
        }
        ADD_FAILURE() << "no row for " << object->GetName();
        // A point outside the window, so that a failed search clicks nothing instead of some other
        // row.
        return ImVec2(-100.0f, -100.0f);
    }

    // Aims at the name. Tests that want the arrow or the strip between rows start from RowLeft
    // instead.
    ImVec2 Row(GameObject* object) { return Plus(RowLeft(object), ImVec2(30.0f, 0.0f)); }

    // A row of the search list: unindented, its id from the object's own address.
    ImVec2 SearchRow(GameObject* object)
    {
        // The list is flat, so one hash under the tree window is enough, with no chain of parents.
        const ImGuiID id = ImHashStr((object->GetName() + "##" + Address(object)).c_str(), 0, hierarchy->treeWindow->ID);
        const ImVec2 origin = hierarchy->treeWindow->Pos;
        for (float y = origin.y + 1.0f; y < origin.y + 300.0f; y += 2.0f)
        {
            imgui->MoveMouse(ImVec2(origin.x + 30.0f, y));
            imgui->Frame([this] { DrawWindow(); });
            if (GImGui->HoveredId == id)
                return ImVec2(origin.x + 30.0f, y + 3.0f);
        }
        ADD_FAILURE() << "no search row for " << object->GetName();
        return ImVec2(-100.0f, -100.0f);
    }

    // Press at from, move to to in steps with the button held, release there.
    void DragRow(ImVec2 from, ImVec2 to)
    {
        imgui->MoveMouse(from);
        Draw();
        Button(0, true);
        Draw();
        // The pointer travels in six steps with the button down, so Dear ImGui sees a drag begin
        // before the target is reached. A move of 60 pixels goes 10 pixels a frame.
        for (int i = 1; i <= 6; ++i)
        {
            const float t = static_cast<float>(i) / 6.0f;
            imgui->MoveMouse(ImVec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
            Draw();
        }
        // One more frame at rest on the target, so that it is hovered as a drop target before the
        // release.
        Draw();
        Button(0, false);
        Draw();
        // Draws once more after the frame that delivered the drop, so the rows show the moved
        // object.
        Draw();
    }

    // The middle of a button of the named window (or of the popup when window is null).
    ImVec2 ButtonOf(ImGuiWindow* window, const char* label, float x = 14.0f)
    {
        // Popup gives null when no menu is open. That fails the test here and yields a point that
        // hits nothing.
        if (window == nullptr)
        {
            ADD_FAILURE() << "no window for " << label;
            return ImVec2(-100.0f, -100.0f);
        }
        // Hashes the label directly under the window's id, so it finds only buttons drawn in that
        // window outside any pushed id.
        const ImGuiID id = ImHashStr(label, 0, window->ID);
        // Sweeps down a single column, x pixels from the window's left edge. The default meets the
        // first button of a line; one further right needs a larger x, such as 110 for "Collapsed
        // All".
        for (float y = window->Pos.y + 1.0f; y < window->Pos.y + window->Size.y; y += 3.0f)
        {
            imgui->MoveMouse(ImVec2(window->Pos.x + x, y));
            imgui->Frame([this] { DrawWindow(); });
            if (GImGui->HoveredId == id)
                return ImVec2(window->Pos.x + x, y + 2.0f);
        }
        ADD_FAILURE() << "no button " << label;
        return ImVec2(-100.0f, -100.0f);
    }

    static ImGuiWindow* Popup()
    {
        // Dear ImGui keeps closed popups in its window list, so only one that is active in the
        // current frame counts.
        for (ImGuiWindow* window : GImGui->Windows)
            if (window->Active && (window->Flags & ImGuiWindowFlags_Popup) != 0)
                return window;
        return nullptr;
    }

    // Opens the row's context menu: the right button goes down and up over it.
    void OpenMenu(GameObject* object)
    {
        ClickAt(Row(object), 1);
        // A popup that has just opened needs another frame to take its size, and ButtonOf sweeps
        // over that size.
        Draw();
    }

    // The menu's item of the row, clicked.
    void Command(GameObject* object, const char* label)
    {
        OpenMenu(object);
        ClickAt(ButtonOf(Popup(), label));
        // Gives the rows a frame to reflect what the command did.
        Draw();
    }

    // The menu's buttons as the log shows them.
    std::vector<std::string> MenuItems(GameObject* object)
    {
        OpenMenu(object);
        std::vector<std::string> items;
        for (const std::string& line : Lines())
        {
            // Buttons show as "[ label ]", several on a line when they share it.
            for (std::size_t open = line.find('['); open != std::string::npos; open = line.find('[', open + 1))
            {
                // In "[ Copy ]" the brackets are at 0 and 7, the first letter at 2 and the last at
                // 5, so the label is the four characters from 2. A bracket with no partner or with
                // only blanks inside is skipped.
                const std::size_t close = line.find(']', open);
                const std::size_t first = line.find_first_not_of(' ', open + 1);
                const std::size_t last = line.find_last_not_of(' ', close - 1);
                if (close == std::string::npos || first >= close)
                    continue;
                const std::string label = line.substr(first, last - first + 1);
                // The log covers the whole window, so the hierarchy's own two buttons are left
                // out.
                if (label != "Expand All" && label != "Collapsed All")
                    items.push_back(label);
            }
        }
        // Clicks away from the menu to close it, so the next call does not find this popup still
        // open.
        ClickAt(ImVec2(390.0f, 5.0f));
        return items;
    }

    void Select(std::list<GameObject*> objects)
    {
        // Replaces the selection directly, without a click and without an undo step.
        editor->GetSelection() = std::move(objects);
    }

    std::vector<std::string> SelectedNames() { return Names(editor->GetSelection()); }

    // How many vertices the tree region drew in colour: the colours of rows and texts.
    int VerticesIn(const ImVec4& colour) const
    {
        // Vertices store packed colours, so the match is exact. The list holds the last drawn
        // frame, and a single glyph already adds several vertices, so the tests only tell zero
        // from more than zero.
        const ImU32 wanted = ImGui::ColorConvertFloat4ToU32(colour);
        int count = 0;
        for (const ImDrawVert& vertex : hierarchy->treeWindow->DrawList->VtxBuffer)
            count += vertex.col == wanted ? 1 : 0;
        return count;
    }

    ScratchFolder folder;
    NullPlatform platform;
    // Plain pointers into the game's levels, which the fixture itself does not delete. Once a test
    // has unloaded a level, its pointers must not be followed.
    Level* alpha = nullptr;
    Level* beta = nullptr;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* grandchild = nullptr;
    GameObject* second = nullptr;
    GameObject* inactive = nullptr;
    GameObject* underInactive = nullptr;
    GameObject* linked = nullptr;
    GameObject* linkedCopy = nullptr;
    GameObject* other = nullptr;
};

// [SECTION] The tree

TEST_F(HierarchyTest, LevelRowsTakeTheirFileNamesAndShowTheActiveLevelAndUnsavedChanges)
{
    const std::vector<std::string> lines = Lines();
    // Level rows open by default; object rows start closed, so only the top objects show.
    const std::vector<std::string> expected = {"> Alpha", "> Parent", "> Inactive", "> Linked", "> Beta *", "> Other"};
    // Keeps only the lines that are expected rows, so buttons and other logged text do not matter,
    // while a missing row or a wrong order still fails.
    std::vector<std::string> rows;
    for (const std::string& line : lines)
        if (std::find(expected.begin(), expected.end(), line) != expected.end())
            rows.push_back(line);
    EXPECT_EQ(rows, expected);
    // The file name replaces the root's own name, not just the text of the row: the level was
    // saved with "Unnamed root".
    EXPECT_EQ(alpha->root.GetName(), "Alpha");
    EXPECT_EQ(beta->root.GetName(), "Beta");

    // The texts: grey for the inactive branch, blue for the archetype's object, and the active
    // level's row in the HeaderActive colour.
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec4 grey(0.5f, 0.5f, 0.5f, 1.0f);
    const ImVec4 blue(0.2f, 0.5f, 1.0f, 1.0f);
    // VerticesIn reads the last frame, so an ordinary one is drawn after the logged one.
    Draw();
    EXPECT_GT(VerticesIn(grey), 0);
    EXPECT_GT(VerticesIn(blue), 0);
    EXPECT_GT(VerticesIn(style.Colors[ImGuiCol_HeaderActive]), 0);
    // Selected, the archetype's object turns pale blue: the selection's own blue would hide it.
    const ImVec4 pale(0.75f, 0.88f, 1.0f, 1.0f);
    EXPECT_EQ(VerticesIn(pale), 0);
    editor->GetSelection() = {linked};
    Draw();
    EXPECT_EQ(VerticesIn(blue), 0);
    EXPECT_GT(VerticesIn(pale), 0);
    editor->GetSelection().clear();
    // Takes away the cause of each colour, the inactive branch, the archetype link and the active
    // level. All three counts must then be zero, which ties each colour to its cause.
    inactive->SetActive(true);
    EditorObjectAccess::SetArchetype(*linked, "");
    game->currentLevel = nullptr;
    Draw();
    EXPECT_EQ(VerticesIn(grey), 0);
    EXPECT_EQ(VerticesIn(blue), 0);
    EXPECT_EQ(VerticesIn(style.Colors[ImGuiCol_HeaderActive]), 0);
}

TEST_F(HierarchyTest, ClicksSelectByTheirModifiers)
{
    // Object rows start closed, and the cases click on Child and Second, which have to be drawn to
    // be found.
    hierarchy->ExpandToObject(grandchild);
    Draw();
    struct Case
    {
        const char* what;
        std::list<GameObject*> before;
        GameObject* clicked;
        KeyCode modifier;
        std::vector<std::string> after;
    };
    // With the branch open the tree order is Parent, Child, Grandchild, Second. A range from
    // Parent to Second therefore takes in all four, and an upward range gives the same order as a
    // downward one.
    const Case cases[] = {
        {"plain click replaces", {second, linked}, child, KeyCode::NO_CODE, {"Child"}},
        {"Ctrl adds at the end", {second}, child, KeyCode::Ctrl, {"Second", "Child"}},
        {"Ctrl removes", {second, child}, second, KeyCode::Ctrl, {"Child"}},
        {"Shift selects the range in tree order", {parent}, second, KeyCode::Shift, {"Parent", "Child", "Grandchild", "Second"}},
        {"Shift upwards", {second}, child, KeyCode::Shift, {"Child", "Grandchild", "Second"}},
        {"Shift with nothing selected", {}, child, KeyCode::Shift, {"Child"}},
        {"a level row never selects", {second}, &alpha->root, KeyCode::NO_CODE, {"Second"}},
    };
    for (const Case& c : cases)
    {
        Select(c.before);
        // Found before the history is cleared and the modifier goes down, so the frames of the
        // sweep affect neither.
        const ImVec2 at = Row(c.clicked);
        ResetTasks();
        // Held and not Pressed, so that Draw's ageing leaves the modifier down through all the
        // frames of the click.
        if (c.modifier != KeyCode::NO_CODE)
            Key(c.modifier, KeyState::Held);
        ClickAt(at);
        Draw();
        Key(c.modifier, KeyState::Up);
        EXPECT_EQ(SelectedNames(), c.after) << c.what;
        if (c.modifier == KeyCode::Shift && c.after.size() > 1)
        {

            // The range is one step: its undo gives back the selection before it.
            ASSERT_EQ(EditorTaskSystem::undoGroups.size(), 1u) << c.what;
            EXPECT_EQ(EditorTaskSystem::undoGroups.back().front().name, "Select Object") << c.what;
        }
    }
}

TEST_F(HierarchyTest, AHeldPressOrAPressOnABranchArrowDoesNotSelect)
{
    struct Case
    {
        const char* what;
        GameObject* row;
        float x;
        int heldFrames;
        bool selects;
        bool toggles;
    };
    // The 10 and 14 held frames lie on either side of the time a press may last and still be a
    // click. Six pixels in is on the arrow for a branch, but a leaf has no arrow and selects there
    // as well.
    const Case cases[] = {
        {"a quick click on a branch's name", parent, 30.0f, 0, true, false},
        {"held past the click time", parent, 30.0f, 14, false, false},
        {"released just in time", parent, 30.0f, 10, true, false},
        {"on a branch's arrow", parent, 6.0f, 0, false, true},
        {"on a leaf's first pixels", second, 6.0f, 0, true, false},
    };
    for (const Case& c : cases)
    {
        // Second has a row only while Parent is open, so the branch is opened before the row is
        // looked up.
        if (c.row == second)
            hierarchy->ExpandToObject(second);
        Select({});
        const ImVec2 at = Plus(RowLeft(c.row), ImVec2(c.x, 0.0f));
        const ImGuiID id = RowId(c.row);
        // Open states live in the tree window's storage under the row's id, with 0 for closed. The
        // case compares before with after, so it holds whichever way the arrow turns the branch.
        const int wasOpen = hierarchy->treeWindow->StateStorage.GetInt(id, 0);
        imgui->MoveMouse(at);
        Draw();
        Button(0, true);
        Draw();
        for (int i = 0; i < c.heldFrames; ++i)
            Draw();
        Button(0, false);
        Draw();
        Draw();
        EXPECT_EQ(SelectedNames().size(), c.selects ? 1u : 0u) << c.what;
        EXPECT_EQ(hierarchy->treeWindow->StateStorage.GetInt(id, 0) != wasOpen, c.toggles) << c.what;
    }
}

TEST_F(HierarchyTest, DoubleClickAndFFocusTheSceneCameras)
{
    // Targets far off along x, so that a camera that turns to one shows it as a change of x.
    grandchild->GetTransform()->SetWorldPosition(40.0f, 0.0f, 0.0f);
    parent->GetTransform()->SetWorldPosition(40.0f, 0.0f, 0.0f);
    Transform& free = *scene->GetSceneCamera(EditorSceneWindow::Free).cameraObject.GetTransform();
    Transform& top = *scene->GetSceneCamera(EditorSceneWindow::Top).cameraObject.GetTransform();
    const Vec3D freeBefore = free.GetWorldPosition();
    const Vec3D topBefore = top.GetWorldPosition();
    // The row is looked up once, so both clicks fall on the same point in consecutive frames, as a
    // double click needs.
    const ImVec2 at = Row(parent);
    imgui->MoveMouse(at);
    Draw();
    for (int i = 0; i < 2; ++i)
    {
        Button(0, true);
        Draw();
        Button(0, false);
        Draw();
    }
    // The double click moves the first view's camera only.
    EXPECT_NE(free.GetWorldPosition().x, freeBefore.x);
    EXPECT_EQ(top.GetWorldPosition().x, topBefore.x);

    // F while the hierarchy is the selected window: every view's camera looks at the selection.
    free.SetWorldPosition(freeBefore);
    Select({second});
    second->GetTransform()->SetWorldPosition(-30.0f, 0.0f, 0.0f);
    Windows().selectedWindow = hierarchy;
    Key(KeyCode::F, KeyState::Pressed);
    Draw();
    // Draw has already turned Pressed into Held; the key is let go by hand so it does not stay
    // down.
    Key(KeyCode::F, KeyState::Up);
    EXPECT_NE(free.GetWorldPosition().x, freeBefore.x);
    EXPECT_NE(top.GetWorldPosition().x, topBefore.x);
}

TEST_F(HierarchyTest, TheSceneWindowRunsTheShortcutsWhileItIsSelected)
{
    // Draws the scene window in place of the hierarchy and does not age the keys. Escape, pressed
    // once below, is therefore still Pressed in both calls, and only the selected window differs
    // between them.
    const auto drawScene = [this] {
        imgui->Frame([this] {
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImVec2(806.0f, 626.0f));
            ImGui::Begin("SceneTest", nullptr, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoDecoration);
            scene->Render();
            ImGui::End();
        });
        RunFrame();
    };
    Select({second});
    Key(KeyCode::Escape, KeyState::Pressed);
    // With the hierarchy selected, the scene window has to ignore the key, and the selection
    // stays.
    Windows().selectedWindow = hierarchy;
    drawScene();
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Second"});
    Windows().selectedWindow = scene;
    drawScene();
    EXPECT_TRUE(SelectedNames().empty());
}

// [SECTION] Search, expand and collapse

TEST_F(HierarchyTest, TheSearchListsEachMatchOnceByNameOrByComponent)
{
    std::vector<std::string> rows;
    const auto search = [&](std::size_t mode, const std::string& text) {
        // The mode is a static member, so the test puts it back to 0 at its end for the tests that
        // follow.
        EditorHierarchyWindow::searchMode = mode;
        hierarchy->searchText = text;
        rows.clear();
        for (const std::string& line : Lines())
            if (line.rfind("> ", 0) == 0)
                rows.push_back(line.substr(2));
        std::sort(rows.begin(), rows.end());
    };
    // Closed branches are searched; the levels' roots never match.
    search(0, "CHILD");
    EXPECT_EQ(rows, (std::vector<std::string>{"Child", "Grandchild"}));
    search(0, "alpha");
    EXPECT_TRUE(rows.empty());
    search(0, "in");
    EXPECT_EQ(rows, (std::vector<std::string>{"Inactive", "Linked", "Linked part", "Under inactive"}));

    second->AddComponent<LightComponent>();
    // Mode 1 compares the text with component types: no object here has "light" in its name, and
    // Second is found through the component just added.
    search(1, "LIGHT");
    EXPECT_EQ(rows, (std::vector<std::string>{"Second"}));
    // Two registry entries hold components of the same owner: listed once.
    search(1, "t");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Second"), 1);
    EditorHierarchyWindow::searchMode = 0;
}

TEST_F(HierarchyTest, AClickedSearchRowIsRevealedInTheTreeOnceTheSearchIsCleared)
{
    // Parent and Child are still closed, so the row that appears at the end was opened by the
    // click.
    EXPECT_FALSE(Shows("> Grandchild"));
    hierarchy->searchText = "grand";
    Draw();
    ClickAt(SearchRow(grandchild));
    // The selection and the reveal need a further frame after the click before they can be
    // checked.
    Draw();
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Grandchild"});
    hierarchy->searchText.clear();
    EXPECT_TRUE(Shows("> Grandchild"));
    // The revealed rows are the ancestors', not the object's own.
    Draw();
    EXPECT_EQ(hierarchy->treeWindow->StateStorage.GetInt(RowId(grandchild), 0), 0);
    EXPECT_EQ(hierarchy->treeWindow->StateStorage.GetInt(RowId(child), 0), 1);
}

TEST_F(HierarchyTest, ExpandAllOpensOneMoreLevelAPressAndUndoRedoReplayIt)
{
    ImGuiWindow* window = ImGuiHeadless::Window("HierarchyTest");
    // Looked up once and used for both presses: the button belongs to the outer window, so opening
    // branches in the tree does not move it.
    const ImVec2 expand = ButtonOf(window, "Expand All");
    const auto visible = [&](const char* name) { return Shows(std::string("> ") + name); };
    // A press reaches only the rows drawn at that moment. The first opens Parent and shows Child,
    // the second opens Child and shows Grandchild.
    ClickAt(expand);
    Draw();
    EXPECT_TRUE(visible("Child"));
    EXPECT_FALSE(visible("Grandchild"));
    ClickAt(expand);
    Draw();
    EXPECT_TRUE(visible("Grandchild"));

    // Takes back the second press only. The frame after it is needed because rows are drawn from
    // the restored open states.
    EditorTaskSystem::Undo();
    Draw();
    EXPECT_TRUE(visible("Child"));
    EXPECT_FALSE(visible("Grandchild"));
    EditorTaskSystem::Redo();
    Draw();
    EXPECT_TRUE(visible("Grandchild"));

    ClickAt(ButtonOf(window, "Collapsed All", 110.0f));
    Draw();
    // The level rows stay open; every drawn object row closed.
    EXPECT_TRUE(visible("Parent"));
    EXPECT_FALSE(visible("Child"));
    // The undo restores the set of open branches from before the collapse, so Grandchild is
    // visible again at once and not level by level.
    EditorTaskSystem::Undo();
    Draw();
    EXPECT_TRUE(visible("Grandchild"));
}

// [SECTION] Context menus and commands

TEST_F(HierarchyTest, TheMenusListTheirEntriesByRowKindAndLevelCount)
{
    hierarchy->ExpandToObject(second);
    const std::vector<std::string> levelItems = {"Set As Active Level", "Save Level As", "Unload Level", "Create Empty", "Paste"};
    EXPECT_EQ(MenuItems(&alpha->root), levelItems);
    const std::vector<std::string> objectItems = {"Save As Archetype", "Create Empty", "Copy", "Paste", "Paste As Child", "Delete"};
    EXPECT_EQ(MenuItems(second), objectItems);
    // A right click selects an unselected object alone.
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Second"});
    // An object linked to an archetype offers no second one.
    std::vector<std::string> linkedItems(objectItems.begin() + 1, objectItems.end());
    EXPECT_EQ(MenuItems(linked), linkedItems);

    // With Beta gone Alpha is the only level left, and its menu must no longer offer "Unload
    // Level", the entry at index 2. The beta pointer is not used after this.
    EditorDefaultSystem::UnloadLevel(beta);
    Draw();
    std::vector<std::string> single = levelItems;
    single.erase(single.begin() + 2);
    EXPECT_EQ(MenuItems(&alpha->root), single);
}

TEST_F(HierarchyTest, PasteTargetsGetTheCopiesAndUndoRemovesExactlyThem)
{
    hierarchy->ExpandToObject(second);
    second->GetTransform()->SetWorldPosition(3.0f, 4.0f, 5.0f);
    struct Case
    {
        const char* what;
        GameObject* row;
        const char* command;
        GameObject* target;
    };
    // The target is the parent expected to get the copy: the level's root for a level row, the
    // row's own parent for Paste, and the row itself for Paste As Child.
    const Case cases[] = {
        {"Paste on a level row", &beta->root, "Paste", &beta->root},
        {"Paste on an object", second, "Paste", parent},
        {"Paste As Child", second, "Paste As Child", second},
    };
    for (const Case& c : cases)
    {
        Select({second});
        hierarchy->CopySelection();
        // Selects something other than what was copied, so the paste has to come from the
        // clipboard, and the selection after the undo shows whether the right click changed it.
        Select({linked});
        const std::size_t before = c.target->GetChildrens().size();
        const int liveBefore = LiveCount("class GameObject");
        Command(c.row, c.command);
        // Stops the test here, because the next line takes the last child as the copy.
        ASSERT_EQ(c.target->GetChildrens().size(), before + 1) << c.what;
        GameObject* copy = c.target->GetChildrens().back();
        EXPECT_EQ(copy->GetName(), "Second (Clone)") << c.what;
        // The copy keeps Second's world height of 4 under each of the three targets.
        EXPECT_NEAR(copy->GetTransform()->GetWorldPosition().y, 4.0f, 1e-4f) << c.what;
        EXPECT_EQ(editor->GetSelection(), std::list<GameObject*>{copy}) << c.what;

        EditorTaskSystem::Undo();
        Draw();
        EXPECT_EQ(c.target->GetChildrens().size(), before) << c.what;
        // Freed, not only taken out: nothing can reach the copies again.
        EXPECT_EQ(LiveCount("class GameObject"), liveBefore) << c.what;
        const std::list<GameObject*> expected = c.row == &beta->root ? std::list<GameObject*>{linked}
                                                                     : std::list<GameObject*>{second};
        // A right click on an unselected object selected it before the paste.
        EXPECT_EQ(editor->GetSelection(), expected) << c.what;
    }
}

TEST_F(HierarchyTest, CtrlVPastesIntoEachParentOnceAndIntoTheActiveLevelWithoutASelection)
{
    Windows().selectedWindow = hierarchy;
    // Ctrl stays Held while the letter is Pressed for one Draw. Both are then released by hand,
    // and a second Draw follows the queued work.
    const auto press = [this](KeyCode code) {
        Key(KeyCode::Ctrl, KeyState::Held);
        Key(code, KeyState::Pressed);
        Draw();
        Key(KeyCode::Ctrl, KeyState::Up);
        Key(code, KeyState::Up);
        Draw();
    };
    Select({second});
    press(KeyCode::C);
    // Child, Linked, Second: Parent recurs after another parent, and still gets one set.
    Select({child, linked, second});
    // Child and Second share Parent, while Linked sits in Alpha's root. Three selected objects
    // thus make two targets: Parent and the root gain one copy each, and Linked gains none because
    // a paste goes beside it.
    const std::size_t parentBefore = parent->GetChildrens().size();
    const std::size_t rootBefore = alpha->root.GetChildrens().size();
    const std::size_t linkedBefore = linked->GetChildrens().size();
    press(KeyCode::V);
    EXPECT_EQ(parent->GetChildrens().size(), parentBefore + 1);
    EXPECT_EQ(alpha->root.GetChildrens().size(), rootBefore + 1);
    EXPECT_EQ(linked->GetChildrens().size(), linkedBefore);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Second (Clone)", "Second (Clone)"}));

    Select({});
    // With nothing selected the paste goes to the current level's root, so making Beta current
    // moves the target there.
    game->currentLevel = beta;
    press(KeyCode::V);
    EXPECT_EQ(beta->root.GetChildrens().back()->GetName(), "Second (Clone)");

    // Escape clears the selection; Delete removes it.
    Key(KeyCode::Escape, KeyState::Pressed);
    Draw();
    EXPECT_TRUE(SelectedNames().empty());
    Select({second});
    Key(KeyCode::Delete, KeyState::Pressed);
    Draw();
    // The pointer is only compared, not followed, since the object is no longer in the tree.
    EXPECT_EQ(std::count(parent->GetChildrens().begin(), parent->GetChildrens().end(), second), 0);

    // An empty clipboard still records its step and changes nothing.
    hierarchy->clipboard = DataObject();
    // Clears the history of the earlier pastes, so the one group counted below is the empty
    // paste's.
    ResetTasks();
    Select({});
    press(KeyCode::V);
    ASSERT_EQ(EditorTaskSystem::undoGroups.size(), 1u);
    EXPECT_EQ(EditorTaskSystem::undoGroups.back().front().name, "Paste Objects");
}

TEST_F(HierarchyTest, DeleteFromTheMenuRemovesTheWholeSelection)
{
    hierarchy->ExpandToObject(second);
    Draw();
    // The menu is opened on one of the two selected objects. A right click on an object that is
    // already selected keeps the whole selection, so both go.
    Select({child, second});
    Command(second, "Delete");
    EXPECT_TRUE(parent->GetChildrens().empty());
    EXPECT_TRUE(SelectedNames().empty());
    EditorTaskSystem::Undo();
    Draw();
    // The undo restores the order as well as the objects, compared here by name.
    EXPECT_EQ(Names(parent->GetChildrens()), (std::vector<std::string>{"Child", "Second"}));
}

TEST_F(HierarchyTest, SaveAsArchetypeWritesTheChosenFileAndLinksTheObject)
{
    hierarchy->ExpandToObject(second);
    // No file choice is queued, so the chooser opens once and returns nothing, and the object must
    // stay unlinked.
    Command(second, "Save As Archetype");
    EXPECT_TRUE(second->GetArchetypePath().empty());
    EXPECT_EQ(platform.GetAnsweringDialogs().Choosers().size(), 1u);

    // The chosen path is absolute and has no extension. The save adds .vpa exactly once, and the
    // object keeps the path relative to the working folder.
    platform.GetAnsweringDialogs().QueueFileChoice((fs::current_path() / "data/Archetypes/Saved").string());
    Command(second, "Save As Archetype");
    EXPECT_TRUE(fs::exists("data/Archetypes/Saved.vpa"));
    EXPECT_FALSE(fs::exists("data/Archetypes/Saved.vpa.vpa"));
    EXPECT_EQ(second->GetArchetypePath(), "data/Archetypes/Saved.vpa");
}

TEST_F(HierarchyTest, SaveLevelAsWritesACopyAndLeavesTheLevelOnItsFileWithItsChanges)
{
    // Set beforehand, so the last check can tell that saving a copy did not clear it.
    alpha->isModified = true;
    // The write time shows that the level's own file was left alone, which the file's mere
    // existence would not.
    const auto written = fs::last_write_time("data/levels/Alpha.vpl");
    platform.GetAnsweringDialogs().QueueFileChoice((fs::current_path() / "data/levels/Copy").string());
    Command(&alpha->root, "Save Level As");
    EXPECT_TRUE(fs::exists("data/levels/Copy.vpl"));
    EXPECT_EQ(alpha->GetFilePath(), "data/levels/Alpha.vpl");
    EXPECT_EQ(fs::last_write_time("data/levels/Alpha.vpl"), written);
    EXPECT_TRUE(alpha->isModified);
}

TEST_F(HierarchyTest, UnloadLevelFreesTheLevelAfterTheSaveQuestion)
{
    AnsweringDialogs& dialogs = platform.GetAnsweringDialogs();
    struct Case
    {
        const char* what;
        bool modified;
        MessageBoxResult answer;
        bool asked;
        bool saved;
    };
    const Case cases[] = {
        {"unsaved, No", true, MessageBoxResult::No, true, false},
        {"unsaved, Yes", true, MessageBoxResult::Yes, true, true},
        {"saved: no question", false, MessageBoxResult::Yes, false, false},
    };
    for (const Case& c : cases)
    {
        // Each case needs a new level, because the unload frees the one before.
        Level* extra = AddLevel("Extra");
        GameObject* object = Spawn("Extra object", &extra->root);
        extra->isModified = c.modified;
        // The case answered with Yes leaves this file behind; without the removal the next case
        // would find it and seem to have saved.
        fs::remove("data/levels/Extra.vpl");
        // The new level has no file yet, so answering Yes leads on to a file choice, which is
        // queued in advance.
        if (c.saved)
            dialogs.QueueFileChoice((fs::current_path() / "data/levels/Extra").string());
        if (c.asked)
            dialogs.QueueAnswer(c.answer);
        // The record of shown boxes grows over the cases, so each one checks the difference.
        const std::size_t shown = dialogs.Shown().size();
        // One object inside the level and one outside it: after the unload only Second may remain
        // selected.
        Select({object, second});
        // Puts a step into the history, so that the check for an empty one at the end means
        // something. Steps may refer to objects of the level being freed.
        EditorTaskSystem::AddTask([] {}, "Old step", [] {});
        Draw();
        Draw();
        const int levels = LiveCount("class Level");
        // The active level: another one takes its place.
        ASSERT_EQ(game->currentLevel, extra);
        Command(&extra->root, "Unload Level");
        EXPECT_EQ(dialogs.Shown().size(), shown + (c.asked ? 1 : 0)) << c.what;
        EXPECT_EQ(fs::exists("data/levels/Extra.vpl"), c.saved) << c.what;
        EXPECT_EQ(std::count(game->allLevels.begin(), game->allLevels.end(), extra), 0) << c.what;
        EXPECT_EQ(LiveCount("class Level"), levels - 1) << c.what;
        EXPECT_EQ(game->currentLevel, alpha) << c.what;
        EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Second"}) << c.what;
        EXPECT_TRUE(EditorTaskSystem::undoGroups.empty()) << c.what;
    }
}

// [SECTION] Drag and drop

TEST_F(HierarchyTest, ReparentFollowsTheDropPlaceAndItsUndoAndRedo)
{
    hierarchy->ExpandToObject(grandchild);
    hierarchy->ExpandToObject(underInactive);
    Draw();
    struct Case
    {
        const char* what;
        std::list<GameObject*> dragged;
        GameObject* target;
        bool asChild;
        bool task;
        // The names under each parent after the move.
        std::map<std::string, std::vector<std::string>> after;
    };
    // Each row starts from the original tree and lists only the parents that change. Second and
    // Child are dragged in reverse but land in tree order, as Child, Second. Dropping an object on
    // its own strip still queues a task, while dropping Child on Second's strip does not, since it
    // already stands right before it.
    const std::vector<Case> cases = {
        {"onto a row", {second}, linked, true, true, {{"Linked", {"Linked part", "Second"}}, {"Parent", {"Child"}}}},
        {"onto a strip", {grandchild}, inactive, false, true,
         {{"Alpha", {"Parent", "Grandchild", "Inactive", "Linked"}}, {"Child", {}}}},
        {"onto a level row", {child}, &beta->root, true, true, {{"Beta", {"Other", "Child"}}, {"Parent", {"Second"}}}},
        {"two adjacent siblings", {second, child}, inactive, true, true,
         {{"Inactive", {"Under inactive", "Child", "Second"}}, {"Parent", {}}}},
        {"onto its own strip", {second}, second, false, true, {{"Parent", {"Child", "Second"}}}},
        {"onto itself", {child}, child, true, false, {}},
        {"into its subtree", {parent}, grandchild, true, false, {}},
        {"onto a row in its subtree's strip", {parent}, grandchild, false, false, {}},
        {"onto the next sibling's strip", {child}, second, false, false, {}},
    };
    // A parent away from the origin means that keeping the world position takes a new local one
    // after each move.
    parent->GetTransform()->SetWorldPosition(10.0f, 0.0f, 0.0f);
    second->GetTransform()->SetWorldPosition(7.0f, 8.0f, 9.0f);
    const auto names = [this](const std::string& parentName) {
        for (GameObject* p : {&alpha->root, &beta->root, parent, child, inactive, linked})
            if (p->GetName() == parentName)
                return Names(p->GetChildrens());
        // A name that is not in the list gives a value that matches no expectation, so a mistake
        // in the table fails.
        return std::vector<std::string>{"?"};
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> alphaBefore = Names(alpha->root.GetChildrens());
        const std::vector<std::string> parentBefore = Names(parent->GetChildrens());
        ResetTasks();
        // Payload and target are built by hand and passed by address, so this test covers the move
        // without the mouse drag.
        HierarchyDragPayload payload{c.dragged.front(), c.dragged};
        HierarchyDropTarget target{c.target, c.asChild};
        hierarchy->ReparentGameObject(&payload, &target);
        // Counted before RunFrame, which empties the queue.
        EXPECT_EQ(EditorTaskSystem::pendingTasks.size(), c.task ? 1u : 0u) << c.what;
        RunFrame();
        for (const auto& [under, expected] : c.after)
            EXPECT_EQ(names(under), expected) << c.what << " under " << under;
        EXPECT_NEAR(second->GetTransform()->GetWorldPosition().y, 8.0f, 1e-3f) << c.what;
        if (!c.task)
            continue;
        // Twice, because the second undo starts from a redone move and not from the original one.
        for (int round = 0; round < 2; ++round)
        {
            EditorTaskSystem::Undo();
            RunFrame();
            EXPECT_EQ(Names(alpha->root.GetChildrens()), alphaBefore) << c.what;
            EXPECT_EQ(Names(parent->GetChildrens()), parentBefore) << c.what;
            EditorTaskSystem::Redo();
            RunFrame();
            for (const auto& [under, expected] : c.after)
                EXPECT_EQ(names(under), expected) << c.what << " redone, under " << under;
        }
        // Ends on an undo, so the next case finds the tree as it was.
        EditorTaskSystem::Undo();
        RunFrame();
        EXPECT_NEAR(second->GetTransform()->GetWorldPosition().z, 9.0f, 1e-3f) << c.what;
    }
}

TEST_F(HierarchyTest, EachReparentUndoesItsOwnMoveAfterAPlayedOrAForgottenOne)
{
    const auto move = [this](GameObject* object, GameObject* under) {
        HierarchyDragPayload payload{object, {object}};
        HierarchyDropTarget target{under, true};
        hierarchy->ReparentGameObject(&payload, &target);
        RunFrame();
    };
    move(second, linked);
    // A move while the game plays records no step: the undo that follows is the earlier move's.
    gameWindow->isPlaying = true;
    move(child, inactive);
    gameWindow->isPlaying = false;
    EditorTaskSystem::Undo();
    RunFrame();
    // The undo took back the first move: Second has returned to Parent, while Child stays under
    // Inactive, where the played move put it.
    EXPECT_EQ(Names(parent->GetChildrens()), std::vector<std::string>{"Second"});
    EXPECT_EQ(Names(inactive->GetChildrens()), (std::vector<std::string>{"Under inactive", "Child"}));
    EXPECT_EQ(Names(linked->GetChildrens()), std::vector<std::string>{"Linked part"});

    // A move whose step the history forgot leaves nothing for the next move's undo.
    move(second, linked);
    // Forgets the step for Second, which stays under Linked from here on.
    EditorTaskSystem::undoGroups.clear();
    move(grandchild, &beta->root);
    EditorTaskSystem::Undo();
    RunFrame();
    EXPECT_EQ(Names(child->GetChildrens()), std::vector<std::string>{"Grandchild"});
    EXPECT_EQ(Names(linked->GetChildrens()), (std::vector<std::string>{"Linked part", "Second"}));
    // The history is empty by now, so this undo must change nothing.
    EditorTaskSystem::Undo();
    RunFrame();
    EXPECT_EQ(Names(linked->GetChildrens()), (std::vector<std::string>{"Linked part", "Second"}));
}

TEST_F(HierarchyTest, DraggingARowOntoAnotherRowOrAStripMovesIt)
{
    hierarchy->ExpandToObject(second);
    Draw();
    // Onto Linked's row: its last child.
    DragRow(Row(second), Row(linked));
    EXPECT_EQ(Names(linked->GetChildrens()), (std::vector<std::string>{"Linked part", "Second"}));

    // Onto the strip above Inactive: just before it, in the level.
    const ImVec2 strip = Plus(RowLeft(inactive), ImVec2(30.0f, -6.0f));
    DragRow(Row(child), strip);
    EXPECT_EQ(Names(alpha->root.GetChildrens()), (std::vector<std::string>{"Parent", "Child", "Inactive", "Linked"}));
}

TEST_F(HierarchyTest, DroppedFilesMakeObjectsUnderTheLastLevelAndArchetypesAtTheRow)
{
    // No such sound file is created here; the drop makes its object from the path and type alone.
    // The row under the pointer is Second, yet the object goes to the root of Beta, the last
    // level.
    EditorProjectSystem::AssetInfo audio;
    audio.path = "data/sounds/none.ogg";
    audio.type = EditorProjectSystem::FileTypes::Audio;
    HierarchyDropTarget target{second, true};
    void* targetData = &target;
    const std::size_t betaBefore = beta->root.GetChildrens().size();
    EditorDragDropSystem::DropAssetOnHierarchy(hierarchy, &audio, targetData);
    RunFrame();
    EXPECT_EQ(beta->root.GetChildrens().size(), betaBefore + 1);
    EXPECT_TRUE(second->GetChildrens().empty());

    EditorProjectSystem::AssetInfo archetype;
    archetype.path = "data/Archetypes/Small.vpa";
    archetype.type = EditorProjectSystem::FileTypes::Archetype;
    // Cleared first, so the check below shows that the drop itself marked the level as changed.
    alpha->isModified = false;
    const std::size_t alphaTop = alpha->root.GetChildrens().size();
    EditorDragDropSystem::DropAssetOnHierarchy(hierarchy, &archetype, targetData);
    RunFrame();
    ASSERT_EQ(second->GetChildrens().size(), 1u);
    GameObject* copy = second->GetChildrens().front();
    EXPECT_EQ(copy->GetArchetypePath(), "data/Archetypes/Small.vpa");
    EXPECT_EQ(editor->GetSelection().back(), copy);
    EXPECT_EQ(alpha->root.GetChildrens().size(), alphaTop);
    EXPECT_TRUE(alpha->isModified);
    // The copy is one undo step, made where the row took it and gone again with the undo.
    ASSERT_FALSE(EditorTaskSystem::undoGroups.empty());
    EXPECT_EQ(EditorTaskSystem::undoGroups.back().front().name, "Instantiate Archetype");
    EditorTaskSystem::Undo();
    RunFrame();
    EXPECT_TRUE(second->GetChildrens().empty());
    EXPECT_EQ(alpha->root.GetChildrens().size(), alphaTop);

    // On the strip above a row: right before it.
    HierarchyDropTarget before{second, false};
    void* beforeData = &before;
    const std::vector<std::string> siblings = Names(second->GetParent()->GetChildrens());
    EditorDragDropSystem::DropAssetOnHierarchy(hierarchy, &archetype, beforeData);
    RunFrame();
    std::vector<std::string> expected = siblings;
    // Small.vpa was saved from Linked part, which gives the copy its name. The siblings Child,
    // Second become Child, Linked part, Second.
    expected.insert(std::find(expected.begin(), expected.end(), second->GetName()), "Linked part");
    EXPECT_EQ(Names(second->GetParent()->GetChildrens()), expected);

    // A path with no file behind it must leave a message in the log and add no object to the
    // level.
    archetype.path = "data/Archetypes/Missing.vpa";
    const std::size_t alphaBefore = alpha->root.GetChildrens().size();
    EditorDragDropSystem::DropAssetOnHierarchy(hierarchy, &archetype, targetData);
    RunFrame();
    EXPECT_TRUE(Logged(Debug::Warning, "Archetype not found: data/Archetypes/Missing.vpa") ||
                Logged(Debug::Error, "Archetype not found: data/Archetypes/Missing.vpa"));
    EXPECT_EQ(alpha->root.GetChildrens().size(), alphaBefore);
}

} // namespace
} // namespace editortest
