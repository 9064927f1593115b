#pragma once

struct RegistrationRun;

// The class blocks of the editor's types: the editor windows and their records, the window system
// with its docking layout, and the editor's drag-and-drop and project systems.
// Each registers one class in the order of its list (registrationlist.h).
struct EditorTypeRegistration
{
    static void RegisterEditorAnimationWindow(RegistrationRun& run);
    static void RegisterEditorArchetypeWindow(RegistrationRun& run);
    static void RegisterEditorConsoleWindow(RegistrationRun& run);
    static void RegisterEditorCustomToolWindow(RegistrationRun& run);
    static void RegisterEditorDragDropSystem(RegistrationRun& run);
    static void RegisterEditorDragDropSystemTargetData(RegistrationRun& run);
    static void RegisterEditorFunctionViewerWindow(RegistrationRun& run);
    static void RegisterEditorGameWindow(RegistrationRun& run);
    static void RegisterEditorHelpWindow(RegistrationRun& run);
    static void RegisterEditorHierarchyWindow(RegistrationRun& run);
    static void RegisterEditorInspectorWindow(RegistrationRun& run);
    static void RegisterEditorMaterialEditorWindow(RegistrationRun& run);
    static void RegisterEditorProfilerWindow(RegistrationRun& run);
    static void RegisterEditorProjectSystem(RegistrationRun& run);
    static void RegisterEditorProjectWindow(RegistrationRun& run);
    static void RegisterEditorSceneWindow(RegistrationRun& run);
    static void RegisterEditorSceneWindowSceneCamera(RegistrationRun& run);
    static void RegisterEditorSceneWindowSceneGizmo(RegistrationRun& run);
    static void RegisterEditorSettingWindow(RegistrationRun& run);
    static void RegisterEditorWindow(RegistrationRun& run);
    static void RegisterEditorWindowLayout(RegistrationRun& run);
    static void RegisterEditorWindowLayoutEditorLayoutIterator(RegistrationRun& run);
    static void RegisterEditorWindowLayoutEditorWindowNode(RegistrationRun& run);
    static void RegisterEditorWindowSystem(RegistrationRun& run);
};
