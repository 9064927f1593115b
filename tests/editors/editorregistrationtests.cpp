/*
 * Checks what the reflection registry holds for the editor's classes and enumerations, and what
 * objects it makes from them. The tests look types up by name through the engine's RTTI system and
 * compare the result with tables written out here. Member registrations are flattened to strings
 * by Listing, so a change in order, access, flags or type shows as a differing line. Enumerations
 * are compared by enumerator name and value. The last test builds windows through the registered
 * create function, reads their default state and hands them back to the matching destroy function.
 */
#include "editorfixture.h"

#include "systems/core/reflection/enumdata.h"
#include "systems/core/reflection/rttisystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace editortest;

namespace
{
using EditorRegistrationTest = EditorTest;

// A class's own registrations in order: "base B", "v name access show/serialize/owns" for a
// variable and "f name access virtual" for a function.
std::vector<std::string> Listing(const ClassData& cls)
{
    // Bases come first, then variables, then functions, so the order between these groups is fixed
    // here and only the order inside a group comes from the registry.
    std::vector<std::string> lines;
    for (const BaseClassInfo& base : cls.bases)
        lines.push_back("base " + base.typeName + " " + std::to_string(base.access));
    // The three flags are printed without spaces and a bool prints as 0 or 1. A shown, serialized
    // pointer that doesn't own its target therefore reads "110", and an owning one "111".
    for (const ClassMemberVarData* variable : cls.variables)
        lines.push_back("v " + variable->name + " " + std::to_string(variable->access) + " " +
                        std::to_string(variable->showInEditor) + std::to_string(variable->serialize) +
                        std::to_string(variable->ownsPointee) + " " + variable->type->name);
    // Functions carry no type in their line, so a changed signature under the same name, access
    // and virtual flag still compares equal.
    for (const ClassMemberFunctionData* function : cls.functions)
        lines.push_back("f " + function->name + " " + std::to_string(function->access) + " " +
                        std::to_string(function->isVirtual));
    return lines;
}

// Compares the listing of a registered class with a literal table. Adding, removing, renaming or
// reordering a registered member of a listed class needs the same change in its row. For example,
// "v head 0 111 ..." stands for access 0, shown, serialized and owning.
TEST_F(EditorRegistrationTest, EveryEditorClassRegistersItsMembersInOrderWithTheirFlags)
{
    // Shared by the rows of classes derived from EditorWindow. It has the form Listing gives a
    // base: the word base, the type name and the access number.
    const std::string window = "base class EditorWindow 2";
    struct Row
    {
        const char* name;
        std::vector<std::string> lines;
    };
    // Type names use the spelling MSVC gives them, with the class, struct or enum keyword in front
    // and __ptr64 after a pointer. They are the lookup keys as well as the expected text, so they
    // must match to the character. An empty list means a class that is registered without bases,
    // variables or functions.
    const Row rows[] = {
        {"class EditorAnimationWindow", {window, "v zoom 0 110 float", "v speed 0 110 int"}},
        {"class EditorArchetypeWindow", {window}},
        {"class EditorConsoleWindow", {window}},
        {"class EditorCustomToolWindow",
         {window, "v toolMode 0 110 enum EditorCustomToolWindow::ToolMode",
          "v constraintType 0 110 enum EditorCustomToolWindow::ConstraintType"}},
        {"class EditorDragDropSystem", {"v isDragging 0 110 bool"}},
        {"class EditorFunctionViewerWindow", {window}},
        {"class EditorGameWindow", {window}},
        {"class EditorHelpWindow", {window}},
        {"class EditorHierarchyWindow", {window}},
        {"class EditorInspectorWindow", {window}},
        {"class EditorMaterialEditorWindow", {window, "v meshRenderer 0 110 class MeshRenderer * __ptr64"}},
        {"class EditorProfilerWindow",
         {window, "v heapSortType 0 110 enum EditorProfilerWindow::HeapSortType",
          "v functionSortType 0 110 enum EditorProfilerWindow::FunctionSortType",
          "v selectedIndex 0 110 unsigned int"}},
        {"class EditorProjectSystem", {}},
        {"class EditorProjectWindow", {window, "v loadAllAssets 0 110 bool", "v dividerRatio 0 110 float"}},
        {"class EditorSceneWindow",
         {window, "v colliderType 0 110 enum EditorSceneWindow::DrawCollider",
          "v mouseTool 0 110 enum EditorSceneWindow::Tool", "v multiplier 0 110 float",
          "v sceneGizmo 0 110 struct EditorSceneWindow::SceneGizmo",
          "v sceneCameraList 0 110 struct EditorSceneWindow::SceneCamera [4]",
          "v viewType 0 110 enum EditorSceneWindow::ViewType", "v selectedView 0 110 enum EditorSceneWindow::ViewType"}},
        {"struct EditorSceneWindow::SceneCamera", {"v hasLight 2 110 bool", "v is2D 2 110 bool"}},
        {"struct EditorSceneWindow::SceneGizmo",
         {"v gizmoType 2 110 enum ImGuizmo::OPERATION", "v gizmoSpace 2 110 enum ImGuizmo::MODE",
          "v snapValue 2 110 float"}},
        {"class EditorSettingWindow", {window}},
        {"class EditorWindow",
         {"base class PrimoraClass 2", "v name 0 110 class std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> >",
          "v position 0 110 union Vec2D", "v size 0 110 union Vec2D", "v hasMenuBar 0 110 bool",
          "v isOpen 0 110 bool", "v isVisible 0 110 bool", "v minSize 0 110 union Vec2D"}},
        {"class EditorWindowLayout",
         {"base class PrimoraClass 2", "v head 0 111 class EditorWindowLayout::EditorWindowNode * __ptr64",
          "f GetHead 2 0", "f AddWindow 2 0", "f Resize 2 0", "f ResizeAll 2 0", "f CloseWindow 2 0", "f Clear 2 0"}},
        {"struct EditorWindowLayout::EditorLayoutIterator",
         {"base struct std::iterator<struct std::bidirectional_iterator_tag,int,int,int * __ptr64,int & __ptr64> 2",
          "v previous 0 110 class EditorWindowLayout::EditorWindowNode * __ptr64",
          "v current 0 110 class EditorWindowLayout::EditorWindowNode * __ptr64"}},
        {"class EditorWindowLayout::EditorWindowNode",
         {"base class PrimoraClass 2", "v parent 2 110 class EditorWindowLayout::EditorWindowNode * __ptr64",
          "v minWindow 2 111 class EditorWindowLayout::EditorWindowNode * __ptr64", "v childDividerRatio 2 110 union Vec2D",
          "v middleWindow 2 111 class EditorWindowLayout::EditorWindowNode * __ptr64",
          "v windowList 2 110 class std::vector<class EditorWindow * __ptr64,class std::allocator<class EditorWindow * __ptr64> >",
          "v masterPos 2 110 union Vec2D", "v masterSize 2 110 union Vec2D", "f GetParent 2 0", "f GetSibling 2 0",
          "f IsWindow 2 0", "f IsSiblingAWindow 2 0", "f GetDividerSize 2 0", "f ValidateMasterSize 2 0"}},
        {"class EditorWindowSystem",
         {"v editorWindowList 0 111 class std::vector<class EditorWindow * __ptr64,class std::allocator<class EditorWindow * __ptr64> >",
          "v freeWindowList 0 110 class std::vector<class EditorWindow * __ptr64,class std::allocator<class EditorWindow * __ptr64> >",
          "v windowLayout 0 110 class EditorWindowLayout", "v selectedWindow 0 110 class EditorWindow * __ptr64"}},
    };
    // The fatal checks return from the test, so a missing type also ends the comparison of the
    // rows after it. A differing listing is reported and the loop goes on.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const TypeData* type = engine->rttiSys().FindType(row.name);
        ASSERT_NE(type, nullptr);
        // The kind must be settled before the cast below, because static_cast to ClassData checks
        // nothing at run time.
        ASSERT_EQ(type->kind, Class);
        EXPECT_EQ(Listing(static_cast<const ClassData&>(*type)), row.lines);
    }
}

// Looks up enumerations and compares their enumerators in stored order. The two ImGuizmo types
// must be found with kind Enum yet hold no enumerators, which differs from not being registered.
TEST_F(EditorRegistrationTest, EditorEnumerationsCarryTheirEnumeratorsAndTheGizmosNone)
{
    struct Row
    {
        const char* name;
        std::vector<std::string> names;
    };
    // The position in a list is also the expected value: in FileTypes, Others is 0, Folder is 1
    // and Any, the sixteenth name, is 15. Inserting an enumerator in the middle shifts the values
    // after it.
    const Row rows[] = {
        {"enum EditorCustomToolWindow::ConstraintType", {"Sphere", "Axis"}},
        {"enum EditorCustomToolWindow::ToolMode", {"Create", "Edit"}},
        {"enum EditorProfilerWindow::FunctionSortType", {"FunctionName", "SelfTime", "TotalTime"}},
        {"enum EditorProfilerWindow::HeapSortType", {"ClassName", "Count", "TotalSize", "Usage"}},
        {"enum EditorProjectSystem::FileTypes",
         {"Others", "Folder", "Model", "Fbx", "Texture", "RawImage", "Font", "Shader", "Audio", "Level", "Archetype",
          "Cpp", "Header", "LUT", "SkyBox", "Any"}},
        {"enum EditorSceneWindow::DrawCollider", {"None", "NonGhost", "Ghost", "Both"}},
        {"enum EditorSceneWindow::Tool", {"Move", "Select"}},
        {"enum EditorSceneWindow::ViewType", {"Free", "Side", "Top", "Front", "All"}},
        {"enum ImGuizmo::OPERATION", {}},
        {"enum ImGuizmo::MODE", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const TypeData* type = engine->rttiSys().FindType(row.name);
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(type->kind, Enum);
        std::vector<std::string> names;
        // Counts up with the loop, so the stored values must run 0, 1, 2 without a gap. For the
        // ImGuizmo rows the loop body doesn't run and the empty name list is what gets compared.
        int expectedValue = 0;
        for (const auto& [value, name] : static_cast<const EnumData&>(*type).values)
        {
            EXPECT_EQ(value, expectedValue++);
            names.push_back(name);
        }
        EXPECT_EQ(names, row.names);
    }
}

// Makes a window of each listed class through its registered create function and checks the state
// it has before anyone opens or docks it. Size and menu bar vary by class and come from the table;
// the remaining defaults are shared.
TEST_F(EditorRegistrationTest, WindowClassesAreMadeWithTheirDefaultsThroughTheRegistry)
{
    struct Row
    {
        const char* name;
        Vec2D size;
        bool menuBar;
    };
    const Row rows[] = {
        {"class EditorHelpWindow", V(600, 600), false},      {"class EditorSettingWindow", V(600, 600), false},
        {"class EditorProjectWindow", V(800, 500), false},   {"class EditorArchetypeWindow", V(1200, 800), false},
        {"class EditorHierarchyWindow", V(300, 500), false}, {"class EditorInspectorWindow", V(300, 800), false},
        {"class EditorSceneWindow", V(600, 600), true},      {"class EditorGameWindow", V(800, 500), false},
        {"class EditorConsoleWindow", V(800, 800), true},    {"class EditorProfilerWindow", V(800, 500), true},
        {"class EditorFunctionViewerWindow", V(1000, 800), false}, {"class EditorAnimationWindow", V(600, 600), false},
        {"class EditorMaterialEditorWindow", V(600, 600), false},  {"class EditorCustomToolWindow", V(600, 600), false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The cast comes before the null check, which works because a null pointer stays null
        // through static_cast.
        const auto* cls = static_cast<const ClassData*>(engine->rttiSys().FindType(row.name));
        ASSERT_NE(cls, nullptr);
        // Both fatal checks stand before the object is made. After creation the checks are
        // non-fatal, so a failing one still reaches the destroy call at the end of the loop.
        ASSERT_NE(cls->create, nullptr);
        auto* window = static_cast<EditorWindow*>(cls->create());
        // Compares the dynamic type of the object with the requested name, which catches a create
        // function registered under the wrong class.
        EXPECT_EQ(RuntimeTypeName(*window), row.name);
        EXPECT_EQ(window->GetName(), "Empty");
        EXPECT_TRUE(window->GetSize() == row.size);
        EXPECT_EQ(window->HasMenuBar(), row.menuBar);
        EXPECT_TRUE(window->GetPosition() == Vec2D());
        EXPECT_TRUE(window->GetMinSize() == Vec2D(300.0f, 300.0f));
        EXPECT_FALSE(window->IsOpen());
        EXPECT_FALSE(window->IsVisible());
        EXPECT_EQ(window->GetDockNode(), nullptr);
        // A window has no mouse help yet or a numbered list of it.
        const std::string help = window->GetMouseControlHelp();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The help text itself is printed on failure.
        EXPECT_TRUE(help.empty() || help.rfind("1. ", 0) == 0) << help;
        // The object is released through the same class entry that made it, which keeps creation
        // and destruction paired.
        cls->destroy(window);
    }
}
} // namespace
