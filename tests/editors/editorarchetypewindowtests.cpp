/*
 * Drives the archetype window in a headless ImGui context and checks what it shows, selects,
 * writes to files and passes on to linked objects. The base fixture saves two small prefabs, loads
 * them back as archetypes and offers helpers that draw a frame, work out where a row or button
 * stands and click there. A derived fixture adds two objects instantiated from one archetype, for
 * the commands that push prefab changes to them. Edits and their undo run as tasks inside a frame,
 * so a test draws or runs a frame after Undo before it looks at the result. The asset registry,
 * the undo groups and the log are shared between tests, so they are emptied where a test or the
 * teardown depends on it.
 */
#include "inspectorfixture.h"
#include "support/scratchfolder.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/engines/assetengine.h"
#include "vesperengines/archetype.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace inspectortest
{
namespace
{
// Matches any part of a line, so "Affects Archetype" also finds the whole row with its buttons,
// and "> " finds any list row at all.
bool Contains(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Two archetypes: "Crate.vpa", whose root is named "Box" and holds Lid and two Bolts, its First
// linking to Lid; and "Barrel.vpa" with one child, Hoop.
class ArchetypeWindowTest : public InspectorTest
{
protected:
    void SetUp() override
    {
        InspectorTest::SetUp();
        scratch = std::make_unique<ScratchFolder>();
        std::filesystem::create_directories("data/Archetypes");
        bodySize = ImVec2(1260.0f, 700.0f);
        // Runs in each drawn frame. The free area is read before Render uses it up; the test of
        // the region sizes computes from it.
        body = [this] {
            available = ImGui::GetContentRegionAvail();
            archetypes->Render();
        };

        GameObject* box = Make<First>("Box");
        // The order of creation gives the indices the tests use: Child(Prefab(), 0) is Lid, 1 and
        // 2 are the two Bolts.
        GameObject* lid = Make<Second>("Lid", box);
        Make<>("Bolt", box);
        Make<>("Bolt", box);
        Get<First>(box)->value = 5;
        // A reference inside the prefab: after a reload, an apply or an undo, it must lead to the
        // Lid of the same tree, which the tests check by address.
        Get<First>(box)->link = lid;
        cratePath = SaveAndDelete(box, "Crate");
        GameObject* barrel = Make<>("Barrel");
        Make<>("Hoop", barrel);
        barrelPath = SaveAndDelete(barrel, "Barrel");
        // Loaded only after the scene objects are deleted, so both archetypes come from their
        // files and start with no linked objects.
        crate = AssetEngine::Load<Archetype>(cratePath);
        barrelArchetype = AssetEngine::Load<Archetype>(barrelPath);
        ASSERT_NE(crate, nullptr);
        ASSERT_NE(barrelArchetype, nullptr);
    }

    void TearDown() override
    {
        // A test may have installed a launcher that refers to its own local variables, which are
        // gone by now.
        IMGUI::SetLauncher(nullptr);
        // The selection holds plain pointers, so it is emptied before the objects behind them go.
        editor->GetSelection().clear();
        AssetEngine::UnloadAll();
        // The maps are static and would carry over into the next test.
        AssetEngine::assetMaps.clear();
        scratch.reset();
        InspectorTest::TearDown();
    }

    // Leaves only the file: object is deleted and must not be used after the call. The check is an
    // EXPECT because a fatal assertion cannot return from a function that has a result.
    std::string SaveAndDelete(GameObject* object, const std::string& name)
    {
        const std::string path = object->SaveAsArchetype(name, "data/Archetypes");
        EXPECT_FALSE(path.empty());
        EditorObjectAccess::DestroyAndDelete(*object);
        return path;
    }

    // Asks the archetype anew on each call. Call it again after a revert or an undo rather than
    // keep the pointer, since the prefab may have been rebuilt.
    GameObject* Prefab() { return crate->GetPrefab(); }
    // n counts from 0 and must be below the number of children; neither the advance nor the
    // dereference is checked.
    GameObject* Child(GameObject* object, std::size_t n)
    {
        auto child = object->GetChildrens().begin();
        std::advance(child, static_cast<std::ptrdiff_t>(n));
        return *child;
    }

    // Sets the window's selection directly, without a click. Nothing checks that object belongs to
    // archetype, and object may be null for an archetype selected on its own.
    void Choose(Archetype* archetype, GameObject* object)
    {
        archetypes->selectedArchetype = archetype;
        archetypes->selectedGameObject = object;
    }

    // These regions exist only once the window has been drawn, so a Draw() has to come before the
    // first use. The rows' ids start from "Dummy", not from the "Archetype List" region whose size
    // is tested below.
    static ImGuiWindow* List() { return FindChildRegion("Dummy"); }
    static ImGuiWindow* InspectorRegion() { return FindChildRegion("Inspector"); }
    static ImGuiWindow* Links() { return FindChildRegion("Linked GameObject"); }

    // Where the list row of object stands; a row below an open one is named after its parent's.
    ImVec2 RowOf(const std::string& text, const GameObject* object, const std::string& parentLabel = std::string())
    {
        // Draws first, so that the rows match the selection and search text just set.
        Draw();
        // ImGui shows only the part before ## but hashes the whole label, so the address tells
        // apart rows that read the same, such as the two Bolts.
        const std::string label = text + "##" + Address(object);
        // An open tree node puts its id on ImGui's id stack, so a child's id is its label hashed
        // with the parent's id as the seed. Without that seed the id would belong to no row.
        const ImGuiID id = parentLabel.empty() ? List()->GetID(label.c_str())
                                               : ImHashStr(label.c_str(), 0, List()->GetID(parentLabel.c_str()));
        // If the search fails, the point stays off the screen and the caller's click hits nothing.
        ImVec2 at(-100.0f, -100.0f);
        EXPECT_TRUE(FindItem(List(), id, 40.0f, at)) << text;
        return at;
    }

    // The middle of the button labelled label in the row that begins with the text heading and
    // holds the buttons before it; a button that does not fit whole beside the one before it
    // starts the next line.
    ImVec2 ButtonOf(const std::string& heading, const std::vector<std::string>& buttons, const std::string& label)
    {
        Draw();
        ImGuiWindow* region = InspectorRegion();
        const ImGuiStyle& style = ImGui::GetStyle();
        // Taken relative to the region's left edge, like x below.
        const float right = region->ContentRegionRect.Max.x - region->Pos.x;
        // The first button starts one item spacing after the heading text. The walk then passes
        // every button in order, since each one moves the next.
        float x = style.WindowPadding.x + ImGui::CalcTextSize(heading.c_str()).x + style.ItemSpacing.x;
        float middle = 0.0f;
        for (const std::string& button : buttons)
        {
            const float width = ImGui::CalcTextSize(button.c_str()).x + 2.0f * style.FramePadding.x;
            // For example, with right at 300 and a left padding of 8, a button 80 wide due at x =
            // 250 would end at 330. It starts at 8 instead, its middle is 48, and the next one is
            // due at 88 plus the spacing.
            if (x + width > right)
                x = style.WindowPadding.x;
            if (button == label)
                middle = x + width * 0.5f;
            x += width + style.ItemSpacing.x;
        }
        ImVec2 at(-100.0f, -100.0f);
        EXPECT_TRUE(FindItem(region, region->GetID(label.c_str()), middle, at)) << label;
        return at;
    }

    void Press(const std::string& label)
    {
        // These must match the window's labels letter for letter and in the same order: the text
        // makes the id, and the widths of the earlier buttons give the place of the later ones.
        static const std::vector<std::string> archetypeRow = {"Revert", "Save To File"};
        static const std::vector<std::string> objectRow = {"Appy GameObject", "Apply Components", "Apply Values"};
        // A label that is not in the first row is looked for in the second, so an unknown one
        // fails in ButtonOf.
        const bool first = std::find(archetypeRow.begin(), archetypeRow.end(), label) != archetypeRow.end();
        ClickAt(ButtonOf(first ? "Affects Archetype" : "Affects Current Object",
                         first ? archetypeRow : objectRow, label));
    }

    // Opens the row's right-click menu and presses its button labelled label.
    void PressInMenu(ImVec2 row, const std::string& label)
    {
        ClickAt(row, 1);
        // ImGui keeps its open popups on this stack, the newest at the back; it is checked first
        // because back() on an empty stack is undefined. A fatal failure here ends only this
        // helper, and the calling test goes on.
        ASSERT_FALSE(GImGui->OpenPopupStack.empty());
        ImGuiWindow* popup = GImGui->OpenPopupStack.back().Window;
        ASSERT_NE(popup, nullptr);
        ImVec2 at;
        ASSERT_TRUE(FindItem(popup, popup->GetID(label.c_str()), 20.0f, at, popup->Pos.y)) << label;
        ClickAt(at);
    }

    std::unique_ptr<ScratchFolder> scratch;
    std::string cratePath;
    std::string barrelPath;
    // Both archetypes belong to AssetEngine: these pointers are dead once the asset is unloaded.
    Archetype* crate = nullptr;
    Archetype* barrelArchetype = nullptr;
    ImVec2 available;
};

// [SECTION] The list

TEST_F(ArchetypeWindowTest, TheTreeNamesRootsByFileInPathOrderAndTheSearchFindsObjectsByName)
{
    EXPECT_STREQ(archetypes->GetMouseControlHelp(),
                 "1. Link Archetype with GameObject: Drag GameObject to Linked GameObject Window.\n\n"
                 "2. Remove GameObject link from Archetype: Right click the item in linked GameObject Window.\n\n");
    const auto tree = Lines();
    const auto barrel = std::find(tree.begin(), tree.end(), "> Barrel");
    const auto box = std::find(tree.begin(), tree.end(), "> Crate");
    ASSERT_NE(barrel, tree.end());
    ASSERT_NE(box, tree.end());
    // Crate was saved and loaded first, so Barrel standing above it shows that the order comes
    // from the paths and not from loading.
    EXPECT_LT(barrel, box);
    // The root object's own name must not appear: the tree shows the file's name instead.
    EXPECT_FALSE(Contains(tree, "Box"));

    struct Case
    {
        std::string search;
        std::vector<std::string> rows;
    };
    // The search ignores case and looks at object names, not file names. "l" finds Barrel, Lid and
    // both Bolts, but neither Box nor Hoop; "crate" finds nothing, because the object in Crate.vpa
    // is called Box.
    const Case cases[] = {
        {"BO", {"> Box", "> Bolt", "> Bolt"}},
        {"oo", {"> Hoop"}},
        {"l", {"> Barrel", "> Lid", "> Bolt", "> Bolt"}},
        {"crate", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.search);
        archetypes->searchText = c.search;
        std::vector<std::string> rows;
        // rfind from position 0 can only match at the very start, so headings and other text are
        // left out.
        for (const std::string& line : Lines())
            if (line.rfind("> ", 0) == 0)
                rows.push_back(line);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(ArchetypeWindowTest, AnOpenRowShowsItsChildrenWhenTheSelectionLiesBelowIt)
{
    // Closed rows show no children.
    EXPECT_FALSE(Contains(Lines(), "> Lid"));
    Choose(crate, Prefab());
    EXPECT_TRUE(Contains(Lines(), "> Lid"));
    // A selected leaf has no child besides the row: nothing opens for it (a fresh context forgets
    // the open rows).
    imgui.reset();
    // Made only after the reset above: assigning alone would build the new context while the old
    // one still stood.
    imgui = std::make_unique<ImGuiHeadless>(ImVec2(1280.0f, 720.0f));
    Choose(crate, Child(Prefab(), 0));
    EXPECT_FALSE(Contains(Lines(), "> Lid"));
}

// A row opened for the selection stays open when a leaf below it is clicked.
TEST_F(ArchetypeWindowTest, ALeftClickOnAChildOfAnOpenRowSelectsItAndLeavesTheRowOpen)
{
    Choose(crate, Prefab());
    ASSERT_TRUE(Contains(Lines(), "> Lid"));
    // The parent is named by its label in the tree, the file name Crate. With "Box" the id would
    // be wrong and the row would not be found.
    ClickAt(RowOf("Lid", Child(Prefab(), 0), "Crate##" + Address(Prefab())));
    EXPECT_EQ(archetypes->selectedArchetype, crate);
    EXPECT_EQ(archetypes->selectedGameObject, Child(Prefab(), 0));
    // The selection is now a leaf, which opens nothing by itself, so the children still showing
    // means that the row kept its open state.
    Draw();
    const std::vector<std::string> lines = Lines();
    EXPECT_TRUE(Contains(lines, "> Lid"));
    EXPECT_TRUE(Contains(lines, "> Bolt"));
}

TEST_F(ArchetypeWindowTest, ClicksSelectARowTheEmptyListClearsAndTheMenuOpensTheFolder)
{
    Choose(crate, Prefab());
    // Two rows read "Bolt". Index 2 is the second one, so choosing by name alone would be noticed.
    ClickAt(RowOf("Bolt", Child(Prefab(), 2), "Crate##" + Address(Prefab())));
    EXPECT_EQ(archetypes->selectedArchetype, crate);
    EXPECT_EQ(archetypes->selectedGameObject, Child(Prefab(), 2));

    // Near the bottom of the list, well below the few rows, where a click hits no item.
    ClickAt(ImVec2(List()->Pos.x + 30.0f, List()->Pos.y + List()->Size.y - 10.0f));
    EXPECT_EQ(archetypes->selectedArchetype, nullptr);
    EXPECT_EQ(archetypes->selectedGameObject, nullptr);

    std::vector<std::string> opened;
    // Records the path instead of opening a folder on the desktop.
    IMGUI::SetLauncher([&](const std::string& path) { opened.push_back(path); });
    PressInMenu(RowOf("Barrel", barrelArchetype->GetPrefab()), "Open File Folder");
    // The right click that opened the menu has selected the row as well.
    EXPECT_EQ(archetypes->selectedArchetype, barrelArchetype);
    EXPECT_EQ(archetypes->selectedGameObject, barrelArchetype->GetPrefab());
    ASSERT_EQ(opened.size(), 1u);
    // The launcher gets the folder as an absolute path, without the file's name.
    EXPECT_EQ(opened.front(), (std::filesystem::current_path() / "data/Archetypes").string());
}

TEST_F(ArchetypeWindowTest, ALeftClickOnAnyRowSelectsItInTheTreeAndInTheSearch)
{
    struct Case
    {
        const char* name;
        std::string search;
        std::string text;
        Archetype* archetype;
        GameObject* object;
    };
    // The cases run in this order on one window: the second moves the selection from one archetype
    // to another. The search lists Hoop without its parent's row, so RowOf needs no parent label
    // even for a child.
    const Case cases[] = {
        {"a root, nothing selected before", "", "Crate", crate, Prefab()},
        {"another archetype's root", "", "Barrel", barrelArchetype, barrelArchetype->GetPrefab()},
        {"a match of the search", "oo", "Hoop", barrelArchetype, Child(barrelArchetype->GetPrefab(), 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        archetypes->searchText = c.search;
        ClickAt(RowOf(c.text, c.object));
        EXPECT_EQ(archetypes->selectedArchetype, c.archetype);
        EXPECT_EQ(archetypes->selectedGameObject, c.object);
    }
}

TEST_F(ArchetypeWindowTest, AnUnloadedArchetypeLeavesTheTreeAndTheSelection)
{
    Choose(crate, Child(Prefab(), 0));
    // Deletes the archetype together with its prefab; crate must not be followed from here on.
    AssetEngine::Unload<Archetype>(cratePath);
    // Lines() draws the frame in which the window drops the dead selection, so the selection is
    // checked only after it.
    const auto lines = Lines();
    EXPECT_FALSE(Contains(lines, "> Crate"));
    EXPECT_TRUE(Contains(lines, "> Barrel"));
    EXPECT_EQ(archetypes->selectedArchetype, nullptr);
    // The unloaded prefab's objects are gone with it.
    EXPECT_EQ(archetypes->selectedGameObject, nullptr);
    EXPECT_FALSE(Contains(lines, "Affects Archetype"));
}

TEST_F(ArchetypeWindowTest, WithoutAnyArchetypeTheListIsEmptyAndTheRegistryLookUpThrowsAnError)
{
    AssetEngine::UnloadAll();
    AssetEngine::assetMaps.clear();
    // Both were deleted by UnloadAll above.
    crate = barrelArchetype = nullptr;
    EXPECT_THROW(AssetEngine::GetAssetMap<Archetype>(), std::runtime_error);
    // Called a second time to read the message, which EXPECT_THROW does not pass on.
    try
    {
        AssetEngine::GetAssetMap<Archetype>();
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "Please configure this: class Archetype");
    }
    // A search goes through the archetypes too, so the window has to cope with the absent registry
    // there as well.
    archetypes->searchText = "b";
    const auto lines = Lines();
    EXPECT_TRUE(Contains(lines, "Archetype List"));
    EXPECT_FALSE(Contains(lines, "> "));
}

TEST_F(ArchetypeWindowTest, TheFourRegionsStandAtTheirSizes)
{
    // The frame fills available, from which every expected size below is worked out.
    Draw();
    const float w = available.x;
    const float h = available.y;
    // The middle regions share this side, limited by width or height. With 1240 by 680 free it is
    // min(342, 663) = 342, which leaves the inspector 1240 - 434 - 342 + 15 = 479 wide. With only
    // 280 of height it is 263, and the inspector grows to 558.
    const float side = std::min(0.3f * w - 30.0f, h - 17.0f);
    struct Case
    {
        const char* region;
        ImVec2 size;
    };
    const Case cases[] = {
        {"Archetype List", ImVec2(0.35f * w - 30.0f, h - 22.0f)},
        {"Render Archetype", ImVec2(side, side)},
        {"Linked GameObject", ImVec2(side, 200.0f)},
        {"Inspector", ImVec2(w - 0.35f * w - side + 15.0f, h - 22.0f)},
    };
    for (const Case& c : cases)
    {
        ImGuiWindow* region = FindChildRegion(c.region);
        ASSERT_NE(region, nullptr) << c.region;
        // Within a pixel, because the sizes may be rounded.
        EXPECT_NEAR(region->Size.x, c.size.x, 1.0f) << c.region;
        EXPECT_NEAR(region->Size.y, c.size.y, 1.0f) << c.region;
    }
}

// [SECTION] The inspector

TEST_F(ArchetypeWindowTest, EveryCommandButtonStandsWholeInsideTheInspector)
{
    // The window at its own default size: a narrow inspector wraps its rows rather than cut a button.
    bodySize = ImVec2(1200.0f, 800.0f);
    Choose(crate, Prefab());
    Draw();
    const std::vector<std::string> archetypeRow = {"Revert", "Save To File"};
    const std::vector<std::string> objectRow = {"Appy GameObject", "Apply Components", "Apply Values"};
    for (const auto& [heading, row] : {std::pair{"Affects Archetype", archetypeRow}, std::pair{"Affects Current Object", objectRow}})
        for (const std::string& label : row)
        {
            SCOPED_TRACE(label);
            // Found where the row's layout puts it, whole, or not at all.
            const ImVec2 at = ButtonOf(heading, row, label);
            const float width = ImGui::CalcTextSize(label.c_str()).x + 2.0f * ImGui::GetStyle().FramePadding.x;
            // at.x is the button's middle, so half its width further is its right edge. The half
            // pixel allows for rounding.
            EXPECT_LE(at.x + width * 0.5f, InspectorRegion()->ContentRegionRect.Max.x + 0.5f);
        }
}

TEST_F(ArchetypeWindowTest, TheInspectorShowsTheRowsOnlyForASelectedObject)
{
    EXPECT_FALSE(Contains(Lines(), "Affects Archetype"));
    // An archetype selected without an object is not enough to bring up the rows.
    Choose(crate, nullptr);
    EXPECT_FALSE(Contains(Lines(), "Affects Archetype"));
    Choose(crate, Child(Prefab(), 0));
    const auto lines = Lines();
    EXPECT_TRUE(Contains(lines, "Affects Archetype [ Revert ] [ Save To File ]"));
    // The last button does not fit beside the others at this size: it starts the next line.
    EXPECT_TRUE(Contains(lines, "Affects Current Object [ Appy GameObject ] [ Apply Components ]"));
    EXPECT_TRUE(Contains(lines, "[ Apply Values ]"));
    EXPECT_TRUE(Contains(lines, "Tag"));
    EXPECT_TRUE(Contains(lines, "Add Component"));
}

TEST_F(ArchetypeWindowTest, RevertReadsTheFileBackKeepsThePlaceSelectedAndIsUndone)
{
    Choose(crate, Prefab());
    // These two changes exist only in memory; the file still holds 5 and no Third.
    Get<First>(Prefab())->value = 9;
    Prefab()->AddComponent<Third>();
    Press("Revert");
    EXPECT_EQ(Get<First>(Prefab())->value, 5);
    EXPECT_EQ(Get<Third>(Prefab()), nullptr);
    EXPECT_EQ(archetypes->selectedGameObject, Prefab());
    // The link must lead into the reloaded tree, not to the Lid that the revert replaced.
    EXPECT_EQ(Get<First>(Prefab())->link, Child(Prefab(), 0));
    EXPECT_EQ(Prefab()->GetCurrentLevel(), nullptr);
    EXPECT_EQ(Prefab()->GetArchetypePath(), crate->GetFilePath());
    // The prefab carries the archetype's path itself, yet it must not be listed as one of the
    // linked objects, or an apply would treat it as a target.
    EXPECT_TRUE(crate->GetGameObjectList().empty());

    EditorTaskSystem::Undo();
    // The undo takes effect when a frame runs the tasks, so the state is read only after this one.
    Draw();
    EXPECT_EQ(Get<First>(Prefab())->value, 9);
    EXPECT_NE(Get<Third>(Prefab()), nullptr);
    EXPECT_EQ(Get<First>(Prefab())->link, Child(Prefab(), 0));
}

TEST_F(ArchetypeWindowTest, RevertOfAPlaceTheFileLacksClearsTheSelectionAndAMissingFileChangesNothing)
{
    // The file now holds the root with one child: the second Bolt's place is gone.
    GameObject* small = Make<>("Box");
    Make<>("Lid", small);
    // Writes over the file of the loaded archetype, while its prefab in memory still has three
    // children.
    small->SaveAsArchetype("Crate", "data/Archetypes");
    EditorObjectAccess::DestroyAndDelete(*small);
    // Index 2 exists in memory but not in the file, so the selected place cannot be found again
    // after the revert.
    Choose(crate, Child(Prefab(), 2));
    Press("Revert");
    Draw();
    EXPECT_EQ(Prefab()->GetChildrens().size(), 1u);
    EXPECT_EQ(archetypes->selectedGameObject, nullptr);
    EXPECT_FALSE(Contains(Lines(), "Affects Archetype"));

    // The loaded archetype stays in memory without its file. The revert has to leave its prefab
    // and the selection as they are, and only log a warning.
    std::filesystem::remove(cratePath);
    Get<First>(Prefab());
    Choose(crate, Prefab());
    Press("Revert");
    EXPECT_EQ(Prefab()->GetChildrens().size(), 1u);
    EXPECT_EQ(archetypes->selectedGameObject, Prefab());
    EXPECT_TRUE(LoggedWarning("Archetype file not found: " + cratePath));
}

TEST_F(ArchetypeWindowTest, SaveToFileWritesTheWholePrefabAlsoFromADescendant)
{
    for (const bool fromRoot : {true, false})
    {
        SCOPED_TRACE(fromRoot ? "root" : "descendant");
        // Each pass uses a new name, so the second cannot succeed on what the first one wrote.
        EditorObjectAccess::Name(*Child(Prefab(), 0)) = fromRoot ? "Top" : "Cover";
        Choose(crate, fromRoot ? Prefab() : Child(Prefab(), 0));
        Press("Save To File");
        GameObject* read = nullptr;
        ASSERT_TRUE(Serializer::loadGameObjectFile(read, cratePath));
        // The root's name shows that the whole prefab was written, even with Lid selected.
        EXPECT_EQ(read->GetName(), "Box");
        ASSERT_EQ(read->GetChildrens().size(), 3u);
        EXPECT_EQ(read->GetChildrens().front()->GetName(), fromRoot ? "Top" : "Cover");
        // The loaded object belongs to the test and is in no level that would delete it.
        delete read;
    }
}

// [SECTION] Applying to the linked objects

class ArchetypeApplyTest : public ArchetypeWindowTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it writes the file that cratePath names.
        ArchetypeWindowTest::SetUp();
        for (const char* name : {"Crate A", "Crate B"})
        {
            GameObject* object = Archetype::Instantiate(cratePath);
            ASSERT_NE(object, nullptr);
            // The name and the position differ from the prefab's, so a command that wrongly copies
            // either one shows up.
            EditorObjectAccess::Name(*object) = name;
            object->GetTransform()->SetLocalPosition(Vec3D(3.0f, 4.0f, 5.0f));
            linked.push_back(object);
        }
        // Instantiating also links: both objects are listed without a further step.
        ASSERT_EQ(crate->GetGameObjectList().size(), 2u);
    }

    // Crate A is at 0, Crate B at 1. Tests go on using these pointers after an apply and an undo,
    // so the tasks have to change the objects in place rather than replace them.
    std::vector<GameObject*> linked;
};

TEST_F(ArchetypeApplyTest, ApplyGameObjectRebuildsEachTargetKeepingNameAndPlaceWithReferencesInsideAndIsUndone)
{
    Get<First>(Prefab())->value = 7;
    Prefab()->AddComponent<Third>();
    Choose(crate, Prefab());
    Press("Appy GameObject");
    for (GameObject* object : linked)
    {
        SCOPED_TRACE(object->GetName());
        EXPECT_EQ(ClassNames(*object), (std::vector<std::string>{"class Transform", "class First", "class Third"}));
        EXPECT_EQ(Get<First>(object)->value, 7);
        EXPECT_EQ(object->GetTransform()->GetLocalPosition().y, 4.0f);
        ASSERT_EQ(object->GetChildrens().size(), 3u);
        // Each copy links to its own Lid. A plain copy of the component would still point at the
        // prefab's.
        EXPECT_EQ(Get<First>(object)->link, Child(object, 0));
        EXPECT_EQ(EditorObjectAccess::GetArchetype(*object), crate);
    }
    EXPECT_EQ(linked[0]->GetName(), "Crate A");
    EXPECT_EQ(linked[1]->GetName(), "Crate B");
    EXPECT_TRUE(level->isModified);

    EditorTaskSystem::Undo();
    Draw();
    for (GameObject* object : linked)
    {
        EXPECT_EQ(Get<Third>(object), nullptr);
        EXPECT_EQ(Get<First>(object)->value, 5);
        EXPECT_EQ(Get<First>(object)->link, Child(object, 0));
    }
    EXPECT_EQ(crate->GetGameObjectList().size(), 2u);
}

TEST_F(ArchetypeApplyTest, EachTaskWarnsOncePerTargetThatLacksThePlaceAndUpdatesTheOthers)
{
    GameObject* lid = Child(Prefab(), 0);
    Get<Second>(lid)->value = 3;
    lid->AddComponent<Third>();
    // Crate B lost its Lid and Bolts: the place "first child" is gone in it.
    while (!linked[1]->GetChildrens().empty())
        EditorObjectAccess::DestroyAndDelete(*linked[1]->GetChildrens().front());
    struct Case
    {
        std::string button;
        std::string warning;
        std::vector<std::string> classes;
        int value;
    };
    // The order matters, as each case builds on the last: Apply Values brings 3 across but leaves
    // Third out, Apply Components then adds Third, and the last command finds it already there.
    const Case cases[] = {
        {"Apply Values", "Could not update component value in Crate B", {"class Transform", "class Second"}, 3},
        {"Apply Components", "Could not update component structure in Crate B",
         {"class Transform", "class Second", "class Third"}, 3},
        {"Appy GameObject", "Could not update object in Crate B", {"class Transform", "class Second", "class Third"}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        // Set back so that each command has to bring the 3 across again.
        Get<Second>(Child(linked[0], 0))->value = 0;
        // Emptied for each case, so that the count below covers this press alone.
        Debug::logList.clear();
        Debug::logIDList.clear();
        Choose(crate, lid);
        Press(c.button);
        // One warning for Crate B, although several parts of it could not be matched, and none for
        // Crate A.
        EXPECT_EQ(WarningCount(), 1);
        EXPECT_TRUE(LoggedWarning(c.warning));
        GameObject* target = Child(linked[0], 0);
        EXPECT_EQ(ClassNames(*target), c.classes);
        EXPECT_EQ(Get<Second>(target)->value, c.value);
        ASSERT_FALSE(EditorTaskSystem::undoGroups.empty());
        // The newest task of the newest undo group. Its name is the button's label except for the
        // first button, whose task is named "Apply GameObject".
        EXPECT_EQ(EditorTaskSystem::undoGroups.back().back().name, c.button == "Appy GameObject" ? "Apply GameObject" : c.button);
    }
}

TEST_F(ArchetypeApplyTest, ApplyComponentsAndValuesFollowTheSourcesComponentsAndAreUndone)
{
    // The prefab now holds Transform, First 7, First 8; each copy gets Transform, First 5, Third,
    // First 1. The second First therefore stands one slot later in the copies than in the prefab.
    First* second = static_cast<First*>(Prefab()->AddComponent(First()));
    second->value = 8;
    Get<First>(Prefab())->value = 7;
    for (GameObject* object : linked)
    {
        object->AddComponent<Third>();
        static_cast<First*>(object->AddComponent(First()))->value = 1;
    }
    Choose(crate, Prefab());
    Press("Apply Values");
    for (GameObject* object : linked)
    {
        const std::vector<First*> firsts = object->GetComponents<First>();
        ASSERT_EQ(firsts.size(), 2u);
        EXPECT_EQ(firsts[0]->value, 7);
        // The second First is not at the prefab's slot and keeps its 1. Applying values adds and
        // removes no components, so Third stays too.
        EXPECT_EQ(firsts[1]->value, 1);
        EXPECT_NE(Get<Third>(object), nullptr);
    }
    // Now the list itself is matched: Third goes, and the second First arrives with the prefab's
    // 8.
    Press("Apply Components");
    for (GameObject* object : linked)
    {
        EXPECT_EQ(ClassNames(*object), (std::vector<std::string>{"class Transform", "class First", "class First"}));
        EXPECT_EQ(object->GetComponents<First>()[1]->value, 8);
    }
    // Takes back the last command only: Third returns to its old slot, while the 7 from Apply
    // Values remains until the second undo.
    EditorTaskSystem::Undo();
    Draw();
    for (GameObject* object : linked)
    {
        EXPECT_EQ(ClassNames(*object),
                  (std::vector<std::string>{"class Transform", "class First", "class Third", "class First"}));
        EXPECT_EQ(Get<First>(object)->value, 7);
    }
    EditorTaskSystem::Undo();
    Draw();
    EXPECT_EQ(Get<First>(linked[0])->value, 5);
}

TEST_F(ArchetypeApplyTest, ApplyValuesKeepsEachLinkedObjectsPlaceAndBringsTheRestAcross)
{
    // Low enough for the middle frame to be small and the inspector wide: the command row stands
    // on one line.
    bodySize = ImVec2(1260.0f, 300.0f);
    // Where the designer put each copy, as in the editor's test level.
    const Vec3D places[] = {Vec3D(300.0f, 50.0f, -300.0f), Vec3D(450.0f, 50.0f, -300.0f)};
    const Vec3D turns[] = {Vec3D(0.0f, 30.0f, 0.0f), Vec3D(10.0f, 0.0f, 0.0f)};
    for (std::size_t i = 0; i < linked.size(); ++i)
    {
        linked[i]->GetTransform()->SetLocalPosition(places[i]);
        linked[i]->GetTransform()->SetLocalRotation(turns[i]);
    }
    Transform* prefab = Prefab()->GetTransform();
    // The position and rotation differ from both copies' and must stay behind, while the scale of
    // 2 and the value 7 must come across.
    prefab->SetLocalPosition(Vec3D(0.0f, 0.0f, 0.0f));
    prefab->SetLocalRotation(Vec3D(0.0f, 90.0f, 0.0f));
    prefab->SetLocalScale(Vec3D(2.0f, 2.0f, 2.0f));
    Get<First>(Prefab())->value = 7;
    GameObject* lid = Child(Prefab(), 0);
    lid->GetTransform()->SetLocalPosition(Vec3D(0.0f, 1.5f, 0.0f));

    Choose(crate, Prefab());
    Press("Apply Values");
    for (std::size_t i = 0; i < linked.size(); ++i)
    {
        SCOPED_TRACE(linked[i]->GetName());
        const Transform& t = *linked[i]->GetTransform();
        EXPECT_EQ(t.GetLocalPosition(), places[i]);
        // The world position is checked as well, so a copy whose local values are right but whose
        // world transform is out of date would fail.
        EXPECT_NEAR(t.GetWorldPosition().x, places[i].x, 1e-3f);
        EXPECT_NEAR(t.GetWorldPosition().z, places[i].z, 1e-3f);
        EXPECT_NEAR(t.GetLocalRotation().x, turns[i].x, 1e-3f);
        EXPECT_NEAR(t.GetLocalRotation().y, turns[i].y, 1e-3f);
        EXPECT_NEAR(t.GetLocalScale().x, 2.0f, 1e-5f);
        EXPECT_EQ(Get<First>(linked[i])->value, 7);
    }
    EXPECT_TRUE(level->isModified);

    // An object below a copy is part of the archetype's shape: it takes the archetype's place.
    Choose(crate, lid);
    // A second task of its own, which is why two undos, each with its frame, are needed below.
    Press("Apply Values");
    for (GameObject* object : linked)
        EXPECT_NEAR(Child(object, 0)->GetTransform()->GetLocalPosition().y, 1.5f, 1e-5f);

    EditorTaskSystem::Undo();
    Draw();
    EditorTaskSystem::Undo();
    Draw();
    EXPECT_EQ(linked[0]->GetTransform()->GetLocalPosition(), places[0]);
    EXPECT_NEAR(linked[0]->GetTransform()->GetLocalScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(Get<First>(linked[0])->value, 5);
}

TEST_F(ArchetypeApplyTest, SaveToFileKeepsTheSelectionAndTheLinksWhileTheProjectWatchesItsFolder)
{
    // The watch has to start before the save, so that the save counts as a change it can report.
    editor->projectSystem.Init();
    Choose(crate, Child(Prefab(), 0));
    Press("Save To File");
    // The editor's frames go on while the folder watch reports the save.
    for (int frame = 0; frame < 40; ++frame)
    {
        // 40 frames of at least 5 ms give the watch 200 ms or more to report the change.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        editor->projectSystem.OnUpdate();
        Draw();
    }
    // Still the archetype the registry holds for the file: an unloaded one would be gone.
    ASSERT_EQ(AssetEngine::loadedAssets.count(cratePath), 1u);
    // Read only after the count above, because operator[] would add an empty entry for a path that
    // is absent.
    ASSERT_EQ(AssetEngine::loadedAssets[cratePath], static_cast<Asset*>(crate));
    EXPECT_EQ(archetypes->selectedArchetype, crate);
    EXPECT_EQ(archetypes->selectedGameObject, Child(Prefab(), 0));
    EXPECT_EQ(crate->GetGameObjectList().size(), 2u);
    for (GameObject* object : linked)
        EXPECT_EQ(EditorObjectAccess::GetArchetype(*object), crate) << object->GetName();
}

TEST_F(ArchetypeApplyTest, WithoutLinkedObjectsTheTasksChangeAndLogNothingAndGoneObjectsLeaveTheList)
{
    EditorObjectAccess::DestroyAndDelete(*linked[0]);
    ASSERT_EQ(crate->GetGameObjectList().size(), 1u);
    EXPECT_EQ(crate->GetGameObjectList().front(), linked[1]);
    // Deletes the remaining linked object with its level, so neither pointer in linked may be used
    // below.
    game->UnloadLevel(level);
    // The fixture's pointer would otherwise be left pointing at the deleted level.
    level = nullptr;
    EXPECT_TRUE(crate->GetGameObjectList().empty());
    Debug::logList.clear();
    Choose(crate, Prefab());
    for (const char* button : {"Appy GameObject", "Apply Components", "Apply Values"})
        Press(button);
    EXPECT_EQ(WarningCount(), 0);
    EXPECT_EQ(Get<First>(Prefab())->value, 5);
}

TEST_F(ArchetypeApplyTest, ATaskWhoseArchetypeWasUnloadedBeforeItRanDoesNothing)
{
    Choose(crate, Prefab());
    // Differs from the copies' 5, so a task that ran after all would be seen.
    Get<First>(Prefab())->value = 7;
    // Found before body is replaced, while the window alone is drawn.
    const ImVec2 at = ButtonOf("Affects Current Object",
                               {"Appy GameObject", "Apply Components", "Apply Values"}, "Apply Values");
    // Pressed, then the archetype goes before the frame's tasks run.
    body = [this, at] {
        // Render sees the release first and queues the task; the unload follows in the same frame,
        // before the tasks run. The task must therefore look the archetype up again instead of
        // trusting a pointer.
        archetypes->Render();
        if (ImGui::IsMouseReleased(0))
            AssetEngine::Unload<Archetype>(cratePath);
    };
    ClickAt(at);
    EXPECT_EQ(Get<First>(linked[0])->value, 5);
    EXPECT_TRUE(LoggedWarning("Apply Values: the archetype is no longer loaded"));
}

// [SECTION] The linked objects

TEST_F(ArchetypeApplyTest, TheLinkedRowsSelectInSceneAndDelink)
{
    Choose(crate, Prefab());
    Draw();
    ImVec2 row;
    ASSERT_TRUE(FindItem(Links(), Links()->GetID(("Crate A##" + Address(linked[0])).c_str()), 20.0f, row));
    PressInMenu(row, "Select This In Scene");
    EXPECT_EQ(editor->GetSelection(), std::list<GameObject*>{linked[0]});
    ASSERT_FALSE(EditorTaskSystem::undoGroups.empty());
    EXPECT_EQ(EditorTaskSystem::undoGroups.back().back().name, "Select Object");

    // Selecting did not change the list, so the row still stands where it was found.
    PressInMenu(row, "Delink");
    EXPECT_EQ(crate->GetGameObjectList(), std::list<GameObject*>{linked[1]});
    // The link is removed on both sides, in the archetype's list and in the object, which itself
    // lives on.
    EXPECT_TRUE(linked[0]->GetArchetypePath().empty());
    const auto lines = Lines();
    EXPECT_FALSE(Contains(lines, "Crate A"));
    EXPECT_TRUE(Contains(lines, "Crate B"));
}

TEST_F(ArchetypeApplyTest, ADropLinksAnObjectLastMovesALinkAndLeavesAnExistingOneAlone)
{
    // The handler is taken from the drag table, under WindowGameObject with the type
    // WindowArchetype, so a drop can be made without moving the mouse.
    const auto& table = DragDrop().targets[EditorDragDropSystem::WindowGameObject];
    const auto entry = std::find_if(table.begin(), table.end(), [](const EditorDragDropSystem::TargetData& t) {
        return t.type == EditorDragDropSystem::WindowArchetype;
    });
    ASSERT_NE(entry, table.end());
    // The link is a task: it lands when the frame runs its tasks.
    const auto drop = [&](GameObject* object, Archetype* archetype) {
        // Lives until the lambda returns, and so through the frame that runs the task as well.
        HierarchyDragPayload payload;
        payload.sourceObject = object;
        void* target = archetype;
        entry->onDrop(&payload, target);
        RunFrame();
    };

    GameObject* plain = Make<>("Plain");
    // Cleared so that the check below sees only what the drop did.
    level->isModified = false;
    drop(plain, crate);
    EXPECT_EQ(crate->GetGameObjectList(), (std::list<GameObject*>{linked[0], linked[1], plain}));
    EXPECT_EQ(plain->GetArchetypePath(), crate->GetFilePath());
    // Saved with the level, so the level is marked; and undone like every other edit.
    EXPECT_TRUE(level->isModified);
    EditorTaskSystem::Undo();
    RunFrame();
    EXPECT_TRUE(plain->GetArchetypePath().empty());
    EXPECT_EQ(crate->GetGameObjectList(), (std::list<GameObject*>{linked[0], linked[1]}));
    EditorTaskSystem::Redo();
    RunFrame();
    EXPECT_EQ(crate->GetGameObjectList(), (std::list<GameObject*>{linked[0], linked[1], plain}));

    // Already linked here: the object is neither listed twice nor moved to the end.
    drop(linked[0], crate);
    EXPECT_EQ(crate->GetGameObjectList(), (std::list<GameObject*>{linked[0], linked[1], plain}));

    // An object has one archetype at a time, so the new link takes it out of the old list.
    drop(linked[0], barrelArchetype);
    EXPECT_EQ(crate->GetGameObjectList(), (std::list<GameObject*>{linked[1], plain}));
    EXPECT_EQ(barrelArchetype->GetGameObjectList(), std::list<GameObject*>{linked[0]});
    EXPECT_EQ(linked[0]->GetArchetypePath(), barrelArchetype->GetFilePath());
}
} // namespace
} // namespace inspectortest
