#pragma once

#include "systems/core/memory/allocationfamily.h"

struct EditorTypeRegistration;

// Drags between the editor windows and the table of what each drop does.
class EditorDragDropSystem
{
public:
    EditorDragDropSystem() = default;
    EditorDragDropSystem(const EditorDragDropSystem& other) = default;
    EditorDragDropSystem& operator=(const EditorDragDropSystem& other) = default;
    virtual ~EditorDragDropSystem() = default;

    // [drag and drop] DragDropType, TargetData, the handler table, Init, BeginDrag and AcceptDrop.

    bool IsDragging() const { return isDragging; }

private:
    friend struct EditorTypeRegistration;

    bool isDragging = false;

    VESPER_ALLOCATION_FAMILY(EditorDragDropSystem, "class EditorDragDropSystem");
};
