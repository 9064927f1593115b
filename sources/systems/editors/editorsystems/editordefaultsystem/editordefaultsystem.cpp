#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"

#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/editors/editorwindows/editorconsolewindow.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"
#include "systems/editors/editorwindows/editorinspectorwindow.h"
#include "systems/editors/editorwindows/editorprofilerwindow.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/vesperengine.h"

#include <imgui.h>

using Node = EditorWindowLayout::EditorWindowNode;

namespace
{
EditorWindowSystem* RunningWindowSystem()
{
    VesperEngine* engine = VesperEngine::engineInstance;
    return engine != nullptr && engine->editorEngine != nullptr ? &engine->editorEngine->windowSystem : nullptr;
}

// The size of the editor's user interface: Dear ImGui's display once it exists, else the window's client area.
Vec2D DisplaySize()
{
    if (ImGui::GetCurrentContext() != nullptr)
    {
        const ImVec2& size = ImGui::GetIO().DisplaySize;
        return Vec2D(size.x, size.y);
    }
    return VesperEngine::GetWindowSize();
}
} // namespace

// [SECTION] Layout

void EditorDefaultSystem::ResetLayout()
{
    if (EditorWindowSystem* windowSystem = RunningWindowSystem())
        ResetLayout(*windowSystem);
}

void EditorDefaultSystem::ResetLayout(EditorWindowSystem& windowSystem)
{
    // Fetched first: a window list that lacks one of them throws before anything has changed.
    EditorWindow* hierarchy = windowSystem.GetWindow<EditorHierarchyWindow>();
    EditorWindow* game = windowSystem.GetWindow<EditorGameWindow>();
    EditorWindow* inspector = windowSystem.GetWindow<EditorInspectorWindow>();
    EditorWindow* project = windowSystem.GetWindow<EditorProjectWindow>();
    EditorWindow* scene = windowSystem.GetWindow<EditorSceneWindow>();
    EditorWindow* profiler = windowSystem.GetWindow<EditorProfilerWindow>();
    EditorWindow* console = windowSystem.GetWindow<EditorConsoleWindow>();

    for (EditorWindow* window : windowSystem.editorWindowList)
    {
        window->isOpen = false;
        window->dockNode = nullptr;
    }
    EditorWindowLayout& layout = windowSystem.windowLayout;
    layout.Clear(layout.head);
    layout.head = nullptr;
    windowSystem.freeWindowList.clear();

    const Vec2D display = DisplaySize();
    const float width = display.x;
    const float height = display.y;
    layout.masterAreaSize = Vec2D(width, height);

    const Vec2D fill(0.0f, 0.0f);
    const Vec2D right(1.0f, 0.0f);
    const Vec2D left(-1.0f, 0.0f);
    const Vec2D down(0.0f, 1.0f);
    layout.AddWindow(nullptr, hierarchy, fill);
    Node* head = layout.head;
    layout.AddWindow(head, game, right);
    layout.AddWindow(head->middleWindow, inspector, right);
    layout.AddWindow(head->middleWindow->minWindow, project, down);
    layout.AddWindow(head->middleWindow->minWindow->minWindow, scene, left);
    Node* projectPane = head->middleWindow->minWindow->middleWindow;
    layout.AddWindow(projectPane, profiler, fill);
    layout.AddWindow(projectPane, console, right);

    // Hierarchy 15 % of the width, the Scene and Game row 60 % of the height, the central block
    // 65 % of the width with the Inspector beside it.
    layout.Resize(head, Vec2D(0.15f * width, height));
    layout.Resize(head->middleWindow->minWindow, Vec2D(width, 0.6f * height));
    layout.Resize(head->middleWindow, Vec2D(0.65f * width, height));
}

// [SECTION] Configuration

bool EditorDefaultSystem::SaveEditorConfig()
{
    EditorWindowSystem* windowSystem = RunningWindowSystem();
    return windowSystem != nullptr && windowSystem->WriteConfig(editorConfigFile);
}
