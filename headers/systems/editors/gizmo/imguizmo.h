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
} // namespace ImGuizmo

VESPER_ENUM_NAME(ImGuizmo::OPERATION);
VESPER_ENUM_NAME(ImGuizmo::MODE);
