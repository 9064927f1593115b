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

using namespace RegistrationMarks;

void EditorTypeRegistration::RegisterEditorAnimationWindow(RegistrationRun& run)
{
    RegisterClass<EditorAnimationWindow>(run)
        .Base<EditorWindow>()
        .Variable(&EditorAnimationWindow::zoom, "zoom", Private)
        .Variable(&EditorAnimationWindow::speed, "speed", Private);
}

void EditorTypeRegistration::RegisterEditorArchetypeWindow(RegistrationRun& run)
{
    RegisterClass<EditorArchetypeWindow>(run).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorConsoleWindow(RegistrationRun& run)
{
    RegisterClass<EditorConsoleWindow>(run).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorCustomToolWindow(RegistrationRun& run)
{
    RegisterClass<EditorCustomToolWindow>(run)
        .Base<EditorWindow>()
        .Variable(&EditorCustomToolWindow::toolMode, "toolMode", Private)
        .Variable(&EditorCustomToolWindow::constraintType, "constraintType", Private);
}

void EditorTypeRegistration::RegisterEditorDragDropSystem(RegistrationRun& run)
{
    RegisterClass<EditorDragDropSystem>(run).Variable(&EditorDragDropSystem::isDragging, "isDragging", Private);
}

void EditorTypeRegistration::RegisterEditorDragDropSystemTargetData(RegistrationRun& run)
{
    using TargetData = EditorDragDropSystem::TargetData;
    RegisterClass<TargetData>(run).Variable(&TargetData::type, "type");
}

void EditorTypeRegistration::RegisterEditorFunctionViewerWindow(RegistrationRun& run)
{
    RegisterClass<EditorFunctionViewerWindow>(run).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorGameWindow(RegistrationRun& run)
{
    RegisterClass<EditorGameWindow>(run).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorHelpWindow(RegistrationRun& run)
{
    RegisterClass<EditorHelpWindow>(run).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorHierarchyWindow(RegistrationRun& run)
{
    RegisterClass<EditorHierarchyWindow>(run).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorInspectorWindow(RegistrationRun& run)
{
    RegisterClass<EditorInspectorWindow>(run).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorMaterialEditorWindow(RegistrationRun& run)
{
    RegisterClass<EditorMaterialEditorWindow>(run)
        .Base<EditorWindow>()
        .Variable(&EditorMaterialEditorWindow::meshRenderer, "meshRenderer", Private);
}

void EditorTypeRegistration::RegisterEditorProfilerWindow(RegistrationRun& run)
{
    RegisterClass<EditorProfilerWindow>(run)
        .Base<EditorWindow>()
        .Variable(&EditorProfilerWindow::heapSortType, "heapSortType", Private)
        .Variable(&EditorProfilerWindow::functionSortType, "functionSortType", Private)
        .Variable(&EditorProfilerWindow::selectedIndex, "selectedIndex", Private);
}

void EditorTypeRegistration::RegisterEditorProjectSystem(RegistrationRun& run)
{
    RegisterClass<EditorProjectSystem>(run);
}

void EditorTypeRegistration::RegisterEditorProjectWindow(RegistrationRun& run)
{
    RegisterClass<EditorProjectWindow>(run)
        .Base<EditorWindow>()
        .Variable(&EditorProjectWindow::loadAllAssets, "loadAllAssets", Private)
        .Variable(&EditorProjectWindow::dividerRatio, "dividerRatio", Private);
}

void EditorTypeRegistration::RegisterEditorSceneWindow(RegistrationRun& run)
{
    RegisterClass<EditorSceneWindow>(run)
        .Base<EditorWindow>()
        .Variable(&EditorSceneWindow::colliderType, "colliderType", Private)
        .Variable(&EditorSceneWindow::mouseTool, "mouseTool", Private)
        .Variable(&EditorSceneWindow::multiplier, "multiplier", Private)
        .Variable(&EditorSceneWindow::sceneGizmo, "sceneGizmo", Private)
        .Variable(&EditorSceneWindow::sceneCameraList, "sceneCameraList", Private)
        .Variable(&EditorSceneWindow::viewType, "viewType", Private)
        .Variable(&EditorSceneWindow::selectedView, "selectedView", Private);
}

void EditorTypeRegistration::RegisterEditorSceneWindowSceneCamera(RegistrationRun& run)
{
    using SceneCamera = EditorSceneWindow::SceneCamera;
    RegisterClass<SceneCamera>(run)
        .Variable(&SceneCamera::hasLight, "hasLight")
        .Variable(&SceneCamera::is2D, "is2D");
}

// Its operation and mode enumerations are registered with it, without enumerators.
void EditorTypeRegistration::RegisterEditorSceneWindowSceneGizmo(RegistrationRun& run)
{
    using SceneGizmo = EditorSceneWindow::SceneGizmo;
    RegisterClass<SceneGizmo>(run)
        .Variable(&SceneGizmo::gizmoType, "gizmoType")
        .Variable(&SceneGizmo::gizmoSpace, "gizmoSpace")
        .Variable(&SceneGizmo::snapValue, "snapValue");
}

void EditorTypeRegistration::RegisterEditorSettingWindow(RegistrationRun& run)
{
    RegisterClass<EditorSettingWindow>(run).Base<EditorWindow>();
}

void EditorTypeRegistration::RegisterEditorWindow(RegistrationRun& run)
{
    RegisterClass<EditorWindow>(run)
        .Base<PrimoraClass>()
        .Variable(&EditorWindow::name, "name", Private)
        .Variable(&EditorWindow::position, "position", Private)
        .Variable(&EditorWindow::size, "size", Private)
        .Variable(&EditorWindow::hasMenuBar, "hasMenuBar", Private)
        .Variable(&EditorWindow::isOpen, "isOpen", Private)
        .Variable(&EditorWindow::isVisible, "isVisible", Private)
        .Variable(&EditorWindow::minSize, "minSize", Private);
}

void EditorTypeRegistration::RegisterEditorWindowLayout(RegistrationRun& run)
{
    RegisterClass<EditorWindowLayout>(run)
        .Base<PrimoraClass>()
        .Variable(&EditorWindowLayout::head, "head", Private | OwnsPointee)
        .Function<&EditorWindowLayout::GetHead>("GetHead")
        .Function<&EditorWindowLayout::AddWindow>("AddWindow")
        .Function<&EditorWindowLayout::Resize>("Resize")
        .Function<&EditorWindowLayout::ResizeAll>("ResizeAll")
        .Function<&EditorWindowLayout::CloseWindow>("CloseWindow")
        .Function<&EditorWindowLayout::Clear>("Clear");
}

void EditorTypeRegistration::RegisterEditorWindowLayoutEditorLayoutIterator(RegistrationRun& run)
{
    RegisterClass<LayoutIterator>(run)
        .Base<LayoutIteratorBase>()
        .Variable(&LayoutIterator::previous, "previous", Private)
        .Variable(&LayoutIterator::current, "current", Private);
}

void EditorTypeRegistration::RegisterEditorWindowLayoutEditorWindowNode(RegistrationRun& run)
{
    RegisterClass<LayoutNode>(run)
        .Base<PrimoraClass>()
        .Variable(&LayoutNode::parent, "parent")
        .Variable(&LayoutNode::minWindow, "minWindow", OwnsPointee)
        .Variable(&LayoutNode::childDividerRatio, "childDividerRatio")
        .Variable(&LayoutNode::middleWindow, "middleWindow", OwnsPointee)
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

void EditorTypeRegistration::RegisterEditorWindowSystem(RegistrationRun& run)
{
    RegisterClass<EditorWindowSystem>(run)
        .Variable(&EditorWindowSystem::editorWindowList, "editorWindowList", Private | OwnsPointee)
        .Variable(&EditorWindowSystem::freeWindowList, "freeWindowList", Private)
        .Variable(&EditorWindowSystem::windowLayout, "windowLayout", Private)
        .Variable(&EditorWindowSystem::selectedWindow, "selectedWindow", Private);
}
