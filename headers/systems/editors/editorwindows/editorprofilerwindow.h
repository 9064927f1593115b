#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/profiling/threadtables.h"
#include "systems/core/reflection/typename.h"
#include "systems/core/usage/processorusage.h"
#include "systems/editors/editorsystems/editorwindow.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct TypeUsage;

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
    // An entry of threadStacks: one profiled thread.
    using ThreadEntry = std::pair<const std::uint32_t, std::vector<StackEntry>>;
    static constexpr int historySize = 100;

    EditorProfilerWindow();

    void Start() override;
    void Update() override;
    void Render() override;

    // Drops the oldest sample and appends value as the newest (the last element).
    static void PushSample(float (&history)[historySize], float value);
    // True when left comes before right in the function table: descending by the sort column,
    // records whose key is not a number last.
    bool CompareFunctions(const FunctionRecord* left, const FunctionRecord* right) const;
    // The same for two records of the memory tracker, whose total of tracked bytes is total.
    bool CompareClasses(const TypeUsage* left, const TypeUsage* right, int total) const;

    // Where Update takes its processor times from; tests give their own samples.
    static void SetProcessorTimeSource(std::function<ProcessorTimes()> source);
    // The process-wide meter every profiler window samples.
    static ProcessorUsageMeter& SharedMeter();

private:
    friend struct EditorTypeRegistration;
    friend struct ProfilerWindowAccess;

    void RenderFpsRow(const char* name, const float (&history)[historySize]);
    void RenderUsageRow(const char* name, const float (&history)[historySize]);
    void RenderEngineUsage();
    void RenderFunctionUsage();
    void RenderClassUsage();

    HeapSortType heapSortType = ClassName;
    FunctionSortType functionSortType = FunctionName;
    // The open tab: 0 System Info, 1 Game Info, 2 FPS Graph, 3 Engine Usage, 4 Function Usage, 5 Class Usage.
    unsigned int selectedIndex = 0;
    // Oldest sample first; processor usage in percent, frame rates per second, times in seconds.
    float cpuUsageHistory[historySize] = {};
    float editorFpsHistory[historySize] = {};
    float gameFpsHistory[historySize] = {};
    float inputTimeHistory[historySize] = {};
    float logicTimeHistory[historySize] = {};
    float physicTimeHistory[historySize] = {};
    float gameGraphicTimeHistory[historySize] = {};
    float sceneGraphicTimeHistory[historySize] = {};
    float editorTimeHistory[historySize] = {};
    float otherTimeHistory[historySize] = {};
    // The thread whose functions are listed; an entry of threadStacks, not owned.
    ThreadEntry* selectedThread = nullptr;
    // The largest totalTime among the listed functions.
    double maxTotalTime = 0.0;
    // The listed functions of the selected thread, in display order.
    std::vector<FunctionRecord*> functionList;

    VESPER_ALLOCATION_FAMILY(EditorProfilerWindow, "class EditorProfilerWindow");
};

VESPER_ENUM_NAME(EditorProfilerWindow::FunctionSortType);
VESPER_ENUM_NAME(EditorProfilerWindow::HeapSortType);
