// Recording, grouping, undo and redo, the run of a frame and the history window.
#include "editortaskfixture.h"

#include "support/imguiheadless.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

using namespace editortest;

namespace
{
using Strings = std::vector<std::string>;

// Puts the separator before a name only once something has been joined. No names give an empty
// string, which is what a script with no calls would compare with.
std::string Join(const Strings& names, const char* separator = ",")
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : separator) + name;
    return joined;
}

// Turns each step into one string, oldest step first, so {"a", "b,s"} means a step of one task
// below a step of two. The last string is the step the next undo takes.
Strings Groups(const std::list<EditorTaskSystem::TaskGroup>& groups)
{
    Strings out;
    for (const auto& group : groups)
    {
        Strings names;
        for (const auto& task : group)
            names.push_back(task.name);
        out.push_back(Join(names));
    }
    return out;
}

// The history window drawn and opened from its folded start, as a click on its arrow would open it.
void Unfold(ImGuiHeadless& imgui)
{
    // The first frame creates the window; SetWindowCollapsed looks it up by name and would find
    // nothing before that.
    imgui.Frame(EditorTaskSystem::RenderHistoryWindow);
    imgui.Frame([] {
        ImGui::SetWindowCollapsed("History V5 (wip)", false);
        EditorTaskSystem::RenderHistoryWindow();
    });
}

// One string for each frame that ran tasks, in the order they ran. Unlike the stacks it also holds
// plain queued tasks and the "Undo: " and "Redo: " runs.
Strings History()
{
    Strings out;
    for (const auto& entry : EditorTaskSystem::taskHistory)
        out.push_back(Join(entry));
    return out;
}

// From the start of the window's content, this lands inside the "Clear All" button, the first item
// drawn there.
const ImVec2 clearAllOffset(6.0f, 6.0f);
} // namespace

// [SECTION] Grouping and stacks, as frame scripts

// One frame's calls, each a word: "+a" records task a (its function logs "a", its undo "~a"),
// "q:x" queues x, "U" and "R" undo and redo, "P1"/"P0" start and stop the game, "C" clicks
// "Clear All"; "+a>+b" and "q:x>+b" record b (or "q:y" queue y) from inside a's or x's run,
// "+a<+b" from inside a's undo.
// The frame's tasks then run.
class TaskScriptTest : public EditorTaskTest
{
protected:
    // Returns a function that logs name and then applies inner. Both strings are captured by value
    // because the task runs later, when the word it was parsed from is gone. Logging first puts a
    // task's own name ahead of whatever its inner word causes.
    std::function<void()> Body(const std::string& name, const std::string& inner)
    {
        return [this, name, inner] {
            calls.push_back(name);
            if (!inner.empty())
                Apply(inner);
        };
    }

    // Carries out one word. The undo part is cut off at '<' before the rest is split at '>':
    // "+b<+t" gives head "+b", no inner word and undoInner "+t", while "+a>+b" gives head "+a" and
    // inner "+b". Since Body calls back into this method, inner words are read by the same rules.
    void Apply(const std::string& whole)
    {
        const std::size_t back = whole.find('<');
        const std::string word = whole.substr(0, back);
        const std::string undoInner = back == std::string::npos ? std::string() : whole.substr(back + 1);
        const std::size_t arrow = word.find('>');
        const std::string head = word.substr(0, arrow);
        const std::string inner = arrow == std::string::npos ? std::string() : word.substr(arrow + 1);
        if (head == "U")
            EditorTaskSystem::Undo();
        else if (head == "R")
            EditorTaskSystem::Redo();
        else if (head == "P1" || head == "P0")
            gameWindow->isPlaying = head == "P1";
        else if (head == "C")
            ClickClearAll();
        else if (head.rfind("q:", 0) == 0)
            EditorTaskSystem::QueueTask(head.substr(2), Body(head.substr(2), inner));
        else if (head[0] == '+')
        {
            const std::string name = head.substr(1);
            // The undo function comes first in AddTask, the task's own function last.
            EditorTaskSystem::AddTask(Body("~" + name, undoInner), name, Body(name, inner));
        }
        else
            FAIL() << "unknown word " << word;
    }

    void ClickClearAll()
    {
        // A context of its own for this single click. It draws only the history window and runs no
        // tasks, so whatever the frame has queued is still waiting afterwards.
        ImGuiHeadless imgui;
        Unfold(imgui);
        ImGuiWindow* window = ImGuiHeadless::Window("History V5 (wip)");
        ASSERT_NE(window, nullptr);
        imgui.Click(window->DC.CursorStartPos + clearAllOffset, EditorTaskSystem::RenderHistoryWindow);
    }

    // Applies all words of a frame before anything runs, so "U R" asks for both the undo and the
    // redo ahead of the first task.
    void Play(const std::vector<std::string>& frames)
    {
        for (const std::string& frame : frames)
        {
            std::istringstream words(frame);
            for (std::string word; words >> word;)
                Apply(word);
            // A frame with nothing pending leaves no history entry: the script ending in "P0" has
            // five frames but four entries.
            EditorTaskSystem::RunPendingTasks();
        }
    }

    Strings calls;
};

// Runs each script from an empty task system and compares the order of calls, both stacks and the
// history with what is written beside it.
TEST_F(TaskScriptTest, FramesGroupRunUndoAndRedoAsTheScriptsExpect)
{
    struct Case
    {
        const char* title;
        std::vector<std::string> frames;
        const char* calls;
        Strings undo;
        Strings redo;
        Strings history;
    };
    // Two cases worth tracing. In "U +c" the undo takes b off first, so c joins a's step, giving
    // "a,c", and b stays on the redo stack. In the redo case b's function records s each time it
    // runs: the redo queues b and s, b then adds another s behind them, and the step becomes
    // "b,s,s".
    const std::vector<Case> cases = {
        {"three tasks form one step, undone in recording order",
         {"+a +b +c", "U"}, "a,b,c,~a,~b,~c", {}, {"a,b,c"},
         {"a,b,c", "Undo: a,Undo: b,Undo: c"}},
        {"a task recorded after an undo in a later frame empties the redo stack",
         {"+a", "+b", "U", "+c"}, "a,b,~b,c", {"a", "c"}, {},
         {"a", "b", "Undo: b", "c"}},
        {"a task recorded in the frame of an undo joins the last step left and keeps the redo stack",
         {"+a", "+b", "U +c"}, "a,b,~b,c", {"a,c"}, {"b"},
         {"a", "b", "Undo: b,c"}},
        {"a task recorded in the frame of an undo that left no step runs unrecorded",
         {"+a", "U +c"}, "a,~a,c", {}, {"a"},
         {"a", "Undo: a,c"}},
        {"undo and redo in one frame leave the step to undo and run both",
         {"+a", "U R"}, "a,~a,a", {"a"}, {},
         {"a", "Undo: a,Redo: a"}},
        {"a plain queued task before the first recorded one: the edit is a step of its own",
         {"+a", "+z", "U", "q:x +b"}, "a,z,~z,x,b", {"a", "b"}, {},
         {"a", "z", "Undo: z", "x,b"}},
        {"tasks queued and recorded by running tasks run in the same walk and join the frame's step",
         {"+a>+b q:x>q:y"}, "a,x,b,y", {"a,b"}, {},
         {"a,x,b,y"}},
        {"a plain queued task recording while it runs opens a step of its own",
         {"+a", "q:x>+c"}, "a,x,c", {"a", "c"}, {},
         {"a", "x,c"}},
        {"an undo run that records joins the step left below the undone one",
         {"+a", "+b<+t", "U"}, "a,b,~b,t", {"a,t"}, {"b"},
         {"a", "b", "Undo: b,t"}},
        {"a redo run that records joins the redone step",
         {"+a", "+b>+s", "U", "R"}, "a,b,s,~b,~s,b,s,s", {"a", "b,s,s"}, {},
         {"a", "b,s", "Undo: b,Undo: s", "Redo: b,Redo: s,s"}},
        {"while playing nothing is recorded, undo and redo do nothing, the redo stack stays",
         {"+a", "+z", "U", "P1 +b U R", "P0"}, "a,z,~z,b", {"a"}, {"z"},
         {"a", "z", "Undo: z", "b"}},
        {"Clear All empties the stacks and the history and leaves the pending tasks",
         {"+a", "+b", "U", "q:x C"}, "a,b,~b,x", {}, {},
         {"x"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.title);
        // All the cases share one fixture, so the stacks, the call log and the playing flag have
        // to be cleared by hand between them.
        ResetTasks();
        calls.clear();
        gameWindow->isPlaying = false;
        Play(test.frames);
        EXPECT_EQ(Join(calls), test.calls);
        EXPECT_EQ(Groups(EditorTaskSystem::undoGroups), test.undo);
        EXPECT_EQ(Groups(EditorTaskSystem::redoGroups), test.redo);
        EXPECT_EQ(History(), test.history);
        EXPECT_TRUE(EditorTaskSystem::pendingTasks.empty());
    }
}

// A null undo function keeps the task off the undo stack, but it still runs and still appears in
// the history.
TEST_F(TaskScriptTest, ATaskWithoutUndoRunsAndIsNeverAStep)
{
    EditorTaskSystem::AddTask(nullptr, "once", Body("once", ""));
    EditorTaskSystem::RunPendingTasks();
    EXPECT_EQ(Join(calls), "once");
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
    EXPECT_EQ(History(), Strings{"once"});
}

// [SECTION] Failures while running

TEST_F(TaskScriptTest, ATaskThatThrowsIsLoggedAndTheFramesOtherTasksStillRun)
{
    EditorTaskSystem::QueueTask("before", Body("before", ""));
    // The percent sign must come out in the log as written, not be read as part of a format.
    EditorTaskSystem::QueueTask("broken 100%", [] { throw std::runtime_error("no such object"); });
    // An int is not a std::exception and has no text to show, so the log entry falls back to
    // "Unknown exception".
    EditorTaskSystem::QueueTask("silent", [] { throw 7; });
    EditorTaskSystem::QueueTask("after", Body("after", ""));
    EditorTaskSystem::RunPendingTasks();
    EXPECT_EQ(Join(calls), "before,after");
    EXPECT_TRUE(Logged(Debug::Error, "Task \"broken 100%\" failed: no such object"));
    EXPECT_TRUE(Logged(Debug::Error, "Task \"silent\" failed: Unknown exception"));
    // Failed tasks keep their place in the history beside those that succeeded.
    EXPECT_EQ(History(), Strings{"before,broken 100%,silent,after"});
}

TEST_F(TaskScriptTest, ATaskThatEmptiesThePendingListDropsTheRestSafely)
{
    // Empties the list while the run is still walking it. Neither task behind it may run, which
    // also means the nested RunPendingTasks below is never reached.
    EditorTaskSystem::QueueTask("clear", [] { EditorTaskSystem::ClearPendingTasks(); });
    EditorTaskSystem::QueueTask("dropped", Body("dropped", ""));
    EditorTaskSystem::QueueTask("run", [] { EditorTaskSystem::RunPendingTasks(); });
    EditorTaskSystem::RunPendingTasks();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(History(), Strings{"clear"});
}

TEST_F(EditorTaskTest, TheGameIsPlayingWhenTheGameWindowSaysSo)
{
    gameWindow->isPlaying = true;
    EditorTaskSystem::AddTask([] {}, "while playing", [] {});
    // The task was accepted but not recorded as a step, because the game window reports a running
    // game.
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
    // Without its game window the editor cannot tell, and says what to do.
    editor->windowSystem.editorWindowList.clear();
    // The list holds plain pointers, so the window is deleted here by hand, after the list has let
    // go of it.
    delete gameWindow;
    gameWindow = nullptr;
    EXPECT_THROW(EditorTaskSystem::AddTask([] {}, "no window", [] {}), std::runtime_error);
}

// [SECTION] The history window

class HistoryWindowTest : public EditorTaskTest
{
protected:
    // Records all the names in one frame, which makes them one step and one history entry. The
    // functions are empty because these tests look at names alone.
    static void Record(const Strings& frame)
    {
        for (const std::string& name : frame)
            EditorTaskSystem::AddTask([] {}, name, [] {});
        EditorTaskSystem::RunPendingTasks();
    }

    std::vector<std::string> Shown()
    {
        // A folded window draws just its title, so it is unfolded before its lines are read.
        Unfold(imgui);
        return imgui.TextLines(EditorTaskSystem::RenderHistoryWindow);
    }

    // Opens the tracker entry j, as a click on its arrow would.
    void OpenEntry(int j)
    {
        // ImGui keeps a tree node's open state in its window's storage, under the node's id. The
        // pushes here must match those of the window: the tracker, the index j, then "entry". The
        // id rests on the index and not on the task's name, and the state can be set before the
        // entry has ever been drawn.
        imgui.Frame([j] {
            ImGui::Begin("History V5 (wip)");
            ImGui::PushID("Task Tracker");
            ImGui::PushID(j);
            ImGui::GetStateStorage()->SetInt(ImGui::GetID("entry"), 1);
            ImGui::PopID();
            ImGui::PopID();
            ImGui::End();
        });
    }

    // One context for the whole test, so an entry opened by OpenEntry is still open when Shown
    // draws the window.
    ImGuiHeadless imgui;
};

TEST_F(HistoryWindowTest, StartsFoldedAtTheRightEndOfTheMenuBarOverNoPane)
{
    imgui.Frame(EditorTaskSystem::RenderHistoryWindow);
    imgui.Frame(EditorTaskSystem::RenderHistoryWindow);
    const ImGuiWindow* window = ImGuiHeadless::Window("History V5 (wip)");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Collapsed);
    // The panes start below the menu bar, one frame high.
    EXPECT_LE(window->Pos.y + window->Size.y, ImGui::GetFrameHeight());
    EXPECT_EQ(window->Pos.x + window->Size.x, imgui.IO().DisplaySize.x);
}

// Unfolded over the Inspector it hides what is under it, and a click elsewhere folds it again.
TEST_F(HistoryWindowTest, UnfoldedItIsOpaqueAndAClickElsewhereFoldsIt)
{
    Unfold(imgui);
    imgui.Frame(EditorTaskSystem::RenderHistoryWindow);
    // ImGui keeps a window's object while its context lives, so the same pointer shows the state
    // after the clicks further down.
    ImGuiWindow* window = ImGuiHeadless::Window("History V5 (wip)");
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->Collapsed);
    // The background is the window's first shape; its corners carry its colour.
    ASSERT_GT(window->DrawList->VtxBuffer.Size, 0);
    // Shifting the packed colour leaves its alpha byte; 0xFF is fully opaque.
    EXPECT_EQ(window->DrawList->VtxBuffer[0].col >> IM_COL32_A_SHIFT, 0xFFu);

    // A click on it leaves it open; one beside it folds it.
    imgui.Click(window->Pos + ImVec2(150.0f, 300.0f), EditorTaskSystem::RenderHistoryWindow);
    EXPECT_FALSE(window->Collapsed);
    imgui.Click(ImVec2(100.0f, 300.0f), EditorTaskSystem::RenderHistoryWindow);
    // One more frame after the click, so that the fold is in effect when it is checked.
    imgui.Frame(EditorTaskSystem::RenderHistoryWindow);
    EXPECT_TRUE(window->Collapsed);
}

TEST_F(HistoryWindowTest, ShowsTheStepsAndTheTrackerEntriesAsPlainText)
{
    // Names that ImGui or a format call would treat specially: the percent codes here and, below,
    // "##", which normally hides the rest of a label. Both must appear as typed.
    Record({"Edit float", "Edit bool", "Edit %s%n%d"});
    Record({"Select Object"});
    Record({"##hidden"});
    EditorTaskSystem::Undo();
    EditorTaskSystem::RunPendingTasks();
    OpenEntry(0);
    OpenEntry(1);

    // The number in brackets counts the tasks after the first: three edits give "Edit float (2)"
    // with two numbered lines. Entry 1 is open but has no further tasks, so its two rules stand
    // directly together. Entries 2 and 3 were left closed and show just their heading.
    const std::vector<std::string> expected = {
        "History V5 (wip)",
        "[ Clear All ]",
        "> Undo Task",
        "Edit float",
        "Select Object",
        "> Redo Task",
        "##hidden",
        "> Task Tracker",
        "> Edit float (2)",
        "--------------------------------",
        "1. Edit bool",
        "2. Edit %s%n%d",
        "--------------------------------",
        "> Select Object (0)",
        "--------------------------------",
        "--------------------------------",
        "> ##hidden (0)",
        "> Undo: ##hidden (0)",
    };
    EXPECT_EQ(Shown(), expected);
}

TEST_F(HistoryWindowTest, ClearAllEmptiesTheStacksAndTheHistoryButNotThePendingTasks)
{
    Record({"a", "b"});
    Record({"c"});
    EditorTaskSystem::Undo();
    EditorTaskSystem::RunPendingTasks();
    // Queued but not run, so it is still pending when the button is clicked.
    EditorTaskSystem::QueueTask("waiting", [] {});
    Unfold(imgui);
    imgui.Click(ImGuiHeadless::Window("History V5 (wip)")->DC.CursorStartPos + clearAllOffset,
                EditorTaskSystem::RenderHistoryWindow);
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
    EXPECT_TRUE(EditorTaskSystem::redoGroups.empty());
    EXPECT_TRUE(EditorTaskSystem::taskHistory.empty());
    ASSERT_EQ(EditorTaskSystem::pendingTasks.size(), 1u);
    EXPECT_EQ(EditorTaskSystem::pendingTasks.front().name, "waiting");
    // The three headings remain with nothing under them; the pending task is not listed, since it
    // has not run yet.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"History V5 (wip)", "[ Clear All ]", "> Undo Task", "> Redo Task",
                                                 "> Task Tracker"}));
}
