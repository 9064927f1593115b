#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "systems/editors/editorsystems/editorwindow.h"

// Places archetypes and constrains the selection's pivots.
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

    void Update() override;
    void Render() override;

private:
    friend struct EditorTypeRegistration;

    ToolMode toolMode = Create;
    ConstraintType constraintType = Axis;

    VESPER_ALLOCATION_FAMILY(EditorCustomToolWindow, "class EditorCustomToolWindow");
};

VESPER_ENUM_NAME(EditorCustomToolWindow::ConstraintType);
VESPER_ENUM_NAME(EditorCustomToolWindow::ToolMode);
