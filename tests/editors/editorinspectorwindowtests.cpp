/*
 * Drives the inspector window through ImGui frames with simulated mouse and keyboard input, then
 * checks what was drawn, what the selected objects hold, which component hooks ran and what
 * reached the undo groups. A typical test builds objects, selects them, draws, finds a widget by
 * its ImGui ID, clicks or types, and reads the results. Many of those IDs are made from the
 * address of the edited field, so the object must stay alive between lookup and click. The hook
 * log, the undo groups and the levels' modified flags are shared state, so tests reset them just
 * before the step they measure.
 */
#include "inspectorfixture.h"

#include "support/scratchfolder.h"

#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/engines/assetengine.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/boxcollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace inspectortest
{
namespace
{
// Matches a part of a line, not the whole line. A negative check is therefore strict: expecting no
// "First" fails if the word turns up anywhere in the drawn text.
bool Contains(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// [SECTION] Header and list

TEST_F(InspectorTest, NothingSelectedDrawsNothingAndSharedPositionsAreListed)
{
    // With the Transform at position 0, A holds Transform, First, Second and B holds Transform,
    // Third, Second, First, Third. B has First and Third too, but not at the positions where A
    // could share them.
    GameObject* a = Make<First, Second>("A");
    GameObject* b = Make<Third, Second, First, Third>("B");

    auto lines = Lines();
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(ListRegion(), nullptr);

    Select({a});
    lines = Lines();
    for (const char* name : {"Transform", "First", "Second", "[ Add Component ]", "Tag", "Type", "ID"})
        EXPECT_TRUE(Contains(lines, name)) << name;

    // Positions 0 and 2 hold one class in both; position 1 differs and is left out, the rest of B is past A's end.
    Select({a, b});
    lines = Lines();
    EXPECT_TRUE(Contains(lines, "Transform"));
    EXPECT_TRUE(Contains(lines, "Second"));
    EXPECT_FALSE(Contains(lines, "First"));
    EXPECT_FALSE(Contains(lines, "Third"));
    EXPECT_TRUE(Contains(lines, "[ Add Component ]"));
    // Every header starts open: the shared Second shows its member.
    EXPECT_TRUE(Contains(lines, "value"));
}

// One edit in a header row has to reach both selected objects, stay a single undo group and mark
// the level of each object, not just that of the first.
TEST_F(InspectorTest, HeaderRowsEditEverySelectedObjectAndOnlyNameAndTagMarkTheLevels)
{
    Level* other = AddLevel("Other");
    // B is made before the current level is switched back and A after it, so the two objects lie
    // in different levels and both modified flags can be checked.
    GameObject* b = Make<>("B");
    game->currentLevel = level;
    GameObject* a = Make<>("A");
    Select({a, b});
    Draw();

    struct Case
    {
        const char* what;
        // Gives the address of the edited field, from which the widget's ID is built. A's field is
        // used in the lookup, as A is selected first.
        std::function<void*(GameObject&)> field;
        const char* typed;
        const char* task;
        bool marks;
        std::function<std::string(const GameObject&)> read;
    };
    const Case cases[] = {
        {"name", [](GameObject& g) -> void* { return &EditorObjectAccess::Name(g); }, "Renamed", "Edit string", true,
         [](const GameObject& g) { return g.GetName(); }},
        {"tag", [](GameObject& g) -> void* { return &EditorObjectAccess::Tag(g); }, "Enemy", "Edit string", true,
         [](const GameObject& g) { return g.GetTag(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts with no undo groups and unmarked levels; otherwise the second case
        // would count the first one's group and see its marks.
        ResetTasks();
        level->isModified = other->isModified = false;
        ImVec2 at;
        ASSERT_TRUE(FindItem(Body(), Body()->GetID(("##" + Address(c.field(*a))).c_str()), 120.0f, at));
        TypeInto(at, c.typed, true);
        EXPECT_EQ(c.read(*a), c.typed);
        EXPECT_EQ(c.read(*b), c.typed);
        // Two objects were written but one group was recorded, so a single undo step covers the
        // whole selection.
        ASSERT_EQ(EditorTaskSystem::undoGroups.size(), 1u);
        EXPECT_EQ(EditorTaskSystem::undoGroups.back().front().name, c.task);
        EXPECT_EQ(level->isModified, c.marks);
        EXPECT_EQ(other->isModified, c.marks);
        // The key is held for one frame and released in the next because ImGui reads the key
        // states once per frame. This ends the input before the next case types.
        imgui->IO().KeysDown[27] = true;
        Draw();
        imgui->IO().KeysDown[27] = false;
        Draw();
    }

    // The type is written into both, and no level is marked for it.
    level->isModified = other->isModified = false;
    ImVec2 combo;
    ASSERT_TRUE(FindItem(Body(), Body()->GetID(("##" + Address(&EditorObjectAccess::Type(*a))).c_str()), 90.0f, combo));
    ClickAt(combo);
    Draw();
    // The open list is a popup window of its own, so its entries must be searched there and not in
    // the body. The last entry of ImGui's stack is the popup opened most recently.
    ImGuiWindow* list = GImGui->OpenPopupStack.empty() ? nullptr : GImGui->OpenPopupStack.back().Window;
    ASSERT_NE(list, nullptr);
    // The combo's entries are numbered in the enumeration's order: Static, Dynamic.
    const int index = 1;
    ImVec2 dynamic;
    // Rebuilds the entry's ID the way ImGui does for a label inside a pushed integer ID: the
    // list's ID seeds the hash of index 1, and that result seeds the hash of "Dynamic". A changed
    // order of the entries would change the ID.
    ASSERT_TRUE(FindItem(list, ImHashStr("Dynamic", 0, ImHashData(&index, sizeof(index), list->ID)), 20.0f, dynamic));
    ClickAt(dynamic);
    EXPECT_EQ(a->GetGameObjectType(), GameObjectType::Dynamic);
    EXPECT_EQ(b->GetGameObjectType(), GameObjectType::Dynamic);
    EXPECT_FALSE(level->isModified);
    EXPECT_FALSE(other->isModified);
}

TEST_F(InspectorTest, EditIsActiveRunsTheEnableHooksOnceAndItsUndoNone)
{
    GameObject* a = Make<First, Second>("A");
    // Written straight into the field, so that the click below is what switches the object on.
    EditorObjectAccess::IsActive(*a) = false;
    Select({a});
    Draw();
    const ImGuiID box = Body()->GetID(("##" + Address(&EditorObjectAccess::IsActive(*a))).c_str());
    ImVec2 at;
    ASSERT_TRUE(FindItem(Body(), box, 8.0f, at));
    // Cleared after the setup and the first frame, so the log holds just what the click causes.
    heard.clear();

    ClickAt(at);
    EXPECT_TRUE(a->GetIsActive());
    EXPECT_EQ(heard, (std::vector<std::string>{"enable First", "enable Second"}));
    EXPECT_TRUE(level->isModified);
    ASSERT_FALSE(EditorTaskSystem::undoGroups.empty());
    std::vector<std::string> step;
    for (const auto& task : EditorTaskSystem::undoGroups.back())
        step.push_back(task.name);
    // The value change and the task that runs the hooks share one group, in this order, so the
    // hooks meet an object that is already active.
    EXPECT_EQ(step, (std::vector<std::string>{"Edit bool", "Edit IsActive"}));

    heard.clear();
    // Switching the whole object off is heard by no component, unlike switching off a single
    // component further down, which calls its disable hook.
    ClickAt(at);
    EXPECT_FALSE(a->GetIsActive());
    EXPECT_TRUE(heard.empty()) << heard.front();
    EditorTaskSystem::Undo();
    Draw();
    EXPECT_TRUE(a->GetIsActive());
    EXPECT_TRUE(heard.empty()) << heard.front();

    // A component's box: disabling calls its disable hook once; the undo calls none.
    First* first = Get<First>(a);
    // Component widgets live in the list's own child region, while the object's header rows live
    // in the body. ImGui seeds IDs with the window, so the same label asked of the wrong window
    // gives another ID.
    const ImGuiID enable = ListRegion()->GetID(("##" + Address(&EditorObjectAccess::IsEnabled(*first))).c_str());
    ASSERT_TRUE(FindItem(ListRegion(), enable, 8.0f, at));
    level->isModified = false;
    ClickAt(at);
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_EQ(heard, (std::vector<std::string>{"disable First"}));
    EXPECT_TRUE(level->isModified);
    heard.clear();
    EditorTaskSystem::Undo();
    Draw();
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_TRUE(heard.empty()) << heard.front();
}

// The tree is A with the children C and E, and D below C. One member edit on A's First must be
// heard by the components on all four objects.
TEST_F(InspectorTest, AMemberChangeCallsBackEveryComponentOfTheObjectAndItsDescendantsInOrder)
{
    GameObject* a = Make<First, Second>("A");
    GameObject* child = Make<Third>("C", a);
    Make<First>("D", child);
    Make<Second>("E", a);
    Select({a});
    Draw();
    const auto lines = Lines();
    EXPECT_TRUE(Contains(lines, "value")) << "shown member drawn";
    EXPECT_FALSE(Contains(lines, "secret")) << "hidden member not drawn";

    heard.clear();
    First* first = Get<First>(a);
    const ImGuiID field = ListRegion()->GetID(("##" + Address(&first->value)).c_str());
    ImVec2 at;
    ASSERT_TRUE(FindItem(ListRegion(), field, 80.0f, at, -1.0f, 3.0f));
    TypeInto(at, "4");

    EXPECT_EQ(first->value, 4);
    ASSERT_FALSE(EditorTaskSystem::undoGroups.empty());
    std::vector<std::string> step;
    for (const auto& task : EditorTaskSystem::undoGroups.back())
        step.push_back(task.name);
    // Value and callback form one step, which is why the single Undo below both restores the value
    // and runs the callbacks again.
    EXPECT_EQ(step, (std::vector<std::string>{"Edit int", "Component Callback"}));
    // The changed component hears of its own variable first. The neighbour calls then go depth
    // first: A's two components, C, C's child D, and last E. A walk by levels would put E before D
    // and fail.
    const std::vector<std::string> expected = {"var First", "neighbour First@A", "neighbour Second@A",
                                               "neighbour Third@C", "neighbour First@D", "neighbour Second@E"};
    EXPECT_EQ(heard, expected);

    // The undo writes the old value back first, then calls back the same way.
    heard.clear();
    EditorTaskSystem::Undo();
    Draw();
    EXPECT_EQ(first->value, 0);
    EXPECT_EQ(heard, expected);
}

// The expected names come from the type registry and not from a fixed list, so the test follows
// BoxCollider when its members change.
TEST_F(InspectorTest, MembersAreDrawnOwnFirstInTheRegistrysOrder)
{
    GameObject* a = Make<BoxCollider>("A");
    Select({a});
    const auto* cls = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(BoxCollider)));
    std::vector<std::string> own;
    std::vector<std::string> inherited;
    for (const ClassMemberVarData* member : cls->variables)
        if (member->showInEditor)
            own.push_back(member->name);
    for (const ClassMemberVarData* member : cls->inheritedVariables)
        if (member->showInEditor)
            inherited.push_back(member->name);
    // Both lists must hold something: without own members the loop below would check nothing, and
    // inherited.front() needs an element.
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(inherited.empty());

    const auto lines = Lines();
    // Gives the index of the first line that starts with the name, or lines.size() when there is
    // none. An own member that was not drawn thus gets the largest possible index and fails the
    // comparison.
    const auto lineOf = [&lines](const std::string& name) {
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(name, 0) == 0; });
        return at - lines.begin();
    };
    for (const std::string& name : own)
        EXPECT_LT(lineOf(name), lineOf(inherited.front())) << name;
}

// [SECTION] Reordering

TEST_F(InspectorTest, ADropMovesAComponentJustAfterTheTargetOfItsOwnObject)
{
    GameObject* b = Make<First>("B");
    struct Case
    {
        const char* what;
        // Positions in the component list: 0 is Transform, 1 First, 2 Second, 3 Third. Dragging 3
        // onto 1 puts Third right after First; dragging 3 onto 2 changes nothing, as Third already
        // follows Second, and so must not mark the level.
        int dragged;
        int target;
        std::vector<std::string> after;
        bool marks;
    };
    const Case cases[] = {
        {"after First", 3, 1, {"class Transform", "class First", "class Third", "class Second"}, true},
        {"own strip", 3, 3, {"class Transform", "class First", "class Second", "class Third"}, false},
        {"strip before it", 3, 2, {"class Transform", "class First", "class Second", "class Third"}, false},
        {"to the end", 1, 3, {"class Transform", "class Second", "class Third", "class First"}, true},
        // Another object's component (index -1: B's First).
        {"other object", -1, 1, {"class Transform", "class First", "class Second", "class Third"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObject* a = Make<First, Second, Third>("A");
        level->isModified = false;
        // A copy of the pointers in their starting order, so the case's positions do not depend on
        // the object's own list while the drop rearranges it.
        const std::vector<Component*> list(a->GetAllComponents().begin(), a->GetAllComponents().end());
        Component* dragged = c.dragged < 0 ? Get<First>(b) : list[c.dragged];
        inspector->DropComponentOnComponent(dragged, list[c.target]);
        EXPECT_EQ(ClassNames(*a), c.after);
        EXPECT_EQ(level->isModified, c.marks);
        EXPECT_EQ(ClassNames(*b), (std::vector<std::string>{"class Transform", "class First"}));
        // Every case needs a fresh A, since a drop may have reordered this one. It is detached and
        // destroyed before its memory is freed.
        EditorObjectAccess::Detach(*a);
        EditorObjectAccess::Destroy(*a);
        delete a;
    }
}

// Covers the mouse path to the same reordering: press on a header, move in steps, release over a
// strip.
TEST_F(InspectorTest, DraggingAHeaderOntoAStripReordersAndTransformIsNoSource)
{
    GameObject* a = Make<First, Second, Third>("A");
    Select({a});
    Draw();
    const ImVec2 from = HeaderOf(Get<Third>(a));
    const ImVec2 to = StripOf(Get<First>(a));

    imgui->MoveMouse(from);
    Draw();
    MouseButton(0, true);
    Draw();
    // Eight equal steps with a frame each, so the drag is seen moving and not jumping. From y 100
    // to y 60 the mouse stops at 95, 90 and so on, and step 8 lands exactly on the strip.
    for (int i = 1; i <= 8; ++i)
    {
        imgui->MoveMouse(ImVec2(from.x, from.y + (to.y - from.y) * static_cast<float>(i) / 8.0f));
        Draw();
    }
    EXPECT_TRUE(DragDrop().IsDragging());
    EXPECT_EQ(DragDrop().dragData, static_cast<void*>(Get<Third>(a)));
    MouseButton(0, false);
    Draw();
    Draw();
    EXPECT_EQ(ClassNames(*a), (std::vector<std::string>{"class Transform", "class First", "class Third", "class Second"}));
    EXPECT_FALSE(DragDrop().IsDragging());

    // The transform's header starts no drag.
    const ImVec2 transform = HeaderOf(Get<Transform>(a));
    imgui->MoveMouse(transform);
    Draw();
    MouseButton(0, true);
    Draw();
    // Far more than ImGui's default drag threshold of 6 pixels, so a missing drag is due to the
    // Transform and not to a movement that was too short.
    imgui->MoveMouse(ImVec2(transform.x, transform.y + 60.0f));
    Draw();
    Draw();
    EXPECT_FALSE(DragDrop().IsDragging());
    MouseButton(0, false);
    Draw();
}

// [SECTION] The archetype row

class InspectorArchetypeTest : public InspectorTest
{
protected:
    // Saves a Lamp with value 5 and a link to its child Part, deletes it, and instantiates the
    // file again. The tests thus work on an object that came from the archetype, not on the one it
    // was made from. A failed assertion here makes GoogleTest skip the test body but still run
    // TearDown.
    void SetUp() override
    {
        InspectorTest::SetUp();
        scratch = std::make_unique<ScratchFolder>();
        std::filesystem::create_directories("data/Archetypes");
        GameObject* source = Make<First>("Lamp");
        GameObject* part = Make<Second>("Part", source);
        Get<First>(source)->value = 5;
        Get<First>(source)->link = part;
        path = source->SaveAsArchetype("Lamp", "data/Archetypes");
        ASSERT_FALSE(path.empty());
        EditorObjectAccess::Detach(*source);
        EditorObjectAccess::Destroy(*source);
        delete source;
        linked = Archetype::Instantiate(path);
        ASSERT_NE(linked, nullptr);
        archetype = EditorObjectAccess::GetArchetype(*linked);
        ASSERT_NE(archetype, nullptr);
    }

    // Undoes SetUp in reverse. The selection goes first, as it holds plain pointers to objects,
    // then the assets, then their folder, and the base fixture last.
    void TearDown() override
    {
        editor->GetSelection().clear();
        AssetEngine::UnloadAll();
        scratch.reset();
        InspectorTest::TearDown();
    }

    // A pointer and not a plain member, so the folder can be made after the base SetUp and dropped
    // before the base TearDown.
    std::unique_ptr<ScratchFolder> scratch;
    std::string path;
    GameObject* linked = nullptr;
    // Not deleted by the fixture, which leaves it to AssetEngine. It must not be used once its
    // path has been unloaded.
    Archetype* archetype = nullptr;
};

TEST_F(InspectorArchetypeTest, TheRowShowsForOneLinkedObjectOfALoadedArchetypeAndEditOpensIt)
{
    GameObject* plain = Make<>("Plain");
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        std::vector<GameObject*> selection;
        bool shown;
    };
    const Case cases[] = {
        {"one linked object", [] {}, {linked}, true},
        {"two objects", [] {}, {linked, plain}, false},
        {"an object of no archetype", [] {}, {plain}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.arrange();
        editor->GetSelection().assign(c.selection.begin(), c.selection.end());
        const auto lines = Lines();
        EXPECT_EQ(Contains(lines, "[ Edit ] [ Revert ] [ Save ]"), c.shown);
    }

    Select({linked});
    Draw();
    ImVec2 at;
    ASSERT_TRUE(FindItem(Body(), Body()->GetID("Edit"), 15.0f, at));
    ClickAt(at);
    EXPECT_TRUE(archetypes->IsOpen());
    EXPECT_EQ(archetypes->selectedArchetype, archetype);
    // Edit opens the archetype's window on the prefab itself, not on the linked object in the
    // level.
    EXPECT_EQ(archetypes->selectedGameObject, archetype->GetPrefab());

    // Linked, but the archetype is not loaded: no row.
    AssetEngine::Unload<Archetype>(path);
    EXPECT_FALSE(Contains(Lines(), "[ Revert ]"));
}

// The object is changed in two ways: name, position and scale, which Revert must keep, and a
// member value and an extra component, which it must replace.
TEST_F(InspectorArchetypeTest, RevertTakesThePrefabsContentsKeepingNameAndPlaceAndCanBeUndone)
{
    EditorObjectAccess::Name(*linked) = "My Lamp";
    linked->GetTransform()->SetLocalPosition(Vec3D(10.0f, 20.0f, 30.0f));
    linked->GetTransform()->SetLocalScale(Vec3D(2.0f, 2.0f, 2.0f));
    Get<First>(linked)->value = 9;
    linked->AddComponent<Third>();
    Select({linked});
    Draw();
    level->isModified = false;
    ImVec2 at;
    ASSERT_TRUE(FindItem(Body(), Body()->GetID("Revert"), 60.0f, at));
    ClickAt(at);

    EXPECT_EQ(linked->GetName(), "My Lamp");
    EXPECT_EQ(linked->GetTransform()->GetLocalPosition().y, 20.0f);
    EXPECT_EQ(linked->GetTransform()->GetLocalScale().x, 2.0f);
    EXPECT_EQ(ClassNames(*linked), (std::vector<std::string>{"class Transform", "class First"}));
    ASSERT_EQ(linked->GetChildrens().size(), 1u);
    GameObject* part = linked->GetChildrens().front();
    EXPECT_EQ(part->GetName(), "Part");
    EXPECT_EQ(Get<First>(linked)->value, 5);
    // The reference inside the object points at its own child, not into the prefab.
    EXPECT_EQ(Get<First>(linked)->link, part);
    // The child has to be a copy. Sharing the prefab's own child would let edits in the level
    // change the archetype.
    EXPECT_NE(part, archetype->GetPrefab()->GetChildrens().front());
    EXPECT_EQ(EditorObjectAccess::GetArchetype(*linked), archetype);
    EXPECT_TRUE(level->isModified);
    ASSERT_FALSE(EditorTaskSystem::undoGroups.empty());
    EXPECT_EQ(EditorTaskSystem::undoGroups.back().back().name, "Revert");

    EditorTaskSystem::Undo();
    Draw();
    EXPECT_EQ(linked->GetName(), "My Lamp");
    EXPECT_EQ(ClassNames(*linked), (std::vector<std::string>{"class Transform", "class First", "class Third"}));
    EXPECT_EQ(Get<First>(linked)->value, 9);
    ASSERT_EQ(linked->GetChildrens().size(), 1u);
    // The child is fetched again and not taken from part, because the undo may have put another
    // object in its place. The link must point at whichever child is there now.
    EXPECT_EQ(Get<First>(linked)->link, linked->GetChildrens().front());
}

TEST_F(InspectorArchetypeTest, SaveWritesTheObjectIntoThePrefabInMemoryOnly)
{
    // Read in full before the click and in binary mode, so the comparison at the end is byte for
    // byte.
    std::ifstream before(path, std::ios::binary);
    std::stringstream fileBefore;
    fileBefore << before.rdbuf();
    Get<First>(linked)->value = 42;
    linked->AddComponent<Third>();
    Select({linked});
    Draw();
    ImVec2 at;
    ASSERT_TRUE(FindItem(Body(), Body()->GetID("Save"), 110.0f, at));
    ClickAt(at);

    // Asked for after the save, so the checks do not rely on a prefab pointer from before it.
    GameObject* prefab = archetype->GetPrefab();
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(ClassNames(*prefab), (std::vector<std::string>{"class Transform", "class First", "class Third"}));
    EXPECT_EQ(Get<First>(prefab)->value, 42);
    ASSERT_EQ(prefab->GetChildrens().size(), 1u);
    // The link must be turned to the prefab's own child; a plain copy of the pointer would leave
    // the prefab pointing into the level.
    EXPECT_EQ(Get<First>(prefab)->link, prefab->GetChildrens().front());
    EXPECT_EQ(prefab->GetArchetypePath(), archetype->GetFilePath());
    EXPECT_EQ(prefab->GetCurrentLevel(), nullptr);
    std::ifstream after(path, std::ios::binary);
    std::stringstream fileAfter;
    fileAfter << after.rdbuf();
    EXPECT_EQ(fileAfter.str(), fileBefore.str());
}
// A prefab belongs to no level, so its place is recorded through the archetype's path. Resolving
// that place must lead back to the very same component, or an undo could not find it.
TEST_F(InspectorArchetypeTest, APrefabObjectsTasksReachItByArchetypeAndMarkNoLevel)
{
    GameObject* prefab = archetype->GetPrefab();
    First* first = Get<First>(prefab);
    const EditorInspectorWindow::ComponentPlace place = EditorInspectorWindow::PlaceOf(first);
    EXPECT_FALSE(place.locator.archetypePath.empty());
    EXPECT_EQ(EditorInspectorWindow::Resolve(place), first);

    // Draws the component list for the prefab directly, without a selection. The pointer is
    // captured by value because the function is run by later Draw calls.
    body = [this, prefab] { inspector->RenderComponents({prefab}); };
    Draw();
    ImVec2 at;
    ASSERT_TRUE(FindItem(ListRegion(), ListRegion()->GetID(("##" + Address(&EditorObjectAccess::IsEnabled(*first))).c_str()),
                         8.0f, at));
    level->isModified = false;
    heard.clear();
    ClickAt(at);
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_EQ(heard, (std::vector<std::string>{"disable First"}));
    EXPECT_FALSE(level->isModified);
    EditorTaskSystem::Undo();
    Draw();
    EXPECT_TRUE(first->IsEnabled());
}

TEST_F(InspectorTest, TheDefaultLayoutsInspectorShowsEveryFieldOfATransform)
{
    GameObject* object = Make<>("A");
    Select({object});
    for (const ImVec2 display : {ImVec2(1280.0f, 720.0f), ImVec2(1600.0f, 900.0f), ImVec2(1920.0f, 1080.0f)})
    {
        SCOPED_TRACE(display.x);
        // The layout a first start builds for this display.
        imgui->IO().DisplaySize = display;
        EditorWindowSystem defaults;
        defaults.Init();
        // Copied by value before the windows are deleted, as the dock node is reached through one
        // of them.
        const Vec2D pane = defaults.GetWindow<EditorInspectorWindow>()->GetDockNode()->masterSize;
        for (EditorWindow* window : defaults.editorWindowList)
            delete window;
        // Emptied after the deletes, so nothing can reach the freed windows through the list.
        defaults.editorWindowList.clear();

        // The inspector drawn in a pane's content region of that size, as the master window draws it.
        bodySize = display;
        body = [this, pane] {
            ImGui::BeginChild("Pane", ImVec2(pane.x, pane.y - 25.0f), true, ImGuiWindowFlags_HorizontalScrollbar);
            inspector->Render();
            ImGui::EndChild();
        };
        // ImGui works out a region's content size from the frame before, so the scroll range needs
        // a few frames to settle.
        for (int frame = 0; frame < 3; ++frame)
            Draw();
        for (ImGuiWindow* region : {FindChildRegion("Pane"), ListRegion()})
        {
            ASSERT_NE(region, nullptr);
            // ScrollMax.x is how far the content reaches past the visible width. Content 20 pixels
            // too wide gives about 20 and fails; 0 means every field fits without scrolling
            // sideways.
            EXPECT_LE(region->ScrollMax.x, 0.0f) << region->Name << " needs " << region->ContentSize.x << " of "
                                                 << region->InnerRect.GetWidth();
        }
    }
    imgui->IO().DisplaySize = ImVec2(1280.0f, 720.0f);
}
} // namespace
} // namespace inspectortest
