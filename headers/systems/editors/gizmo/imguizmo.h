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
// [editor windows] The handles are drawn and dragged by the scene window; until then they
// change nothing: false, the matrix untouched.
bool Manipulate(const float* view, const float* projection, OPERATION operation, MODE mode, float* matrix,
                float* deltaMatrix = nullptr, const float* snap = nullptr);
bool IsOver();
bool IsUsing();
void RecomposeMatrixFromComponents(const float* translation, const float* rotation, const float* scale, float* matrix);
void DecomposeMatrixToComponents(const float* matrix, float* translation, float* rotation, float* scale);
} // namespace ImGuizmo

VESPER_ENUM_NAME(ImGuizmo::OPERATION);
VESPER_ENUM_NAME(ImGuizmo::MODE);
