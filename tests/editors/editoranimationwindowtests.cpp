/*
 * Checks the animation window and the material editor window by drawing them in a test ImGui
 * context with made-up mouse and key states. RendererWindowTest builds a level object whose
 * renderer shows a three-mesh model, and the fixture of each window builds on it. An animation
 * window frame draws, then runs the queued tasks, then settles the keys, so edits to the track
 * list show only after the tasks have run. A click therefore takes several frames: move, press,
 * release. The material editor tests draw without running tasks, because a pick there must take
 * effect within the frame.
 */
#include "editorimguifixture.h"

#include "renderer/renderertestaccess.h"
#include "support/stdoutcapture.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorwindows/editoranimationwindow.h"
#include "systems/editors/editorwindows/editormaterialeditorwindow.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "systems/input/input.h"
#include "vesperengines/components/meshrenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Opens the window's lane layout, its queued edits and its playback state to the tests. The
// functions that return a reference let a test set the state as well as read it.
struct AnimationWindowAccess
{
    using W = EditorAnimationWindow;
    static std::vector<int> Lanes(const std::vector<AnimationController>& tracks, float zoom)
    {
        return W::AssignLanes(tracks, zoom);
    }
    static void Create(W& w, float start) { w.QueueCreate(start); }
    static void Duplicate(W& w, std::size_t index) { w.QueueDuplicate(index); }
    static void Remove(W& w, std::size_t index) { w.QueueRemove(index); }
    static float& Zoom(W& w) { return w.zoom; }
    static int& Speed(W& w) { return w.speed; }
    static float& Time(W& w) { return w.currentTime; }
    static bool& Playing(W& w) { return w.isPlaying; }
    static AnimationController*& Selected(W& w) { return w.selectedTrack; }
    static MeshRenderer* Preview(W& w) { return w.previewRenderer; }
    static GameObject& PreviewObject(W& w) { return w.previewObject; }
};

namespace editortest
{
namespace
{
using Access = AnimationWindowAccess;
using Tracks = std::vector<AnimationController>;

AnimationController Track(double start, double end, bool loop = true)
{
    return AnimationController("T", start, end, loop);
}

// A level object whose renderer shows a model of three meshes; the model may carry animation.
class RendererWindowTest : public EditorImGuiTest
{
protected:
    void SetUp() override
    {
        EditorImGuiTest::SetUp();
        AddLevel("Animated");
        testsupport::StdoutCapture quiet;
        graphics = GraphicEngine::GetGraphicEngine();
        quiet.Take();
        model = AllocationFamilyAccess::Construct<Model>();
        // Set before the model is registered below, where GetFilePath() is the key in both maps.
        model->SetAssetPath("data/models/Three.qx");
        for (int id = 0; id < 3; ++id)
        {
            // The meshes get the IDs 0, 1 and 2, which the material editor tests count on.
            model->GetRootNode().m_meshes.emplace_back();
            model->GetRootNode().m_meshes.back().mID = id;
        }
        model->CollectMeshes();
        model->setGotAnim(true);
        // Entered by hand in both tables, so a renderer that names this path gets the model
        // without a file being loaded.
        graphics->m_ModelMap[model->GetFilePath()] = model;
        AssetEngine::loadedAssets[model->GetFilePath()] = model;
        // Made last, since it names the model that has just been registered.
        renderer = MakeRenderer("Figure");
        for (KeyState& state : Input::inputMap)
            state = KeyState::Up;
    }

    // Takes things down in order of use: the renderers go while their model still exists, then the
    // model, then the graphics engine.
    void TearDown() override
    {
        for (KeyState& state : Input::inputMap)
            state = KeyState::Up;
        // The timeline is static and can point at a track of this test's renderer, so it is reset
        // before that renderer goes.
        EditorAnimationWindow::timeline = EditorAnimationWindow::Timeline();
        for (MeshRenderer* made : renderers)
            made->GetGameObject()->RemoveComponent(made);
        AssetEngine::loadedAssets.erase(model->GetFilePath());
        delete model;
        // Emptied before the shutdown, because its entry points at the model just deleted.
        graphics->m_ModelMap.clear();
        GraphicEngine::Shutdown();
        EditorImGuiTest::TearDown();
    }

    // The local prototype only carries the model's name. AddComponent returns the component that
    // belongs to the object, and the list keeps it so that TearDown can remove it.
    MeshRenderer* MakeRenderer(const std::string& name)
    {
        MeshRenderer prototype;
        prototype.GetModelName() = model->GetFilePath();
        GameObject* object = Spawn(name, &game->currentLevel->root);
        renderers.push_back(static_cast<MeshRenderer*>(object->AddComponent(prototype)));
        return renderers.back();
    }

    static Tracks& TracksOf(MeshRenderer& r) { return RendererTestAccess::Tracks(r); }

    // One editor frame of the window drawn alone, then the queued tasks; pressed keys become held.
    void Draw(EditorWindow& window, ImVec2 size = ImVec2(600.0f, 600.0f))
    {
        imgui->Frame([&] { Inside(window, size); });
        RunFrame();
        Settle();
    }

    // Pins the host window to the screen's origin without a title bar, so that tests can work out
    // where a widget lies from sizes alone.
    static void Inside(EditorWindow& window, ImVec2 size)
    {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(size);
        ImGui::Begin("RendererWindowTest", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
        window.Render();
        ImGui::End();
    }

    // A press or release lasts one frame. Without this step, the next Draw would read the same
    // press again, and a toggle such as F1 would fire twice.
    static void Settle()
    {
        for (KeyState& state : Input::inputMap)
            if (state == KeyState::Pressed)
                state = KeyState::Held;
            else if (state == KeyState::Released)
                state = KeyState::Up;
    }

    // Keeps ImGui's own button state and the engine's Input table in step, so that a click looks
    // the same to code reading either one.
    void Button(bool down)
    {
        imgui->IO().MouseDown[0] = down;
        Input::inputMap[static_cast<int>(KeyCode::Mouse0)] = down ? KeyState::Pressed : KeyState::Released;
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    GraphicEngine* graphics = nullptr;
    Model* model = nullptr;
    MeshRenderer* renderer = nullptr;
    // Holds the renderers TearDown has to remove; a test that removes one itself must take it off
    // this list.
    std::vector<MeshRenderer*> renderers;
};

class AnimationWindowTest : public RendererWindowTest
{
protected:
    void SetUp() override
    {
        RendererWindowTest::SetUp();
        window = new EditorAnimationWindow();
        // The window goes into the editor's list, and this fixture does not delete it.
        Windows().editorWindowList.push_back(window);
        window->Start();
        window->meshRenderer = renderer;
        // Emptied so that a test's track list holds just what the test puts there.
        TracksOf(*renderer).clear();
    }

    void Draw(ImVec2 size = ImVec2(600.0f, 600.0f)) { RendererWindowTest::Draw(*window, size); }

    // Draws the window and returns its text, but unlike Draw it runs no queued tasks and leaves
    // the key states as they are.
    std::vector<std::string> Lines(ImVec2 size = ImVec2(600.0f, 600.0f))
    {
        return imgui->TextLines([&] { Inside(*window, size); });
    }

    // Screen point of a body position (seconds along, lane down) of the timeline.
    static ImVec2 OnBody(float x, float y)
    {
        // x is in pixels from the start of the timeline, which is seconds times the zoom: second 9
        // at zoom 10 is 90. The scroll is taken off to get a screen position. Without a body
        // region the point lies off screen, so a click there hits nothing.
        ImGuiWindow* body = FindChildRegion("##Body");
        return body != nullptr ? ImVec2(body->Pos.x + x - body->Scroll.x, body->Pos.y + y) : ImVec2(-100.0f, -100.0f);
    }

    EditorAnimationWindow* window = nullptr;
};

TEST_F(AnimationWindowTest, OverlappingTracksTakeTheFirstFreeLane)
{
    struct Row
    {
        const char* name;
        Tracks tracks;
        std::vector<int> lanes;
    };
    // In the second row, [4, 6] overlaps [0, 5] and takes lane 1. [1, 2] also overlaps lane 0 but
    // fits before [4, 6] in lane 1. [4.5, 5.5] overlaps both lanes and opens lane 2. A track whose
    // end is not after its start gets -1 and blocks no lane.
    const Row rows[] = {
        {"touching ranges share a lane", {Track(0, 5), Track(5, 10)}, {0, 0}},
        {"a later track fills a gap", {Track(0, 5), Track(4, 6), Track(1, 2), Track(4.5, 5.5)}, {0, 1, 1, 2}},
        {"an empty or reversed track has none", {Track(3, 3), Track(4, 2), Track(0, 1)}, {-1, -1, 0}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Access::Lanes(row.tracks, 10.0f), row.lanes) << row.name;
}

TEST_F(AnimationWindowTest, TheRulerRunsFiveSecondsPastTheLongestTrack)
{
    struct Row
    {
        const char* name;
        Tracks tracks;
        int lastLabel;
    };
    // The labels step by five and stop at the last one not beyond the longest end plus five: 62.5
    // + 5 = 67.5 gives 65, and 65 + 5 gives 70. The end counts and not the start, so the reversed
    // track gives 72 + 5 = 77 and thus 75. With no tracks the ruler still reaches 65.
    const Row rows[] = {
        {"no tracks", {}, 65},
        {"a track ending at 62.5", {Track(60, 62.5)}, 65},
        {"a track ending at 65", {Track(60, 65)}, 70},
        {"a reversed track still counts", {Track(80, 72)}, 75},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TracksOf(*renderer) = row.tracks;
        // ImGui works out a region's content size from what the frame before drew, so a single
        // frame would not show the new tracks.
        for (int frame = 0; frame < 3; ++frame)
            Draw(ImVec2(300.0f, 600.0f));
        // The labels run past the narrow window: the region's content ends just after the last one.
        ImGuiWindow* region = FindChildRegion(IMGUI::MakeHiddenLabel(renderer));
        ASSERT_NE(region, nullptr);
        // At zoom 10 the label 65 starts at pixel 650, so the content must end from 650 up to, but
        // not including, 700.
        EXPECT_GE(region->ContentSize.x, static_cast<float>(row.lastLabel) * 10.0f);
        EXPECT_LT(region->ContentSize.x, static_cast<float>(row.lastLabel + 5) * 10.0f);
    }
}

// The mouse moves 50 pixels, which at zoom 10 is 5 seconds: the left edge goes from 1 to 6, the
// right edge from 4 to 9, and the play head from 2 to 7. An edge may pass the other end, as the
// first row shows. Moving the whole bar by -3 seconds would give [-2, 1]; the start stops at 0
// while the end still moves, which leaves [0, 1].
TEST_F(AnimationWindowTest, DragsMoveTheChosenEndByTheMouseOverTheZoom)
{
    struct Row
    {
        const char* name;
        int mode;
        bool onTrack;
        float mouseX;
        double start, end;
        float time;
    };
    // From lastMouseX 100 at zoom 10, with the track at [1, 4] and the play head at 2.
    const Row rows[] = {
        {"left edge", -1, true, 150.0f, 6.0, 4.0, 2.0f},
        {"whole bar", 0, true, 150.0f, 6.0, 9.0, 2.0f},
        {"right edge", 1, true, 150.0f, 1.0, 9.0, 2.0f},
        {"play head", 1, false, 150.0f, 1.0, 4.0, 7.0f},
        {"whole bar below zero shortens", 0, true, 70.0f, 0.0, 1.0, 2.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TracksOf(*renderer) = {Track(1, 4)};
        Access::Time(*window) = 2.0f;
        auto& timeline = EditorAnimationWindow::timeline;
        // With the button held and no track set, the drag belongs to the play head.
        timeline.draggedTrack = row.onTrack ? &TracksOf(*renderer)[0] : nullptr;
        timeline.dragMode = row.mode;
        timeline.lastMouseX = 100.0f;
        imgui->MoveMouse(ImVec2(row.mouseX, 590.0f));
        // Held and not Pressed, because the drag is set up by hand as already under way.
        Input::inputMap[static_cast<int>(KeyCode::Mouse0)] = KeyState::Held;
        Draw();
        EXPECT_DOUBLE_EQ(TracksOf(*renderer)[0].startAnimation, row.start);
        EXPECT_DOUBLE_EQ(TracksOf(*renderer)[0].endAnimation, row.end);
        EXPECT_FLOAT_EQ(Access::Time(*window), row.time);
        // The reference point follows the mouse, so the next frame adds just the new movement and
        // not the whole distance again.
        EXPECT_EQ(timeline.lastMouseX, row.mouseX);

        // Letting go has to drop the track pointer, which would otherwise outlive later changes to
        // the list.
        Input::inputMap[static_cast<int>(KeyCode::Mouse0)] = KeyState::Released;
        Draw();
        EXPECT_EQ(timeline.draggedTrack, nullptr);
        EXPECT_EQ(timeline.dragMode, 0);
    }
}

TEST_F(AnimationWindowTest, TrackTasksActOnTheirRendererAndIndexWhenTheyRun)
{
    Tracks& tracks = TracksOf(*renderer);
    tracks = {AnimationController("A", 0, 1, true), AnimationController("B", 1, 2, false),
              AnimationController("C", 2, 3, true)};
    // A new track is five seconds long, from 12.4 to 17.4, and takes its number from the list's
    // size before it is added, here 3. The start passes through a float, hence the tolerance.
    Access::Create(*window, 12.4f);
    RunFrame();
    ASSERT_EQ(tracks.size(), 4u);
    EXPECT_NEAR(tracks[3].startAnimation, 12.4, 1e-5);
    EXPECT_NEAR(tracks[3].endAnimation, 17.4, 1e-5);
    EXPECT_TRUE(tracks[3].loop);
    EXPECT_EQ(tracks[3].animationName, "Animation 3");

    // Removing A moves B to index 0, which the duplicate below then names.
    Access::Remove(*window, 0);
    RunFrame();
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_EQ(tracks[0].animationName, "B");
    EXPECT_EQ(tracks[1].animationName, "C");

    // The list grows and moves before the task runs: the copy is still of the track it named.
    Access::Duplicate(*window, 0);
    // Growing the vector can move its elements, so a pointer kept by the task would no longer be
    // good, while index 0 still names B. The list ends with 3 + 40 + 1 = 44 tracks.
    for (int i = 0; i < 40; ++i)
        tracks.push_back(Track(0, 1));
    RunFrame();
    ASSERT_EQ(tracks.size(), 44u);
    EXPECT_EQ(tracks.back().animationName, "B");
    EXPECT_FALSE(tracks.back().loop);

    // An index the list no longer has, and a renderer the window no longer edits: nothing happens.
    Access::Remove(*window, 50);
    RunFrame();
    EXPECT_EQ(tracks.size(), 44u);
    MeshRenderer* other = MakeRenderer("Other");
    // Noted and not assumed to be 0, since a new renderer may start with tracks of its own.
    const std::size_t otherTracks = TracksOf(*other).size();
    Access::Duplicate(*window, 0);
    Access::Remove(*window, 0);
    Access::Create(*window, 1.0f);
    // Changed after the three tasks were queued and before they run. They must touch neither the
    // renderer they were queued for nor the one now shown.
    window->meshRenderer = other;
    RunFrame();
    EXPECT_EQ(tracks.size(), 44u);
    EXPECT_EQ(TracksOf(*other).size(), otherTracks);
}

TEST_F(AnimationWindowTest, CtrlAndTheWheelZoomWithinTenAndFifty)
{
    TracksOf(*renderer) = {Track(0, 5)};
    // The body region has to be drawn once before OnBody can find it.
    Draw();
    const ImVec2 over = OnBody(300.0f, 40.0f);
    ASSERT_GT(over.x, 0.0f);
    imgui->MoveMouse(over);
    Draw();
    struct Row
    {
        bool ctrl;
        float wheel;
        float zoom;
    };
    // Each wheel step adds one to the zoom: 10 + 7 = 17. Without ctrl it stays at 17. The last two
    // rows would reach 117 and -50 and stop at the limits 50 and 10.
    const Row rows[] = {{true, 7.0f, 17.0f}, {false, 5.0f, 17.0f}, {true, 100.0f, 50.0f}, {true, -100.0f, 10.0f}};
    for (const Row& row : rows)
    {
        Input::inputMap[17] = row.ctrl ? KeyState::Held : KeyState::Up;
        imgui->IO().MouseWheel = row.wheel;
        Draw();
        // Cleared after its frame, so that the wheel movement counts once.
        imgui->IO().MouseWheel = 0.0f;
        EXPECT_FLOAT_EQ(Access::Zoom(*window), row.zoom) << row.wheel;
    }
}

TEST_F(AnimationWindowTest, ClickingABarSelectsItAndCopiesTheRendererIntoThePreviewOnly)
{
    TracksOf(*renderer) = {Track(0, 5), Track(6, 12)};
    Draw();
    // Second 9 is the middle of the second bar, which covers pixels 60 to 120 at zoom 10. The two
    // tracks do not overlap, so both lie in the top lane.
    const ImVec2 bar = OnBody(10.0f * 9.0f, 10.0f);
    imgui->MoveMouse(bar);
    Draw();
    // Press and release get a frame each, after a frame in which the mouse already rests on the
    // bar, so that ImGui sees a full click.
    Button(true);
    Draw();
    Button(false);
    Draw();
    ASSERT_EQ(Access::Selected(*window), &TracksOf(*renderer)[1]);
    MeshRenderer* preview = Access::Preview(*window);
    ASSERT_NE(preview, nullptr);
    // The preview renderer belongs to the window's own object. The level object must keep its own
    // renderer, as the check further down confirms.
    EXPECT_EQ(preview->GetGameObject(), &Access::PreviewObject(*window));
    EXPECT_EQ(preview->GetModel(), model);
    EXPECT_EQ(TracksOf(*preview).size(), 2u);
    EXPECT_EQ(preview->GetBlendController(), nullptr);
    EXPECT_EQ(renderer->GetGameObject()->GetMeshRenderer(), renderer);
    EXPECT_EQ(Access::PreviewObject(*window).GetMeshRenderer(), preview);
}

TEST_F(AnimationWindowTest, ACopiedWindowHasAPreviewOfItsOwn)
{
    TracksOf(*renderer) = {Track(0, 5)};
    // Fills the source's preview first, so that the copied window has a model and a track to carry
    // over.
    Access::Preview(*window)->CopyAsPreview(*renderer);
    {
        // Ends with the inner block, so the check after it runs when the copy and its preview are
        // gone.
        EditorAnimationWindow copy(*window);
        MeshRenderer* preview = Access::Preview(copy);
        ASSERT_NE(preview, nullptr);
        EXPECT_NE(preview, Access::Preview(*window));
        // A plain copy of the pointer would lead to the source's preview object.
        EXPECT_EQ(preview->GetGameObject(), &Access::PreviewObject(copy));
        EXPECT_EQ(preview->GetModel(), model);
        EXPECT_EQ(TracksOf(*preview).size(), 1u);
        // The edited renderer is shared by both windows; just the preview is separate.
        EXPECT_EQ(copy.meshRenderer, renderer);
    }
    // The source's preview outlived the copy's.
    EXPECT_EQ(Access::Preview(*window)->GetGameObject(), &Access::PreviewObject(*window));
}

TEST_F(AnimationWindowTest, PlaybackAdvancesAtTheSpeedAndWrapsALoopingTrack)
{
    TracksOf(*renderer) = {Track(2, 4, true), Track(0, 1, false)};
    Access::Selected(*window) = &TracksOf(*renderer)[0];
    game->time.deltaTime = 1.0f / 60.0f;
    // At speed 2 a frame of 1/60 s moves the play head by 1/30 s.
    Access::Speed(*window) = 2;
    Access::Playing(*window) = true;
    Access::Time(*window) = 3.0f;
    Draw();
    EXPECT_NEAR(Access::Time(*window), 3.0f + 1.0f / 30.0f, 1e-5f);
    // The preview renderer is posed at the same time that the window shows.
    EXPECT_NEAR(RendererTestAccess::AnimTime(*Access::Preview(*window)), 3.0 + 1.0 / 30.0, 1e-5);

    // 3.99 + 0.033 passes the end at 4. The play head goes to the start, exactly 2, and the excess
    // is not carried over.
    Access::Time(*window) = 3.99f;
    Draw();
    EXPECT_FLOAT_EQ(Access::Time(*window), 2.0f);
    EXPECT_TRUE(Access::Playing(*window));

    // F1 stops and returns to the start; starting again leaves the play head where it is.
    Access::Time(*window) = 3.5f;
    Input::inputMap[112] = KeyState::Pressed;
    Draw();
    EXPECT_FALSE(Access::Playing(*window));
    EXPECT_FLOAT_EQ(Access::Time(*window), 2.0f);
    Access::Time(*window) = 3.0f;
    // Set again, because Draw has turned the first press into a held key.
    Input::inputMap[112] = KeyState::Pressed;
    Draw();
    EXPECT_TRUE(Access::Playing(*window));
    // Playback already advances in the frame of the key press.
    EXPECT_NEAR(Access::Time(*window), 3.0f + 1.0f / 30.0f, 1e-5f);

    // A track that does not loop stops where it passed its end, that time shown.
    Access::Selected(*window) = &TracksOf(*renderer)[1];
    // 0.99 + 0.033 passes the end at 1, and the play head stays at about 1.023 without being
    // pulled back to the end.
    Access::Time(*window) = 0.99f;
    Draw();
    EXPECT_FALSE(Access::Playing(*window));
    EXPECT_NEAR(Access::Time(*window), 0.99f + 1.0f / 30.0f, 1e-5f);
}

TEST_F(AnimationWindowTest, TheSpeedButtonCyclesAndTheSelectionFollowsTheList)
{
    TracksOf(*renderer) = {Track(0, 1), Track(1, 2)};
    Access::Selected(*window) = &TracksOf(*renderer)[1];
    // Each pass reads the label and then clicks the button, so the fourth pass shows that X3 goes
    // back to X1.
    for (const char* label : {"[ X1 ]", "[ X2 ]", "[ X3 ]", "[ X1 ]"})
    {
        const std::vector<std::string> lines = Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.find(label) != std::string::npos; }))
            << label << ::testing::PrintToString(lines);
        // The speed button stands right of the play button, below the timeline.
        ImGuiWindow* region = FindChildRegion(IMGUI::MakeHiddenLabel(renderer));
        ASSERT_NE(region, nullptr);
        const ImGuiStyle& style = ImGui::GetStyle();
        // The left padding of 8, then the play button's width, which is its text and two frame
        // paddings, then the gap, then 10 pixels into the speed button.
        const float x = 8.0f + ImGui::CalcTextSize("Play (F1)").x + style.FramePadding.x * 2.0f + style.ItemSpacing.x +
                        10.0f;
        // Down from the timeline region: a gap, one line of text, another gap, then 8 pixels into
        // the button.
        const float y = region->Pos.y + region->Size.y + style.ItemSpacing.y + ImGui::GetFontSize() +
                        style.ItemSpacing.y + 8.0f;
        imgui->MoveMouse(ImVec2(x, y));
        Draw();
        Button(true);
        Draw();
        Button(false);
        Draw();
    }
    // The last track removed: the selection no longer names an element and is dropped.
    Access::Remove(*window, 1);
    RunFrame();
    Draw();
    EXPECT_EQ(Access::Selected(*window), nullptr);
}

TEST_F(AnimationWindowTest, WithoutAnimationDataTheTimelineIsDisabledAndWithoutARendererItHasNoBody)
{
    TracksOf(*renderer) = {Track(0, 5)};
    // The body is still drawn without animation data, but the click below, at second 2 of the bar
    // [0, 5], must select nothing.
    model->setGotAnim(false);
    Draw();
    ASSERT_NE(FindChildRegion("##Body"), nullptr);
    imgui->MoveMouse(OnBody(20.0f, 10.0f));
    Draw();
    Button(true);
    Draw();
    Button(false);
    Draw();
    EXPECT_EQ(Access::Selected(*window), nullptr);

    // With no renderer the heading stays and the body region is not drawn.
    window->meshRenderer = nullptr;
    const std::vector<std::string> lines = Lines();
    EXPECT_TRUE(Has(lines, "Timeline (Sec)"));
    EXPECT_EQ(FindChildRegion("##Body"), nullptr);
}

class MaterialEditorTest : public RendererWindowTest
{
protected:
    void SetUp() override
    {
        RendererWindowTest::SetUp();
        window = new EditorMaterialEditorWindow();
        Windows().editorWindowList.push_back(window);
        window->meshRenderer = renderer;
    }

    // What happens to the mesh list's popup before the window is drawn: left as it is, forced
    // open, or closed.
    enum List
    {
        Keep,
        Open,
        Closed
    };

    std::vector<std::string> Lines(List list)
    {
        return imgui->TextLines([&] { DrawWith(list); });
    }

    // Opens the list by its ID and not by a click. The ID has to be worked out after Begin,
    // because ImGui mixes the current window's ID into it, and it must equal the one the combo box
    // makes for itself.
    void DrawWith(List list)
    {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(600.0f, 600.0f));
        ImGui::Begin("RendererWindowTest", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
        if (list == Open)
            ImGui::OpenPopupEx(ImHashStr("##ComboPopup", 0, ImGui::GetID("##Mesh ID")));
        // Closing is skipped when no popup is open.
        if (list == Closed && !GImGui->OpenPopupStack.empty())
            ImGui::ClosePopupToLevel(0, false);
        window->Render();
        ImGui::End();
    }

    // Keeps one line for each material block. The selector's label "Create Shader, Mesh ID:" does
    // not begin with the prefix, so it is left out.
    static std::vector<std::string> Blocks(const std::vector<std::string>& lines)
    {
        std::vector<std::string> blocks;
        for (const std::string& line : lines)
            if (line.rfind("Mesh ID: ", 0) == 0)
                blocks.push_back(line);
        return blocks;
    }

    EditorMaterialEditorWindow* window = nullptr;
};

TEST_F(MaterialEditorTest, CandidatesAreTheMeshesWithoutAMaterialSet)
{
    struct Row
    {
        const char* name;
        std::vector<int> meshes;
        std::vector<int> pairs;
        std::vector<std::int64_t> candidates;
    };
    // Each pair takes one mesh of the same ID off the list and the order of the rest is kept: {4,
    // 4, 5} with a pair for 4 leaves {4, 5}. A pair that matches no mesh takes nothing off.
    const Row rows[] = {
        {"one pair", {0, 1, 2}, {1}, {0, 2}},
        {"every mesh paired", {0, 1, 2}, {2, 0, 1}, {}},
        {"no model", {}, {1}, {}},
        {"a repeated id loses one", {4, 4, 5}, {4}, {4, 5}},
        {"a pair of no mesh", {0}, {7}, {0}},
    };
    for (const Row& row : rows)
    {
        std::vector<ShaderPair> pairs(row.pairs.size());
        for (std::size_t i = 0; i < pairs.size(); ++i)
            pairs[i].ID = row.pairs[i];
        EXPECT_EQ(EditorMaterialEditorWindow::CandidateMeshIDs(row.meshes, pairs), row.candidates) << row.name;
    }
}

TEST_F(MaterialEditorTest, APickCreatesItsBlockInTheSameFrame)
{
    // Mesh 1 now has its set, which leaves 0 and 2 to choose from.
    renderer->CreateTextureShader(1);
    ASSERT_EQ(renderer->GetMaterialSets().size(), 1u);
    // The open list is a window of its own, whose end ends the log: it shows the list alone.
    std::vector<std::string> lines = Lines(Open);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "2") << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[lines.size() - 2].back(), '0');
    lines = Lines(Closed);
    EXPECT_EQ(Blocks(lines), std::vector<std::string>{"Mesh ID: 1"}) << ::testing::PrintToString(lines);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("Materials", 0) == 0; }))
        << ::testing::PrintToString(lines);

    // Where the window's content ends shows how many blocks a frame drew.
    float bottom = 0.0f;
    // Draws one frame and notes how far down the content reaches. No queued tasks run here, so a
    // picked entry has to take effect inside Render itself.
    const auto frame = [&](List open) {
        imgui->Frame([&] {
            DrawWith(open);
            bottom = ImGuiHeadless::Window("RendererWindowTest")->DC.CursorMaxPos.y;
        });
    };
    frame(Closed);
    const float oneBlock = bottom;
    // Click the second entry of the open list: 2. The list takes its place under the box in its second frame.
    frame(Open);
    frame(Keep);
    // The list just opened is the last popup on ImGui's stack.
    ImGuiWindow* list = GImGui->OpenPopupStack.empty() ? nullptr : GImGui->OpenPopupStack.back().Window;
    ASSERT_NE(list, nullptr);
    // One entry's height with its gap, so the second entry begins this far below the first, and 4
    // more pixels land inside it.
    const float row = ImGui::GetFontSize() + ImGui::GetStyle().ItemSpacing.y;
    imgui->MoveMouse(ImVec2(list->DC.CursorStartPos.x + 10.0f, list->DC.CursorStartPos.y + row + 4.0f));
    // A frame with the mouse in place before the button goes down, so that the entry is hovered
    // first.
    frame(Keep);
    imgui->IO().MouseDown[0] = true;
    frame(Keep);
    imgui->IO().MouseDown[0] = false;
    frame(Keep);
    ASSERT_EQ(renderer->GetMaterialSets().size(), 2u);
    EXPECT_EQ(renderer->GetMaterialSets()[1].ID, 2);
    // Measured in the frame that released the button, the one in which the pick is made.
    const float pickFrame = bottom;
    EXPECT_GT(pickFrame, oneBlock);
    // The next frame reaches equally far down, so the new block was complete in the frame of the
    // pick.
    frame(Keep);
    EXPECT_FLOAT_EQ(bottom, pickFrame);

    lines = Lines(Closed);
    EXPECT_EQ(Blocks(lines), (std::vector<std::string>{"Mesh ID: 1", "Mesh ID: 2"})) << ::testing::PrintToString(lines);
    lines = Lines(Open);
    // With 1 and 2 paired, mesh 0 is the one candidate left.
    EXPECT_EQ(lines.back(), "0") << ::testing::PrintToString(lines);
}

TEST_F(MaterialEditorTest, AGoneRendererLeavesOnlyTheSelector)
{
    renderer->GetGameObject()->RemoveComponent(renderer);
    // The component is already gone, so TearDown must not remove it a second time.
    renderers.clear();
    const std::vector<std::string> lines = Lines(Closed);
    // The test does not change this pointer itself: drawing the window has to notice that the
    // renderer is gone and clear it.
    EXPECT_EQ(window->meshRenderer, nullptr);
    EXPECT_TRUE(Has(lines, "Mesh Renderer"));
    EXPECT_FALSE(Has(lines, "Create Shader, Mesh ID:"));
}
} // namespace
} // namespace editortest
