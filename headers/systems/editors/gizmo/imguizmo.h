#pragma once

#include "systems/core/reflection/typename.h"

// The scene window's transform gizmo, drawn with Dear ImGui.
namespace ImGuizmo
{
// What the gizmo changes.
enum OPERATION : int
{
    TRANSLATE = 0,
    ROTATE = 1,
    SCALE = 2,
};

// The axes the gizmo works in.
enum MODE : int
{
    LOCAL = 0,
    WORLD = 1,
};

// Draws into the current window's draw list from now on (the editor's transparent "gizmo" layer).
void SetDrawlist();
// The screen rectangle the gizmo's view covers.
void SetRect(float x, float y, float width, float height);
// Draws the handles of operation at matrix (column-major, as view and projection) in the rectangle
// and, while the drag begun here on one of them moves, writes the dragged matrix and returns true.
// Neither a delta matrix nor snapping is made: deltaMatrix and snap are ignored.
bool Manipulate(const float* view, const float* projection, OPERATION operation, MODE mode, float* matrix,
                float* deltaMatrix = nullptr, const float* snap = nullptr);
// While disabled, Manipulate draws the handles but neither lights one nor starts a drag; a drag
// already under way goes on.
void Enable(bool enable);
// The mouse lies over a handle of the last Manipulate made in the current rectangle.
bool IsOver();
// A drag of the gizmo lasts, in whichever rectangle it began.
bool IsUsing();
// T * R * S with R the engine's rotation of the Euler degrees, column-major.
void RecomposeMatrixFromComponents(const float* translation, const float* rotation, const float* scale, float* matrix);
// The inverse of the above, its angles on the branch nearest the last recomposed ones; the last
// recomposed matrix gives back exactly its components.
void DecomposeMatrixToComponents(const float* matrix, float* translation, float* rotation, float* scale);
} // namespace ImGuizmo

VESPER_ENUM_NAME(ImGuizmo::OPERATION);
VESPER_ENUM_NAME(ImGuizmo::MODE);
