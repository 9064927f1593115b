/*
 * Samples frame, processor, function and memory figures and draws them as six tabs. Update
 * corrects the shared timers, pushes one value into each history and rebuilds the sorted function
 * list of the selected thread; Render then shows the tab picked by selectedIndex from that data.
 * The class table is the exception, as it is gathered and sorted while drawing. Changing the
 * thread or the function sort order empties the function list, which stays empty until the next
 * Update fills it again.
 */
#include "systems/editors/editorwindows/editorprofilerwindow.h"

#include "systems/core/memory/memorytracker.h"
#include "systems/core/reflection/enumdata.h"
#include "systems/core/usage/usagereport.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/profiledthreads.h"
#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/input/input.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// The function-local static is built on first use and returned by reference, so
// SetProcessorTimeSource can replace the very object that Update calls.
std::function<ProcessorTimes()>& ProcessorTimeSource()
{
    static std::function<ProcessorTimes()> source = ReadProcessorTimes;
    return source;
}

// Shown: open, not collapsed, and the front tab of its pane when docked.
bool IsShown(const EditorWindow& window)
{
    // A window without a pane is undocked and needs only to be open and visible. In a pane, the
    // first entry of windowList is taken as the front tab, and the empty check must come before
    // front() is read.
    const EditorWindowLayout::EditorWindowNode* pane = window.GetDockNode();
    return window.IsOpen() && window.IsVisible() &&
           (pane == nullptr || (!pane->windowList.empty() && pane->windowList.front() == &window));
}

// Descending by key; a key that is not a number sorts after every number, so the order stays a
// strict weak order (a comparison with NaN is false both ways otherwise).
bool DescendingWithNaNLast(double left, double right)
{
    if (std::isnan(left))
        return false;
    if (std::isnan(right))
        return true;
    return left > right;
}

// The "Sort By (Desc)" drop-down over an enumeration field; true when the user chose an entry.
template<typename E>
bool SortCombo(E& field)
{
    ImGui::PushItemWidth(150.0f);
    ImGui::Text("Sort By (Desc)");
    ImGui::SameLine();
    const auto* names = dynamic_cast<const EnumData*>(VesperEngine::RTTISys().LookupType<E>());
    std::string preview;
    if (names != nullptr)
    {
        const auto found = names->values.find(static_cast<int>(field));
        if (found != names->values.end())
            preview = found->second;
    }
    bool chosen = false;
    // The label is made from the address of the field, so two sort drop-downs do not share one
    // ImGui ID. EndCombo may be called only when BeginCombo returned true.
    if (ImGui::BeginCombo(IMGUI::MakeHiddenLabel(&field).c_str(), preview.c_str()))
    {
        if (names != nullptr)
            for (const auto& [value, name] : names->values)
            {
                const bool selected = value == static_cast<int>(field);
                if (ImGui::Selectable(name.c_str(), selected))
                {
                    field = static_cast<E>(value);
                    chosen = true;
                }
                if (selected)
                    ImGui::SetItemDefaultFocus();
            }
        ImGui::EndCombo();
    }
    ImGui::PopItemWidth();
    return chosen;
}

// Shared by the rows of both tables. A row does not scroll with the mouse wheel itself, so the
// wheel moves the surrounding list instead.
constexpr ImGuiWindowFlags rowFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                      ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_HorizontalScrollbar;
} // namespace

EditorProfilerWindow::EditorProfilerWindow() : EditorWindow(Vec2D(800.0f, 500.0f), true) {}

void EditorProfilerWindow::SetProcessorTimeSource(std::function<ProcessorTimes()> source)
{
    // An empty function restores ReadProcessorTimes, so the stored source can always be called;
    // calling an empty std::function would throw.
    ProcessorTimeSource() = source ? std::move(source) : std::function<ProcessorTimes()>(ReadProcessorTimes);
}

// One meter serves all windows of this type, since it is a static inside the function and is built
// on the first call.
ProcessorUsageMeter& EditorProfilerWindow::SharedMeter()
{
    static ProcessorUsageMeter meter;
    return meter;
}

// Shifts the history one place to the left, dropping the oldest value, and writes the new one at
// the end. A history of 1, 2, 3 becomes 2, 3, 4 after pushing 4. The views rely on the newest
// value being at historySize - 1. The forward move is valid on overlapping ranges because the
// destination starts before the source.
void EditorProfilerWindow::PushSample(float (&history)[historySize], float value)
{
    std::move(history + 1, history + historySize, history);
    history[historySize - 1] = value;
}

// [SECTION] Sampling

void EditorProfilerWindow::Start()
{
    // Keeps an earlier selection. With no thread recorded yet the selection stays null, and Update
    // then skips the function table.
    if (selectedThread == nullptr && !threadStacks.empty())
        selectedThread = &*threadStacks.begin();
}

// Expects the game and scene windows to exist already. It changes the shared Time fields and
// sceneRenderTime in place, so it belongs once in a frame: a second call on the same values would
// add the graphic time to the game time again.
void EditorProfilerWindow::Update()
{
    EditorEngine* editor = VesperEngine::GetEngine().editorEngine;
    EditorGameWindow* gameWindow = editor->windowSystem.GetWindow<EditorGameWindow>();
    EditorSceneWindow* sceneWindow = editor->windowSystem.GetWindow<EditorSceneWindow>();
    Time& time = Time::GetTime();

    const bool playing = gameWindow->isPlaying && !time.isPaused;
    const float running = playing ? 1.0f : 0.0f;
    // The graphic time is added before any masking, so game time still includes drawing when the
    // game window is hidden. The factors of 0 or 1 then clear the timers of whatever is not
    // running or not shown.
    time.gameDeltaTime += time.graphicDeltaTime;
    time.gameDeltaTime *= running;
    time.inputDeltaTime *= running;
    time.logicDeltaTime *= running;
    time.physicDeltaTime *= running;
    time.graphicDeltaTime *= IsShown(*gameWindow) ? 1.0f : 0.0f;
    editor->sceneRenderTime *= IsShown(*sceneWindow) ? 1.0f : 0.0f;

    // While the game is stopped or paused its time is zero, yet the game view may still be drawn,
    // so only the graphic time counts then.
    const float gameTime = playing ? time.gameDeltaTime : time.graphicDeltaTime;
    const float frame = ImGui::GetIO().DeltaTime;
    // What is left of the ImGui frame after scene and game belongs to the editor, and what
    // deltaTime has beyond that frame goes to the others. With a frame of 0.016, scene 0.003, game
    // 0.006 and deltaTime 0.020, the editor gets 0.007 and the others 0.004.
    const float editorTime = frame - editor->sceneRenderTime - gameTime;
    const float otherTime = time.deltaTime - frame;

    PushSample(cpuUsageHistory, SharedMeter().Sample(ProcessorTimeSource()()));
    PushSample(editorFpsHistory, 1.0f / time.deltaTime);
    // Zero stands for a game that is not running and avoids a division by zero; RenderFpsRow makes
    // the same check.
    PushSample(gameFpsHistory, time.gameDeltaTime != 0.0f ? 1.0f / time.gameDeltaTime : 0.0f);
    PushSample(inputTimeHistory, time.inputDeltaTime);
    PushSample(logicTimeHistory, time.logicDeltaTime);
    PushSample(physicTimeHistory, time.physicDeltaTime);
    PushSample(gameGraphicTimeHistory, time.graphicDeltaTime);
    PushSample(sceneGraphicTimeHistory, editor->sceneRenderTime);
    PushSample(editorTimeHistory, editorTime);
    PushSample(otherTimeHistory, otherTime);

    if (selectedThread != nullptr)
    {
        // Indexing creates an empty table for a thread that has no records yet, which gives an
        // empty list. The list stores pointers into this table, not copies, so the records must
        // outlive their use in Render.
        auto& table = threadFunctions[selectedThread->first];
        maxTotalTime = 0.0;
        functionList.clear();
        functionList.reserve(table.size());
        for (auto& [name, record] : table)
        {
            functionList.push_back(&record);
            maxTotalTime = std::max(maxTotalTime, static_cast<double>(record.totalTime));
        }
    }
    std::sort(functionList.begin(), functionList.end(),
              [this](const FunctionRecord* left, const FunctionRecord* right) { return CompareFunctions(left, right); });
}

// Every order is descending, names included, so "Update" comes before "Render". An unknown sort
// type treats all records as equal, which is still a valid order.
bool EditorProfilerWindow::CompareFunctions(const FunctionRecord* left, const FunctionRecord* right) const
{
    switch (functionSortType)
    {
    case FunctionName:
        return right->name < left->name;
    case SelfTime:
        return DescendingWithNaNLast(left->selfTime, right->selfTime);
    case TotalTime:
        return DescendingWithNaNLast(left->totalTime, right->totalTime);
    }
    return false;
}

bool EditorProfilerWindow::CompareClasses(const TypeUsage* left, const TypeUsage* right, int total) const
{
    switch (heapSortType)
    {
    case ClassName:
        return right->StripTypeKeyword() < left->StripTypeKeyword();
    case Count:
        return left->count > right->count;
    case TotalSize:
        return left->totalSize > right->totalSize;
    case Usage:
        // With a total of 0, an empty record gives 0/0, which is not a number, so the comparison
        // goes through the helper that places such keys last.
        return DescendingWithNaNLast(static_cast<float>(left->totalSize) / static_cast<float>(total),
                                     static_cast<float>(right->totalSize) / static_cast<float>(total));
    }
    return false;
}

// [SECTION] Tab bar and summary views

void EditorProfilerWindow::Render()
{
    static constexpr const char* tabs[] = {"System Info",  "Game Info",      "FPS Graph",
                                           "Engine Usage", "Function Usage", "Class Usage"};
    ImGui::BeginMenuBar();
    const ImGuiStyle& style = ImGui::GetStyle();
    for (unsigned int index = 0; index < std::size(tabs); ++index)
    {
        // The colour is pushed and popped around each button, so the highlight does not spread to
        // the next one. A click changes selectedIndex after its button is drawn: the content below
        // switches in this frame, the highlight in the next.
        ImGui::PushStyleColor(ImGuiCol_Button, style.Colors[selectedIndex == index ? ImGuiCol_ButtonActive
                                                                                    : ImGuiCol_Button]);
        const bool chosen = ImGui::Button(tabs[index]) || Input::inputMap[0] == KeyState::Pressed;
        ImGui::PopStyleColor();
        if (chosen)
            selectedIndex = index;
    }
    ImGui::EndMenuBar();
    ImGui::NewLine();

    switch (selectedIndex)
    {
    case 0:
    {
        const std::string info = GetSystemInfoText();
        ImGui::TextUnformatted(info.c_str());
        ImGui::NewLine();
        ImGui::Text("CPU Usage: %.2f%%", static_cast<double>(cpuUsageHistory[historySize - 1]));
        ImGui::PlotLines("100%\n\n\n0%", cpuUsageHistory, historySize, 0, nullptr, 0.0f, 100.0f, ImVec2(200.0f, 50.0f));
        break;
    }
    case 1:
    {
        const std::string info = GetGameInfoText();
        ImGui::TextUnformatted(info.c_str());
        break;
    }
    case 2:
        RenderFpsRow("Editor", editorFpsHistory);
        RenderFpsRow("Game", gameFpsHistory);
        break;
    case 3:
        RenderEngineUsage();
        break;
    case 4:
        RenderFunctionUsage();
        break;
    case 5:
        RenderClassUsage();
        break;
    default:
        break;
    }
}

// Derives the frame time from the newest rate, so 50 FPS shows as 20 ms and a stopped game as 0
// for both.
void EditorProfilerWindow::RenderFpsRow(const char* name, const float (&history)[historySize])
{
    const float fps = history[historySize - 1];
    const float frameTime = fps != 0.0f ? 1000.0f / fps : 0.0f;
    // The name is data, so it is placed as text, never read as a format.
    ImGui::Text("%s: %.5f ms/frame FPS: %.0f", name, static_cast<double>(frameTime), static_cast<double>(fps));
    // Both rows use the same plot label, so the name is pushed as an ID to keep them apart.
    ImGui::PushID(name);
    ImGui::PlotLines("120 FPS\n\n\n50 FPS", history, historySize, 0, nullptr, 50.0f, 120.0f, ImVec2(200.0f, 50.0f));
    ImGui::PopID();
}

void EditorProfilerWindow::RenderUsageRow(const char* name, const float (&history)[historySize])
{
    const float seconds = history[historySize - 1];
    // Both values are in seconds. A part of 0.004 in a deltaTime of 0.016 shows as 4 ms and 25%.
    // The plot has a fixed range up to 0.02 seconds, so rows can be compared by height.
    const double share = static_cast<double>(seconds) / static_cast<double>(Time::GetTime().deltaTime) * 100.0;
    ImGui::Text("%s: %.5f ms/frame (Usage: %.1f%%)", name, static_cast<double>(seconds) * 1000.0, share);
    ImGui::PushID(name);
    ImGui::PlotLines("", history, historySize, 0, nullptr, 0.0f, 0.02f, ImVec2(200.0f, 50.0f));
    ImGui::PopID();
}

// While the game is not playing, the last three rows are zero and the other four add up to
// deltaTime, because Update derives the first two as remainders.
void EditorProfilerWindow::RenderEngineUsage()
{
    RenderUsageRow("Others", otherTimeHistory);
    RenderUsageRow("Editor", editorTimeHistory);
    RenderUsageRow("Scene Graphic", sceneGraphicTimeHistory);
    RenderUsageRow("Game Graphic", gameGraphicTimeHistory);
    RenderUsageRow("Physic", physicTimeHistory);
    RenderUsageRow("Logic", logicTimeHistory);
    RenderUsageRow("Input", inputTimeHistory);
}

// [SECTION] Function and class tables

void EditorProfilerWindow::RenderFunctionUsage()
{
    ImGui::BeginChild("Header", ImVec2(0.0f, 55.0f), false, 0);
    ImGui::Text("Thread");
    ImGui::SameLine();
    // With no thread selected, the label of the calling thread is shown as the preview.
    const std::string preview =
        IMGUI::ThreadLabel(selectedThread != nullptr ? selectedThread->first : CurrentThreadID());
    ImGui::PushItemWidth(120.0f);
    // The listed records belong to the previous thread, so they are dropped at once and no rows
    // appear until Update has read the new thread's table.
    if (IMGUI::ThreadCombo("##Thread", preview, selectedThread))
        functionList.clear();
    ImGui::SameLine();
    ImGui::PopItemWidth();
    if (SortCombo(functionSortType))
        functionList.clear();
    ImGui::NewLine();
    ImGui::TextUnformatted("|     Function Name     | Self (ms) |  Usage  |");
    ImGui::EndChild();

    ImGui::BeginChild("Content", ImVec2(0.0f, 0.0f), false, 0);
    for (const FunctionRecord* record : functionList)
    {
        // Kept: with maxTotalTime 0 the share is not a number and the bar shows none.
        const float share = static_cast<float>(static_cast<double>(record->totalTime) / maxTotalTime);
        // The record's address gives each row its own ID, so the fixed names of the inner children
        // can repeat from row to row. The bar compares with the largest total, not the sum: 2
        // against a maximum of 8 fills a quarter.
        ImGui::BeginChild(IMGUI::MakeHiddenLabel(record).c_str(), ImVec2(0.0f, 32.0f), true, rowFlags);
        ImGui::BeginChild("##FunctionName", ImVec2(150.0f, 0.0f), false, 0);
        ImGui::TextUnformatted(record->name.c_str());
        ImGui::EndChild();
        // This refers to the name cell just ended, so it must come before the next item is
        // submitted.
        if (ImGui::IsItemHovered())
        {
            ImGui::BeginTooltip();
            ImGui::TextUnformatted(record->displayName.c_str());
            ImGui::EndTooltip();
        }
        ImGui::SameLine(0.0f, 30.0f);
        ImGui::BeginChild("##Self", ImVec2(50.0f, 0.0f), false, 0);
        ImGui::Text("%.3f", static_cast<double>(record->selfTime));
        ImGui::EndChild();
        ImGui::SameLine(0.0f, 30.0f);
        ImGui::ProgressBar(share, ImVec2(50.0f, 15.0f));
        ImGui::EndChild();
    }
    ImGui::EndChild();
}

// Collects pointers to the tracker's records anew in each frame, so a new sort choice needs no
// clearing here and takes effect in the next frame, as the drop-down is drawn after the sort.
void EditorProfilerWindow::RenderClassUsage()
{
    const MemoryTracker& tracker = VesperEngine::GetMemoryTracker();
    std::vector<const TypeUsage*> records;
    records.reserve(tracker.typeRecords.size());
    for (const auto& [name, record] : tracker.typeRecords)
        records.push_back(&record);
    // Read once, so that all comparisons and all bars use the same total.
    const int total = tracker.totalBytes;
    std::sort(records.begin(), records.end(), [this, total](const TypeUsage* left, const TypeUsage* right) {
        return CompareClasses(left, right, total);
    });

    SortCombo(heapSortType);
    ImGui::NewLine();
    ImGui::BeginChild("Content", ImVec2(0.0f, 0.0f), false, 0);
    ImGui::TextUnformatted("|      Class Name      | Count |    Size    |  Usage  |");
    for (const TypeUsage* record : records)
    {
        ImGui::BeginChild(IMGUI::MakeHiddenLabel(record).c_str(), ImVec2(0.0f, 32.0f), true, rowFlags);
        ImGui::BeginChild("##ClassName", ImVec2(150.0f, 0.0f));
        ImGui::TextUnformatted(record->StripTypeKeyword().c_str());
        ImGui::EndChild();
        ImGui::SameLine(0.0f, 20.0f);
        ImGui::BeginChild("##Count", ImVec2(40.0f, 0.0f));
        ImGui::TextUnformatted(std::to_string(record->count).c_str());
        ImGui::EndChild();
        ImGui::SameLine(0.0f, 10.0f);
        ImGui::BeginChild("##Size", ImVec2(70.0f, 0.0f));
        ImGui::TextUnformatted(FormatByteSize(static_cast<double>(record->totalSize)).c_str());
        ImGui::EndChild();
        ImGui::SameLine(0.0f, 20.0f);
        // Here the bar is a share of all tracked bytes, so 256 of 1024 fills a quarter.
        ImGui::ProgressBar(static_cast<float>(record->totalSize) / static_cast<float>(total), ImVec2(50.0f, 15.0f));
        ImGui::EndChild();
    }
    ImGui::EndChild();
}
