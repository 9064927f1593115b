#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class EditorHierarchyWindow;
class EditorSceneWindow;
struct EditorTypeRegistration;

// Drags between the editor windows and the table of what each drop does. The dragged object never
// travels in Dear ImGui's payload: the payload names the kind, and this system holds the address.
class EditorDragDropSystem
{
public:
    // What is dragged, and what a drop target takes; the names are also Dear ImGui's payload types.
    enum DragDropType : std::int32_t
    {
        Window,
        WindowButton,
        WindowGameObject,
        WindowComponent,
        WindowArchetype,
        WindowProjectFile,
        WindowScene,
        ButtonGameObject,
        ButtonComponent,
        ButtonAsset,
    };

    // A hover test: true when the target dealt with the drag itself, which holds the drop back.
    using HoverFunction = std::function<bool(void* dragData, void*& targetData)>;
    using DropFunction = std::function<void(void* dragData, void*& targetData)>;

    // One target kind that a dragged kind reacts to, with what hovering and dropping do.
    struct TargetData
    {
        TargetData() = default;
        TargetData(DragDropType type, HoverFunction onHover, DropFunction onDrop);

        DragDropType type = Window;
        // May be empty.
        HoverFunction onHover;
        // May be empty.
        DropFunction onDrop;

        VESPER_TYPE_NAME_IN_CLASS(TargetData, "struct EditorDragDropSystem::TargetData");
    };

    EditorDragDropSystem() = default;
    EditorDragDropSystem(const EditorDragDropSystem& other) = default;
    EditorDragDropSystem& operator=(const EditorDragDropSystem& other) = default;
    virtual ~EditorDragDropSystem() = default;

    // Fills the table from the running editor's window system and windows; a second call gives
    // the same table. Throws the window system's text when one of the bound windows is missing.
    void Init();
    // Right after the item that can be dragged, every frame: while Dear ImGui drags it, the
    // drag's kind and object are these and the tooltip names the kind.
    void BeginDrag(DragDropType kind, void* data);
    // Right after the item that takes drops of kind target, every frame. True when the hover
    // test reported the drag dealt with, or a drop was carried out in this frame.
    bool AcceptDrop(DragDropType target, void*& targetData, bool highlight = true);

    // The registered name of a kind: the payload's type and the tooltip's text.
    static std::string NameOf(DragDropType kind);

    // [SECTION] Project files dropped on the hierarchy and the scene view
    // Creates the object the file stands for under the root of the last open level.
    static void DropAssetOnHierarchy(EditorHierarchyWindow* window, void* dragData, void*& targetData);
    // Draws the file's icon under the mouse; never holds the drop back.
    static bool CanDropOnScene(EditorSceneWindow* window, void* dragData, void*& targetData);
    // Creates the object the file stands for under the root of the current level.
    static void DropAssetOnScene(EditorSceneWindow* window, void* dragData, void*& targetData);

    bool IsDragging() const { return isDragging; }

    // Per dragged kind, its targets in registration order.
    std::map<DragDropType, std::vector<TargetData>> targets;
    // Set when a drag starts; cleared only by a drop carried out.
    bool isDragging = false;
    // The current or last drag's kind and object (not owned).
    DragDropType dragType = Window;
    void* dragData = nullptr;

private:
    friend struct EditorTypeRegistration;

    VESPER_ALLOCATION_FAMILY(EditorDragDropSystem, "class EditorDragDropSystem");
};

VESPER_ENUM_NAME(EditorDragDropSystem::DragDropType);
