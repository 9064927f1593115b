/*
 * Decides what happens when something dragged in the editor is released over a drop target. Init
 * fills a table keyed by what is dragged, and each entry under a key names a target type it may
 * land on, with an optional hover test and an optional drop action. BeginDrag records the drag's
 * type and data pointer; AcceptDrop looks up the pair, asks ImGui about hover and delivery, and
 * runs the entry's functions. The data travels through dragData and not through ImGui's payload,
 * so it must stay valid until the drop is handled.
 */
#include "systems/editors/editorsystems/editordragdropsystem.h"

#include "systems/core/reflection/rttisystem.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/editors/editorwindows/editorarchetypewindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"
#include "systems/editors/editorwindows/editorinspectorwindow.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/level.h"

#include <imgui.h>

#include <cstdint>
#include <utility>

using FileTypes = EditorProjectSystem::FileTypes;

EditorDragDropSystem::TargetData::TargetData(DragDropType type, HoverFunction onHover, DropFunction onDrop)
    : type(type), onHover(std::move(onHover)), onDrop(std::move(onDrop))
{
}

// [SECTION] The table

namespace
{
// Binds a window's drop member to the window: the table's functions take (dragData, targetData).
template<typename Window, typename Drag, typename Target>
EditorDragDropSystem::DropFunction Bind(Window* window, void (Window::*member)(Drag*, Target*))
{
    // Captures the raw window pointer, so the window must outlive the table. The casts are
    // unchecked: whoever starts a drag of this kind must pass a Drag pointer, and the target a
    // Target pointer.
    return [window, member](void* dragData, void*& targetData) {
        (window->*member)(static_cast<Drag*>(dragData), static_cast<Target*>(targetData));
    };
}

} // namespace

void EditorDragDropSystem::Init()
{
    // Without a running editor the table is left as it is, and a drag with no entry is refused by
    // AcceptDrop.
    EditorEngine* editor = EditorEngine::GetRunning();
    if (editor == nullptr)
        return;
    EditorWindowSystem* windows = &editor->windowSystem;
    auto* hierarchy = windows->GetWindow<EditorHierarchyWindow>();
    auto* archetypes = windows->GetWindow<EditorArchetypeWindow>();
    auto* project = windows->GetWindow<EditorProjectWindow>();
    auto* inspector = windows->GetWindow<EditorInspectorWindow>();
    auto* scene = windows->GetWindow<EditorSceneWindow>();

    // This entry has a hover test and no drop action: when RenderDockOverlay returns true,
    // AcceptDrop reports success without a delivery.
    targets[Window] = {
        TargetData(Window,
                   [windows](void* dragData, void*& targetData) { return windows->RenderDockOverlay(dragData, targetData); },
                   nullptr),
        TargetData(WindowButton, nullptr,
                   [windows](void* dragData, void*& targetData) { windows->DropWindowOnLayout(dragData, targetData); }),
    };
    // The key is the dragged type and the inner type is the place it lands on. A WindowGameObject
    // drag over a ButtonGameObject, for example, ends in EditReferenceDrop.
    targets[WindowGameObject] = {
        TargetData(WindowGameObject, nullptr, Bind(hierarchy, &EditorHierarchyWindow::ReparentGameObject)),
        TargetData(WindowArchetype, nullptr, Bind(archetypes, &EditorArchetypeWindow::SetArchetype)),
        TargetData(WindowProjectFile, nullptr, Bind(project, &EditorProjectWindow::DropGameObjectOnProject)),
        TargetData(ButtonGameObject, nullptr, IMGUI::EditReferenceDrop),
    };
    targets[WindowComponent] = {
        TargetData(WindowComponent, nullptr, Bind(inspector, &EditorInspectorWindow::DropComponentOnComponent)),
        TargetData(ButtonComponent, nullptr, IMGUI::EditReferenceDrop),
    };
    targets[WindowArchetype] = {
        TargetData(WindowGameObject, nullptr,
                   [hierarchy](void* dragData, void*& targetData) {
                       // Written out instead of using Bind because the path is passed as a string,
                       // not a pointer. A WindowArchetype drag must therefore carry a non-null
                       // std::string.
                       hierarchy->InstantiateArchetype(*static_cast<std::string*>(dragData),
                                                       static_cast<HierarchyDropTarget*>(targetData));
                   }),
    };
    targets[WindowProjectFile] = {
        TargetData(WindowGameObject, nullptr,
                   [hierarchy](void* dragData, void*& targetData) { DropAssetOnHierarchy(hierarchy, dragData, targetData); }),
        TargetData(WindowScene,
                   [scene](void* dragData, void*& targetData) { return CanDropOnScene(scene, dragData, targetData); },
                   [scene](void* dragData, void*& targetData) { DropAssetOnScene(scene, dragData, targetData); }),
        TargetData(ButtonAsset, nullptr, IMGUI::EditAssetPathDrop),
    };
}

std::string EditorDragDropSystem::NameOf(DragDropType kind)
{
    // The name serves as ImGui's payload type, so BeginDrag and AcceptDrop both get it here and
    // agree. It comes back empty when there is no engine or the type is not registered.
    const TypeData* type =
        VesperEngine::engineInstance != nullptr ? VesperEngine::RTTISys().LookupType<DragDropType>() : nullptr;
    return type != nullptr ? type->ToString(&kind) : std::string();
}

// [SECTION] Dragging and dropping

void EditorDragDropSystem::BeginDrag(DragDropType kind, void* data)
{
    // AllowNullID lets items without an ImGui ID, such as text or images, be dragged.
    // NoHoldToOpenOthers stops tree nodes from opening just because the drag rests on them.
    constexpr ImGuiDragDropFlags flags = ImGuiDragDropFlags_SourceNoDisableHover |
                                         ImGuiDragDropFlags_SourceNoHoldToOpenOthers |
                                         ImGuiDragDropFlags_SourceAllowNullID | ImGuiDragDropFlags_AcceptBeforeDelivery;
    // Acts on the item drawn just before the call. ImGui answers true in each frame the drag
    // lasts, so the fields below are written again every time.
    if (!ImGui::BeginDragDropSource(flags))
        return;
    isDragging = true;
    dragType = kind;
    dragData = data;
    const std::string name = NameOf(kind);
    const std::int32_t value = kind;
    // ImGui copies the bytes, so a local is enough. AcceptDrop relies on the payload's type name
    // and delivery state and does not read this value.
    ImGui::SetDragDropPayload(name.c_str(), &value, sizeof(value));
    const std::string tooltip = "Dragging " + name;
    ImGui::TextUnformatted(tooltip.c_str());
    ImGui::EndDragDropSource();
}

// Call right after drawing the item that is the target. The result is true when the hover test
// claimed the target or the drop action ran; merely hovering an entry without a hover test gives
// false.
bool EditorDragDropSystem::AcceptDrop(DragDropType target, void*& targetData, bool highlight)
{
    if (!isDragging)
        return false;
    if (!ImGui::BeginDragDropTarget())
        return false;
    const TargetData* entry = nullptr;
    // Uses find, since operator[] would add an empty row for a type that has none.
    if (const auto found = targets.find(dragType); found != targets.end())
    {
        for (const TargetData& candidate : found->second)
        {
            if (candidate.type == target)
            {
                entry = &candidate;
                break;
            }
        }
    }
    if (entry == nullptr)
    {
        // Once BeginDragDropTarget has returned true, each way out has to close the target.
        ImGui::EndDragDropTarget();
        return false;
    }
    ImGuiDragDropFlags flags = highlight ? 0 : ImGuiDragDropFlags_AcceptNoDrawDefaultRect;
    // A target with a hover test draws its own preview and sees the payload in every hovered frame.
    if (entry->onHover)
        flags = ImGuiDragDropFlags_AcceptBeforeDelivery | ImGuiDragDropFlags_AcceptNoDrawDefaultRect;
    // Without AcceptBeforeDelivery this stays null until the mouse button is released. With it a
    // payload arrives in every hovered frame, which is why IsDelivery is tested below.
    const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(NameOf(dragType).c_str(), flags);
    ImGui::EndDragDropTarget();
    // Copies: a hover or drop function may change the table or start another drag.
    const HoverFunction onHover = entry->onHover;
    const DropFunction onDrop = entry->onDrop;
    // A true result returns before delivery is looked at, so the drop action is skipped in that
    // frame and isDragging is not cleared here.
    if (onHover && onHover(dragData, targetData))
        return true;
    if (payload == nullptr || !payload->IsDelivery() || !onDrop)
        return false;
    onDrop(dragData, targetData);
    isDragging = false;
    return true;
}

// [SECTION] Project files dropped on the hierarchy and the scene view

namespace
{
// The create command of a file's type under parent; false for the types that have none.
bool CreateForFile(const EditorProjectSystem::AssetInfo& file, GameObject* parent)
{
    // Archetypes fall into the default case: the hierarchy and the scene each create them in their
    // own way after this returns false.
    switch (file.type)
    {
    case FileTypes::Model:
        EditorDefaultSystem::CreateModelGameObject(parent, file.path);
        return true;
    case FileTypes::Texture:
        EditorDefaultSystem::CreateSpriteGameObject(parent, file.path);
        return true;
    case FileTypes::Font:
        EditorDefaultSystem::CreateFontGameObject(parent, file.path);
        return true;
    case FileTypes::Audio:
        EditorDefaultSystem::CreateAudioGameObject(parent, file.path);
        return true;
    default:
        return false;
    }
}
} // namespace

void EditorDragDropSystem::DropAssetOnHierarchy(EditorHierarchyWindow* window, void* dragData, void*& targetData)
{
    const auto* file = static_cast<const EditorProjectSystem::AssetInfo*>(dragData);
    GameEngine* game = GameEngine::gameEngine;
    if (file == nullptr || game == nullptr || game->allLevels.empty())
        return;
    // Whichever row took the drop, the new object goes under the last level's root.
    if (CreateForFile(*file, &game->allLevels.back()->root))
        return;
    // Unlike the types above, an archetype is handed the row it was dropped on.
    if (file->type == FileTypes::Archetype && window != nullptr)
        window->InstantiateArchetype(file->path, static_cast<HierarchyDropTarget*>(targetData));
}

// Serves as the preview more than as a test: it draws the file's icon at the cursor, 80 units wide
// and high. With the mouse at (300, 200) the image spans (260, 160) to (340, 240).
bool EditorDragDropSystem::CanDropOnScene(EditorSceneWindow* window, void* dragData, void*& targetData)
{
    (void)window;
    (void)targetData;
    const auto* file = static_cast<const EditorProjectSystem::AssetInfo*>(dragData);
    if (file == nullptr)
        return false;
    const ImVec2 mouse = ImGui::GetMousePos();
    ImGui::GetWindowDrawList()->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(file->icon)),
                                         ImVec2(mouse.x - 40.0f, mouse.y - 40.0f),
                                         ImVec2(mouse.x + 40.0f, mouse.y + 40.0f), ImVec2(0.0f, 0.0f),
                                         ImVec2(1.0f, 1.0f), IM_COL32_WHITE);
    // Has to be false: on true AcceptDrop would return early and DropAssetOnScene would never run.
    return false;
}

void EditorDragDropSystem::DropAssetOnScene(EditorSceneWindow* window, void* dragData, void*& targetData)
{
    (void)window;
    (void)targetData;
    const auto* file = static_cast<const EditorProjectSystem::AssetInfo*>(dragData);
    GameEngine* game = GameEngine::gameEngine;
    // New objects go under the current level here, whereas a hierarchy drop uses the last level in
    // the list.
    if (file == nullptr || game == nullptr || game->currentLevel == nullptr)
        return;
    if (CreateForFile(*file, &game->currentLevel->root))
        return;
    // A task like every other create, so the drop is undone, marks its level and is auto-saved.
    if (file->type == FileTypes::Archetype)
        EditorDefaultSystem::InstantiateArchetype(&game->currentLevel->root, file->path);
}
