#pragma once

class RTTISystem;

// The registration of the editor's types, one function per enumeration and per class, called in
// the order of the registration table: the editor windows and their records, the window system
// with its docking layout, and the editor's drag-and-drop and project systems.
struct EditorTypeRegistration
{
    static void Register(RTTISystem& registry);

    // [SECTION] Enumerations
    static void RegisterEditorCustomToolWindowConstraintType(RTTISystem& registry);
    static void RegisterEditorCustomToolWindowToolMode(RTTISystem& registry);
    static void RegisterEditorProfilerWindowFunctionSortType(RTTISystem& registry);
    static void RegisterEditorProfilerWindowHeapSortType(RTTISystem& registry);
    static void RegisterEditorSceneWindowDrawCollider(RTTISystem& registry);
    static void RegisterEditorSceneWindowTool(RTTISystem& registry);
    static void RegisterEditorSceneWindowViewType(RTTISystem& registry);

    // [SECTION] Classes
    static void RegisterEditorAnimationWindow(RTTISystem& registry);
    static void RegisterEditorArchetypeWindow(RTTISystem& registry);
    static void RegisterEditorConsoleWindow(RTTISystem& registry);
    static void RegisterEditorCustomToolWindow(RTTISystem& registry);
    static void RegisterEditorDragDropSystem(RTTISystem& registry);
    static void RegisterEditorFunctionViewerWindow(RTTISystem& registry);
    static void RegisterEditorGameWindow(RTTISystem& registry);
    static void RegisterEditorHelpWindow(RTTISystem& registry);
    static void RegisterEditorHierarchyWindow(RTTISystem& registry);
    static void RegisterEditorInspectorWindow(RTTISystem& registry);
    static void RegisterEditorMaterialEditorWindow(RTTISystem& registry);
    static void RegisterEditorProfilerWindow(RTTISystem& registry);
    static void RegisterEditorProjectSystem(RTTISystem& registry);
    static void RegisterEditorProjectWindow(RTTISystem& registry);
    static void RegisterEditorSceneWindow(RTTISystem& registry);
    static void RegisterEditorSceneWindowSceneCamera(RTTISystem& registry);
    static void RegisterEditorSceneWindowSceneGizmo(RTTISystem& registry);
    static void RegisterEditorSettingWindow(RTTISystem& registry);
    static void RegisterEditorWindow(RTTISystem& registry);
    static void RegisterEditorWindowLayout(RTTISystem& registry);
    static void RegisterEditorWindowLayoutEditorLayoutIterator(RTTISystem& registry);
    static void RegisterEditorWindowLayoutEditorWindowNode(RTTISystem& registry);
    static void RegisterEditorWindowSystem(RTTISystem& registry);
};
