// The editor as the program runs it: Start in editor mode on the null platform in a folder of its
// own (scripted events, answered dialogs), and the built program started with --editor.

#include "programfixture.h"
#include "programprocess.h"

#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/engines/editorengine.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"
#include "systems/editors/editorwindows/editorinspectorwindow.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/platform/nullplatform.h"

#include "support/imguiheadless.h"

#include <imgui_stdlib.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <thread>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;
using namespace std::chrono_literals;

// Levels named by names, each with one object "name object", written by write; only while no
// engine object exists.
void WriteLevels(const std::vector<std::string>& names, const std::function<void(std::list<Level*>&)>& write)
{
    // The temporary engine exists so that the run-time type system can be initialised before any
    // level is built. It and game are locals, so both are gone when this function returns and a
    // test may then create its own engine.
    VesperEngine writer;
    writer.rttiSys().Initialize();
    GameEngine game;
    // The static pointer leads to the local game while the levels are built, and is set back to
    // null below because game dies on return.
    GameEngine::gameEngine = &game;
    for (const std::string& name : names)
    {
        Level* level = Level::CreateDefault(name);
        // The objects of a default level are deleted so that the level ends up with the one named
        // object. The loop leaves dangling pointers in the list, so the list is cleared before
        // InstantiateEmpty runs.
        for (GameObject* object : level->GetRootGameObjectList())
            delete object;
        level->GetRootGameObjectList().clear();
        game.allLevels.push_back(level);
        // InstantiateEmpty is given no level, so the level that is to receive the object is made
        // the current one first.
        game.currentLevel = level;
        GameObject::InstantiateEmpty(name + " object");
    }
    // The callback runs while all the levels are still alive and the last name's level is current.
    // It must not keep pointers to them, since they are deleted right after it.
    write(game.allLevels);
    for (Level* level : game.allLevels)
        delete level;
    game.allLevels.clear();
    game.currentLevel = nullptr;
    GameEngine::gameEngine = nullptr;
}

// Creates the parent folders first, so a test can call it in an empty working folder. The
// ASSERT_TRUE sits in the lambda and returns from the lambda alone: a failed save fails the test,
// but WriteLevels still frees its levels.
void WriteLevelFile(const std::string& path, const std::string& name)
{
    fs::create_directories(fs::path(path).parent_path());
    WriteLevels({name}, [&](std::list<Level*>& levels) { ASSERT_TRUE(Serializer::saveLevelToFile(levels.front(), path)); });
}

// An auto-save of levels named by names.
void WriteAutoSave(const std::vector<std::string>& names)
{
    // The whole list goes into one file, in the order of names, so {"First", "Second"} gives a
    // single auto-save with two levels.
    WriteLevels(names, [](std::list<Level*>& levels) {
        ASSERT_TRUE(EditorTaskSystem::WriteMultiLevel(levels.begin(), levels.end(), autoSaveFile));
    });
}

// The path where an exit on the present local date puts the auto-save. It comes from the editor's
// own AutoSaveArchivePath, so the tests don't repeat the naming rule, and it is worked out anew at
// each call.
std::string TodaysArchive()
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    return EditorEngine::AutoSaveArchivePath(local);
}

// The names of the open levels' roots, in order.
std::vector<std::string> OpenLevelNames()
{
    // The names are copied, so a test can compare them after the run has ended.
    // GameEngine::gameEngine must be set, which is why the tests call this from a step of the
    // running editor.
    std::vector<std::string> names;
    for (const Level* level : GameEngine::gameEngine->allLevels)
        names.push_back(level->GetName());
    return names;
}

// Runs the editor inside the test process. SetUp writes a configuration and a level and hooks the
// step observer; Run starts the editor and returns when it has quit. In between, the observer
// counts frames, records each step and calls onStep, which is where a test injects input and looks
// at live state. Results that must outlast the run are copied into the test's locals.
class EditorRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearLog();
        WriteEngineConfig([](GameEngine& game) {
            game.defaultLevel = "data/levels/Start.vpl";
            game.windowSize = Vec2D(800.0f, 600.0f);
        });
        WriteLevelFile("data/levels/Start.vpl", "Start");
        // The count goes up before onStep is called, so onStep sees frames == 1 during the whole
        // first frame. Input injected in FrameTimed of frame n is taken by the pump of frame n +
        // 1.
        VesperEngine::stepObserver = [this](Step step) {
            if (step == Step::FramePump)
                ++frames;
            steps.push_back(step);
            if (onStep)
                onStep(step);
            // The quit is posted after the last step of the frame, so one more frame begins: with
            // quitAfterFrames at 2, the pump of frame 3 sees it and frames ends at 3. The test is
            // for equality, so a count already past the limit doesn't quit.
            if (step == Step::FrameTimed && frames == quitAfterFrames)
                platform.PostQuit();
        };
    }
    void TearDown() override
    {
        // The observer holds this, and onStep often holds references to locals of a test body that
        // has already ended, so it is unhooked before the engine is destroyed.
        VesperEngine::stepObserver = nullptr;
        engine.reset();
    }

    // emplace destroys an engine left from an earlier run before it makes the new one. The engine
    // object stays alive after Start returns, so tests can still question it, but they must reset
    // it before they write more levels.
    int Run()
    {
        engine.emplace();
        return VesperEngine::Start(platform, VesperEngine::RunMode::Editor);
    }

    // The frame steps of frame n (from 1), in order.
    std::vector<Step> Frame(int n) const
    {
        // Each FramePump opens a new frame, so seen is the number of the frame a step belongs to;
        // steps before the first pump have 0 and match no n from 1 on.
        std::vector<Step> out;
        int seen = 0;
        for (Step step : steps)
        {
            seen += step == Step::FramePump ? 1 : 0;
            // Leaves out steps that aren't part of a frame, such as WindowReleased, which would
            // otherwise count towards the last frame. FrameEditorUpdate is named on its own, so it
            // needn't lie between FramePump and FrameTimed in the enumeration.
            const bool frameStep = (step >= Step::FramePump && step <= Step::FrameTimed) || step == Step::FrameEditorUpdate;
            if (seen == n && frameStep)
                out.push_back(step);
        }
        return out;
    }

    AnsweringDialogs& Dialogs() { return platform.GetAnsweringDialogs(); }

    // A key going down or up, for the next pump.
    void InjectKey(int code, bool down)
    {
        // The same code goes into both key fields, so no left or right variant of a key is told
        // apart. The event waits in the platform until the next pump.
        KeyboardRecord record;
        record.virtualKey = static_cast<std::uint16_t>(code);
        record.sideKey = record.virtualKey;
        record.flags = down ? KeyboardFlags::Make : KeyboardFlags::Break;
        platform.Inject(PlatformEvent::Key(record));
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // engine goes before the platform it ran on, and the working folder goes last.
    WorkingFolder folder;
    NullPlatform platform;
    std::optional<VesperEngine> engine;
    std::vector<Step> steps;
    std::function<void(Step)> onStep;
    // Not set back by Run, so a test that runs the editor twice sets it to 0 itself.
    int frames = 0;
    int quitAfterFrames = 2;
};

// The live state is looked at in EditorStarted, because the editor engine is gone once Start
// returns; the files are looked at afterwards, because the exit writes them.
TEST_F(EditorRunTest, TheEditorOpensTheDefaultLevelMaximisedAndWritesItsFilesAtExit)
{
    std::vector<std::string> levels;
    bool maximised = false;
    onStep = [&](Step step) {
        if (step != Step::EditorStarted)
            return;
        levels = OpenLevelNames();
        EXPECT_EQ(GameEngine::gameEngine->currentLevel->GetFilePath(), "data/levels/Start.vpl");
        // The cast holds because the fixture runs on NullPlatform, whose window records whether it
        // was maximised.
        maximised = static_cast<NullWindow*>(VesperEngine::GetWindow())->IsMaximised();
        EXPECT_NE(VesperEngine::GetEngine().editorEngine, nullptr);
        EXPECT_EQ(VesperEngine::GetEngine().editorEngine->windowSystem.editorWindowList.size(), 14u);
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(levels, std::vector<std::string>{"Start"});
    EXPECT_TRUE(maximised);
    // No auto-save, no question.
    EXPECT_TRUE(Dialogs().Shown().empty());
    EXPECT_TRUE(fs::exists(editorConfigFile));
    EXPECT_TRUE(fs::exists(engineConfigFile));
    EXPECT_FALSE(fs::exists("data/AutoSave"));
    // The engine object itself still lives here, as Run keeps it in the fixture; its editor has
    // been taken down by the exit.
    EXPECT_EQ(VesperEngine::GetEngine().editorEngine, nullptr);
    // The editor's window layout read back at the next start gives the same windows.
    EditorWindowSystem readBack;
    EXPECT_EQ(readBack.ReadConfig(editorConfigFile), EditorWindowSystem::ConfigRead::Read);
    EXPECT_EQ(readBack.editorWindowList.size(), 14u);
}

// The quit is posted at the end of frame 2, so frame 3 is the one that sees it. It goes as far as
// the editor's update and then stops, without late input, debug lines, swap or timing.
TEST_F(EditorRunTest, TheFrameThatSeesTheQuitIsUpdatedButNotShown)
{
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(frames, 3);
    const std::vector<Step> whole = {Step::FramePump,     Step::FrameClientSize, Step::FrameInputEarly,
                                     Step::FramePluginCheck, Step::FrameEditorUpdate, Step::FrameInputLate,
                                     Step::FrameDebugLines, Step::FrameSwap,      Step::FrameTimed};
    const std::vector<Step> last = {Step::FramePump, Step::FrameClientSize, Step::FrameInputEarly,
                                    Step::FramePluginCheck, Step::FrameEditorUpdate};
    EXPECT_EQ(Frame(1), whole);
    EXPECT_EQ(Frame(3), last);
    // The release of the window comes after the frames, so it must be the last step recorded.
    EXPECT_EQ(steps.back(), Step::WindowReleased);
}

TEST_F(EditorRunTest, AnAutoSaveAnsweredYesOpensItsLevelsAndIsArchivedAtExit)
{
    WriteAutoSave({"First", "Second"});
    // Queued before Run, since the question comes up while the editor starts, before
    // EditorStarted.
    Dialogs().QueueAnswer(MessageBoxResult::Yes);
    std::vector<std::string> levels;
    std::string current;
    onStep = [&](Step step) {
        if (step != Step::EditorStarted)
            return;
        levels = OpenLevelNames();
        current = GameEngine::gameEngine->currentLevel->GetName();
        // Both levels came out of one file, so each root is checked to name its own level and not
        // the other one.
        for (const Level* level : GameEngine::gameEngine->allLevels)
            EXPECT_EQ(const_cast<Level*>(level)->root.GetCurrentLevel(), level);
    };
    EXPECT_EQ(Run(), 0);
    // An assertion that stops the test, because the next lines index the first dialog.
    ASSERT_EQ(Dialogs().Shown().size(), 1u);
    EXPECT_EQ(Dialogs().Shown()[0].text, "Auto Save File detected, Do you want to load it?");
    EXPECT_EQ(Dialogs().Shown()[0].caption, "Are you sure?");
    EXPECT_EQ(levels, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(current, "Second");
    // The auto-save is moved, not copied: after the exit it is found under the archive's name and
    // no longer under its own.
    EXPECT_FALSE(fs::exists(autoSaveFile));
    EXPECT_TRUE(fs::exists(TodaysArchive()));
}

// The answer decides which levels open and has no bearing on the exit, which archives the file in
// either case.
TEST_F(EditorRunTest, AnAutoSaveAnsweredNoOpensTheDefaultLevelAndIsArchivedAllTheSame)
{
    WriteAutoSave({"First"});
    Dialogs().QueueAnswer(MessageBoxResult::No);
    std::vector<std::string> levels;
    onStep = [&](Step step) {
        if (step == Step::EditorStarted)
            levels = OpenLevelNames();
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(levels, std::vector<std::string>{"Start"});
    EXPECT_FALSE(fs::exists(autoSaveFile));
    EXPECT_TRUE(fs::exists(TodaysArchive()));
}

TEST_F(EditorRunTest, TwoExitsOnOneDayKeepOneArchiveWithTheLaterAutoSave)
{
    WriteAutoSave({"Morning"});
    Dialogs().QueueAnswer(MessageBoxResult::No);
    EXPECT_EQ(Run(), 0);
    // The first engine has to go before WriteAutoSave, which makes a temporary engine of its own.
    engine.reset();
    WriteAutoSave({"Evening"});
    Dialogs().QueueAnswer(MessageBoxResult::No);
    // The first run left frames at 3. Counting on from there, the second run would never equal
    // quitAfterFrames, which is 2, and would not end.
    frames = 0;
    EXPECT_EQ(Run(), 0);
    std::vector<fs::path> archives;
    for (const auto& entry : fs::directory_iterator("data/AutoSave"))
        archives.push_back(entry.path());
    // Both exits use the same name for the day, so the second replaces the first archive. The
    // texts below show that the later one was kept, and that the two weren't joined.
    ASSERT_EQ(archives.size(), 1u);
    const std::string text = ReadText(TodaysArchive());
    EXPECT_NE(text.find("Evening"), std::string::npos);
    EXPECT_EQ(text.find("Morning"), std::string::npos);
}

TEST_F(EditorRunTest, AQuitDuringAnAutoSaveWaitsForItBeforeTheFileMoves)
{
    // The writer takes its time; the frame that asked for it is the last.
    EditorTaskSystem::SetAutoSaveWriteHook([](const std::string&) { std::this_thread::sleep_for(300ms); });
    // The task is queued early in frame 2 and starts an auto-save. The quit follows at the end of
    // that frame, so the exit begins while the writer may still be in its 300 ms sleep.
    onStep = [&](Step step) {
        if (step == Step::FrameInputEarly && frames == 2)
            EditorTaskSystem::QueueTask("Touch", [] {});
    };
    EXPECT_EQ(Run(), 0);
    // The hook is static and would outlive this test, slowing the auto-saves of the tests after
    // it.
    EditorTaskSystem::SetAutoSaveWriteHook(nullptr);
    EXPECT_FALSE(fs::exists(autoSaveFile));
    ASSERT_TRUE(fs::exists(TodaysArchive()));
    // Parsing the archive shows that the file was complete when it was moved; one cut off in the
    // middle would not read as XML with its root element.
    DataObject root;
    ASSERT_TRUE(root.readAsXml(TodaysArchive()));
    EXPECT_EQ(root.name, "MultiLevel");
}

// A failed move must lose nothing: the auto-save stays where it was, the log says so, and the
// later parts of the exit still write the editor's configuration.
TEST_F(EditorRunTest, AnArchiveThatCannotBeMadeIsWarnedAndTheRestOfTheExitRuns)
{
    WriteAutoSave({"First"});
    Dialogs().QueueAnswer(MessageBoxResult::No);
    // A file where the archive folder should be.
    WriteText("data/AutoSave", "in the way");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(fs::exists(autoSaveFile));
    EXPECT_TRUE(LogHas(Debug::Warning, std::string(autoSaveFile) + " could not be moved"));
    EXPECT_TRUE(fs::exists(editorConfigFile));
}

// The window's close with unsaved levels asks whether to save them: Yes saves and closes, No
// closes without saving, Cancel keeps the editor running; with nothing unsaved it closes at once.
TEST_F(EditorRunTest, ClosingTheWindowAsksAboutUnsavedLevelsAndEachAnswerDoesWhatItSays)
{
    // One way of closing the window. An empty answer means that no question may come up; saved
    // says whether the file on disk holds the new object afterwards; keptOpen says whether the
    // editor goes on running.
    struct Case
    {
        const char* name;
        bool modified;
        std::optional<MessageBoxResult> answer;
        bool saved;
        bool keptOpen;
    };
    const Case cases[] = {
        {"Yes", true, MessageBoxResult::Yes, true, false},
        {"No", true, MessageBoxResult::No, false, false},
        {"Cancel", true, MessageBoxResult::Cancel, false, true},
        {"nothing unsaved", false, std::nullopt, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The engine of the previous case must go before WriteLevelFile makes its own. The level
        // is then written afresh, since the Yes case left "Unsaved object" in it, which would
        // spoil the next case's check.
        engine.reset();
        WriteLevelFile("data/levels/Start.vpl", "Start");
        // A fresh object drops the record of the dialogs shown so far, so each case counts its own
        // from zero.
        Dialogs() = AnsweringDialogs();
        steps.clear();
        frames = 0;
        // Only an editor kept open reaches its fifth frame, whose quit the sixth sees.
        quitAfterFrames = 5;
        if (c.answer)
            Dialogs().QueueAnswer(*c.answer);
        int lastFrame = 0;
        onStep = [&](Step step) {
            if (step == Step::EditorStarted && c.modified)
            {
                Level* level = GameEngine::gameEngine->currentLevel;
                GameObject::InstantiateEmpty("Unsaved object");
                // The flag is set by hand, so the question doesn't depend on how the object was
                // added.
                level->isModified = true;
            }
            if (step == Step::FrameTimed && frames == 1)
                platform.Inject(PlatformEvent::Of(PlatformEventType::Close));
            // Noted at the editor's update and not at FrameTimed, because the frame that sees the
            // quit never reaches FrameTimed.
            if (step == Step::FrameEditorUpdate)
                lastFrame = frames;
        };
        EXPECT_EQ(Run(), 0);
        if (c.answer)
        {
            ASSERT_EQ(Dialogs().Shown().size(), 1u);
            EXPECT_EQ(Dialogs().Shown()[0].text, "Do you want to save the levels?");
            EXPECT_EQ(Dialogs().Shown()[0].caption, "Are you sure?");
            EXPECT_EQ(Dialogs().Shown()[0].buttons, MessageBoxButtons::YesNoCancel);
        }
        else
            EXPECT_TRUE(Dialogs().Shown().empty());
        // The close is seen in frame 2, which is updated and is the last unless the editor stays.
        EXPECT_EQ(lastFrame, c.keptOpen ? 6 : 2);
        // Read after the exit, so the text is what the answer left on disk.
        const std::string text = ReadText("data/levels/Start.vpl");
        EXPECT_EQ(text.find("Unsaved object") != std::string::npos, c.saved) << text;
    }
}

// Each key event is injected at the end of one frame and acts in the next: Ctrl+S in frame 2, S up
// and Shift down in frame 3, S down again in frame 4. Ctrl is never let go, so the last press is
// Ctrl+Shift+S, and the quit is posted at the end of that frame.
TEST_F(EditorRunTest, ShortcutsSaveTheLevelsOrTheCurrentOneUnderANewName)
{
    quitAfterFrames = 4;
    std::string afterSave;
    onStep = [&](Step step) {
        if (step != Step::FrameTimed)
            return;
        if (frames == 1)
        {
            // Ctrl+S in frame 2.
            fs::remove("data/levels/Start.vpl");
            InjectKey(17, true);
            InjectKey('S', true);
        }
        if (frames == 2)
        {
            // The file was removed before the keys went down, so its being there again shows that
            // frame 2 saved it.
            afterSave = fs::exists("data/levels/Start.vpl") ? "saved" : "not saved";
            // S has to go up first, or the next S down would not be a new press.
            InjectKey('S', false);
            InjectKey(16, true);
        }
        if (frames == 3)
            InjectKey('S', true);
    };
    // The answer for the file chooser must wait in the queue before the shortcut opens it in frame
    // 4.
    Dialogs().QueueFileChoice("data/levels/Copy.vpl");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(afterSave, "saved");
    // Ctrl+Shift+S: the current level under the chosen name, asked once.
    EXPECT_TRUE(fs::exists("data/levels/Copy.vpl"));
    EXPECT_EQ(Dialogs().Choosers().size(), 1u);
}

TEST_F(EditorRunTest, UndoAndRedoPressedTogetherQueueTheUndoFirst)
{
    quitAfterFrames = 4;
    onStep = [&](Step step) {
        // Gives the history a step to undo, one frame before the keys arrive.
        if (step == Step::FrameInputEarly && frames == 2)
            EditorTaskSystem::AddTask([] {}, "Step", [] {});
        if (step == Step::FrameTimed && frames == 2)
        {
            // Ctrl, Z and Y go down in the same gap, so frame 3 meets both shortcuts at once. The
            // redo has something to redo only if the undo goes first.
            for (int code : {17, int('Z'), int('Y')})
            {
                KeyboardRecord record;
                record.virtualKey = static_cast<std::uint16_t>(code);
                record.sideKey = record.virtualKey;
                platform.Inject(PlatformEvent::Key(record));
            }
        }
    };
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(EditorTaskSystem::taskHistory.size(), 2u);
    // Both stand in one history entry, in the order in which they were queued.
    EXPECT_EQ(EditorTaskSystem::taskHistory.back(), (EditorTaskSystem::HistoryEntry{"Undo: Step", "Redo: Step"}));
    // The history and the groups are static and outlive the engine, so they are emptied for the
    // tests that follow.
    EditorTaskSystem::taskHistory.clear();
    EditorTaskSystem::undoGroups.clear();
    EditorTaskSystem::redoGroups.clear();
}

// The drag is a list of mouse states played back one per frame. Its first part is made once the
// windows have been laid out, its second once the overlay with the zones is up. The new layout is
// then checked twice: in the file that the exit wrote, and in a second run that started from that
// file.
TEST_F(EditorRunTest, ATabDraggedOntoAPanesRightZoneSplitsItAndTheLayoutComesBackAtTheNextStart)
{
    quitAfterFrames = 40;
    // Where the mouse is in each frame from the third on, and whether the left button is held.
    struct Mouse
    {
        ImVec2 at;
        bool down;
    };
    std::vector<Mouse> script;
    bool overlaySeen = false;
    // A button flag is sent when the state changes, not in each frame the button is held, so the
    // press and the release go out once each.
    const auto inject = [&](const Mouse& mouse, bool wasDown) {
        MouseRecord record;
        record.x = static_cast<std::int32_t>(mouse.at.x);
        record.y = static_cast<std::int32_t>(mouse.at.y);
        if (mouse.down != wasDown)
            record.buttonFlags = mouse.down ? MouseButtonFlags::LeftDown : MouseButtonFlags::LeftUp;
        platform.Inject(PlatformEvent::Mouse(record));
    };
    onStep = [&](Step step) {
        if (step != Step::FrameTimed)
            return;
        EditorWindowSystem& windows = VesperEngine::GetEngine().editorEngine->windowSystem;
        // The panes' positions count from the master window, while the mouse is in window
        // coordinates, so this origin is added to them.
        const ImVec2 origin = FindChildRegion("##MasterWindow")->Pos;
        if (frames == 2)
        {
            // The hierarchy's tab onto the middle of the inspector's pane.
            const auto* from = windows.GetWindow<EditorHierarchyWindow>()->GetDockNode();
            const auto* to = windows.GetWindow<EditorInspectorWindow>()->GetDockNode();
            const ImVec2 tab(origin.x + from->masterPos.x + 48.0f, origin.y + from->masterPos.y + 9.0f);
            const ImVec2 centre(origin.x + to->masterPos.x + to->masterSize.x * 0.5f,
                                origin.y + to->masterPos.y + to->masterSize.y * 0.5f);
            // The mouse rests on the tab for one frame before the press, so the tab is already
            // under it when the button goes down.
            script.push_back({tab, false});
            script.push_back({tab, true});
            // Eight equal steps, one per frame: at i = 4, t is 0.5 and the mouse is halfway
            // between the tab and the pane's middle.
            for (int i = 1; i <= 8; ++i)
            {
                const float t = static_cast<float>(i) / 8.0f;
                script.push_back({ImVec2(tab.x + (centre.x - tab.x) * t, tab.y + (centre.y - tab.y) * t), true});
            }
            script.push_back({centre, true});
        }
        // Entry k goes out at the end of frame k + 2 and acts in frame k + 3. In frame 1 the
        // unsigned subtraction wraps round to a huge number, so frames >= 2 is tested before the
        // index is used.
        const std::size_t step3 = static_cast<std::size_t>(frames) - 2;
        if (frames >= 2 && step3 < script.size())
            inject(script[step3], step3 > 0 && script[step3 - 1].down);
        // The first part has 11 entries (1 + 1 + 8 + 1), the last sent at the end of frame 12,
        // which is size + 1. By then frame 12 has been drawn with the mouse at the pane's middle,
        // so the overlay can be looked up.
        if (!overlaySeen && frames == static_cast<int>(script.size()) + 1)
        {
            // Over the overlay now: its "RIGHT" button, then the release there.
            ImGuiWindow* buttons = FindChildRegion("OverLay");
            overlaySeen = buttons != nullptr;
            if (buttons != nullptr)
            {
                const ImVec2 right(buttons->Pos.x + 145.0f, buttons->Pos.y + 85.0f);
                // These become entries 11 to 14 and go out after frames 13 to 16: two frames held
                // over the button, then the release, then one frame with the button still up.
                script.push_back({right, true});
                script.push_back({right, true});
                script.push_back({right, false});
                script.push_back({right, false});
            }
        }
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(overlaySeen);

    // Siblings under one parent with the same top edge, the dropped pane further right: that is a
    // split to the right. The assertions leave only this lambda, which keeps the lines after them
    // from using a null node.
    const auto sideBySide = [](const EditorWindowSystem& windows) {
        const auto* dropped = windows.GetWindow<EditorHierarchyWindow>()->GetDockNode();
        const auto* stayed = windows.GetWindow<EditorInspectorWindow>()->GetDockNode();
        ASSERT_NE(dropped, nullptr);
        ASSERT_NE(stayed, nullptr);
        EXPECT_EQ(dropped->parent, stayed->parent);
        EXPECT_GT(dropped->masterPos.x, stayed->masterPos.x);
        EXPECT_EQ(dropped->masterPos.y, stayed->masterPos.y);
    };
    EditorWindowSystem saved;
    ASSERT_EQ(saved.ReadConfig(editorConfigFile), EditorWindowSystem::ConfigRead::Read);
    sideBySide(saved);

    engine.reset();
    // The first run counted past 40, so the count starts again for the short second run.
    frames = 0;
    quitAfterFrames = 2;
    // Shows that the check inside the step really ran; without it, a run that never got there
    // would pass.
    bool checked = false;
    onStep = [&](Step step) {
        if (step != Step::FrameTimed || frames != 1)
            return;
        sideBySide(VesperEngine::GetEngine().editorEngine->windowSystem);
        checked = true;
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(checked);
}

// [SECTION] Input between two frames

namespace
{
// Makes every editor frame half a second of the editor's own work, the time Dear ImGui counts.
class SlowWindow : public EditorWindow
{
public:
    SlowWindow() : EditorWindow(Vec2D(300.0f, 300.0f), false) {}
    void Update() override { std::this_thread::sleep_for(500ms); }
};

// Brings the project window to the front of its pane and adds the slow window at the list's end.
void FrontProjectBesideASlowWindow(EditorEngine& editor, EditorProjectWindow*& project, SlowWindow*& slow)
{
    // The partition is stable and works on the pane's own list: {A, project, B} becomes {project,
    // A, B}. Call this once the editor has started, when the windows have their dock nodes. The
    // caller must take slow out of the window list and delete it before the editor exits.
    project = editor.windowSystem.GetWindow<EditorProjectWindow>();
    std::vector<EditorWindow*>& pane = project->GetDockNode()->windowList;
    std::stable_partition(pane.begin(), pane.end(), [&](EditorWindow* window) { return window == project; });
    slow = new SlowWindow();
    editor.windowSystem.editorWindowList.push_back(slow);
}

// The folder view's item of the project window showing the child of its folder named name, or null.
ImGuiWindow* FolderViewItem(const EditorProjectWindow& project, const std::string& name)
{
    ImGuiWindow* scrollable = FindChildRegion("Scrollable");
    if (scrollable == nullptr || project.currentFolder == nullptr)
        return nullptr;
    // An item's window is known by its place in the folder and not by its file name, so the
    // child's index is found first. If no child has the name, k ends at the number of children,
    // which is no child's index.
    int k = 0;
    for (const EditorProjectSystem::Node* child : project.currentFolder->children)
    {
        if (fs::path(child->data.path).filename() == name)
            break;
        ++k;
    }
    // Dear ImGui names a child window as its parent's name, a slash, its own name, an underscore
    // and an id. For the third child the part after the last slash so begins with "##2_". The
    // underscore keeps "##1_" from matching the item "##10_".
    const std::string label = "##" + std::to_string(k) + "_";
    for (ImGuiWindow* window : GImGui->Windows)
    {
        const std::string title = window->Name;
        const std::size_t slash = title.rfind('/');
        // Dear ImGui keeps windows in its list after they are no longer drawn, so Active is needed
        // to skip items left from an earlier folder or view.
        if (window->Active && window->ParentWindow == scrollable && slash != std::string::npos &&
            title.compare(slash + 1, label.size(), label) == 0)
            return window;
    }
    return nullptr;
}
} // namespace

// Everything a designer does between two frames arrives whole in the next one: a click on the
// "File" menu opens it, a click on "Save Levels" saves, Ctrl+S tapped saves, and a double click
// on a folder in the Project window opens it, with every frame half a second long.
TEST_F(EditorRunTest, AnIdleEditorKeepsTheScenePicturesAndWaitsUntilAKeyComes)
{
    // A count that frames can't reach, so the fixture posts no quit; the test does it after the
    // key.
    quitAfterFrames = -1;
    int idleFrames = 0;
    int drawnWhenIdle = -1;
    int drawnAfterKey = -1;
    bool keyDown = false;
    onStep = [&](Step step) {
        EditorEngine* editor = EditorEngine::GetRunning();
        if (step != Step::FrameTimed || editor == nullptr)
            return;
        // A running count of how often the scene window drew its views, so two equal readings mean
        // that nothing was drawn in between.
        const int drawn = editor->windowSystem.GetWindow<EditorSceneWindow>()->GetViewsDrawn();
        // The key was injected at the end of the previous frame, so this is the first frame that
        // has seen it.
        if (keyDown)
        {
            // The frame after the key went down drew the view again.
            drawnAfterKey = drawn;
            InjectKey('W', false);
            platform.PostQuit();
            return;
        }
        if (!editor->idle.MayWait())
        {
            // The frames of the start (the loader, the first layouts) draw the view.
            EXPECT_EQ(idleFrames, 0);
            return;
        }
        // The first idle frame gives the number that the later idle frames are compared with.
        if (idleFrames++ == 0)
            drawnWhenIdle = drawn;
        // Nothing happens: no frame draws the view again.
        EXPECT_EQ(drawn, drawnWhenIdle);
        if (idleFrames == 5 || frames > 2000)
        {
            InjectKey('W', true);
            keyDown = true;
        }
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(idleFrames, 5);
    // Above zero, so the count that stood still belongs to a view that had really been drawn.
    EXPECT_GT(drawnWhenIdle, 0);
    EXPECT_GT(drawnAfterKey, drawnWhenIdle);
}

// A small state machine, moved on at the end of each frame. A stage sends all its input in one gap
// between frames, and the next begins when the effect is seen: the menu is open, the file is back,
// the folder is current.
TEST_F(EditorRunTest, ClicksShortcutsAndDoubleClicksMadeBetweenTwoFramesActAtHalfASecondAFrame)
{
    quitAfterFrames = 40;
    // Room for the project window's folder view.
    WriteEngineConfig([](GameEngine& game) {
        game.defaultLevel = "data/levels/Start.vpl";
        game.windowSize = Vec2D(1600.0f, 900.0f);
    });
    const auto mouse = [&](ImVec2 at, std::uint16_t flags) {
        MouseRecord record;
        record.x = static_cast<std::int32_t>(at.x);
        record.y = static_cast<std::int32_t>(at.y);
        record.buttonFlags = flags;
        platform.Inject(PlatformEvent::Mouse(record));
    };
    // Move, press and release all go into the same gap, so one frame receives the whole click.
    const auto click = [&](ImVec2 at) {
        mouse(at, 0);
        mouse(at, MouseButtonFlags::LeftDown);
        mouse(at, MouseButtonFlags::LeftUp);
    };
    const std::string level = "data/levels/Start.vpl";
    SlowWindow* slow = nullptr;
    EditorProjectWindow* project = nullptr;
    // Each stage waits up to eight frames for the effect of what it gave.
    enum Stage
    {
        // The values index stageNames, so the two lists must keep the same order. Done needs no
        // name, because the observer returns before it could be looked up.
        OpenFile,
        ChooseSave,
        TapCtrlS,
        OpenFolder,
        Done
    };
    const char* stageNames[] = {"File opened", "saved from the menu", "saved by Ctrl+S", "folder opened"};
    Stage stage = OpenFile;
    int since = 0;
    bool doubleClicked = false;
    std::string stuck;
    const auto next = [&](Stage to) {
        stage = to;
        since = 0;
    };
    onStep = [&](Step step) {
        EditorEngine* editor = VesperEngine::engineInstance->editorEngine;
        if (step == Step::EditorStarted)
            FrontProjectBesideASlowWindow(*editor, project, slow);
        if (step != Step::FrameTimed || frames < 2 || stage == Done)
            return;
        // since is 1 in the first frame after a stage began. In the ninth frame the stage is given
        // up: its name goes into stuck, and Done leads through the cleanup below, so the run still
        // ends.
        if (++since > 8)
        {
            stuck = stageNames[stage];
            stage = Done;
        }
        switch (stage)
        {
        case OpenFile:
            if (since == 1)
            {
                const ImRect bar = ImGui::FindWindowByName("##Master")->MenuBarRect();
                click(ImVec2(bar.Min.x + 12.0f + ImGui::CalcTextSize("File").x * 0.5f, bar.GetCenter().y));
            }
            else if (ImGuiWindow* menu = ImGui::FindWindowByName("##Menu_00"); menu != nullptr && menu->Active)
            {
                // The level file is removed before the click is handled, so its return can only
                // come from the save. The click skips two entries of 17 pixels: 8 + 34 + 6 puts it
                // 48 pixels below the menu's top.
                next(ChooseSave);
                fs::remove(level);
                // "Save Levels", the third entry.
                click(ImVec2(menu->Pos.x + 30.0f, menu->Pos.y + 8.0f + 17.0f * 2.0f + 6.0f));
            }
            break;
        case ChooseSave:
            if (fs::exists(level))
            {
                // The menu's save has brought the file back, so it is removed again for the
                // shortcut. Both keys go down and up in one gap, S being released before Ctrl.
                next(TapCtrlS);
                fs::remove(level);
                InjectKey(17, true);
                InjectKey('S', true);
                InjectKey('S', false);
                InjectKey(17, false);
            }
            break;
        case TapCtrlS:
            if (fs::exists(level))
                next(OpenFolder);
            break;
        case OpenFolder:
            // The flag makes the double click go out once; in later frames the second branch waits
            // for the folder to become current.
            if (ImGuiWindow* item = FolderViewItem(*project, "levels"); item != nullptr && !doubleClicked)
            {
                doubleClicked = true;
                const ImVec2 icon(item->Pos.x + 40.0f, item->Pos.y + 40.0f);
                mouse(icon, 0);
                // Both clicks fall into one gap, so the frame gets two presses and two releases at
                // once and must still tell them apart.
                for (int i = 0; i < 2; ++i)
                {
                    mouse(icon, MouseButtonFlags::LeftDown);
                    mouse(icon, MouseButtonFlags::LeftUp);
                }
            }
            else if (project->currentFolder != nullptr && project->currentFolder->data.path == "data/levels")
                next(Done);
            break;
        case Done:
            break;
        }
        if (stage == Done)
        {
            // Out of the list before the exit writes the window system.
            std::erase(editor->windowSystem.editorWindowList, slow);
            delete slow;
            slow = nullptr;
            platform.PostQuit();
        }
    };
    // The quickest way through the stages takes until frame 7, one frame for each step from frame
    // 2 on. At half a second a frame that is about 3.5 s, so a run under 3 s would mean that the
    // frames weren't slow.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(stuck, "");
    EXPECT_EQ(stage, Done);
    EXPECT_GT(std::chrono::steady_clock::now() - started, 3s) << "the frames were half a second long";
}

// The Project window's List view at half a second a frame: a sound file pressed, moved onto the
// scene and let go between two frames is dropped there, and a folder double clicked with its two
// clicks in frames one after the other opens.
TEST_F(EditorRunTest, AListViewDragAndAFolderDoubleClickActAtHalfASecondAFrame)
{
    quitAfterFrames = 60;
    WriteEngineConfig([](GameEngine& game) {
        game.defaultLevel = "data/levels/Start.vpl";
        game.windowSize = Vec2D(1600.0f, 900.0f);
    });
    // The test needs a file with a sound's extension to drag; what is in it plays no part.
    std::ofstream("data/beep.wav") << "not a sound";
    const auto mouse = [&](ImVec2 at, std::uint16_t flags) {
        MouseRecord record;
        record.x = static_cast<std::int32_t>(at.x);
        record.y = static_cast<std::int32_t>(at.y);
        record.buttonFlags = flags;
        platform.Inject(PlatformEvent::Mouse(record));
    };
    // Holds no move of its own, so a stage that needs one sends it first.
    const auto click = [&](ImVec2 at) {
        mouse(at, MouseButtonFlags::LeftDown);
        mouse(at, MouseButtonFlags::LeftUp);
    };
    SlowWindow* slow = nullptr;
    EditorProjectWindow* project = nullptr;
    enum Stage
    {
        ShowList,
        DragSound,
        FirstClick,
        SecondClick,
        Done
    };
    const char* stageNames[] = {"list shown", "sound dropped", "first click", "folder opened"};
    Stage stage = ShowList;
    int since = 0;
    std::size_t objectsBefore = 0;
    std::string stuck;
    const auto next = [&](Stage to) {
        stage = to;
        since = 0;
    };
    // Where the list view's button of the current folder's child named name is, or null.
    const auto listItem = [&](const std::string& name) -> std::optional<ImVec2> {
        ImGuiWindow* scrollable = FindChildRegion("Scrollable");
        // While the folder view still has an icon item for the name, the List view isn't showing
        // yet, so there is no button to point at.
        if (scrollable == nullptr || project->currentFolder == nullptr || FolderViewItem(*project, name) != nullptr)
            return std::nullopt;
        // The list has one button per line, each a frame height plus the spacing. For the third
        // child k is 2, so the point lies two rows and half a button below the start.
        const float row = ImGui::GetFrameHeight() + ImGui::GetStyle().ItemSpacing.y;
        float k = 0.0f;
        for (const EditorProjectSystem::Node* child : project->currentFolder->children)
        {
            if (fs::path(child->data.path).filename() == name)
                return ImVec2(scrollable->DC.CursorStartPos.x + 6.0f,
                              scrollable->DC.CursorStartPos.y + k * row + ImGui::GetFrameHeight() * 0.5f);
            k += 1.0f;
        }
        return std::nullopt;
    };
    onStep = [&](Step step) {
        EditorEngine* editor = VesperEngine::engineInstance->editorEngine;
        if (step == Step::EditorStarted)
            FrontProjectBesideASlowWindow(*editor, project, slow);
        if (step != Step::FrameTimed || frames < 3 || stage == Done)
            return;
        if (++since > 8)
        {
            stuck = stageNames[stage];
            stage = Done;
        }
        Level* level = GameEngine::gameEngine->currentLevel;
        switch (stage)
        {
        case ShowList:
            // The click goes out once; the frames after it look for the sound file's button, which
            // listItem gives once the list is shown.
            if (since == 1)
            {
                // "List", the second choice of the line "View: " under the filter and the search field.
                const ImGuiWindow* view = FindChildRegion("Folder View");
                const ImGuiStyle& style = ImGui::GetStyle();
                // Two rows down leads past the filter and the search field to the line with the
                // choices.
                const float row = ImGui::GetFrameHeight() + style.ItemSpacing.y;
                // The width of the first choice: its round button, the inner spacing and its
                // label. Adding this, "View: " and two spacings gives the left edge of the second
                // choice, and half a frame height more its middle.
                const float icon = ImGui::GetFrameHeight() + style.ItemInnerSpacing.x + ImGui::CalcTextSize("Icon").x;
                click(ImVec2(view->DC.CursorStartPos.x + ImGui::CalcTextSize("View: ").x + style.ItemSpacing.x * 2.0f +
                                 icon + ImGui::GetFrameHeight() * 0.5f,
                             view->DC.CursorStartPos.y + row * 2.0f + ImGui::GetFrameHeight() * 0.5f));
            }
            else if (const std::optional<ImVec2> sound = listItem("beep.wav"))
            {
                next(DragSound);
                // Counted before the drop is sent, so one object more can be put down to the drop.
                objectsBefore = level->GetRootGameObjectList().size();
                const auto* scene = editor->windowSystem.GetWindow<EditorSceneWindow>()->GetDockNode();
                const ImVec2 origin = FindChildRegion("##MasterWindow")->Pos;
                const ImVec2 centre(origin.x + scene->masterPos.x + scene->masterSize.x * 0.5f,
                                    origin.y + scene->masterPos.y + scene->masterSize.y * 0.5f);
                // The whole drag goes into one gap: move, press, a point halfway, the scene's
                // middle, release. The halfway point gives a movement with the button held before
                // the mouse arrives.
                mouse(*sound, 0);
                mouse(*sound, MouseButtonFlags::LeftDown);
                mouse(ImVec2((sound->x + centre.x) * 0.5f, (sound->y + centre.y) * 0.5f), 0);
                mouse(centre, 0);
                mouse(centre, MouseButtonFlags::LeftUp);
            }
            break;
        case DragSound:
            // Both are needed: the object has been made, and the drag is over, so that the next
            // click doesn't fall into it.
            if (level->GetRootGameObjectList().size() > objectsBefore && !editor->dragDropSystem.isDragging)
                next(FirstClick);
            break;
        case FirstClick:
            if (const std::optional<ImVec2> folder = listItem("levels"))
            {
                // This click is the first half of the double click. The next frame is the first of
                // SecondClick, where since is 1 and the second half is sent, so the two halves
                // arrive one frame apart.
                next(SecondClick);
                mouse(*folder, 0);
                click(*folder);
            }
            break;
        case SecondClick:
            if (since == 1)
                click(*listItem("levels"));
            else if (project->currentFolder->data.path == "data/levels")
                next(Done);
            break;
        case Done:
            break;
        }
        if (stage == Done)
        {
            // The pointer leaves the list before the window is deleted, so the exit doesn't meet a
            // dead window.
            std::erase(editor->windowSystem.editorWindowList, slow);
            delete slow;
            slow = nullptr;
            platform.PostQuit();
        }
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(stuck, "");
    EXPECT_EQ(stage, Done);
}

// Typing through the editor's own pump at half a second a frame: a click into a field, End,
// "abc", two BackSpaces, "xy" and Enter, all between two frames, give what was typed.
TEST_F(EditorRunTest, TextTypedWithCorrectionsBetweenTwoFramesLandsInOrder)
{
    // A limit beyond the 60 frames after which the observer gives up by itself.
    quitAfterFrames = 80;
    // A slow window that also draws a text field, in front of the editor, where Update runs.
    class TypingWindow : public SlowWindow
    {
    public:
        void Update() override
        {
            SlowWindow::Update();
            // A fixed place, so the test can aim at it: the field begins at (320, 220) and is 200
            // wide, and the click at (400, 230) falls inside.
            ImGui::SetNextWindowPos(ImVec2(300.0f, 200.0f));
            ImGui::SetNextWindowSize(ImVec2(300.0f, 100.0f));
            ImGui::SetNextWindowFocus();
            ImGui::Begin("Typing", nullptr, ImGuiWindowFlags_NoTitleBar);
            ImGui::SetCursorScreenPos(ImVec2(320.0f, 220.0f));
            ImGui::PushItemWidth(200.0f);
            // The field works on a copy. With EnterReturnsTrue, InputText returns true when Enter
            // is pressed, so text and committed change then and not while typing goes on.
            std::string edited = text;
            if (ImGui::InputText("##typed", &edited, ImGuiInputTextFlags_EnterReturnsTrue))
                text = committed = edited;
            ImGui::PopItemWidth();
            ImGui::End();
        }
        std::string text = "Crate";
        // Stays empty until Enter, which is how the observer knows that the typing has been taken
        // in.
        std::string committed;
    };
    TypingWindow* typing = nullptr;
    bool checked = false;
    const auto key = [&](int code) {
        InjectKey(code, true);
        InjectKey(code, false);
    };
    // Gives what a keyboard gives for a letter: the key down, the character as text, the key up.
    // The key's code is that of the capital, so 'a' sends key 65 with the text "a". The cast is
    // there because toupper is undefined for negative values.
    const auto letter = [&](char c) {
        const int code = std::toupper(static_cast<unsigned char>(c));
        InjectKey(code, true);
        platform.Inject(PlatformEvent::Text(std::string(1, c).c_str()));
        InjectKey(code, false);
    };
    onStep = [&](Step step) {
        EditorEngine* editor = VesperEngine::engineInstance->editorEngine;
        if (step == Step::EditorStarted)
        {
            typing = new TypingWindow();
            editor->windowSystem.editorWindowList.push_back(typing);
        }
        if (step != Step::FrameTimed || typing == nullptr)
            return;
        if (frames == 3)
        {
            // Move, press and release for frame 4. The keys follow at the end of frame 6, so the
            // field has three frames to become active.
            for (std::uint16_t flags : {std::uint16_t(0), MouseButtonFlags::LeftDown, MouseButtonFlags::LeftUp})
            {
                MouseRecord record;
                record.x = 400;
                record.y = 230;
                record.buttonFlags = flags;
                platform.Inject(PlatformEvent::Mouse(record));
            }
        }
        else if (frames == 6)
        {
            // End puts the cursor behind "Crate". Then "abc" gives "Crateabc", two BackSpaces
            // leave "Cratea", and "xy" makes "Crateaxy". If text and keys were handled in separate
            // passes, the BackSpaces would hit the wrong letters.
            key(35);
            for (char c : std::string("abc"))
                letter(c);
            key(8);
            key(8);
            for (char c : std::string("xy"))
                letter(c);
            key(13);
        }
        else if (frames > 6 && (!typing->committed.empty() || frames > 60))
        {
            EXPECT_EQ(typing->committed, "Crateaxy");
            checked = true;
            std::erase(editor->windowSystem.editorWindowList, typing);
            delete typing;
            typing = nullptr;
            platform.PostQuit();
        }
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(checked);
}

// [SECTION] The built program

TEST(EditorProgramTest, AnyArgumentButEditorIsRefusedWithStatusTwo)
{
    WorkingFolder folder;
    const pid_t editor = StartGame(folder, "out.log", "--edit");
    int status = 0;
    // Waits without a limit, since a refused argument ends the program by itself.
    ASSERT_EQ(waitpid(editor, &status, 0), editor);
    // The exit status has a meaning only for a process that ended by itself, so death by a signal
    // is ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(ReadText("out.log").find("--edit"), std::string::npos);
}

TEST(EditorProgramTest, TheEditorRunsUntilTerminatedAndSavesItsConfiguration)
{
    // This starts the built program and not the null platform, so it needs a display to open its
    // window on.
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display";
    WorkingFolder folder;
    WriteEngineConfig([](GameEngine& game) {
        game.defaultLevel = "data/levels/Start.vpl";
        game.windowSize = Vec2D(640.0f, 360.0f);
    });
    WriteLevelFile("data/levels/Start.vpl", "Start");
    const pid_t editor = StartGame(folder, "out.log", "--editor");
    // The configuration is written only at exit: its absence until then says the editor still runs.
    EXPECT_TRUE(WaitFor([] { return fs::exists(playerProfileFile); }, 30s));
    std::this_thread::sleep_for(2s);
    EXPECT_FALSE(fs::exists(editorConfigFile));
    // SIGTERM must lead to an orderly exit, with status 0 and the configuration written, and not
    // just end the process.
    kill(editor, SIGTERM);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the editor runs and its id once it has ended. That
    // call also collects the process and fills status, so it isn't waited for again.
    const bool ended = WaitFor([&] { return waitpid(editor, &status, WNOHANG) == editor; }, 60s);
    if (!ended)
    {
        // An editor that doesn't end in time is killed and collected, so it isn't left running
        // after the test's folder has gone.
        kill(editor, SIGKILL);
        waitpid(editor, &status, 0);
    }
    ASSERT_TRUE(ended) << ReadText("out.log");
    ASSERT_TRUE(WIFEXITED(status)) << ReadText("out.log");
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText("out.log");
    EXPECT_TRUE(fs::exists(editorConfigFile));
}
} // namespace
