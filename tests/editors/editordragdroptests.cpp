// Drag and drop between the editor windows: the drop table, the payload and tooltip, which pairs
// of dragged kind and target react, and the drops of project files and components.

#include "editorimguifixture.h"

#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/core/reflection/baseclassinfo.h"
#include "vesperengines/archetype.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace editortest;
using Kind = EditorDragDropSystem::DragDropType;

// A component of no kind in particular, so an object can hold several.
class Marker : public Behaviour
{
    VESPER_ALLOCATION_FAMILY(Marker, "class Marker");
};

// Each test sets the source and target fields, then drives the mouse; every drawn frame submits
// both buttons again and appends one result to accepted and one to highlighted. RecordTable is for
// tests that only ask which entries react, while the others run the table's real functions.
class DragDropTest : public EditorImGuiTest
{
protected:
    // A window with a source button at the top and a target button below it. The source offers a
    // drag of sourceKind with sourceData, the target takes targetKind with targetData.
    void DrawSourceAndTarget()
    {
        // Place and size are forced every frame, because the mouse points source and target below
        // are fixed screen coordinates.
        ImGui::SetNextWindowPos(ImVec2(100.0f, 100.0f), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(400.0f, 400.0f), ImGuiCond_Always);
        ImGui::Begin("Drag test", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
        ImGui::SetCursorPos(ImVec2(20.0f, 40.0f));
        ImGui::Button("source", ImVec2(100.0f, 40.0f));
        // Has to come straight after the source button: Dear ImGui ties a drag source to the item
        // submitted last. The same goes for AcceptDrop and the target button.
        DragDrop().BeginDrag(sourceKind, sourceData);
        ImGui::SetCursorPos(ImVec2(20.0f, 200.0f));
        ImGui::Button("target", ImVec2(100.0f, 40.0f));
        // The table's functions take the target pointer by reference, so a local copy keeps
        // targetData the same for the next frame whatever they write to it.
        void* target = targetData;
        accepted.push_back(DragDrop().AcceptDrop(targetKind, target));
        // Dear ImGui zeroes this id at the start of a frame and sets it when a target accepts the
        // payload's type, so it must be read after AcceptDrop and within the same frame.
        highlighted.push_back(GImGui->DragDropAcceptIdCurr != 0);
        ImGui::End();
    }

    void DragFrame()
    {
        imgui->Frame([this] { DrawSourceAndTarget(); });
    }

    // Draws a frame for each position, since Dear ImGui only notices the mouse where it stands
    // when a frame begins.
    void Move(ImVec2 to)
    {
        imgui->MoveMouse(to);
        DragFrame();
    }

    // Presses on the source and drags to the target, frame by frame; released when release is set.
    void DragSourceToTarget(bool release = true)
    {
        // One frame over the source with the button still up, so that the press in the next frame
        // counts as a fresh click on it.
        Move(source);
        imgui->IO().MouseDown[0] = true;
        DragFrame();
        // Six steps of about 26.7 pixels take y from 160 to 320. The fifth ends at 293.3, still
        // above the target button's top edge at 300, so only the last step is over the target.
        for (int i = 1; i <= 6; ++i)
            Move(ImVec2(source.x, source.y + (target.y - source.y) * static_cast<float>(i) / 6.0f));
        // Dear ImGui delivers a payload only to a target that already accepted it in the frame
        // before, so the mouse rests here once more before the release.
        DragFrame();
        if (!release)
            return;
        // The first frame after the release delivers the payload. In the second Dear ImGui
        // discards it, so a following drag starts without leftovers.
        imgui->IO().MouseDown[0] = false;
        DragFrame();
        DragFrame();
    }

    // Every entry of the table records its hover and drop calls instead of acting.
    void RecordTable()
    {
        // Bound by reference, because the entries must be changed in the system's own table.
        for (auto& [dragged, entries] : DragDrop().targets)
        {
            for (EditorDragDropSystem::TargetData& entry : entries)
            {
                // The key the tests look up, such as "WindowProjectFile on WindowScene". The
                // lambdas capture it by value, as it ends with this loop pass.
                const std::string name =
                    EditorDragDropSystem::NameOf(dragged) + " on " + EditorDragDropSystem::NameOf(entry.type);
                // Only an existing hover test is replaced, so an entry without one still has none.
                // The drop function below is set on every entry, even on Window over Window, which
                // Init gives a hover test alone.
                if (entry.onHover)
                    entry.onHover = [this, name](void*, void*&) {
                        ++hovers[name];
                        return false;
                    };
                entry.onDrop = [this, name](void* drag, void*& target) {
                    drops.push_back(name);
                    // Keeps the pointers of the latest drop only; drops holds the names of all of
                    // them in order.
                    dropped = {drag, target};
                };
            }
        }
    }

    // Centres of the two buttons: the window's corner (100, 100) plus the cursor offset (20, 40)
    // plus half of the 100 by 40 button gives (170, 160), and offset (20, 200) gives (170, 320).
    // Moving a button or the window means changing these too.
    const ImVec2 source = ImVec2(170.0f, 160.0f);
    const ImVec2 target = ImVec2(170.0f, 320.0f);
    Kind sourceKind = EditorDragDropSystem::WindowGameObject;
    // Not owned. The tests point it at their own locals, which must outlive the frames that use
    // them.
    void* sourceData = nullptr;
    Kind targetKind = EditorDragDropSystem::WindowGameObject;
    void* targetData = nullptr;
    // One entry per drawn frame: a full DragSourceToTarget with release adds eleven, one without
    // release adds nine.
    std::vector<bool> accepted;
    std::vector<bool> highlighted;
    std::map<std::string, int> hovers;
    std::vector<std::string> drops;
    std::pair<void*, void*> dropped;
};

// [SECTION] The table

TEST_F(DragDropTest, InitFillsTheTableInItsOrderAndASecondInitGivesTheSameTable)
{
    struct Row
    {
        Kind dragged;
        std::vector<std::pair<Kind, std::string>> targets;
    };
    // "h" marks a hover test, "d" a drop function.
    const std::vector<Row> expected = {
        {EditorDragDropSystem::Window, {{EditorDragDropSystem::Window, "h"}, {EditorDragDropSystem::WindowButton, "d"}}},
        {EditorDragDropSystem::WindowGameObject,
         {{EditorDragDropSystem::WindowGameObject, "d"},
          {EditorDragDropSystem::WindowArchetype, "d"},
          {EditorDragDropSystem::WindowProjectFile, "d"},
          {EditorDragDropSystem::ButtonGameObject, "d"}}},
        {EditorDragDropSystem::WindowComponent,
         {{EditorDragDropSystem::WindowComponent, "d"}, {EditorDragDropSystem::ButtonComponent, "d"}}},
        {EditorDragDropSystem::WindowArchetype, {{EditorDragDropSystem::WindowGameObject, "d"}}},
        {EditorDragDropSystem::WindowProjectFile,
         {{EditorDragDropSystem::WindowGameObject, "d"},
          {EditorDragDropSystem::WindowScene, "hd"},
          {EditorDragDropSystem::ButtonAsset, "d"}}},
    };
    // The first pass checks the table as the fixture left it, and Init then runs at the end of the
    // pass. An Init that appended instead of starting afresh would show doubled entries in the
    // second pass.
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE("Init run " + std::to_string(run + 1));
        std::vector<Row> table;
        for (const auto& [dragged, entries] : DragDrop().targets)
        {
            Row row{dragged, {}};
            // Only the presence of each function is compared, as functions themselves can't be: an
            // entry with both gives "hd", one with a drop alone gives "d".
            for (const EditorDragDropSystem::TargetData& entry : entries)
                row.targets.emplace_back(entry.type, std::string(entry.onHover ? "h" : "") + (entry.onDrop ? "d" : ""));
            table.push_back(row);
        }
        // Stops the test on a mismatch, because the loop below uses the same index for both
        // tables.
        ASSERT_EQ(table.size(), expected.size());
        for (std::size_t i = 0; i < table.size(); ++i)
        {
            EXPECT_EQ(table[i].dragged, expected[i].dragged) << i;
            EXPECT_EQ(table[i].targets, expected[i].targets) << EditorDragDropSystem::NameOf(expected[i].dragged);
        }
        DragDrop().Init();
    }
}

TEST_F(DragDropTest, InitWithoutOneOfTheBoundWindowsThrowsTheRemedy)
{
    auto& list = Windows().editorWindowList;
    // Taken out of the list before it is deleted, so that Init doesn't meet a dangling pointer
    // while it looks for its windows.
    list.erase(std::find(list.begin(), list.end(), scene));
    delete scene;
    try
    {
        DragDrop().Init();
        FAIL() << "no exception";
    }
    catch (const std::exception& error)
    {
        EXPECT_STREQ(error.what(), "Delete data/EditorConfig.vps, and try again!");
    }
}

// [SECTION] Dragging

TEST_F(DragDropTest, ADragNamesItsKindInThePayloadAndTheTooltip)
{
    EditorProjectSystem::AssetInfo file;
    sourceKind = EditorDragDropSystem::WindowProjectFile;
    sourceData = &file;
    // The button stays down, so the payload still exists when it is inspected below.
    DragSourceToTarget(false);
    EXPECT_TRUE(DragDrop().isDragging);
    EXPECT_EQ(DragDrop().dragType, EditorDragDropSystem::WindowProjectFile);
    EXPECT_EQ(DragDrop().dragData, &file);
    const ImGuiPayload* payload = ImGui::GetDragDropPayload();
    ASSERT_NE(payload, nullptr);
    EXPECT_TRUE(payload->IsDataType("WindowProjectFile"));
    // The payload carries just the kind, as a four-byte integer; the dragged object's address is
    // kept in dragData instead.
    ASSERT_EQ(payload->DataSize, 4);
    EXPECT_EQ(*static_cast<const std::int32_t*>(payload->Data), 5);
    const std::vector<std::string> lines = imgui->TextLines([this] { DrawSourceAndTarget(); });
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Dragging WindowProjectFile"), lines.end());
}

TEST_F(DragDropTest, PairsWithoutAnEntryNeitherHighlightNorTakeTheDrop)
{
    // The same GameObject address is offered for every kind, including kinds whose real functions
    // would read it as something else. The recording functions never dereference it.
    RecordTable();
    GameObject object;
    const std::pair<Kind, Kind> pairs[] = {
        {EditorDragDropSystem::WindowGameObject, EditorDragDropSystem::WindowComponent},
        {EditorDragDropSystem::WindowGameObject, EditorDragDropSystem::WindowScene},
        {EditorDragDropSystem::WindowGameObject, EditorDragDropSystem::ButtonComponent},
        {EditorDragDropSystem::WindowComponent, EditorDragDropSystem::WindowGameObject},
        {EditorDragDropSystem::WindowArchetype, EditorDragDropSystem::WindowScene},
        {EditorDragDropSystem::WindowProjectFile, EditorDragDropSystem::ButtonGameObject},
        {EditorDragDropSystem::Window, EditorDragDropSystem::WindowGameObject},
    };
    for (const auto& [dragged, taken] : pairs)
    {
        SCOPED_TRACE(EditorDragDropSystem::NameOf(dragged) + " on " + EditorDragDropSystem::NameOf(taken));
        sourceKind = dragged;
        sourceData = &object;
        targetKind = taken;
        // Both vectors grow with every frame, so the previous pair's results have to go before the
        // counts below.
        accepted.clear();
        highlighted.clear();
        DragSourceToTarget();
        EXPECT_EQ(std::count(accepted.begin(), accepted.end(), true), 0);
        EXPECT_EQ(std::count(highlighted.begin(), highlighted.end(), true), 0);
        // Nothing was dropped, so the drag still counts as going on.
        EXPECT_TRUE(DragDrop().isDragging);
    }
    EXPECT_TRUE(drops.empty());
    EXPECT_TRUE(hovers.empty());
}

TEST_F(DragDropTest, AProjectFileOverTheSceneIsPreviewedEveryFrameAndDroppedOnce)
{
    RecordTable();
    EditorProjectSystem::AssetInfo file{EditorProjectSystem::Model, "data/model/Rock.qx", 77, nullptr};
    sourceKind = EditorDragDropSystem::WindowProjectFile;
    sourceData = &file;
    targetKind = EditorDragDropSystem::WindowScene;
    DragSourceToTarget(false);
    // The number of hover frames so far is taken as a baseline; each of the two frames that follow
    // must add exactly one call.
    const int hovered = hovers["WindowProjectFile on WindowScene"];
    EXPECT_GE(hovered, 1);
    DragFrame();
    DragFrame();
    EXPECT_EQ(hovers["WindowProjectFile on WindowScene"], hovered + 2);
    EXPECT_TRUE(drops.empty());
    imgui->IO().MouseDown[0] = false;
    DragFrame();
    DragFrame();
    // Comparing with a one-element list checks the name and also that the second frame after the
    // release didn't drop again.
    EXPECT_EQ(drops, std::vector<std::string>{"WindowProjectFile on WindowScene"});
    EXPECT_EQ(dropped.first, &file);
    EXPECT_FALSE(DragDrop().isDragging);
}

TEST_F(DragDropTest, TheScenePreviewDrawsTheFileIconUnderTheMouse)
{
    // The number 77 serves as the icon's texture id, by which the draw command is found below. The
    // table isn't recorded here, so the real hover function does the drawing.
    EditorProjectSystem::AssetInfo file{EditorProjectSystem::Model, "data/model/Rock.qx", 77, nullptr};
    sourceKind = EditorDragDropSystem::WindowProjectFile;
    sourceData = &file;
    targetKind = EditorDragDropSystem::WindowScene;
    DragSourceToTarget(false);
    const ImDrawList* list = ImGui::FindWindowByName("Drag test")->DrawList;
    // Dear ImGui puts a different texture in a draw command of its own, so the icon can be found
    // by its id alone.
    const auto icon = std::find_if(list->CmdBuffer.begin(), list->CmdBuffer.end(), [](const ImDrawCmd& command) {
        return command.TextureId == reinterpret_cast<ImTextureID>(std::uintptr_t{77});
    });
    ASSERT_NE(icon, list->CmdBuffer.end());
    // The image's four corners are the last vertices before its command's successor.
    const ImDrawVert* corner = list->VtxBuffer.Data + icon->VtxOffset + list->IdxBuffer[icon->IdxOffset];
    // With the mouse at (170, 320) the image's corner is expected at (130, 280).
    EXPECT_TRUE(Near(corner->pos.x, target.x - 40.0f));
    EXPECT_TRUE(Near(corner->pos.y, target.y - 40.0f));
}

TEST_F(DragDropTest, AReleaseOverNothingKeepsTheDragAndTheNextDragReplacesItFromItsFirstFrame)
{
    GameObject object;
    // Stays null; only the address of this variable is used, to tell the second drag's data from
    // the first's.
    Component* component = nullptr;
    sourceKind = EditorDragDropSystem::WindowGameObject;
    sourceData = &object;
    Move(source);
    imgui->IO().MouseDown[0] = true;
    DragFrame();
    // Inside the window, which reaches to 500, but over neither button.
    Move(ImVec2(450.0f, 450.0f));
    Move(ImVec2(460.0f, 460.0f));
    imgui->IO().MouseDown[0] = false;
    DragFrame();
    DragFrame();
    // Unlike a completed drop, a release over nothing leaves the drag's state in place until
    // another drag overwrites it.
    EXPECT_TRUE(DragDrop().isDragging);
    EXPECT_EQ(DragDrop().dragType, EditorDragDropSystem::WindowGameObject);
    EXPECT_EQ(DragDrop().dragData, &object);

    sourceKind = EditorDragDropSystem::WindowComponent;
    sourceData = &component;
    Move(source);
    imgui->IO().MouseDown[0] = true;
    DragFrame();
    // Dear ImGui starts a drag once the mouse has moved past its threshold.
    Move(ImVec2(source.x, source.y + 10.0f));
    // Checked with the button still down: the new kind and data must be there as soon as the drag
    // starts, not only at its drop.
    EXPECT_EQ(DragDrop().dragType, EditorDragDropSystem::WindowComponent);
    EXPECT_EQ(DragDrop().dragData, &component);
    imgui->IO().MouseDown[0] = false;
    DragFrame();
}

TEST_F(DragDropTest, AHierarchyDragHandsItsWholeRecordToTheRowItIsDroppedOn)
{
    Level* level = AddLevel("Level");
    GameObject* first = Spawn("First", &level->root);
    GameObject* second = Spawn("Second", &level->root);
    GameObject* third = Spawn("Third", &level->root);
    GameObject* row = Spawn("Row", &level->root);
    // A stand-in for the hierarchy's reparent: one undoable task moving every dragged object.
    int calls = 0;
    // Entry 0 of this kind is the one for WindowGameObject as target, the order the table test
    // pins down.
    DragDrop().targets[EditorDragDropSystem::WindowGameObject][0].onDrop = [&](void* drag, void*& targetRecord) {
        ++calls;
        const auto* payload = static_cast<HierarchyDragPayload*>(drag);
        const auto* place = static_cast<HierarchyDropTarget*>(targetRecord);
        // The list is copied and the task captures it by value, so the move doesn't depend on the
        // drag's record still being there when the task runs.
        const std::list<GameObject*> moving = payload->draggedObjects;
        GameObject* parent = place->targetObject;
        EditorTaskSystem::AddTask([] {}, "Reparent GameObject", [moving, parent] {
            for (GameObject* object : moving)
                parent->AddChildren(object);
        });
    };
    HierarchyDragPayload payload{first, {first, second, third}};
    HierarchyDropTarget place{row, true};
    sourceData = &payload;
    targetData = &place;
    DragSourceToTarget();
    RunFrame();
    EXPECT_EQ(calls, 1);
    // The children must come out in the order of the dragged list, since the task adds them one by
    // one in that order.
    EXPECT_EQ(Names(row->GetChildrens()), (std::vector<std::string>{"First", "Second", "Third"}));
    // Three objects moved by one drop make a single undo group with a single task, not three.
    ASSERT_EQ(EditorTaskSystem::undoGroups.size(), 1u);
    EXPECT_EQ(EditorTaskSystem::undoGroups.back().size(), 1u);
}

// [SECTION] What the drops do

TEST_F(DragDropTest, AProjectFileDroppedOnTheHierarchyOrTheSceneRunsTheCreateCommandOfItsType)
{
    struct Row
    {
        EditorProjectSystem::FileTypes type;
        const char* task;
    };
    // A null task means that no command may be queued for that type.
    const Row rows[] = {
        {EditorProjectSystem::Model, "Create Model GameObject"},
        {EditorProjectSystem::Texture, "Create Sprite GameObject"},
        {EditorProjectSystem::Font, "Create Font GameObject"},
        {EditorProjectSystem::Audio, "Create Audio GameObject"},
        {EditorProjectSystem::Fbx, nullptr},
        {EditorProjectSystem::Level, nullptr},
        {EditorProjectSystem::Folder, nullptr},
    };
    AddLevel("Level");
    for (const Row& row : rows)
    {
        EditorProjectSystem::AssetInfo file{row.type, "data/some/file", 0, nullptr};
        for (auto* window : {static_cast<EditorWindow*>(hierarchy), static_cast<EditorWindow*>(scene)})
        {
            SCOPED_TRACE(std::to_string(row.type) + (window == hierarchy ? " on the hierarchy" : " on the scene"));
            // Leaves only the tasks of the drop below in the queue. They are read by name and
            // never run, so the path needn't lead to a real file.
            EditorTaskSystem::ClearPendingTasks();
            // No target object, as for a drop beside the rows.
            HierarchyDropTarget place{nullptr, true};
            void* targetRecord = &place;
            if (window == hierarchy)
                EditorDragDropSystem::DropAssetOnHierarchy(hierarchy, &file, targetRecord);
            else
                EditorDragDropSystem::DropAssetOnScene(scene, &file, targetRecord);
            std::vector<std::string> names;
            for (const EditorTaskSystem::PendingTask& task : EditorTaskSystem::pendingTasks)
                names.push_back(task.name);
            // Equality of the whole list also catches a command queued twice.
            EXPECT_EQ(names, row.task != nullptr ? std::vector<std::string>{row.task} : std::vector<std::string>{});
        }
    }
    EditorTaskSystem::ClearPendingTasks();
}

TEST_F(DragDropTest, AComponentDroppedOnAnotherGoesRightAfterItInTheSameObjectOnly)
{
    Level* level = AddLevel("Level");
    GameObject* object = Spawn("Object", &level->root);
    GameObject* other = Spawn("Other", &level->root);
    engine->rttiSys().MakeClassData<Marker>()->AddBase(BaseClassInfo::Of<Marker, Behaviour>(AccessPublic));
    const Marker prototype;
    Component* transform = object->GetComponent<Transform>();
    Component* a = object->AddComponent(prototype);
    Component* b = object->AddComponent(prototype);
    Component* foreign = other->GetComponent<Transform>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    struct Row
    {
        Component* dragged;
        Component* target;
        std::vector<Component*> order;
    };
    // The rows act on the same object one after another, so their order matters. From transform,
    // a, b the first gives transform, b, a; the third moves the transform behind a, giving b, a,
    // transform. The last two, a component of another object and one dropped on itself, must
    // change nothing.
    const Row rows[] = {
        {b, transform, {transform, b, a}},
        // Already right after the target.
        {b, transform, {transform, b, a}},
        {transform, a, {b, a, transform}},
        {foreign, a, {b, a, transform}},
        {a, a, {b, a, transform}},
    };
    for (const Row& row : rows)
    {
        inspector->DropComponentOnComponent(row.dragged, row.target);
        const std::list<Component*>& components = object->GetAllComponents();
        EXPECT_EQ(std::vector<Component*>(components.begin(), components.end()), row.order);
    }
    // The foreign component must still be with its owner, not just absent from the target's list.
    EXPECT_EQ(other->GetAllComponents().size(), 1u);
}
} // namespace
