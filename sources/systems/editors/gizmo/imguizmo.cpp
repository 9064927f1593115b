#include "systems/editors/gizmo/imguizmo.h"

#include <imgui.h>

namespace ImGuizmo
{
namespace
{
// Where the gizmo draws and the view it covers.
struct GizmoContext
{
    ImDrawList* drawList = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

GizmoContext& Context()
{
    static GizmoContext context;
    return context;
}
} // namespace

void SetDrawlist()
{
    Context().drawList = ImGui::GetWindowDrawList();
}

void SetRect(float x, float y, float width, float height)
{
    GizmoContext& context = Context();
    context.x = x;
    context.y = y;
    context.width = width;
    context.height = height;
}

bool Manipulate(const float*, const float*, OPERATION, MODE, float*, float*, const float*)
{
    return false;
}

bool IsOver()
{
    return false;
}

bool IsUsing()
{
    return false;
}

void RecomposeMatrixFromComponents(const float*, const float*, const float*, float*) {}

void DecomposeMatrixToComponents(const float*, float*, float*, float*) {}
} // namespace ImGuizmo
