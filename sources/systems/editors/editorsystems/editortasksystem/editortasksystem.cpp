#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"

#include "systems/core/debug/debug.h"
#include "systems/core/debug/exceptionmessage.h"
#include "systems/core/files/filehelpers.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editortasksystem/autosavewriter.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/gameengine.h"

#include <imgui.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace
{
// Since the last run: an undoable task opened a step (later ones join it), an undo or redo was
// queued (recorded tasks join the last step left and keep the redo stack), AutoSave asked for a
// snapshot after the run. Keyed on these rather than on the pending list, so a plain queued task
// does not make the frame's first edit join the previous frame's step.
bool stepOpened = false;
bool undoOrRedoQueued = false;
bool snapshotAsked = false;
// A task that runs the pending tasks itself would walk the list twice.
bool running = false;

void LogTaskFailure(const std::string& name, const std::string& reason)
{
    const std::string text = "Task \"" + name + "\" failed: " + reason;
    Debug::Log(Debug::Error, text.c_str(), "EditorTaskSystem::RunPendingTasks", __FILE__, __LINE__);
}

void LogAutoSaveFailure()
{
    Debug::Log(Debug::Error, "Auto Save failed!", "EditorTaskSystem::AutoSave", __FILE__, __LINE__);
}

// Moves the last step of from to the end of to and queues the chosen function of each of its
// tasks, in recording order.
void MoveLastStep(std::list<EditorTaskSystem::TaskGroup>& from, std::list<EditorTaskSystem::TaskGroup>& to,
                  const char* prefix, std::function<void()> EditorTaskSystem::Task::*function)
{
    if (from.empty())
        return;
    to.splice(to.end(), from, std::prev(from.end()));
    undoOrRedoQueued = true;
    for (const EditorTaskSystem::Task& task : to.back())
        EditorTaskSystem::QueueTask(prefix + task.name, task.*function);
}
} // namespace

// [SECTION] Recording

bool EditorTaskSystem::IsPlaying()
{
    const EditorEngine* editor = EditorEngine::GetRunning();
    return editor != nullptr && editor->windowSystem.GetWindow<EditorGameWindow>()->isPlaying;
}

void EditorTaskSystem::QueueTask(const std::string& name, std::function<void()> function)
{
    pendingTasks.push_back(PendingTask{name, std::move(function)});
}

void EditorTaskSystem::AddTask(std::function<void()> undo, const std::string& name, std::function<void()> redo)
{
    if (undo && !IsPlaying())
    {
        if (!stepOpened && !undoOrRedoQueued)
        {
            // The frame's first edit opens a step and makes the undone steps stale.
            undoGroups.emplace_back();
            redoGroups.clear();
            stepOpened = true;
        }
        // Beside an undo or redo of this frame the edit joins the last step left; with none left
        // (or after "Clear All" in this frame) it is not recorded.
        if (!undoGroups.empty())
            undoGroups.back().push_back(Task{name, std::move(undo), redo});
    }
    QueueTask(name, std::move(redo));
}

void EditorTaskSystem::Undo()
{
    if (!undoGroups.empty() && !IsPlaying())
        MoveLastStep(undoGroups, redoGroups, "Undo: ", &Task::undo);
}

void EditorTaskSystem::Redo()
{
    if (!redoGroups.empty() && !IsPlaying())
        MoveLastStep(redoGroups, undoGroups, "Redo: ", &Task::redo);
}

void EditorTaskSystem::ClearPendingTasks()
{
    pendingTasks.clear();
    stepOpened = false;
    undoOrRedoQueued = false;
}

void EditorTaskSystem::ForgetLevelHistory()
{
    ClearPendingTasks();
    undoGroups.clear();
    redoGroups.clear();
}

// [SECTION] The frame's run

void EditorTaskSystem::AutoSave()
{
    if (AutoSaveWriter::Get().TakeFailure())
        LogAutoSaveFailure();
    if (!pendingTasks.empty() && !IsPlaying())
        snapshotAsked = true;
}

void EditorTaskSystem::RunPendingTasks()
{
    if (running)
        return;
    running = true;
    HistoryEntry names;
    // Each entry leaves the list before it runs, so a task may queue more (they run in this walk)
    // or empty the list (the rest is dropped) without the walk losing its place.
    while (!pendingTasks.empty())
    {
        PendingTask task = std::move(pendingTasks.front());
        pendingTasks.pop_front();
        try
        {
            if (task.function)
                task.function();
        }
        catch (const std::exception& error)
        {
            LogTaskFailure(task.name, ExceptionMessage(error));
        }
        catch (...)
        {
            LogTaskFailure(task.name, "Unknown exception");
        }
        names.push_back(std::move(task.name));
    }
    if (!names.empty())
        taskHistory.push_back(std::move(names));
    ClearPendingTasks();
    running = false;

    if (std::exchange(snapshotAsked, false))
        TakeSnapshot();
}

void EditorTaskSystem::RenderHistoryWindow()
{
    const float width = 300.0f;
    ImGui::SetNextWindowSize(ImVec2(width, 600.0f), ImGuiCond_Always);
    // The docked panes fill the display below the menu bar: the history starts folded to its
    // title bar at the free right end of the menu bar, over no pane, and opens downwards.
    ImGui::SetNextWindowPos(ImVec2(std::max(0.0f, ImGui::GetIO().DisplaySize.x - width), 0.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowCollapsed(true, ImGuiCond_FirstUseEver);
    // Opaque, as it unfolds over the Inspector: values showing through it would be clicked on it.
    ImGui::SetNextWindowBgAlpha(1.0f);
    const bool unfolded = ImGui::Begin("History V5 (wip)");
    // A drop-down: a click anywhere else folds it, so it does not stay over the panes.
    if (unfolded && ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
        !ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem))
        ImGui::SetWindowCollapsed(true);
    if (unfolded)
    {
        if (ImGui::Button("Clear All"))
        {
            taskHistory.clear();
            redoGroups.clear();
            undoGroups.clear();
        }
        const ImGuiTreeNodeFlags open = ImGuiTreeNodeFlags_Selected | ImGuiTreeNodeFlags_DefaultOpen;
        // Names come from data: drawn as plain text, never as a format or with "##" read as an id.
        const auto groups = [open](const char* label, const std::list<TaskGroup>& list) {
            if (!ImGui::TreeNodeEx(label, open))
                return;
            for (const TaskGroup& group : list)
                ImGui::TextUnformatted(group.empty() ? "" : group.front().name.c_str());
            ImGui::TreePop();
        };
        groups("Undo Task", undoGroups);
        groups("Redo Task", redoGroups);
        if (ImGui::TreeNodeEx("Task Tracker", open))
        {
            int j = 0;
            for (const HistoryEntry& entry : taskHistory)
            {
                ImGui::PushID(j++);
                const std::string first = entry.empty() ? std::string() : entry.front();
                const std::size_t further = entry.empty() ? 0 : entry.size() - 1;
                const std::string label = first + " (" + std::to_string(further) + ")";
                if (ImGui::TreeNodeEx("entry", 0, "%s", label.c_str()))
                {
                    ImGui::Separator();
                    for (std::size_t k = 1; k < entry.size(); ++k)
                    {
                        const std::string line = std::to_string(k) + ". " + entry[k];
                        ImGui::TextUnformatted(line.c_str());
                    }
                    ImGui::Separator();
                    ImGui::TreePop();
                }
                ImGui::PopID();
            }
            ImGui::TreePop();
        }
    }
    ImGui::End();
}

// [SECTION] The auto-save file

bool EditorTaskSystem::BuildMultiLevel(LevelIterator first, LevelIterator end, DataObject& root)
{
    root.name = "MultiLevel";
    bool ok = true;
    std::size_t count = 0;
    for (LevelIterator level = first; level != end; ++level)
    {
        DataObject& child = root.createChild();
        PointerIdMap ids;
        ok = Serializer::serializeLevel(*level, child, &ids) && ok;
        Serializer::writePointerTable(child, ids);
        ++count;
    }
    root.set("count", std::to_string(count));
    return ok;
}

bool EditorTaskSystem::WriteMultiLevel(LevelIterator first, LevelIterator end, const std::string& path)
{
    DataObject root;
    const bool ok = BuildMultiLevel(first, end, root);
    std::string text;
    root.writeToXmlString(text);
    return WriteStringToFile(text, path, 1) && ok;
}

void EditorTaskSystem::TakeSnapshot()
{
    // Serialised here, on the main thread, after the frame's tasks: the file holds this frame's
    // change and the writer never reads a level that a later task changes or deletes.
    auto root = std::make_unique<DataObject>();
    try
    {
        static const std::list<Level*> noLevels;
        const std::list<Level*>& levels = GameEngine::gameEngine != nullptr ? GameEngine::gameEngine->allLevels : noLevels;
        BuildMultiLevel(levels.begin(), levels.end(), *root);
    }
    catch (...)
    {
        LogAutoSaveFailure();
        return;
    }
    AutoSaveWriter::Get().Hand(std::move(root), autoSaveFile);
}

void EditorTaskSystem::WaitForAutoSave()
{
    AutoSaveWriter::Get().Wait();
}

void EditorTaskSystem::SetAutoSaveWriteHook(std::function<void(const std::string&)> hook)
{
    AutoSaveWriter::Get().SetHook(std::move(hook));
}
