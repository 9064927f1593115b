/*
 * Draws the scene into one view or four, each with its own camera, and lets mouse and keys move
 * the cameras, pick objects and drag a gizmo over the selection. A frame runs from the settings
 * bar through the debug shapes to the views, and ends with the keys. Within a view the order is
 * projection, picture, mouse, gizmo and drop target, because later steps test the image as the
 * last item drawn. The selection belongs to the editor engine and is shared with the hierarchy
 * window. A gizmo drag spans frames: its values stay in members until release, when a changed drag
 * becomes one undoable task.
 */
#include "systems/editors/editorwindows/editorscenewindow.h"

#include "systems/editors/editorwindows/editorhierarchywindow.h"

#include "systems/core/math/mtx44.h"
#include "systems/core/reflection/classdata.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorsystems/editorwidgethelpers.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "systems/input/input.h"
#include "vesperengines/components/collider2d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>

namespace
{
constexpr float Pi = 3.14159265f;
// The gap around and between the views, in pixels.
constexpr float ViewGap = 5.0f;
// The views start below the window's menu bar.
constexpr float MenuBarHeight = 27.0f;
// The floor for multiplier and snapValue. Snapping divides by its value, so UpdateView lifts both
// to this before the gizmo runs.
constexpr float MinimumStep = 0.01f;
// A held repeating key steps after this long, then about every RepeatStep seconds.
constexpr float RepeatDelay = 0.2f;
constexpr float RepeatStep = 0.02f;

using Clock = std::chrono::high_resolution_clock;

float SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<float>(Clock::now() - start).count();
}

float Dot(const Vec3D& a, const Vec3D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The sixteen values lie row by row, so a column's entries are four apart: column 2 is m[2], m[6]
// and m[10].
Vec3D ColumnOf(const Mtx44& m, int column)
{
    return Vec3D(m.m[column], m.m[4 + column], m.m[8 + column]);
}

Vec3D Xyz(const Vec4D& v)
{
    return Vec3D(v.x, v.y, v.z);
}

Vec2D MousePosition()
{
    const ImVec2 mouse = ImGui::GetMousePos();
    return Vec2D(mouse.x, mouse.y);
}

EditorEngine* Editor()
{
    return EditorEngine::GetRunning();
}

// The gizmo's component of a transform as its operation and space choose, and its member's name.
Vec3D GizmoValue(const Transform& t, ImGuizmo::OPERATION type, ImGuizmo::MODE space)
{
    const bool world = space == ImGuizmo::WORLD;
    switch (type)
    {
    case ImGuizmo::ROTATE:
        return world ? t.GetWorldRotation() : t.GetLocalRotation();
    case ImGuizmo::SCALE:
        return world ? t.GetWorldScale() : t.GetLocalScale();
    default:
        return world ? t.GetWorldPosition() : t.GetLocalPosition();
    }
}

// Has to choose the same component as GizmoValue and GizmoMemberName for a given type and space.
// Otherwise a drag would read one member, write another and report a third.
void SetGizmoValue(Transform& t, ImGuizmo::OPERATION type, ImGuizmo::MODE space, const Vec3D& v)
{
    const bool world = space == ImGuizmo::WORLD;
    switch (type)
    {
    case ImGuizmo::ROTATE:
        world ? t.SetWorldRotation(v) : t.SetLocalRotation(v);
        break;
    case ImGuizmo::SCALE:
        world ? t.SetWorldScale(v) : t.SetLocalScale(v);
        break;
    default:
        world ? t.SetWorldPosition(v) : t.SetLocalPosition(v);
        break;
    }
}

// The names must match the variables registered for Transform, since WriteGizmoObjects looks them
// up. A name that is not found leaves out the change callback, but the value is still written.
const char* GizmoMemberName(ImGuizmo::OPERATION type, ImGuizmo::MODE space)
{
    const bool world = space == ImGuizmo::WORLD;
    switch (type)
    {
    case ImGuizmo::ROTATE:
        return world ? "worldRotation" : "localRotation";
    case ImGuizmo::SCALE:
        return world ? "worldScale" : "localScale";
    default:
        return world ? "worldPosition" : "localPosition";
    }
}

// An object outside any level is passed over.
void MarkLevelOf(const GameObject* object)
{
    if (object != nullptr && object->GetCurrentLevel() != nullptr)
        object->GetCurrentLevel()->isModified = true;
}

// DebugDraw of each enabled component of object, in list order.
void DebugDrawComponents(const GameObject& object)
{
    for (Component* component : object.GetAllComponents())
        if (component != nullptr && component->IsEnabled())
            EditorObjectAccess::DebugDraw(*component);
}

// DebugDraw of every active descendant's enabled components, depth first; an inactive object
// hides its whole subtree.
void DebugDrawActiveDescendants(const GameObject& object)
{
    for (GameObject* child : object.GetChildrens())
    {
        if (child == nullptr || !child->GetIsActive())
            continue;
        DebugDrawComponents(*child);
        DebugDrawActiveDescendants(*child);
    }
}

// A value other than the three named here hides every collider.
bool ShowsCollider(EditorSceneWindow::DrawCollider filter, bool isGhost)
{
    switch (filter)
    {
    case EditorSceneWindow::NonGhost:
        return !isGhost;
    case EditorSceneWindow::Ghost:
        return isGhost;
    case EditorSceneWindow::Both:
        return true;
    default:
        return false;
    }
}

// The colliders of object's active descendants that pass filter, 2D before 3D, depth first.
void DebugDrawColliders(const GameObject& object, EditorSceneWindow::DrawCollider filter)
{
    // Starts at the children, so a collider on object itself is not drawn; RenderViews passes in a
    // level's root.
    for (GameObject* child : object.GetChildrens())
    {
        if (child == nullptr || !child->GetIsActive())
            continue;
        for (Collider2D* collider : child->GetColliders2D())
            if (collider != nullptr && collider->IsEnabled() && ShowsCollider(filter, collider->isGhost))
                EditorObjectAccess::DebugDraw(*collider);
        for (Collider3D* collider : child->GetColliders3D())
            if (collider != nullptr && collider->IsEnabled() && ShowsCollider(filter, collider->isGhost))
                EditorObjectAccess::DebugDraw(*collider);
        DebugDrawColliders(*child, filter);
    }
}

// The post-render step of object's renderer and of every descendant's, active or not.
void PostRenderSubtree(const GameObject& object)
{
    // An object without a renderer or a level is skipped, but its children are still visited.
    if (MeshRenderer* renderer = object.GetMeshRenderer())
        if (object.GetCurrentLevel() != nullptr)
            renderer->MeshRendererPostUpdate(false);
    for (GameObject* child : object.GetChildrens())
        if (child != nullptr)
            PostRenderSubtree(*child);
}

// The selected objects the gizmo moves: those with a transform and no selected ancestor, which
// follow their ancestor instead of moving twice.
std::vector<GameObject*> GizmoTargets(const std::list<GameObject*>& selection)
{
    // With a parent and its child both selected just the parent is returned. Moving the parent
    // already carries the child along, and a second move would shift it twice. The order of the
    // selection is kept.
    std::vector<GameObject*> targets;
    for (GameObject* object : selection)
    {
        if (object == nullptr || object->GetTransform() == nullptr)
            continue;
        const bool underSelected = std::any_of(selection.begin(), selection.end(), [object](GameObject* other) {
            return other != nullptr && other != object && object->IsChildOf(other);
        });
        if (!underSelected)
            targets.push_back(object);
    }
    return targets;
}

// The mean of angles in degrees taken on the circle, so 350 and 10 meet at 0, on the turn
// nearest near.
float MeanAngle(const std::vector<float>& degrees, float near)
{
    // Adding up sines and cosines avoids the jump at 360. For 350 and 10 the sines cancel and
    // atan2 gives 0; with near at 350 the last step adds one turn, since (350 - 0) / 360 rounds to
    // 1, and returns 360. A lone 270 comes out of atan2 as -90 and is brought back to 270 the same
    // way.
    double s = 0.0;
    double c = 0.0;
    for (float d : degrees)
    {
        s += std::sin(d * Pi / 180.0);
        c += std::cos(d * Pi / 180.0);
    }
    const float mean = static_cast<float>(std::atan2(s, c) * 180.0 / Pi);
    return mean + 360.0f * std::round((near - mean) / 360.0f);
}

Mtx44 Transposed(const Mtx44& m)
{
    Mtx44 out;
    mtx44Transpose(out, m);
    return out;
}

// A true answer also means that an editor is running, which RenderViews relies on when it uses
// Editor() without a test.
bool IsSelectedWindow(const EditorWindow* window)
{
    EditorEngine* editor = Editor();
    return editor != nullptr && editor->windowSystem.selectedWindow == window;
}

// One of the presets of the free camera's "Camera Setting" popup.
struct ViewPreset
{
    std::string name;
    Vec3D rotation;
};

// Built once and kept, because the settings bar makes each preset's label from its address, which
// has to be the same in every frame.
const std::vector<ViewPreset>& ViewPresets()
{
    static const std::vector<ViewPreset> presets = {
        {"Top", Vec3D(-90.0f, 0.0f, 0.0f)},  {"Left", Vec3D(0.0f, 90.0f, 0.0f)},
        {"Front", Vec3D(0.0f, 0.0f, 0.0f)},  {"Right", Vec3D(0.0f, -90.0f, 0.0f)},
        {"Back", Vec3D(0.0f, 180.0f, 0.0f)}, {"Bottom", Vec3D(90.0f, 0.0f, 0.0f)},
    };
    return presets;
}

// A combo over an enumeration-like int field, with its tooltip while hovered.
template<typename E>
void SettingCombo(E& field, const char* const* items, int count, const char* tooltip)
{
    // Combo edits an int, so the value goes through a copy and is written back only on a choice.
    // The index is cast straight to E: the item texts must follow the enumerators' order from 0.
    // The second count lets the list show its items without scrolling.
    int value = static_cast<int>(field);
    if (ImGui::Combo(IMGUI::MakeHiddenLabel(&field).c_str(), &value, items, count, count))
        field = static_cast<E>(value);
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", tooltip);
}

// Dragging keeps the field between MinimumStep and 100. A number typed into the box can fall
// outside that range, and UpdateView then restores the lower bound.
void SettingDrag(const char* text, float& field, const char* tooltip)
{
    ImGui::TextUnformatted(text);
    ImGui::DragFloat(IMGUI::MakeHiddenLabel(&field).c_str(), &field, 0.1f, MinimumStep, 100.0f, "%.2f");
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", tooltip);
}

// Steps a repeating setting: at once on the press, then after the hold delay about every step.
template<typename Step>
void RepeatKey(KeyCode key, float& held, Step step)
{
    // A press steps at once. Held on, the key steps when held passes 0.2 and gives back 0.02: at
    // 0.01 seconds a frame, 0.21 drops to 0.19 and the next step follows about two frames later. A
    // call steps at most once, so with frames longer than RepeatStep there is one step a frame.
    if (Input::GetKey(key))
        held += ImGui::GetIO().DeltaTime;
    else
        held = 0.0f;
    if (Input::GetKeyDown(key) || held > RepeatDelay)
    {
        step();
        held -= RepeatStep;
    }
}
} // namespace

// [SECTION] Scene cameras

EditorSceneWindow::SceneCamera::SceneCamera(const SceneCamera& other)
{
    *this = other;
}

// Makes a deep copy: the components are added anew to this object's own cameraObject, and camera
// and light are pointed at the copies, not at those of other.
EditorSceneWindow::SceneCamera& EditorSceneWindow::SceneCamera::operator=(const SceneCamera& other)
{
    // Without this test a self-assignment would remove the very components it is about to copy.
    if (this == &other)
        return *this;
    hasLight = other.hasLight;
    is2D = other.is2D;
    name = other.name;
    view = other.view;
    // Ends because each RemoveComponent shortens the list. The two pointers are cleared right
    // after, as they named components that are now gone.
    while (!cameraObject.GetAllComponents().empty())
        cameraObject.RemoveComponent(cameraObject.GetAllComponents().back());
    camera = nullptr;
    light = nullptr;
    for (Component* component : other.cameraObject.GetAllComponents())
    {
        Component* copy = component != nullptr ? cameraObject.AddComponent(*component) : nullptr;
        // The source's own pointers tell which copy is the camera and which the light. If other
        // has none, the pointer here stays null.
        if (component == other.camera)
            camera = static_cast<Camera*>(copy);
        else if (component == other.light)
            light = static_cast<LightComponent*>(copy);
    }
    return *this;
}

// A 3D view uses the camera's own projection. A 2D view gets an orthographic one written straight
// into m_projMtx, scaled by the camera's distance from the origin, so moving the camera back and
// forth zooms.
void EditorSceneWindow::SceneCamera::ComputeProjection()
{
    if (camera == nullptr)
        return;
    Camera& cam = *camera;
    Transform* transform = cameraObject.GetTransform();
    if (!is2D || transform == nullptr)
    {
        cam.ComputeProjMtx();
        return;
    }
    // Column 2 of the rotation is the axis pointing back out of the view. The dot product measures
    // how far along it the camera stands from the plane through the origin.
    const Vec3D axis = ColumnOf(Transform::RotationMatrix(transform->GetWorldRotation()), 2);
    float distance = Dot(axis, transform->GetWorldPosition());
    // At a distance of -4 the camera moves 1 - (-4) = 5 along the axis and ends at 1.
    if (distance < 1.0f)
    {
        // A 2D view never comes closer than 1 to the origin plane, so its scale stays finite.
        transform->SetWorldPosition(transform->GetWorldPosition() + axis * (1.0f - distance));
        distance = 1.0f;
    }
    // Half the height equals the distance. At distance 10 with a width to height ratio of 1.5 the
    // view spans 20 by 30 units, so the scales are 1/10 and 1/15.
    const float halfHeight = distance;
    const float halfWidth = distance * cam.m_width / cam.m_height;
    const float depth = cam.m_far - cam.m_near;
    Mtx44& p = cam.m_projMtx;
    p.Identity();
    p.m[0] = 1.0f / halfWidth;
    p.m[5] = 1.0f / halfHeight;
    // Maps depth to the range 0 to 1: a point at -m_near along the view's z gives 0, one at -m_far
    // gives 1.
    p.m[10] = -1.0f / depth;
    p.m[11] = -cam.m_near / depth;
}

// [SECTION] Hooks

EditorSceneWindow::EditorSceneWindow() : EditorWindow(Vec2D(600.0f, 600.0f), true) {}

// Gives each view's camera object a transform, a camera and a light, then sets the names, types
// and directions. The transform goes on first, and End takes it off last.
void EditorSceneWindow::Start()
{
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    for (SceneCamera& c : sceneCameraList)
    {
        c.cameraObject.AddComponent<Transform>();
        // The renderer's active camera is remembered and put back, so that adding a scene camera
        // does not leave the renderer drawing through it.
        Camera* active = renderer != nullptr ? renderer->GetActiveCam() : nullptr;
        c.camera = c.cameraObject.AddComponent<Camera>();
        if (renderer != nullptr)
            renderer->SetActiveCamera(active);
        c.light = c.cameraObject.AddComponent<LightComponent>();
        if (c.light != nullptr)
        {
            c.light->SetLight(Directional);
            c.light->SetIsEnabled(c.hasLight);
        }
    }
    static const char* const names[] = {"", "Side", "Top", "Front"};
    // The index serves as ViewType here and as COLBUFTYPE in RenderViews, so the order of the
    // names has to follow both. View 0 is the free one and the only one to start in 3D.
    for (int i = 0; i < 4; ++i)
    {
        sceneCameraList[i].name = names[i];
        sceneCameraList[i].view = static_cast<ViewType>(i);
        if (i > 0)
            sceneCameraList[i].is2D = true;
    }
    // Side and Top get the angles of the "Right" and "Top" presets. Front needs nothing, since its
    // direction is the zero rotation.
    if (Transform* side = sceneCameraList[Side].cameraObject.GetTransform())
        side->SetWorldRotation(0.0f, -90.0f, 0.0f);
    if (Transform* top = sceneCameraList[Top].cameraObject.GetTransform())
        top->SetWorldRotation(-90.0f, 0.0f, 0.0f);
}

void EditorSceneWindow::Render()
{
    RenderSettingsBar();
    RenderViews();
}

// Undoes Start in reverse order. The pointers are cleared because drawing and input test them
// before use.
void EditorSceneWindow::End()
{
    for (SceneCamera& c : sceneCameraList)
    {
        c.cameraObject.RemoveComponent(c.light);
        c.light = nullptr;
        c.cameraObject.RemoveComponent(c.camera);
        c.camera = nullptr;
        c.cameraObject.RemoveComponent(c.cameraObject.GetTransform());
    }
}

const char* EditorSceneWindow::GetMouseControlHelp()
{
    return "1. Hold right click to rotate.\n\n"
           "2. Hold the middle mouse button to translate.\n\n"
           "3. Left click an object to select it.\n\n"
           "4. Double click or Ctrl + Click the Editor camera adjustment textbox to input desired speed.\n\n"
           "5. Drag for multi-selection within the Scene. -- Not working for now.\n\n"
           "6. Ctrl + Drag to snap objects.\n\n"
           "7. Ctrl + select to select multiple objects.";
}

const char* EditorSceneWindow::GetKeyboardControlHelp()
{
    return "1. W, A, S, D to move the camera around in 3D space.\n\n"
           "2. Q to move the camera up, E to move the camera down in 3D space.\n\n"
           "3. Use Num 1, Num 2, Num 3 to switch the gizmo between Translation, Rotation and Scale mode "
           "respectively.\n\n"
           "4. Use Num 4 to adjust the speed of the Editor camera. Can be held to go faster.\n\n"
           "5. Ctrl + C to copy object, Ctrl + V to paste object at location within the Scene window.";
}

// Returns the first scene window in list order, or null if the list has none.
EditorSceneWindow* EditorSceneWindow::Find(const std::vector<EditorWindow*>& windows)
{
    for (EditorWindow* window : windows)
        if (auto* scene = dynamic_cast<EditorSceneWindow*>(window))
            return scene;
    return nullptr;
}

// [SECTION] Views

void EditorSceneWindow::RenderViews()
{
    // The space left in the window is the starting size; it is cut down further below. The views
    // themselves are placed from the window's corner on screen, below the menu bar.
    const ImVec2 available = ImGui::GetContentRegionAvail();
    viewSize = Vec2D(available.x, available.y);
    const ImVec2 corner = ImGui::GetWindowPos();
    const Vec2D anchor(corner.x, corner.y + MenuBarHeight);

    EditorEngine* editor = Editor();
    const bool playing = EditorTaskSystem::IsPlaying();
    const Clock::time_point debugStart = Clock::now();
    if (editor != nullptr)
    {
        // Before the views, so the shapes show in every one of them.
        for (GameObject* object : editor->GetSelection())
        {
            if (object == nullptr || !object->GetIsActive())
                continue;
            DebugDrawComponents(*object);
            DebugDrawActiveDescendants(*object);
        }
        if (GameEngine* game = GameEngine::gameEngine)
            for (Level* level : game->allLevels)
                if (level != nullptr)
                    DebugDrawColliders(level->root, colliderType);
        // Sets the frame's total anew with the time spent on debug shapes; the views add theirs in
        // the loop.
        editor->sceneRenderTime = SecondsSince(debugStart);
    }

    // With 1010 by 610 pixels available, four views get 505 by 305 less the gap, so 500 by 300
    // each. A single view gets 1005 by 605. SelectAt and the orientation cube read the same
    // viewSize.
    if (viewType == All)
        viewSize = Vec2D(viewSize.x * 0.5f, viewSize.y * 0.5f);
    viewSize = Vec2D(viewSize.x - ViewGap, viewSize.y - ViewGap);
    const float width = viewSize.x;
    const float height = viewSize.y;
    const ImVec2 size(width, height);

    // Four views run through indices 0 to 3. A single view's type is its own index, so the loop
    // then runs once.
    const int first = viewType == All ? 0 : static_cast<int>(viewType);
    const int last = viewType == All ? 3 : static_cast<int>(viewType);
    for (int i = first; i <= last; ++i)
    {
        SceneCamera& c = sceneCameraList[i];
        // The remainder picks the column and the quotient the row. For view 3 at 500 by 300 that
        // is 505 + 5 = 510 to the right of the anchor and 305 below it.
        const Vec2D origin =
            viewType == All ? Vec2D(anchor.x + static_cast<float>(i % 2) * (width + ViewGap) + ViewGap,
                                    anchor.y + static_cast<float>(i / 2) * (height + ViewGap))
                            : Vec2D(anchor.x + ViewGap, anchor.y);
        ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y));
        // Dear ImGui refuses an empty identifier at a window's root, so the unnamed free view is "##".
        ImGui::BeginChild(c.name.empty() ? "##" : c.name.c_str(), size, false, 0);
        // Both calls belong inside the child window: SetDrawlist takes the current window's draw
        // list, and the rectangle ties the gizmo to this view's part of the screen.
        ImGuizmo::SetRect(origin.x, origin.y, width, height);
        ImGuizmo::SetDrawlist();

        if (c.camera != nullptr && height > 0.0f)
        {
            // The height test above keeps this division from dividing by zero. With a field of
            // view of 90 degrees and an aspect of 2, m_width is 1 * 2 * 5 * 2 = 20 and m_height
            // 10.
            const float aspect = width / height;
            c.camera->m_width = std::tan(c.camera->fieldOfView * Pi / 180.0f * 0.5f) * aspect * 5.0f * 2.0f;
            c.camera->m_height = c.camera->m_width / aspect;
            // ComputeProjection has to come second, because for a 2D view it overwrites the matrix
            // made here.
            c.camera->ComputeProjMtx();
            c.ComputeProjection();
        }

        const Clock::time_point viewStart = Clock::now();
        GraphicEngine* renderer = GraphicEngine::GetExisting();
        // A view whose camera, size and scene are as at its last picture keeps that picture.
        const bool redraw = editor == nullptr || editor->idle.ViewNeedsDrawing(c.drawnWith, EditorIdle::KeyOf(c.camera, width, height));
        // Counts the pictures asked for. A view that is not redrawn still shows its last texture
        // below.
        if (redraw)
            ++viewsDrawn;
        if (redraw && renderer != nullptr && c.camera != nullptr)
        {
            // The renderer draws through its active camera, so this view's is swapped in for the
            // one call and the former one put back.
            Camera* previous = renderer->GetActiveCam();
            renderer->SetActiveCamera(c.camera);
            renderer->Render(static_cast<COLBUFTYPE>(i));
            renderer->SetActiveCamera(previous);
        }
        const ImVec2 p = ImGui::GetCursorScreenPos();
        std::uint32_t texture = 0;
        if (renderer != nullptr)
            if (ColorBuffer* buffer = renderer->GetColorBuffer(static_cast<COLBUFTYPE>(i)))
                if (!buffer->colorTextures.empty())
                    texture = buffer->colorTextures.front();
        // The texture's origin is at the bottom left, so v runs from 1 at the top to 0 at the
        // bottom; otherwise the picture would stand on its head.
        ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), size, ImVec2(0.0f, 1.0f),
                     ImVec2(1.0f, 0.0f));
        // The drop target below is the image, whatever the view draws over it meanwhile.
        const ImGuiLastItemData image = GImGui->LastItemData;
        // The frame tells four views apart and marks the selected one, whose camera the keys move.
        if (viewType == All)
            ImGui::GetWindowDrawList()->AddRect(p, ImVec2(p.x + width, p.y + height),
                                                i == selectedView ? 0xFF33FFFF : 0xFFFFFFFF, 0.0f,
                                                ImDrawFlags_RoundCornersAll, 1.0f);
        if (editor != nullptr)
            editor->sceneRenderTime += SecondsSince(viewStart);

        if (ImGui::IsItemHovered())
        {
            if (Input::GetKeyDown(KeyCode::Space))
            {
                const ViewType view = c.view;
                // Queued, because viewType sets the layout and the range of the loop now running.
                // Choosing a single view selects it too, so the keys go to the camera on show.
                EditorTaskSystem::QueueTask("Switch View", [this, view] {
                    if (viewType == All)
                        viewType = selectedView = view;
                    else
                        viewType = All;
                });
            }
            // Held down, F refocuses in every frame. The camera moved is that of the hovered view,
            // not of the selected one.
            if (Input::GetKey(KeyCode::F) && editor != nullptr)
                FocusOnObject(&editor->selectionRoot, {&c.cameraObject});
        }

        UpdateView(c, origin);
        if (i == Free)
            RenderOrientationCube(origin);
        if (editor != nullptr)
        {
            GImGui->LastItemData = image;
            void* target = nullptr;
            editor->dragDropSystem.AcceptDrop(EditorDragDropSystem::WindowScene, target);
        }

        ImGui::SetCursorScreenPos(
            ImVec2(p.x + width * 0.5f - 2.0f * static_cast<float>(c.name.size()), p.y + height - 20.0f));
        ImGui::TextUnformatted(c.name.c_str());
        ImGui::EndChild();
    }

    // Runs once after the views, for the selected one only, so a camera step shows in the next
    // frame's picture.
    HandleKeyboard(sceneCameraList[selectedView]);
    // While the game plays its window runs the renderers' own update and post-update.
    if (editor != nullptr && !playing)
        for (GameObject* object : editor->GetSelection())
            if (object != nullptr)
                PostRenderSubtree(*object);
    if (IsSelectedWindow(this))
    {
        // The hierarchy's keys act on the selection while the user works in the scene.
        for (EditorWindow* window : Editor()->windowSystem.editorWindowList)
            if (auto* hierarchy = dynamic_cast<EditorHierarchyWindow*>(window))
            {
                // Stops at the first hierarchy window, so a shortcut acts once even if several are
                // open.
                hierarchy->HandleShortcuts();
                break;
            }
    }
}

// Must follow the view's image directly, as the hover and click tests here and in HandleMouse read
// the last item. Mouse input comes before the gizmo, which has to know whether the view took the
// press.
void EditorSceneWindow::UpdateView(SceneCamera& c, Vec2D origin)
{
    Transform* transform = c.cameraObject.GetTransform();
    const float wheel = ImGui::GetIO().MouseWheel;
    // Back points away from what the camera sees, so one notch forward moves it 10 units into the
    // scene. In a 2D view the shorter distance zooms in.
    if (ImGui::IsItemHovered() && wheel != 0.0f && transform != nullptr && c.camera != nullptr)
        transform->SetWorldPosition(transform->GetWorldPosition() - Xyz(c.camera->GetBack()) * (wheel * 10.0f));
    const bool viewTookPress = HandleMouse(c, origin);
    // A typed number or the wrap in HandleKeyboard can leave either value below the floor. Lifting
    // them here comes before UpdateGizmo divides by snapValue.
    multiplier = std::max(multiplier, MinimumStep);
    sceneGizmo.snapValue = std::max(sceneGizmo.snapValue, MinimumStep);
    if (transform != nullptr)
        transform->ComputeMatrix();
    UpdateGizmo(c, viewTookPress);
}

// Turns a press on the view into a pan, a pick or an orbit, and carries it on in later frames
// through dragging and dragButton. Returns true only in the frame in which the press landed on
// this view.
bool EditorSceneWindow::HandleMouse(SceneCamera& c, Vec2D origin)
{
    // Stands before the early returns, so a button released outside the view still ends the drag.
    if (Input::GetKeyUp(dragButton))
        dragging = false;
    // Each view remembers whether the mouse was on its own gizmo when it last drew it: the gizmo
    // layer answers for the last view it drew in, and keeps that answer while no gizmo is drawn
    // at all, so with the selection emptied it would refuse every pick.
    if (gizmoHovered[c.view] || ImGuizmo::IsUsing() || !ImGui::IsItemHovered())
        return false;
    bool tookPress = false;
    if (!dragging)
    {
        static constexpr KeyCode buttons[] = {KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Mouse2};
        // The first button found wins, in the order left, right, middle, and it stays the drag's
        // button until it is released.
        for (int button = 0; button < 3; ++button)
        {
            if (!ImGui::IsItemClicked(button))
                continue;
            dragButton = buttons[button];
            selectedView = c.view;
            dragging = true;
            dragAnchor = MousePosition();
            ImGui::FocusWindow(ImGui::GetCurrentWindow());
            tookPress = true;
            break;
        }
        // Reached only when no drag was under way, so each new press makes the orbit start from
        // the mouse's current place and not from where the last one ended.
        orbitStarted = false;
        if (!dragging)
            return false;
    }
    Transform* transform = c.cameraObject.GetTransform();
    if (transform == nullptr)
        return tookPress;
    const Vec2D mouse = MousePosition();
    // Moves the camera against the mouse, so the scene follows the cursor. With no rotation, 10
    // pixels to the right move the camera 10 units along -x; screen y grows downwards, so dragging
    // down moves it up. The anchor is moved on afterwards, and the next frame adds just the new
    // movement.
    auto pan = [&] {
        const Vec3D degrees = transform->GetWorldRotation();
        Mtx44 rotation;
        mtx44RotRad(rotation, degrees.x * Pi / 180.0f, degrees.y * Pi / 180.0f, degrees.z * Pi / 180.0f);
        const Vec3D step = rotation * Vec3D(-(mouse.x - dragAnchor.x), mouse.y - dragAnchor.y, 0.0f);
        transform->SetWorldPosition(transform->GetWorldPosition() + step);
        dragAnchor = mouse;
    };
    if (dragButton == KeyCode::Mouse0 && Input::GetKey(KeyCode::Mouse0))
    {
        // The left button has two meanings: the Move tool pans, the Select tool picks.
        if (mouseTool == Move)
            pan();
        else
            SelectAt(origin, mouse);
    }
    else if (dragButton == KeyCode::Mouse1 && Input::GetKey(KeyCode::Mouse1) && !c.is2D)
    {
        // The orbit is closed to 2D views, which keep their direction. The first frame just notes
        // where the mouse is, so the view does not jump.
        if (!orbitStarted)
        {
            orbitLast = mouse;
            orbitStarted = true;
        }
        // Four pixels make one degree: 40 pixels to the right give 10, which becomes a yaw of -10.
        const Vec2D d((mouse.x - orbitLast.x) * 0.25f, (mouse.y - orbitLast.y) * 0.25f);
        // Returns before orbitLast is moved on, so tiny movements add up instead of being lost. A
        // single pixel already gives 0.0625 and passes.
        if (d.x * d.x + d.y * d.y <= 0.005f)
            return tookPress;
        const float yaw = std::fmod(-d.x, 360.0f);
        if (yaw != 0.0f)
        {
            // Yaw goes into the y angle of the world rotation, while pitch goes through Rotate
            // about X.
            const Vec3D rotation = transform->GetWorldRotation();
            transform->SetWorldRotation(rotation.x, rotation.y + yaw, rotation.z);
        }
        c.cameraObject.Rotate(d.y, Vec3D::X, true);
        orbitLast = mouse;
    }
    else if (dragButton == KeyCode::Mouse2 && Input::GetKey(KeyCode::Mouse2))
        pan();
    return tookPress;
}

// [SECTION] Picking

void EditorSceneWindow::SelectAt(Vec2D origin, Vec2D mouse)
{
    // The rectangle is only drawn: it selects nothing.
    ImGui::GetWindowDrawList()->AddRect(ImVec2(dragAnchor.x, dragAnchor.y), ImVec2(mouse.x, mouse.y),
                                        ImGui::ColorConvertFloat4ToU32(ImVec4(0.478431f, 0.478431f, 0.478431f, 1.0f)),
                                        0.0f, ImDrawFlags_RoundCornersAll, 1.0f);
    EditorEngine* editor = Editor();
    // This runs for as long as the button is held, but it picks just in the frame of the press.
    if (editor == nullptr || !ImGui::IsItemHovered() || !Input::GetKeyDown(KeyCode::Mouse0))
        return;
    std::list<GameObject*>& selection = editor->GetSelection();
    // Clearing comes before the pick, so a click on empty space deselects everything. With Ctrl
    // held the selection is kept and added to.
    if (!Input::GetKey(KeyCode::Ctrl))
        selection.clear();
    // The view shows its whole render target, whose origin is at the bottom left. The targets are
    // made at the window's size, not the display's, so the pixel scales by theirs.
    const Vec2D target = RenderSize();
    // dragAnchor is where the press landed, set by HandleMouse in this frame. For a 500 by 300
    // view on a 1000 by 600 target, a click 100 right of and 50 below the corner gives x = 200 and
    // y = (300 - 50) * 2 = 500.
    const int x = static_cast<int>((dragAnchor.x - origin.x) * (target.x / viewSize.x));
    const int y = static_cast<int>((viewSize.y - (dragAnchor.y - origin.y)) * (target.y / viewSize.y));
    GameObject* picked = nullptr;
    // If objectAtPixel is set it answers in place of the renderer.
    if (objectAtPixel)
        picked = objectAtPixel(x, y);
    else if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        picked = renderer->GetObjPixelOnscreen(x, y);
    if (picked == nullptr)
        return;
    // Found here only with Ctrl held, as the list is empty otherwise. A second Ctrl click
    // therefore takes the object out again.
    if (const auto found = std::find(selection.begin(), selection.end(), picked); found != selection.end())
    {
        selection.erase(found);
        return;
    }
    selection.push_back(picked);
    editor->windowSystem.GetWindow<EditorHierarchyWindow>()->ExpandToObject(picked);
}

// [SECTION] Gizmo

void EditorSceneWindow::UpdateGizmo(SceneCamera& c, bool viewTookPress)
{
    // Shows one gizmo at the mean of the targets' values and adds its change to every target's own
    // value. The values are captured before a drag writes anything, and the release compares them
    // with the last ones written.
    EditorEngine* editor = Editor();
    if (editor == nullptr || c.camera == nullptr)
        return;
    // ImGuizmo reads matrices column by column, while the engine keeps them row by row.
    const Mtx44 view = Transposed(c.camera->m_camMtx);
    const Mtx44 projection = Transposed(c.camera->m_projMtx);
    const std::vector<GameObject*> targets = GizmoTargets(editor->GetSelection());
    // Cleared before the early return, so an emptied selection does not leave the flag set and
    // HandleMouse can pick again.
    gizmoHovered[c.view] = false;
    if (targets.empty())
        return;
    const ImGuizmo::OPERATION type = sceneGizmo.gizmoType;
    const ImGuizmo::MODE space = sceneGizmo.gizmoSpace;
    const bool world = space == ImGuizmo::WORLD;

    Vec3D position, scale;
    std::vector<float> angles[3];
    for (GameObject* object : targets)
    {
        const Transform& t = *object->GetTransform();
        position += world ? t.GetWorldPosition() : t.GetLocalPosition();
        scale += world ? t.GetWorldScale() : t.GetLocalScale();
        const Vec3D rotation = world ? t.GetWorldRotation() : t.GetLocalRotation();
        for (int i = 0; i < 3; ++i)
            angles[i].push_back(rotation.v[i]);
    }
    const float count = static_cast<float>(targets.size());
    position = position * (1.0f / count);
    scale = scale * (1.0f / count);
    Vec3D rotation;
    // The first target's angle is the reference, so the mean stays on the same turn as that
    // object's own rotation.
    for (int i = 0; i < 3; ++i)
        rotation.v[i] = MeanAngle(angles[i], angles[i].front());

    float matrix[16];
    // The matrix is rebuilt from the targets' current values in every frame, and Manipulate then
    // writes the moved result into it.
    ImGuizmo::RecomposeMatrixFromComponents(position.v, rotation.v, scale.v, matrix);
    // A click that the view has taken must not also grab a gizmo under the cursor. The switch is
    // global to ImGuizmo, so it is turned on again for the next view.
    ImGuizmo::Enable(!viewTookPress);
    ImGuizmo::Manipulate(view.m, projection.m, type, space, matrix);
    ImGuizmo::Enable(true);
    gizmoHovered[c.view] = ImGuizmo::IsOver();

    if (ImGui::IsWindowHovered() && (ImGuizmo::IsOver() || ImGuizmo::IsUsing()))
    {
        // Captured anew in each frame the mouse is over the gizmo, until a drag begins. The frame
        // that starts the drag passes here before it writes, so the old values are from before the
        // move.
        if (!gizmoDragging)
        {
            // The last drag's values belong to the objects it moved, not to this one's.
            gizmoNewValues.clear();
            gizmoPaths.clear();
            gizmoOldValues.clear();
            gizmoOldTransforms.clear();
            for (GameObject* object : targets)
            {
                const Transform& t = *object->GetTransform();
                // The path is kept, not the pointer, because an undo may run long after this
                // object was deleted or loaded again.
                gizmoPaths.push_back(object->GetHierarchyInfoWithLevel());
                gizmoOldValues.push_back(GizmoValue(t, type, space));
                gizmoOldTransforms.push_back(CaptureTransforms(*object));
            }
        }
        Vec3D decomposed[3];
        ImGuizmo::DecomposeMatrixToComponents(matrix, decomposed[0].v, decomposed[1].v, decomposed[2].v);
        // One delta serves all targets, so their spacing is kept. Objects at x 0 and 10 have their
        // pivot at 5; dragging the gizmo to 7 gives a delta of 2 and moves them to 2 and 12. Scale
        // is added too, not multiplied.
        const Vec3D pivot = type == ImGuizmo::ROTATE ? rotation : type == ImGuizmo::SCALE ? scale : position;
        const Vec3D delta = decomposed[type == ImGuizmo::ROTATE ? 1 : type == ImGuizmo::SCALE ? 2 : 0] - pivot;
        if (ImGuizmo::IsUsing())
            gizmoDragging = true;
        const bool snap = sceneGizmo.snapValue != 0.0f && Input::GetKey(KeyCode::Ctrl);
        // A frame that moves nothing writes nothing: the transform's setters round, and rewriting
        // a value would read as a change at the end of a click.
        const bool still = delta.x == 0.0f && delta.y == 0.0f && delta.z == 0.0f;
        // A moved-from vector may hold anything, so it is cleared before it is filled again.
        const std::vector<Vec3D> previous = std::move(gizmoNewValues);
        gizmoNewValues.clear();
        for (std::size_t k = 0; k < targets.size(); ++k)
        {
            Transform& t = *targets[k]->GetTransform();
            if (still && gizmoDragging)
            {
                // Every target needs its entry, as the release compares old and new by index. The
                // last value written is used first, then the one from before the drag, then the
                // current one.
                gizmoNewValues.push_back(k < previous.size() ? previous[k]
                                         : k < gizmoOldValues.size() ? gizmoOldValues[k]
                                                                     : GizmoValue(t, type, space));
                continue;
            }
            Vec3D v = GizmoValue(t, type, space) + delta;
            // Rounds the result and not the step, so objects land on the grid: with a snap of 0.5,
            // 1.3 becomes round(2.6) * 0.5 = 1.5. Axes without movement keep their value.
            if (snap)
                for (int i = 0; i < 3; ++i)
                    if (delta.v[i] != 0.0f)
                        v.v[i] = static_cast<float>(static_cast<long long>(std::round(v.v[i] / sceneGizmo.snapValue))) *
                                 sceneGizmo.snapValue;
            // While the mouse merely hovers over the gizmo nothing is written.
            if (gizmoDragging)
            {
                SetGizmoValue(t, type, space, v);
                gizmoNewValues.push_back(v);
                MarkLevelOf(targets[k]);
            }
        }
    }

    // ImGuizmo has let go while the flag is still set, and that marks the release. The test stands
    // outside the hover check, so a release off the window counts too.
    if (gizmoDragging && !ImGuizmo::IsUsing())
    {
        gizmoDragging = false;
        // One object left where it was must not keep the others' moves from being undone.
        bool changed = false;
        for (std::size_t i = 0; i < gizmoNewValues.size() && i < gizmoOldValues.size(); ++i)
            changed = changed || gizmoNewValues[i] != gizmoOldValues[i];
        // A click without a move adds no entry to the undo history, nor does a drag whose lists
        // cannot be paired up.
        if (!changed || gizmoNewValues.size() != gizmoOldValues.size())
            return;
        // The tasks get copies, since the next drag refills the members. The first function passed
        // to AddTask is the undo, the last the redo.
        const std::vector<std::list<unsigned long long>> paths = gizmoPaths;
        const std::vector<SubtreeTransforms> oldTransforms = gizmoOldTransforms;
        const std::vector<Vec3D> newValues = gizmoNewValues;
        // The undo puts the transforms back as they were, not the gizmo's value through its setter:
        // a value written back goes through the parent's inverse and the matrices' decomposition and
        // would not give the same numbers, so an undone drag would still change the saved level.
        EditorTaskSystem::AddTask(
            [type, space, paths, oldTransforms] { RestoreTransforms(type, space, paths, oldTransforms); },
                                  "Use Gizmo",
                                  [type, space, paths, newValues] { ApplyGizmoValues(type, space, paths, newValues); });
    }
}

// The redo writes final values through the setters the drag used. Passing values.size() as the
// count keeps values[i] in range.
void EditorSceneWindow::ApplyGizmoValues(ImGuizmo::OPERATION type, ImGuizmo::MODE space,
                                         const std::vector<std::list<unsigned long long>>& paths,
                                         const std::vector<Vec3D>& values)
{
    WriteGizmoObjects(type, space, paths, values.size(),
                      [&](std::size_t i, Transform& t) { SetGizmoValue(t, type, space, values[i]); });
}

namespace
{
// Lists the object first, then its children depth first. CaptureTransforms and RestoreTransforms
// pair their entries by position and so depend on this order.
void Subtree(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (GameObject* child : object.GetChildrens())
        if (child != nullptr)
            Subtree(*child, out);
}
} // namespace

// Saves the raw fields of the object and everything below it, because moving a parent also changes
// its children's world values. The const_cast is there for Subtree's signature; nothing is written
// here.
EditorSceneWindow::SubtreeTransforms EditorSceneWindow::CaptureTransforms(const GameObject& object)
{
    std::vector<GameObject*> objects;
    Subtree(const_cast<GameObject&>(object), objects);
    SubtreeTransforms saved;
    for (const GameObject* o : objects)
    {
        const Transform* t = o->GetTransform();
        // One object without a transform gives up the whole capture. RestoreTransforms takes the
        // empty list as nothing to write.
        if (t == nullptr)
            return {};
        TransformFields f;
        f.localPosition = t->localPosition;
        f.worldPosition = t->worldPosition;
        f.localRotation = t->localRotation;
        f.worldRotation = t->worldRotation;
        f.localScale = t->localScale;
        f.worldScale = t->worldScale;
        f.translationMatrix = t->translationMatrix;
        f.rotationMatrix = t->rotationMatrix;
        f.scaleMatrix = t->scaleMatrix;
        f.worldRotationMatrix = t->worldRotationMatrix;
        f.transformMatrix = t->transformMatrix;
        for (int i = 0; i < 3; ++i)
            f.axes[i] = t->axes[i];
        saved.push_back(f);
    }
    return saved;
}

// Writes the saved fields back directly, bypassing the setters. A field added to TransformFields
// has to be copied both here and in CaptureTransforms.
void EditorSceneWindow::RestoreTransforms(ImGuizmo::OPERATION type, ImGuizmo::MODE space,
                                          const std::vector<std::list<unsigned long long>>& paths,
                                          const std::vector<SubtreeTransforms>& saved)
{
    WriteGizmoObjects(type, space, paths, saved.size(), [&](std::size_t i, Transform& t) {
        std::vector<GameObject*> objects;
        Subtree(*t.GetGameObject(), objects);
        const SubtreeTransforms& fields = saved[i];
        if (fields.empty())
            return;
        // Objects were added or removed since the drag, so positions in the list no longer match.
        // The first entry is the dragged object itself; its local values go through the setters.
        if (objects.size() != fields.size())
        {
            t.SetLocalScale(fields.front().localScale);
            t.SetLocalRotation(fields.front().localRotation);
            t.SetLocalPosition(fields.front().localPosition);
            return;
        }
        for (std::size_t k = 0; k < objects.size(); ++k)
        {
            Transform* target = objects[k]->GetTransform();
            if (target == nullptr)
                continue;
            const TransformFields& f = fields[k];
            // No setter runs here, so nothing is recomputed: the matrices and axes must be
            // restored along with the values they belong to.
            target->localPosition = f.localPosition;
            target->worldPosition = f.worldPosition;
            target->localRotation = f.localRotation;
            target->worldRotation = f.worldRotation;
            target->localScale = f.localScale;
            target->worldScale = f.worldScale;
            target->translationMatrix = f.translationMatrix;
            target->rotationMatrix = f.rotationMatrix;
            target->scaleMatrix = f.scaleMatrix;
            target->worldRotationMatrix = f.worldRotationMatrix;
            target->transformMatrix = f.transformMatrix;
            for (int a = 0; a < 3; ++a)
                target->axes[a] = f.axes[a];
        }
    });
}

// The frame shared by undo and redo: finds each object by its path, lets write change the
// transform, then reports the change and marks the level. Type and space serve only to name the
// changed member.
void EditorSceneWindow::WriteGizmoObjects(ImGuizmo::OPERATION type, ImGuizmo::MODE space,
                                          const std::vector<std::list<unsigned long long>>& paths, std::size_t count,
                                          const std::function<void(std::size_t, Transform&)>& write)
{
    const auto* transformClass =
        dynamic_cast<const ClassData*>(VesperEngine::RTTISys().FindTypeByIndex(typeid(Transform)));
    const ClassMemberVarData* member =
        transformClass != nullptr ? transformClass->FindVariable(GizmoMemberName(type, space)) : nullptr;
    for (std::size_t i = 0; i < paths.size() && i < count; ++i)
    {
        // An object that no longer exists is skipped, and the others are still written.
        GameObject* object = GameObject::GetByHierarchyInfoWithLevel(paths[i]);
        if (object == nullptr || object->GetTransform() == nullptr)
            continue;
        write(i, *object->GetTransform());
        // Comes after the write, so the callback sees the new value.
        if (member != nullptr)
            EditorObjectAccess::NeighbourVarCallback(*object, *member, *object->GetTransform());
        MarkLevelOf(object);
    }
}

// Keys count only while this window is the selected one. Camera moves follow held keys, while
// tool, space and operation change once per press.
void EditorSceneWindow::HandleKeyboard(SceneCamera& c)
{
    if (!IsSelectedWindow(this))
        return;
    Transform* transform = c.cameraObject.GetTransform();
    if (transform != nullptr && c.camera != nullptr)
    {
        // The step is multiplier units for each frame a key is down. Right and back follow the
        // camera, up stays on the world's y axis, and opposite keys held together cancel out.
        const Vec3D right = Xyz(c.camera->GetRight()) * multiplier;
        const Vec3D back = Xyz(c.camera->GetBack()) * multiplier;
        const Vec3D up(0.0f, multiplier, 0.0f);
        const std::pair<KeyCode, Vec3D> moves[] = {
            {KeyCode::A, -right}, {KeyCode::D, right}, {KeyCode::W, -back},
            {KeyCode::S, back},   {KeyCode::Q, up},    {KeyCode::E, -up},
        };
        for (const auto& [key, step] : moves)
            if (Input::GetKey(key))
                transform->SetWorldPosition(transform->GetWorldPosition() + step);
    }
    if (Input::GetKeyDown(KeyCode::Alpha1))
        mouseTool = static_cast<Tool>((mouseTool + 1) % 2);
    // Cycling relies on the enumerators being numbered from 0 in the order of the settings bar's
    // lists, here and for the operation, which runs from 0 to 2.
    if (Input::GetKeyDown(KeyCode::Alpha2))
        sceneGizmo.gizmoSpace = static_cast<ImGuizmo::MODE>((sceneGizmo.gizmoSpace + 1) % 2);
    if (Input::GetKeyDown(KeyCode::Alpha3))
        sceneGizmo.gizmoType = static_cast<ImGuizmo::OPERATION>((sceneGizmo.gizmoType + 1) % 3);
    // Wraps past 100: from 99.5 the next step reaches 100.5 and becomes 0.4. UpdateView raises a
    // result that is too small.
    RepeatKey(KeyCode::Alpha4, multiplierHold, [this] { multiplier = std::fmod(multiplier + 1.0f, 100.1f); });
    RepeatKey(KeyCode::Alpha5, snapHold,
              [this] { sceneGizmo.snapValue = std::fmod(sceneGizmo.snapValue + 1.0f, 100.1f); });
    RepeatKey(KeyCode::Alpha6, colliderHold,
              [this] { colliderType = static_cast<DrawCollider>((colliderType + 1) % 4); });
}

// [SECTION] Focus

void EditorSceneWindow::FocusOnObject(GameObject* object, std::vector<GameObject*> cameras)
{
    // Finds the mean position and the largest size among the active objects from object down, then
    // places each camera looking at that point from a distance that grows with the size.
    Vec3D sum(0.0f, 0.0f, 0.0f);
    int count = 0;
    Vec3D extent(0.0f, 0.0f, 0.0f);
    // Keeps the largest value per axis, not a sum: sizes of 2 by 1 and 1 by 3 give 2 by 3.
    // Colliders in 2D leave the depth alone.
    auto widen = [&extent](const Vec3D& size, bool withDepth) {
        extent.x = std::max(extent.x, size.x);
        extent.y = std::max(extent.y, size.y);
        if (withDepth)
            extent.z = std::max(extent.z, size.z);
    };
    // A lambda cannot name itself, so it is handed itself as a parameter to recurse. An inactive
    // object ends the walk for its whole subtree.
    auto visit = [&](auto& self, GameObject* o) -> void {
        if (o == nullptr || !o->GetIsActive())
            return;
        if (Transform* transform = o->GetTransform())
        {
            sum += transform->GetWorldPosition();
            ++count;
            MeshRenderer* renderer = o->GetMeshRenderer();
            if (renderer != nullptr && renderer->IsEnabled() && renderer->GetModel() != nullptr)
            {
                const Model& model = *renderer->GetModel();
                // The model's bounds are unscaled, so the world scale is applied before they are
                // compared.
                const Vec3D bounds = model.GetVertMax() - model.GetVertMin();
                widen(bounds * transform->GetWorldScale(), true);
            }
        }
        for (Collider2D* collider : o->GetColliders2D())
            if (collider != nullptr && collider->IsEnabled())
                widen(collider->GetBoundingBoxSize(), false);
        for (Collider3D* collider : o->GetColliders3D())
            if (collider != nullptr && collider->IsEnabled())
                widen(collider->GetBoundingBoxSize(), true);
        for (GameObject* child : o->GetChildrens())
            self(self, child);
    };
    visit(visit, object);
    // Nothing with a transform was found: the cameras stay put, and the division below is not
    // reached with zero.
    if (count == 0)
        return;
    // Extents of 2, 3 and 5 put the camera 10 units away. The sum is at least as long as the box's
    // diagonal.
    const float distance = extent.x + extent.y + extent.z;
    const Vec3D centre = sum / static_cast<float>(count);
    for (GameObject* camera : cameras)
    {
        // Only the position changes. Each camera keeps its rotation and backs away along its own
        // axis, so a side view stays a side view.
        Transform* transform = camera != nullptr ? camera->GetTransform() : nullptr;
        if (transform == nullptr)
            continue;
        transform->SetWorldPosition(centre);
        transform->SetWorldPosition(centre + transform->GetBackVector() * distance);
    }
}

// [SECTION] Settings bar and orientation cube

void EditorSceneWindow::RenderSettingsBar()
{
    // EndMenuBar may be called only if this returned true.
    if (!ImGui::BeginMenuBar())
        return;
    static const char* const tools[] = {"Move", "Select"};
    static const char* const spaces[] = {"Local", "World"};
    static const char* const operations[] = {"Trans", "Rotate", "Scale"};
    static const char* const colliders[] = {"None", "NonGhost", "Ghost", "Both"};
    ImGui::PushItemWidth(80.0f);
    // The digit in a tooltip is the key that HandleKeyboard reads for the same setting. Both write
    // the same members, so the bar shows changes made by key.
    SettingCombo(mouseTool, tools, 2, "Mouse Type (1)");
    SettingCombo(sceneGizmo.gizmoSpace, spaces, 2, "Gizmo Space (2)");
    SettingCombo(sceneGizmo.gizmoType, operations, 3, "Gizmo Type (3)");
    ImGui::PopItemWidth();
    ImGui::PushItemWidth(50.0f);
    SettingDrag("Mult", multiplier, "Keyboard Control Multiplier (4)");
    SettingDrag("Snap", sceneGizmo.snapValue, "Snap Value (5)");
    ImGui::PopItemWidth();
    ImGui::PushItemWidth(80.0f);
    SettingCombo(colliderType, colliders, 4, "Draw Collider (6)");
    ImGui::PopItemWidth();
    if (ImGui::Button("Camera Setting"))
        ImGui::OpenPopup("Camera Setting");
    if (ImGui::BeginPopup("Camera Setting"))
    {
        SceneCamera& freeView = sceneCameraList[Free];
        if (ImGui::BeginCombo("##Scene View", "Select A View"))
        {
            for (const ViewPreset& preset : ViewPresets())
            {
                const std::string label = preset.name + IMGUI::MakeHiddenLabel(&preset);
                // A preset turns the free camera where it stands; its position is left alone. The
                // entry is not drawn as chosen, because no preset is remembered.
                if (ImGui::Selectable(label.c_str(), false))
                    if (Transform* transform = freeView.cameraObject.GetTransform())
                        transform->SetWorldRotation(preset.rotation);
            }
            ImGui::EndCombo();
        }
        if (freeView.camera != nullptr)
            IMGUI::EditObject(freeView.camera);
        ImGui::EndPopup();
    }
    ImGui::EndMenuBar();
}

// Draws a small cube that turns with the free camera and works as a button between its 2D and 3D
// projection.
void EditorSceneWindow::RenderOrientationCube(Vec2D origin)
{
    SceneCamera& freeView = sceneCameraList[Free];
    Transform* transform = freeView.cameraObject.GetTransform();
    if (freeView.camera == nullptr || transform == nullptr)
        return;
    const float* m = freeView.camera->GetCameraMtx();
    // Uses just the rotation part of the camera matrix, so the cube turns but stays 30 pixels in
    // from the view's top right corner. There is no perspective.
    auto project = [&](const Vec3D& v) {
        return ImVec2(origin.x + viewSize.x - 30.0f + m[0] * v.x + m[1] * v.y + m[2] * v.z,
                      origin.y + 30.0f + m[4] * v.x + m[5] * v.y + m[6] * v.z);
    };
    Vec3D forward = -ColumnOf(Transform::RotationMatrix(transform->GetWorldRotation()), 2);
    forward.Normalize();
    // Screen y grows downwards, so the y axis is entered as -8 to make the world's up point up in
    // the picture.
    static const Vec3D axes[3] = {Vec3D(8.0f, 0.0f, 0.0f), Vec3D(0.0f, -8.0f, 0.0f), Vec3D(0.0f, 0.0f, -8.0f)};
    static constexpr ImU32 colours[3] = {0xFF0000FF, 0xFF006400, 0xFFCD0000};
    const ImVec2 mouse = ImGui::GetMousePos();
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    bool hovered = false;
    for (int k = 0; k < 6; ++k)
    {
        // Faces 0 to 2 lie on one side of the three axes, 3 to 5 on the other, with s as the sign.
        const float s = k < 3 ? 1.0f : -1.0f;
        const Vec3D& u = axes[k % 3];
        const Vec3D& v = axes[(k + 1) % 3];
        const Vec3D& w = axes[(k + 2) % 3];
        Vec3D normal = u * -s;
        normal.Normalize();
        // Opposite faces give opposite signs, so one of the two drops out unless both are seen
        // edge on. What remains needs no sorting by depth.
        if (Dot(forward, normal) > 0.0f)
            continue;
        // The corners go round the face in order, as the convex fill needs; swapping two would
        // cross the outline.
        const ImVec2 corners[4] = {project((u + v + w) * s), project((u + v - w) * s), project((u - v - w) * s),
                                   project((u - v + w) * s)};
        // The mouse is tested against the face's bounding box on screen, not its exact outline.
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const ImVec2& corner : corners)
        {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minY = std::min(minY, corner.y);
            maxY = std::max(maxY, corner.y);
        }
        if (mouse.x > minX && mouse.x < maxX && mouse.y > minY && mouse.y < maxY)
            hovered = true;
        // Setting extra bits lightens a colour and leaves its alpha alone: 0xFF006400 with
        // 0x808080 becomes 0xFF80E480. The paler shade marks the faces with a negative sign.
        ImU32 colour = colours[k % 3];
        if (hovered)
            colour |= 0xA0A0A0;
        else if (s < 0.0f)
            colour |= 0x808080;
        drawList->AddConvexPolyFilled(corners, 4, colour);
    }
    // The new mode takes effect in the next frame, when ComputeProjection reads it; in 2D the
    // right button no longer orbits this view.
    if (hovered && Input::GetKeyDown(KeyCode::Mouse0))
        freeView.is2D = !freeView.is2D;
    ImGui::SetCursorPos(ImVec2(viewSize.x - 40.0f, 50.0f));
    ImGui::TextUnformatted(freeView.is2D ? "2D" : "3D");
}
