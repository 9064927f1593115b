#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "systems/editors/editorsystems/editorwindow.h"

#include <cstdint>

class Archetype;
class GameObject;

// Places archetypes and keeps the selection within bounds around a pivot object.
class EditorCustomToolWindow : public EditorWindow
{
public:
    // The constraint Update applies.
    enum ConstraintType : int
    {
        Sphere = 0,
        Axis = 1,
    };
    // Which panel is shown.
    enum ToolMode : int
    {
        Create = 0,
        Edit = 1,
    };

    EditorCustomToolWindow();

    // Keeps every selected object within the bounds around the pivot while the tool edits and is
    // in front.
    void Update() override;
    void Render() override;

    // The Create panel: the archetype, the two switches and the "Create" button.
    void RenderCreateMode();
    // The Edit panel: the pivot, the constraint type and its bounds.
    void RenderEditMode();
    void RenderSphereConstraint();
    void RenderAxisConstraint();

private:
    friend struct EditorTypeRegistration;
    friend struct CustomToolAccess;

    ToolMode toolMode = Create;
    ConstraintType constraintType = Axis;
    // Not owned.
    Archetype* archetype = nullptr;
    bool autoParenting = false;
    bool autoSwitchToEdit = false;
    // Not owned; cleared when its object no longer lives.
    GameObject* pivotedObject = nullptr;
    float minRadius = 0.0f;
    float maxRadius = 1000.0f;
    // The steady clock in nanoseconds when a bound was last reached; a note shows for a second after.
    std::int64_t minRadiusReachedTime = 0;
    std::int64_t maxRadiusReachedTime = 0;
    Vec3D minAxis = Vec3D(0.0f, 0.0f, 0.0f);
    Vec3D maxAxis = Vec3D(1000.0f, 1000.0f, 1000.0f);
    std::int64_t minAxisReachedTime[3] = {0, 0, 0};
    std::int64_t maxAxisReachedTime[3] = {0, 0, 0};

    VESPER_ALLOCATION_FAMILY(EditorCustomToolWindow, "class EditorCustomToolWindow");
};

VESPER_ENUM_NAME(EditorCustomToolWindow::ConstraintType);
VESPER_ENUM_NAME(EditorCustomToolWindow::ToolMode);
