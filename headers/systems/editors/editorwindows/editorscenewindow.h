#pragma once

#include "systems/core/math/mtx44.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/editors/gizmo/imguizmo.h"
#include "systems/engines/editoridle.h"
#include "systems/input/keycode.h"
#include "vesperengines/gameobject.h"

#include <functional>
#include <list>
#include <string>
#include <vector>

class Camera;
class Transform;
class LightComponent;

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
        // The label under the view and the identifier of its child region.
        std::string name;
        ViewType view = Free;
        // Editor-only: the object is in no level.
        GameObject cameraObject;
        Camera* camera = nullptr;
        LightComponent* light = nullptr;
        // What the view's last picture was drawn with; a copy draws its own first.
        EditorIdle::ViewPicture drawnWith;

        SceneCamera() = default;
        // A copy has a camera object of its own, with copies of the original's components: two
        // cameras never share, and so never both delete, one component.
        SceneCamera(const SceneCamera& other);
        SceneCamera& operator=(const SceneCamera& other);
        ~SceneCamera() = default;

        // Writes the projection the view draws with: orthographic for a 2D view, scaled by the
        // camera's distance from the origin plane, else the camera's own perspective.
        void ComputeProjection();

        VESPER_TYPE_NAME_IN_CLASS(SceneCamera, "struct EditorSceneWindow::SceneCamera");
    };

    EditorSceneWindow();

    void Start() override;
    void Render() override;
    void End() override;
    const char* GetMouseControlHelp() override;
    const char* GetKeyboardControlHelp() override;

    // The views of this frame: each camera's target drawn, framed and labelled, with its input.
    void RenderViews();
    // One view's wheel, mouse and gizmo; origin is the view's top-left screen corner.
    void UpdateView(SceneCamera& camera, Vec2D origin);
    // The view's press, drag and pick; true in the frame its own press began a drag of the view.
    bool HandleMouse(SceneCamera& camera, Vec2D origin);
    // The Select tool's left drag: its rectangle, and on the press frame the pick of the object under
    // the press, which replaces the selection or, with Ctrl, toggles the object in it.
    void SelectAt(Vec2D origin, Vec2D mouse);
    // The movement and settings keys, while this window has the editor's focus.
    void HandleKeyboard(SceneCamera& camera);
    // The menu bar's settings and the "Camera Setting" popup.
    void RenderSettingsBar();
    // The free view's orientation cube, whose click switches that view between 2D and 3D.
    void RenderOrientationCube(Vec2D origin);

    // The gizmo of the selection in one view: pivot, handles, the drag's writes and, when the drag
    // ends, the "Use Gizmo" task. A press the view took (a pick, a pan, an orbit) starts no drag
    // of the gizmo, which may only now stand under it.
    void UpdateGizmo(SceneCamera& camera, bool viewTookPress);
    // Writes values[i] as the component type and space choose into the object at paths[i], skipping
    // paths that no longer resolve, tells the object's components of the change and marks its level.
    static void ApplyGizmoValues(ImGuizmo::OPERATION type, ImGuizmo::MODE space,
                                 const std::vector<std::list<unsigned long long>>& paths,
                                 const std::vector<Vec3D>& values);
    // Every stored value of one transform.
    struct TransformFields
    {
        Vec3D localPosition, worldPosition, localRotation, worldRotation, localScale, worldScale;
        Mtx44 translationMatrix, rotationMatrix, scaleMatrix, worldRotationMatrix, transformMatrix;
        Vec3D axes[3];
    };
    // The transforms of an object and its descendants, depth first, as a drag found them.
    using SubtreeTransforms = std::vector<TransformFields>;
    static SubtreeTransforms CaptureTransforms(const GameObject& object);
    // Puts saved[i] back into the subtree at paths[i] as ApplyGizmoValues writes, bit for bit; a
    // subtree whose shape changed since gets its own local values back through the setters.
    static void RestoreTransforms(ImGuizmo::OPERATION type, ImGuizmo::MODE space,
                                  const std::vector<std::list<unsigned long long>>& paths,
                                  const std::vector<SubtreeTransforms>& saved);

    // Moves each camera object onto the centre of object's active subtree and backs it off along
    // its own back vector by the subtree's extent.
    static void FocusOnObject(GameObject* object, std::vector<GameObject*> cameras);

    // The first scene window of a window list, or null.
    static EditorSceneWindow* Find(const std::vector<EditorWindow*>& windows);
    // The camera of a view (Free to Front).
    SceneCamera& GetSceneCamera(ViewType view) { return sceneCameraList[view]; }
    // The camera of the view with keyboard control.
    Camera* GetSelectedCamera() const { return sceneCameraList[selectedView].camera; }
    // Views drawn anew since the window was made; a kept picture does not count.
    int GetViewsDrawn() const { return viewsDrawn; }

    // The object drawn at a pixel of a view's render target, or null; when empty, the renderer's
    // object-id buffer answers.
    std::function<GameObject*(int x, int y)> objectAtPixel;

private:
    friend struct EditorTypeRegistration;
    friend struct SceneWindowAccess;

    // write(i, transform) for each path that resolves, then the change told to the object's
    // components (as the gizmo's member) and its level marked.
    static void WriteGizmoObjects(ImGuizmo::OPERATION type, ImGuizmo::MODE space,
                                  const std::vector<std::list<unsigned long long>>& paths, std::size_t count,
                                  const std::function<void(std::size_t, Transform&)>& write);

    DrawCollider colliderType = None;
    Tool mouseTool = Select;
    // Camera speed in world units per frame of the movement keys.
    float multiplier = 1.0f;
    SceneGizmo sceneGizmo;
    // One camera per view, indexed by the view.
    SceneCamera sceneCameraList[4];
    // Views drawn anew since the window was made; a kept picture does not count.
    int viewsDrawn = 0;
    ViewType viewType = Free;
    // The view with keyboard control; never All.
    ViewType selectedView = Free;
    // One view's size in pixels, recomputed every frame.
    Vec2D viewSize;

    // The one drag of all views, from a button's press in a view to its release.
    bool dragging = false;
    KeyCode dragButton = KeyCode::Mouse0;
    Vec2D dragAnchor;
    bool orbitStarted = false;
    Vec2D orbitLast;
    // The gizmo's drag, shared by all views: the objects' paths and values before it and after its
    // latest step, in the same order.
    bool gizmoDragging = false;
    std::vector<std::list<unsigned long long>> gizmoPaths;
    std::vector<Vec3D> gizmoOldValues;
    std::vector<SubtreeTransforms> gizmoOldTransforms;
    std::vector<Vec3D> gizmoNewValues;
    // Per view, whether the mouse was on its gizmo when that view last drew it.
    bool gizmoHovered[4] = {false, false, false, false};
    // How long each repeating digit key has been held, in seconds.
    float multiplierHold = 0.0f;
    float snapHold = 0.0f;
    float colliderHold = 0.0f;

    VESPER_ALLOCATION_FAMILY(EditorSceneWindow, "class EditorSceneWindow");
};

VESPER_ENUM_NAME(EditorSceneWindow::DrawCollider);
VESPER_ENUM_NAME(EditorSceneWindow::Tool);
VESPER_ENUM_NAME(EditorSceneWindow::ViewType);
