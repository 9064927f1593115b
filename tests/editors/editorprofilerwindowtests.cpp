#include "editorimguifixture.h"

#include "systems/core/memory/memorytracker.h"
#include "systems/core/profiling/profilescope.h"
#include "systems/core/profiling/threadtables.h"
#include "systems/core/usage/processorusage.h"
#include "systems/core/usage/usagereport.h"
#include "systems/editors/editorwindows/editorprofilerwindow.h"
#include "systems/input/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

struct ProfilerWindowAccess
{
    using W = EditorProfilerWindow;
    static float Newest(const float (&history)[W::historySize]) { return history[W::historySize - 1]; }
    static float Cpu(W& w) { return Newest(w.cpuUsageHistory); }
    static float EditorFps(W& w) { return Newest(w.editorFpsHistory); }
    static float GameFps(W& w) { return Newest(w.gameFpsHistory); }
    static float Input(W& w) { return Newest(w.inputTimeHistory); }
    static float Logic(W& w) { return Newest(w.logicTimeHistory); }
    static float Physic(W& w) { return Newest(w.physicTimeHistory); }
    static float GameGraphic(W& w) { return Newest(w.gameGraphicTimeHistory); }
    static float SceneGraphic(W& w) { return Newest(w.sceneGraphicTimeHistory); }
    static float EditorTime(W& w) { return Newest(w.editorTimeHistory); }
    static float Other(W& w) { return Newest(w.otherTimeHistory); }
    static unsigned& Tab(W& w) { return w.selectedIndex; }
    static W::FunctionSortType& FunctionSort(W& w) { return w.functionSortType; }
    static W::HeapSortType& HeapSort(W& w) { return w.heapSortType; }
    static W::ThreadEntry*& Thread(W& w) { return w.selectedThread; }
    static std::vector<FunctionRecord*>& Functions(W& w) { return w.functionList; }
    static double MaxTotal(W& w) { return w.maxTotalTime; }
};

namespace editortest
{
namespace
{
using Access = ProfilerWindowAccess;
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

class ProfilerWindowTest : public EditorImGuiTest
{
protected:
    void SetUp() override
    {
        EditorImGuiTest::SetUp();
        threadFunctions.clear();
        threadStacks.clear();
        EditorProfilerWindow::SharedMeter() = ProcessorUsageMeter();
        EditorProfilerWindow::SetProcessorTimeSource([this] { return cpu; });
        profiler = new EditorProfilerWindow();
        Windows().editorWindowList.push_back(profiler);
        for (KeyState& state : Input::inputMap)
            state = KeyState::Up;
    }

    void TearDown() override
    {
        EditorProfilerWindow::SetProcessorTimeSource(nullptr);
        threadFunctions.clear();
        threadStacks.clear();
        EditorImGuiTest::TearDown();
    }

    Time& GameTime() { return game->time; }

    // The profiler drawn alone in a window of its own, with a menu bar as the window system gives it.
    void DrawProfiler()
    {
        imgui->Frame([this] { DrawInside(); });
    }

    void DrawInside()
    {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(800.0f, 600.0f));
        ImGui::Begin("ProfilerTest", nullptr, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoDecoration);
        profiler->Render();
        ImGui::End();
    }

    std::vector<std::string> Lines()
    {
        return imgui->TextLines([this] { DrawInside(); });
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    static bool HasPart(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    ProcessorTimes cpu;
    EditorProfilerWindow* profiler = nullptr;
};

TEST_F(ProfilerWindowTest, UpdateSamplesEachSystemByPlayStateAndWhichViewsShow)
{
    struct Row
    {
        const char* name;
        bool playing;
        bool paused;
        // 0 floating, 1 docked at the front of its pane, 2 docked behind another window.
        int gameDock;
        bool sceneOpen;
        float gameFps, input, logic, physic, gameGraphic, sceneGraphic, editor;
    };
    // Frame 0.020 s, editor frame 0.015 s, game update 0.004, game view 0.003, scene view 0.005.
    const Row rows[] = {
        {"playing", true, false, 0, true, 1.0f / 0.007f, 0.001f, 0.002f, 0.0015f, 0.003f, 0.005f, 0.003f},
        {"paused", true, true, 0, true, 0.0f, 0.0f, 0.0f, 0.0f, 0.003f, 0.005f, 0.007f},
        {"stopped", false, false, 1, true, 0.0f, 0.0f, 0.0f, 0.0f, 0.003f, 0.005f, 0.007f},
        {"game view behind another tab", false, false, 2, true, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.005f, 0.010f},
        // The game view's time counts into the game's before it is zeroed for the hidden view.
        {"playing, game behind, scene closed", true, false, 2, false, 1.0f / 0.007f, 0.001f, 0.002f, 0.0015f, 0.0f,
         0.0f, 0.008f},
    };
    EditorWindow* front = AddWindow("Front");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Node pane;
        pane.windowList = row.gameDock == 2 ? std::vector<EditorWindow*>{front, gameWindow}
                                            : std::vector<EditorWindow*>{gameWindow, front};
        WindowAccess::SetDockNode(*gameWindow, row.gameDock == 0 ? nullptr : &pane);
        WindowAccess::SetOpen(*gameWindow, true);
        WindowState::SetVisible(*gameWindow, true);
        WindowAccess::SetOpen(*scene, row.sceneOpen);
        WindowState::SetVisible(*scene, true);
        gameWindow->isPlaying = row.playing;
        Time& time = GameTime();
        time.isPaused = row.paused;
        time.deltaTime = 0.020f;
        time.gameDeltaTime = 0.004f;
        time.graphicDeltaTime = 0.003f;
        time.inputDeltaTime = 0.001f;
        time.logicDeltaTime = 0.002f;
        time.physicDeltaTime = 0.0015f;
        editor->sceneRenderTime = 0.005f;
        imgui->IO().DeltaTime = 0.015f;

        profiler->Update();

        EXPECT_NEAR(Access::EditorFps(*profiler), 50.0f, 1e-3f);
        EXPECT_NEAR(Access::GameFps(*profiler), row.gameFps, 1e-2f);
        EXPECT_NEAR(Access::Input(*profiler), row.input, 1e-6f);
        EXPECT_NEAR(Access::Logic(*profiler), row.logic, 1e-6f);
        EXPECT_NEAR(Access::Physic(*profiler), row.physic, 1e-6f);
        EXPECT_NEAR(Access::GameGraphic(*profiler), row.gameGraphic, 1e-6f);
        EXPECT_NEAR(Access::SceneGraphic(*profiler), row.sceneGraphic, 1e-6f);
        EXPECT_NEAR(Access::EditorTime(*profiler), row.editor, 1e-6f);
        EXPECT_NEAR(Access::Other(*profiler), 0.005f, 1e-6f);
        WindowAccess::SetDockNode(*gameWindow, nullptr);
    }
}

TEST_F(ProfilerWindowTest, HistoriesMoveOnePlaceAndAZeroFrameTimeGivesAnInfiniteRate)
{
    GameTime().deltaTime = 0.0f;
    GameTime().gameDeltaTime = 0.0f;
    profiler->Update();
    EXPECT_TRUE(std::isinf(Access::EditorFps(*profiler)));
    EXPECT_EQ(Access::GameFps(*profiler), 0.0f);

    float history[EditorProfilerWindow::historySize] = {};
    for (int i = 0; i < 102; ++i)
        EditorProfilerWindow::PushSample(history, static_cast<float>(i));
    EXPECT_EQ(history[0], 2.0f);
    EXPECT_EQ(history[98], 100.0f);
    EXPECT_EQ(history[99], 101.0f);
}

TEST_F(ProfilerWindowTest, ProcessorUsageIsTheProcessShareOfTheSystemAndRepeatsWhenNoTimePassed)
{
    struct Sample
    {
        std::uint64_t system, process;
        float usage;
    };
    const Sample samples[] = {{1000, 250, 25.0f}, {1000, 300, 25.0f}, {3000, 1300, 50.0f}, {3000, 1300, 50.0f},
                              {4000, 1300, 0.0f}};
    for (const Sample& sample : samples)
    {
        cpu = ProcessorTimes{sample.system, sample.process};
        profiler->Update();
        EXPECT_NEAR(Access::Cpu(*profiler), sample.usage, 1e-4f) << sample.system << " " << sample.process;
    }

    EXPECT_EQ(ParseSystemTicks("cpu  10 20 30 40 5 0 1 0 0 0\ncpu0 5 10 15 20 2 0 0 0 0 0\n"), 106u);
    EXPECT_EQ(ParseSystemTicks("intr 12 3\n"), 0u);
    EXPECT_EQ(ParseSystemTicks("cpu0 1 2 3\n"), 0u);
    const ProcessorTimes real = ReadProcessorTimes();
    EXPECT_GT(real.system, 0u);
    EXPECT_LE(real.process, real.system);
}

TEST_F(ProfilerWindowTest, FunctionOrderIsDescendingWithNaNKeysLast)
{
    using W = EditorProfilerWindow;
    struct Row
    {
        W::FunctionSortType sort;
        const char* leftName;
        float leftKey;
        const char* rightName;
        float rightKey;
        bool before;
        bool after;
    };
    const Row rows[] = {
        {W::FunctionName, "Zeta", 0, "Alpha", 0, true, false},
        {W::FunctionName, "Ab", 0, "Abc", 0, false, true},
        {W::FunctionName, "Same", 0, "Same", 0, false, false},
        {W::SelfTime, "a", 3.0f, "b", 1.0f, true, false},
        {W::SelfTime, "a", 2.0f, "b", 2.0f, false, false},
        {W::SelfTime, "a", 1.0f, "b", nan, true, false},
        {W::SelfTime, "a", nan, "b", nan, false, false},
        {W::TotalTime, "a", 1.0f, "b", 4.0f, false, true},
        {W::TotalTime, "a", nan, "b", -1.0f, false, true},
        {static_cast<W::FunctionSortType>(7), "a", 1.0f, "b", 2.0f, false, false},
    };
    for (const Row& row : rows)
    {
        FunctionRecord left, right;
        left.name = row.leftName;
        right.name = row.rightName;
        left.selfTime = left.totalTime = row.leftKey;
        right.selfTime = right.totalTime = row.rightKey;
        Access::FunctionSort(*profiler) = row.sort;
        EXPECT_EQ(profiler->CompareFunctions(&left, &right), row.before) << row.leftName << " " << row.leftKey;
        EXPECT_EQ(profiler->CompareFunctions(&right, &left), row.after) << row.leftName << " " << row.leftKey;
    }
}

TEST_F(ProfilerWindowTest, ClassOrderIsDescendingWithNaNSharesLast)
{
    using W = EditorProfilerWindow;
    struct Row
    {
        W::HeapSortType sort;
        TypeUsage left, right;
        int total;
        bool before;
        bool after;
    };
    const Row rows[] = {
        {W::ClassName, {"class Level", 1, 10}, {"struct Alpha", 1, 10}, 20, true, false},
        {W::ClassName, {"NoBlank", 1, 10}, {"class Zed", 1, 10}, 20, false, true},
        {W::Count, {"class A", 5, 10}, {"class B", 5, 99}, 200, false, false},
        {W::Count, {"class A", 6, 10}, {"class B", 5, 99}, 200, true, false},
        {W::TotalSize, {"class A", 6, 10}, {"class B", 5, 99}, 200, false, true},
        {W::Usage, {"class A", 1, 50}, {"class B", 1, 10}, 100, true, false},
        // A tracker total of 0 makes a share of 0 bytes not a number.
        {W::Usage, {"class A", 0, 0}, {"class B", 1, 10}, 0, false, true},
        {W::Usage, {"class A", 0, 0}, {"class B", 0, 0}, 0, false, false},
        {static_cast<W::HeapSortType>(9), {"class A", 6, 10}, {"class B", 5, 99}, 200, false, false},
    };
    for (const Row& row : rows)
    {
        Access::HeapSort(*profiler) = row.sort;
        EXPECT_EQ(profiler->CompareClasses(&row.left, &row.right, row.total), row.before) << row.left.className;
        EXPECT_EQ(profiler->CompareClasses(&row.right, &row.left, row.total), row.after) << row.left.className;
    }
}

TEST_F(ProfilerWindowTest, StartChoosesTheFirstThreadAndUpdateListsItsFunctionsInOrder)
{
    profiler->Start();
    EXPECT_EQ(Access::Thread(*profiler), nullptr);
    profiler->Update();
    EXPECT_TRUE(Access::Functions(*profiler).empty());

    const std::uint32_t main = CurrentThreadID();
    threadStacks[main];
    auto& table = threadFunctions[main];
    const float selfTimes[] = {1.0f, nan, 3.0f, nan, 2.0f};
    for (int i = 0; i < 5; ++i)
    {
        FunctionRecord& record = table["f" + std::to_string(i)];
        record.name = "f" + std::to_string(i);
        record.selfTime = selfTimes[i];
        record.totalTime = static_cast<float>(i) * 2.0f;
    }
    profiler->Start();
    ASSERT_NE(Access::Thread(*profiler), nullptr);
    EXPECT_EQ(Access::Thread(*profiler)->first, main);

    Access::FunctionSort(*profiler) = EditorProfilerWindow::SelfTime;
    profiler->Update();
    std::vector<std::string> order;
    for (const FunctionRecord* record : Access::Functions(*profiler))
        order.push_back(record->name);
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3), (std::vector<std::string>{"f2", "f4", "f0"}));
    EXPECT_EQ(Access::MaxTotal(*profiler), 8.0);
}

TEST_F(ProfilerWindowTest, TabBarChoosesTheViewAndMarksTheOpenTab)
{
    const ImU32 pressed = ImGui::GetColorU32(ImGuiCol_ButtonActive);
    const auto pressedVertices = [&] {
        int count = 0;
        for (const ImDrawVert& vertex : ImGuiHeadless::Window("ProfilerTest")->DrawList->VtxBuffer)
            count += vertex.col == pressed ? 1 : 0;
        return count;
    };
    imgui->MoveMouse(ImVec2(700.0f, 500.0f));
    DrawProfiler();
    EXPECT_GT(pressedVertices(), 0);
    std::vector<std::string> lines = Lines();
    for (const char* tab : {"[ System Info ]", "[ Game Info ]", "[ FPS Graph ]", "[ Engine Usage ]",
                            "[ Function Usage ]", "[ Class Usage ]"})
        EXPECT_TRUE(HasPart(lines, tab)) << tab << ::testing::PrintToString(lines);
    EXPECT_TRUE(HasPart(lines, "No. Of Cores: "));
    EXPECT_TRUE(Has(lines, "CPU Usage: 0.00%"));

    // An index from an edited configuration: nothing looks pressed and nothing is drawn below.
    Access::Tab(*profiler) = 9;
    DrawProfiler();
    EXPECT_EQ(pressedVertices(), 0);
    lines = Lines();
    EXPECT_FALSE(HasPart(lines, "CPU Usage"));

    // The Class Usage button is the last of the menu bar's row.
    ImGuiWindow* window = ImGuiHeadless::Window("ProfilerTest");
    const ImRect bar = window->MenuBarRect();
    const float width = ImGui::CalcTextSize("Class Usage").x;
    float x = bar.Min.x + ImGui::GetStyle().WindowPadding.x;
    for (const char* tab : {"System Info", "Game Info", "FPS Graph", "Engine Usage", "Function Usage"})
        x += ImGui::CalcTextSize(tab).x + ImGui::GetStyle().FramePadding.x * 2.0f + ImGui::GetStyle().ItemSpacing.x;
    imgui->Click(ImVec2(x + width * 0.5f, (bar.Min.y + bar.Max.y) * 0.5f), [this] { DrawInside(); });
    EXPECT_EQ(Access::Tab(*profiler), 5u);
    lines = Lines();
    EXPECT_TRUE(Has(lines, "|      Class Name      | Count |    Size    |  Usage  |"));
}

TEST_F(ProfilerWindowTest, SummaryViewsShowTheNewestSamples)
{
    GameTime().deltaTime = 0.020f;
    GameTime().gameDeltaTime = 0.0f;
    imgui->IO().DeltaTime = 0.015f;
    editor->sceneRenderTime = 0.0f;
    profiler->Update();

    Access::Tab(*profiler) = 1;
    EXPECT_TRUE(HasPart(Lines(), "Graphics Usage:"));

    Access::Tab(*profiler) = 2;
    std::vector<std::string> lines = Lines();
    EXPECT_TRUE(Has(lines, "Editor: 20.00000 ms/frame FPS: 50")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "Game: 0.00000 ms/frame FPS: 0"));

    Access::Tab(*profiler) = 3;
    lines = Lines();
    EXPECT_TRUE(Has(lines, "Others: 5.00000 ms/frame (Usage: 25.0%)")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "Editor: 15.00000 ms/frame (Usage: 75.0%)"));
    for (const char* row : {"Scene Graphic: ", "Game Graphic: ", "Physic: ", "Logic: ", "Input: "})
        EXPECT_TRUE(HasPart(lines, row)) << row;
}

TEST_F(ProfilerWindowTest, FunctionTableShowsTheThreadItsSortAndItsRows)
{
    Access::Tab(*profiler) = 4;
    std::vector<std::string> lines = Lines();
    const std::string main = std::to_string(CurrentThreadID()) + " (Main)";
    EXPECT_TRUE(HasPart(lines, main)) << ::testing::PrintToString(lines);
    EXPECT_TRUE(HasPart(lines, "FunctionName"));
    EXPECT_TRUE(Has(lines, "|     Function Name     | Self (ms) |  Usage  |"));

    {
        VESPER_PROFILE_STEP("Tested step", nullptr);
    }
    profiler->Start();
    Access::FunctionSort(*profiler) = EditorProfilerWindow::TotalTime;
    threadFunctions[CurrentThreadID()]["Tested step"].selfTime = 1.25f;
    profiler->Update();
    lines = Lines();
    EXPECT_TRUE(Has(lines, "Tested step")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "1.250"));
    EXPECT_TRUE(HasPart(lines, "TotalTime"));
}

TEST_F(ProfilerWindowTest, ClassTableListsTheTrackerRecords)
{
    Access::Tab(*profiler) = 5;
    Access::HeapSort(*profiler) = EditorProfilerWindow::Count;
    const std::vector<std::string> lines = Lines();
    EXPECT_TRUE(HasPart(lines, "Count"));
    // The window itself is one live EditorProfilerWindow.
    const auto found = std::find(lines.begin(), lines.end(), "EditorProfilerWindow");
    ASSERT_NE(found, lines.end()) << ::testing::PrintToString(lines);
    ASSERT_LT(found + 2, lines.end());
    EXPECT_EQ(*(found + 1), "1");
    EXPECT_EQ(*(found + 2), FormatByteSize(sizeof(EditorProfilerWindow)));
}

TEST_F(ProfilerWindowTest, GameDeltaTimeStaysSteadyOverPlayedFrames)
{
    WindowAccess::SetOpen(*gameWindow, true);
    WindowState::SetVisible(*gameWindow, true);
    gameWindow->isPlaying = true;
    GameTime().deltaTime = 1.0f / 60.0f;
    for (int frame = 0; frame < 60; ++frame)
    {
        game->Update();
        GameTime().graphicDeltaTime = 0.003f;
        profiler->Update();
    }
    // Without a fresh write every update it would have grown by 0.003 s a frame, to 0.18 s.
    EXPECT_LT(GameTime().gameDeltaTime, 0.003f + 0.02f);
    EXPECT_GE(GameTime().gameDeltaTime, 0.003f);
}
} // namespace
} // namespace editortest
