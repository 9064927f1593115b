/*
 * Places archetype instances and keeps the selected objects within set distances of a pivot
 * object. Render edits the settings of one of two modes; in Edit mode Update applies them to the
 * editor's selection, moving an object that is too near or too far and stamping the time of the
 * hit. The draw methods turn a fresh stamp into a red note beside the bound. Create mode can hand
 * over to Edit mode, with the new instances selected and the first one as pivot.
 */
#include "systems/editors/editorwindows/editorcustomtoolwindow.h"

#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/engines/editorengine.h"
#include "vesperengines/archetype.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <list>

namespace
{
std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool UnderASecondOld(std::int64_t stamp)
{
    // The subtraction is done on integers, since a float would round a full nanosecond count
    // before the difference is taken.
    return static_cast<float>(Now() - stamp) / 1e9f < 1.0f;
}

void Note(std::int64_t stamp, const char* text)
{
    if (!UnderASecondOld(stamp))
        return;
    ImGui::SameLine();
    ImGui::TextColored(ImVec4(1.0f, 0.0f, 0.0f, 1.0f), "%s", text);
}

// A label, then the editor of one value of this window.
template<typename T>
bool EditField(const char* label, T& value, bool (*edit)(IMGUI::EditTargets&))
{
    ImGui::TextUnformatted(label);
    ImGui::SameLine();
    IMGUI::EditTargets targets;
    // The edit writes through this address, and may do so after the drawing is over, so callers
    // pass members and not locals.
    IMGUI::AddVariable(targets, &value);
    return edit(targets);
}

// The value with the sign of offset; an offset of exactly zero takes the positive side.
float WithSignOf(float value, float offset)
{
    return offset < 0.0f ? -value : value;
}
} // namespace

EditorCustomToolWindow::EditorCustomToolWindow() : EditorWindow(Vec2D(600.0f, 600.0f), false) {}

void EditorCustomToolWindow::Update()
{
    IMGUI::GetGameObjectByID(pivotedObject);
    EditorEngine* editor = EditorEngine::GetRunning();
    if (editor == nullptr || pivotedObject == nullptr || toolMode != Edit || !isOpen || !isVisible)
        return;
    // In a dock node the constraint works only while this window is first in the node's list.
    if (dockNode != nullptr && (dockNode->windowList.empty() || dockNode->windowList.front() != this))
        return;
    const Transform* pivot = pivotedObject->GetTransform();
    if (pivot == nullptr)
        return;
    const Vec3D p = pivot->GetWorldPosition();
    for (GameObject* object : editor->GetSelection())
    {
        Transform* t = object != nullptr ? object->GetTransform() : nullptr;
        if (t == nullptr)
            continue;
        const Vec3D before = t->GetWorldPosition();
        const Vec3D d = before - p;
        Vec3D n;
        vec3Normalize(n, d);
        Vec3D after = before;
        bool clamped = true;
        if (constraintType == Sphere)
        {
            const float r = vec3Length(d);
            // A negative bound counts by its size and is stored that way: -3 becomes 3.
            minRadius = std::fabs(minRadius);
            maxRadius = std::fabs(maxRadius);
            if (r > maxRadius)
            {
                maxRadiusReachedTime = Now();
                // With the pivot at the origin, a maximum of 5 and an object at (0, 8, 0), r is 8
                // and n is (0, 1, 0), so the object lands at (0, 5, 0).
                after = p + n * maxRadius;
            }
            else if (minRadius > r)
            {
                minRadiusReachedTime = Now();
                after = p + n * minRadius;
            }
            else
                continue;
        }
        else
        {
            Vec3D c;
            clamped = false;
            // Each axis is clamped by itself, so one that is too near is pushed out even when the
            // other two are far away. With minimum (1, 0, 0), maximum (4, 4, 4) and offset (-6, 2,
            // 0), x becomes -4 while y and z stay as they are, and the object ends at p + (-4, 2,
            // 0).
            for (int i = 0; i < 3; ++i)
            {
                minAxis.v[i] = std::fabs(minAxis.v[i]);
                maxAxis.v[i] = std::fabs(maxAxis.v[i]);
                if (std::fabs(d.v[i]) > maxAxis.v[i])
                {
                    maxAxisReachedTime[i] = Now();
                    clamped = true;
                    c.v[i] = WithSignOf(maxAxis.v[i], d.v[i]);
                }
                else if (minAxis.v[i] > std::fabs(d.v[i]))
                {
                    minAxisReachedTime[i] = Now();
                    clamped = true;
                    c.v[i] = WithSignOf(minAxis.v[i], d.v[i]);
                }
                else
                    c.v[i] = d.v[i];
            }
            after = p + c;
        }
        t->SetWorldPosition(after);
        // An unclamped object is set back onto its own place, which changes nothing to save.
        if (clamped && after != before && object->GetCurrentLevel() != nullptr)
            object->GetCurrentLevel()->isModified = true;
    }
}

void EditorCustomToolWindow::Render()
{
    minSize = Vec2D(300.0f, 200.0f);
    EditField("Tool Type: ", toolMode, IMGUI::EditEnum);
    if (toolMode == Create)
        RenderCreateMode();
    else
        RenderEditMode();
}

void EditorCustomToolWindow::RenderEditMode()
{
    EditField("Pivoted Object: ", pivotedObject, IMGUI::EditGameObject);
    EditField("Constraint Type: ", constraintType, IMGUI::EditEnum);
    if (constraintType == Sphere)
        RenderSphereConstraint();
    else
        RenderAxisConstraint();
}

void EditorCustomToolWindow::RenderSphereConstraint()
{
    // The typed value lands when the editor runs the edit's task, so the other bound follows it in
    // a task queued right after.
    if (EditField("Min Radius: ", minRadius, IMGUI::EditFloat))
        EditorTaskSystem::QueueTask("Raise Max Radius", [this] { maxRadius = std::max(minRadius, maxRadius); });
    Note(minRadiusReachedTime, "Reached Min Radius");
    // The same in reverse: a maximum of 2 typed against a minimum of 5 pulls the minimum down to
    // 2.
    if (EditField("Max Radius: ", maxRadius, IMGUI::EditFloat))
        EditorTaskSystem::QueueTask("Lower Min Radius", [this] { minRadius = std::min(minRadius, maxRadius); });
    Note(maxRadiusReachedTime, "Reached Max Radius");
}

void EditorCustomToolWindow::RenderAxisConstraint()
{
    static const char* const axes[3] = {"X", "Y", "Z"};
    EditField("Min Axis: ", minAxis, IMGUI::EditVec3D);
    for (int i = 0; i < 3; ++i)
        Note(minAxisReachedTime[i], axes[i]);
    EditField("Max Axis: ", maxAxis, IMGUI::EditVec3D);
    for (int i = 0; i < 3; ++i)
        Note(maxAxisReachedTime[i], axes[i]);
}

void EditorCustomToolWindow::RenderCreateMode()
{
    EditField("Archetype: ", archetype, IMGUI::EditAssetPointer);
    EditField("Auto Parenting: ", autoParenting, IMGUI::EditBool);
    EditField("Auto Switch To Edit: ", autoSwitchToEdit, IMGUI::EditBool);
    EditorEngine* editor = EditorEngine::GetRunning();
    // The button is tested first because || stops at the first true operand; behind the null tests
    // it would not be drawn while no archetype is chosen.
    if (!ImGui::Button("Create") || archetype == nullptr || editor == nullptr)
        return;
    // Placed at once and not undoable: only the selection change below is a task.
    std::list<GameObject*> created;
    // One instance per selected object, so an empty selection creates nothing. A null entry still
    // yields an instance, just without a parent.
    for (GameObject* selected : editor->GetSelection())
    {
        GameObject* instance = Archetype::Instantiate(archetype->GetFilePath());
        if (instance == nullptr)
            continue;
        if (autoParenting && selected != nullptr)
            selected->AddChildren(instance);
        created.push_back(instance);
    }
    if (!autoSwitchToEdit)
        return;
    toolMode = Edit;
    EditorDefaultSystem::SelectObject(created, true);
    // With nothing created the pivot becomes null, so nothing is measured from the old one.
    pivotedObject = created.empty() ? nullptr : created.front();
}
