#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "systems/editors/editorsystems/editorwindow.h"

// Timings, frame rates and memory use per class.
class EditorProfilerWindow : public EditorWindow
{
public:
    // Column the function table is sorted by.
    enum FunctionSortType : int
    {
        FunctionName = 0,
        SelfTime = 1,
        TotalTime = 2,
    };
    // Column the class table is sorted by.
    enum HeapSortType : int
    {
        ClassName = 0,
        Count = 1,
        TotalSize = 2,
        Usage = 3,
    };

    EditorProfilerWindow();

    void Start() override;
    void Update() override;
    void Render() override;

private:
    friend struct EditorTypeRegistration;

    HeapSortType heapSortType = ClassName;
    FunctionSortType functionSortType = FunctionName;
    // The open tab.
    unsigned int selectedIndex = 0;

    VESPER_ALLOCATION_FAMILY(EditorProfilerWindow, "class EditorProfilerWindow");
};

VESPER_ENUM_NAME(EditorProfilerWindow::FunctionSortType);
VESPER_ENUM_NAME(EditorProfilerWindow::HeapSortType);
