#include "systems/editors/editortyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/editors/editorsystems/editorwindowlayout.h"
#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/editors/editorwindows/editoranimationwindow.h"
#include "systems/editors/editorwindows/editorarchetypewindow.h"
#include "systems/editors/editorwindows/editorconsolewindow.h"
#include "systems/editors/editorwindows/editorcustomtoolwindow.h"
#include "systems/editors/editorwindows/editorfunctionviewerwindow.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/editors/editorwindows/editorhelpwindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"
#include "systems/editors/editorwindows/editorinspectorwindow.h"
#include "systems/editors/editorwindows/editormaterialeditorwindow.h"
#include "systems/editors/editorwindows/editorprofilerwindow.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/editors/editorwindows/editorsettingwindow.h"
#include "systems/editors/gizmo/imguizmo.h"
#include "vesperengines/components/meshrenderer.h"

#include <iterator>

using LayoutIterator = EditorWindowLayout::EditorLayoutIterator;
using LayoutNode = EditorWindowLayout::EditorWindowNode;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
using LayoutIteratorBase = std::iterator<std::bidirectional_iterator_tag, int, int, int*, int&>;
VESPER_TYPE_NAME(LayoutIteratorBase,
                 "struct std::iterator<struct std::bidirectional_iterator_tag,int,int,int * __ptr64,int & __ptr64>");
#pragma GCC diagnostic pop

namespace
{
constexpr int Private = AccessPrivate;

template<typename Enumeration>
void RegisterEnumerators(RTTISystem& registry, std::initializer_list<const char*> names)
{
    EnumData* enumeration = registry.MakeEnumData<Enumeration>();
    int value = 0;
    for (const char* name : names)
        enumeration->AddValue(value++, name);
}
} // namespace

void EditorTypeRegistration::Register(RTTISystem& registry)
{
    RegisterEditorCustomToolWindowConstraintType(registry);
    RegisterEditorCustomToolWindowToolMode(registry);
    RegisterEditorProfilerWindowFunctionSortType(registry);
    RegisterEditorProfilerWindowHeapSortType(registry);
    RegisterEditorSceneWindowDrawCollider(registry);
    RegisterEditorSceneWindowTool(registry);
    RegisterEditorSceneWindowViewType(registry);

    RegisterEditorAnimationWindow(registry);
    RegisterEditorArchetypeWindow(registry);
    RegisterEditorConsoleWindow(registry);
    RegisterEditorCustomToolWindow(registry);
    RegisterEditorDragDropSystem(registry);
    // [drag and drop] EditorDragDropSystem::TargetData.
    RegisterEditorFunctionViewerWindow(registry);
    RegisterEditorGameWindow(registry);
    RegisterEditorHelpWindow(registry);
    RegisterEditorHierarchyWindow(registry);
    RegisterEditorInspectorWindow(registry);
    RegisterEditorMaterialEditorWindow(registry);
    RegisterEditorProfilerWindow(registry);
    RegisterEditorProjectSystem(registry);
    RegisterEditorProjectWindow(registry);
    RegisterEditorSceneWindow(registry);
    RegisterEditorSceneWindowSceneCamera(registry);
    RegisterEditorSceneWindowSceneGizmo(registry);
    RegisterEditorSettingWindow(registry);
    RegisterEditorWindow(registry);
    RegisterEditorWindowLayout(registry);
    RegisterEditorWindowLayoutEditorLayoutIterator(registry);
    RegisterEditorWindowLayoutEditorWindowNode(registry);
    RegisterEditorWindowSystem(registry);
}

// [SECTION] Enumerations

void EditorTypeRegistration::RegisterEditorCustomToolWindowConstraintType(RTTISystem& registry)
{
    RegisterEnumerators<EditorCustomToolWindow::ConstraintType>(registry, {"Sphere", "Axis"});
}

void EditorTypeRegistration::RegisterEditorCustomToolWindowToolMode(RTTISystem& registry)
{
    RegisterEnumerators<EditorCustomToolWindow::ToolMode>(registry, {"Create", "Edit"});
}

void EditorTypeRegistration::RegisterEditorProfilerWindowFunctionSortType(RTTISystem& registry)
{
    RegisterEnumerators<EditorProfilerWindow::FunctionSortType>(registry, {"FunctionName", "SelfTime", "TotalTime"});
}

void EditorTypeRegistration::RegisterEditorProfilerWindowHeapSortType(RTTISystem& registry)
{
    RegisterEnumerators<EditorProfilerWindow::HeapSortType>(registry, {"ClassName", "Count", "TotalSize", "Usage"});
}

void EditorTypeRegistration::RegisterEditorSceneWindowDrawCollider(RTTISystem& registry)
{
    RegisterEnumerators<EditorSceneWindow::DrawCollider>(registry, {"None", "NonGhost", "Ghost", "Both"});
}

void EditorTypeRegistration::RegisterEditorSceneWindowTool(RTTISystem& registry)
{
    RegisterEnumerators<EditorSceneWindow::Tool>(registry, {"Move", "Select"});
}

void EditorTypeRegistration::RegisterEditorSceneWindowViewType(RTTISystem& registry)
{
    RegisterEnumerators<EditorSceneWindow::ViewType>(registry, {"Free", "Side", "Top", "Front", "All"});
}

// [SECTION] Classes

void EditorTypeRegistration::RegisterEditorAnimationWindow(RTTISystem& registry)
{
    RegisterClass<EditorAnimationWindow>(registry)
        .Base<EditorWindow>()
        .Variable(&EditorAnimationWindow::zoom, "zoom", {Private})
        .Variable(&EditorAnimationWindow::speed, "speed", {Private});
}

void EditorTypeRegistration::RegisterEditorArchetypeWindow(RTTISystem& registry)
{
    RegisterClass<EditorArchetypeWindow>(registry).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorConsoleWindow(RTTISystem& registry)
{
    RegisterClass<EditorConsoleWindow>(registry).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorCustomToolWindow(RTTISystem& registry)
{
    RegisterClass<EditorCustomToolWindow>(registry)
        .Base<EditorWindow>()
        .Variable(&EditorCustomToolWindow::toolMode, "toolMode", {Private})
        .Variable(&EditorCustomToolWindow::constraintType, "constraintType", {Private});
}

void EditorTypeRegistration::RegisterEditorDragDropSystem(RTTISystem& registry)
{
    RegisterClass<EditorDragDropSystem>(registry).Variable(&EditorDragDropSystem::isDragging, "isDragging", {Private});
}

void EditorTypeRegistration::RegisterEditorFunctionViewerWindow(RTTISystem& registry)
{
    RegisterClass<EditorFunctionViewerWindow>(registry).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorGameWindow(RTTISystem& registry)
{
    RegisterClass<EditorGameWindow>(registry).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorHelpWindow(RTTISystem& registry)
{
    RegisterClass<EditorHelpWindow>(registry).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorHierarchyWindow(RTTISystem& registry)
{
    RegisterClass<EditorHierarchyWindow>(registry).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorInspectorWindow(RTTISystem& registry)
{
    RegisterClass<EditorInspectorWindow>(registry).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorMaterialEditorWindow(RTTISystem& registry)
{
    RegisterClass<EditorMaterialEditorWindow>(registry)
        .Base<EditorWindow>()
        .Variable(&EditorMaterialEditorWindow::meshRenderer, "meshRenderer", {Private});
}

void EditorTypeRegistration::RegisterEditorProfilerWindow(RTTISystem& registry)
{
    RegisterClass<EditorProfilerWindow>(registry)
        .Base<EditorWindow>()
        .Variable(&EditorProfilerWindow::heapSortType, "heapSortType", {Private})
        .Variable(&EditorProfilerWindow::functionSortType, "functionSortType", {Private})
        .Variable(&EditorProfilerWindow::selectedIndex, "selectedIndex", {Private});
}

void EditorTypeRegistration::RegisterEditorProjectSystem(RTTISystem& registry)
{
    RegisterClass<EditorProjectSystem>(registry);
}

void EditorTypeRegistration::RegisterEditorProjectWindow(RTTISystem& registry)
{
    RegisterClass<EditorProjectWindow>(registry)
        .Base<EditorWindow>()
        .Variable(&EditorProjectWindow::loadAllAssets, "loadAllAssets", {Private})
        .Variable(&EditorProjectWindow::dividerRatio, "dividerRatio", {Private});
}

void EditorTypeRegistration::RegisterEditorSceneWindow(RTTISystem& registry)
{
    RegisterClass<EditorSceneWindow>(registry)
        .Base<EditorWindow>()
        .Variable(&EditorSceneWindow::colliderType, "colliderType", {Private})
        .Variable(&EditorSceneWindow::mouseTool, "mouseTool", {Private})
        .Variable(&EditorSceneWindow::multiplier, "multiplier", {Private})
        .Variable(&EditorSceneWindow::sceneGizmo, "sceneGizmo", {Private})
        .Variable(&EditorSceneWindow::sceneCameraList, "sceneCameraList", {Private})
        .Variable(&EditorSceneWindow::viewType, "viewType", {Private})
        .Variable(&EditorSceneWindow::selectedView, "selectedView", {Private});
}

void EditorTypeRegistration::RegisterEditorSceneWindowSceneCamera(RTTISystem& registry)
{
    using SceneCamera = EditorSceneWindow::SceneCamera;
    RegisterClass<SceneCamera>(registry)
        .Variable(&SceneCamera::hasLight, "hasLight")
        .Variable(&SceneCamera::is2D, "is2D");
}

// Its operation and mode enumerations are registered with it, without enumerators.
void EditorTypeRegistration::RegisterEditorSceneWindowSceneGizmo(RTTISystem& registry)
{
    using SceneGizmo = EditorSceneWindow::SceneGizmo;
    RegisterClass<SceneGizmo>(registry)
        .Variable(&SceneGizmo::gizmoType, "gizmoType")
        .Variable(&SceneGizmo::gizmoSpace, "gizmoSpace")
        .Variable(&SceneGizmo::snapValue, "snapValue");
}

void EditorTypeRegistration::RegisterEditorSettingWindow(RTTISystem& registry)
{
    RegisterClass<EditorSettingWindow>(registry).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorWindow(RTTISystem& registry)
{
    RegisterClass<EditorWindow>(registry)
        .Base<PrimoraClass>()
        .Variable(&EditorWindow::name, "name", {Private})
        .Variable(&EditorWindow::position, "position", {Private})
        .Variable(&EditorWindow::size, "size", {Private})
        .Variable(&EditorWindow::hasMenuBar, "hasMenuBar", {Private})
        .Variable(&EditorWindow::isOpen, "isOpen", {Private})
        .Variable(&EditorWindow::isVisible, "isVisible", {Private})
        .Variable(&EditorWindow::minSize, "minSize", {Private});
}

void EditorTypeRegistration::RegisterEditorWindowLayout(RTTISystem& registry)
{
    RegisterClass<EditorWindowLayout>(registry)
        .Base<PrimoraClass>()
        .Variable(&EditorWindowLayout::head, "head", {Private, true, true, true})
        .Function<&EditorWindowLayout::GetHead>("GetHead")
        .Function<&EditorWindowLayout::AddWindow>("AddWindow")
        .Function<&EditorWindowLayout::Resize>("Resize")
        .Function<&EditorWindowLayout::ResizeAll>("ResizeAll")
        .Function<&EditorWindowLayout::CloseWindow>("CloseWindow")
        .Function<&EditorWindowLayout::Clear>("Clear");
}

void EditorTypeRegistration::RegisterEditorWindowLayoutEditorLayoutIterator(RTTISystem& registry)
{
    RegisterClass<LayoutIterator>(registry)
        .Base<LayoutIteratorBase>()
        .Variable(&LayoutIterator::previous, "previous", {Private})
        .Variable(&LayoutIterator::current, "current", {Private});
}

void EditorTypeRegistration::RegisterEditorWindowLayoutEditorWindowNode(RTTISystem& registry)
{
    RegisterClass<LayoutNode>(registry)
        .Base<PrimoraClass>()
        .Variable(&LayoutNode::parent, "parent")
        .Variable(&LayoutNode::minWindow, "minWindow", {AccessPublic, true, true, true})
        .Variable(&LayoutNode::childDividerRatio, "childDividerRatio")
        .Variable(&LayoutNode::middleWindow, "middleWindow", {AccessPublic, true, true, true})
        .Variable(&LayoutNode::windowList, "windowList")
        .Variable(&LayoutNode::masterPos, "masterPos")
        .Variable(&LayoutNode::masterSize, "masterSize")
        .Function<&LayoutNode::GetParent>("GetParent")
        .Function<&LayoutNode::GetSibling>("GetSibling")
        .Function<&LayoutNode::IsWindow>("IsWindow")
        .Function<&LayoutNode::IsSiblingAWindow>("IsSiblingAWindow")
        .Function<&LayoutNode::GetDividerSize>("GetDividerSize")
        .Function<&LayoutNode::ValidateMasterSize>("ValidateMasterSize");
}

void EditorTypeRegistration::RegisterEditorWindowSystem(RTTISystem& registry)
{
    RegisterClass<EditorWindowSystem>(registry)
        .Variable(&EditorWindowSystem::editorWindowList, "editorWindowList", {Private, true, true, true})
        .Variable(&EditorWindowSystem::freeWindowList, "freeWindowList", {Private})
        .Variable(&EditorWindowSystem::windowLayout, "windowLayout", {Private})
        .Variable(&EditorWindowSystem::selectedWindow, "selectedWindow", {Private});
}
