#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

class DataObject;
class Level;

// The auto-save file in the working folder: every open level, rewritten whole.
inline constexpr const char* autoSaveFile = "AutoSave.vpas";

// Carries every change the editor makes: a task is queued when it is asked for and runs with the
// frame's other tasks after every window has drawn. The undoable tasks recorded between two runs
// form one undo step. Everything here belongs to the main thread except the auto-save writer,
// which only ever sees element trees made for it.
class EditorTaskSystem
{
public:
    // One undoable task; redo is the function that makes the change.
    struct Task
    {
        std::string name;
        std::function<void()> undo;
        std::function<void()> redo;
    };

    // One queued call.
    struct PendingTask
    {
        std::string name;
        std::function<void()> function;
    };

    // One undo step, in recording order.
    using TaskGroup = std::list<Task>;
    // The names of the tasks one run ran, in run order.
    using HistoryEntry = std::vector<std::string>;
    using LevelIterator = std::list<Level*>::const_iterator;

    // [SECTION] Recording
    // Queues the call; it is never undone.
    static void QueueTask(const std::string& name, std::function<void()> function);
    // Records the task for undo (unless undo is empty or the game plays) and queues redo.
    static void AddTask(std::function<void()> undo, const std::string& name, std::function<void()> redo);
    // Queue the reversal or the repetition of the last step; nothing while the game plays.
    static void Undo();
    static void Redo();
    static void ClearPendingTasks();
    // Forgets the undo and redo steps and the pending tasks: after the open levels were replaced
    // (or one unloaded) no step may act on another level's objects.
    static void ForgetLevelHistory();

    // [SECTION] The frame's run
    // Called once a frame before the run: asks for a snapshot of the levels after it when tasks
    // are pending and the game does not play. Logs what the writer reported since the last frame.
    static void AutoSave();
    // Runs the pending tasks, including those they queue, as one history entry; a task that
    // throws is logged and the others still run. Then takes the snapshot AutoSave asked for.
    static void RunPendingTasks();
    // The window "History V5 (wip)"; between ImGui::NewFrame and ImGui::Render.
    static void RenderHistoryWindow();

    // [SECTION] The auto-save file
    // Serialises the levels and writes the "MultiLevel" file at path on the calling thread; true
    // when every level was serialised and the file was written.
    static bool WriteMultiLevel(LevelIterator first, LevelIterator end, const std::string& path);
    // The "MultiLevel" tree of the levels, each with a pointer table of its own; a level that fails
    // to serialise keeps the child it was written into. False when one failed.
    static bool BuildMultiLevel(LevelIterator first, LevelIterator end, DataObject& root);
    // Blocks until the writer has written every snapshot handed to it (the editor's exit, before
    // it moves the file).
    static void WaitForAutoSave();
    // Called on the writer thread before each write, with the path; a test slows or fails the
    // writer through it. Set it only while the writer is idle.
    static void SetAutoSaveWriteHook(std::function<void(const std::string&)> hook);

    // [SECTION] State
    static std::list<PendingTask> pendingTasks;
    // The last group is the next one to undo.
    static std::list<TaskGroup> undoGroups;
    // The last group is the next one to redo.
    static std::list<TaskGroup> redoGroups;
    // Oldest first.
    static std::list<HistoryEntry> taskHistory;

    // True while the game window's playing flag is set; throws the window system's text when the
    // running editor has no game window.
    static bool IsPlaying();

private:
    // Serialises every open level and hands the tree to the writer.
    static void TakeSnapshot();
};
