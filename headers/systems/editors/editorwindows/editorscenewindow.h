#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/editors/gizmo/imguizmo.h"

// The scene view: the open levels through four editor cameras, one view or all four.
class EditorSceneWindow : public EditorWindow
{
public:
    // Which colliders are debug-drawn.
    enum DrawCollider : int
    {
        None = 0,
        NonGhost = 1,
        Ghost = 2,
        Both = 3,
    };
    // What the left mouse button does in a view.
    enum Tool : int
    {
        Move = 0,
        Select = 1,
    };
    // A camera's view; All shows the four.
    enum ViewType : int
    {
        Free = 0,
        Side = 1,
        Top = 2,
        Front = 3,
        All = 4,
    };

    // The gizmo's operation, axes and snap step.
    struct SceneGizmo
    {
        ImGuizmo::OPERATION gizmoType = ImGuizmo::TRANSLATE;
        ImGuizmo::MODE gizmoSpace = ImGuizmo::WORLD;
        float snapValue = 1.0f;

        VESPER_TYPE_NAME_IN_CLASS(SceneGizmo, "struct EditorSceneWindow::SceneGizmo");
    };

    // One view's camera; only its light and projection choices are stored.
    struct SceneCamera
    {
        bool hasLight = true;
        bool is2D = false;
        // [editor windows] name, view, the camera object with its camera and light.

        VESPER_TYPE_NAME_IN_CLASS(SceneCamera, "struct EditorSceneWindow::SceneCamera");
    };

    EditorSceneWindow();

    void Start() override;
    void Render() override;
    void End() override;
    const char* GetMouseControlHelp() override;
    const char* GetKeyboardControlHelp() override;

private:
    friend struct EditorTypeRegistration;

    DrawCollider colliderType = None;
    Tool mouseTool = Select;
    // Camera speed in world units per frame of the movement keys.
    float multiplier = 1.0f;
    SceneGizmo sceneGizmo;
    // One camera per view, indexed by the view.
    SceneCamera sceneCameraList[4];
    ViewType viewType = Free;
    // The view with keyboard control; never All.
    ViewType selectedView = Free;

    VESPER_ALLOCATION_FAMILY(EditorSceneWindow, "class EditorSceneWindow");
};

VESPER_ENUM_NAME(EditorSceneWindow::DrawCollider);
VESPER_ENUM_NAME(EditorSceneWindow::Tool);
VESPER_ENUM_NAME(EditorSceneWindow::ViewType);
