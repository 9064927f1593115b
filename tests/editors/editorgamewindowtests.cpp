// The game window's layout in a headless Dear ImGui frame: the letterboxed picture, the mouse as
// the game sees it, and the frame rate line.

#include "editortaskfixture.h"

#include "support/imguiheadless.h"
#include "systems/editors/editorsystems/editorprojectsystem/tree.h"
#include "systems/engines/vesperengine.h"
#include "systems/input/input.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

namespace
{
using namespace editortest;

class GameWindowLayoutTest : public EditorTaskTest
{
protected:
    void SetUp() override
    {
        EditorTaskTest::SetUp();
        imgui.emplace(ImVec2(1280.0f, 720.0f));
    }
    void TearDown() override
    {
        imgui.reset();
        EditorTaskTest::TearDown();
    }

    void Draw(ImVec2 size)
    {
        imgui->Frame([&] {
            ImGui::SetNextWindowPos(ImVec2(10.0f, 20.0f));
            ImGui::SetNextWindowSize(size);
            ImGui::Begin("Game", nullptr, ImGuiWindowFlags_NoDecoration);
            gameWindow->Render();
            ImGui::End();
        });
    }

    // The panel that holds toolbar and picture: the child region, or the popup when maximised.
    static ImGuiWindow* Panel(bool maximised)
    {
        return maximised ? ImGui::FindWindowByName("Maximised Window") : FindChildRegion("Dummy");
    }

    // The space the picture is fitted into: what is left of the panel below its one text line.
    static ImVec2 SpaceBelowTheTextLine(const ImGuiWindow* panel)
    {
        return ImVec2(panel->ContentRegionRect.Max.x - panel->DC.CursorStartPos.x,
                      panel->ContentRegionRect.Max.y - panel->DC.CursorStartPos.y - ImGui::GetTextLineHeightWithSpacing());
    }

    std::optional<ImGuiHeadless> imgui;
};

TEST_F(GameWindowLayoutTest, ThePictureKeepsTheGamesAspectCentredBelowTheToolbar)
{
    struct Case
    {
        const char* name;
        ImVec2 window;
        Vec2D resolution;
        bool maximised;
    };
    const Case cases[] = {
        {"wide", ImVec2(1000.0f, 400.0f), Vec2D(16.0f, 9.0f), false},
        {"tall", ImVec2(400.0f, 700.0f), Vec2D(16.0f, 9.0f), false},
        {"square game", ImVec2(700.0f, 500.0f), Vec2D(1.0f, 1.0f), false},
        {"maximised", ImVec2(400.0f, 300.0f), Vec2D(16.0f, 9.0f), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game->resolution = c.resolution;
        gameWindow->isMaximised = c.maximised;
        Draw(c.window);
        Draw(c.window);
        ImGuiWindow* panel = Panel(c.maximised);
        ASSERT_NE(panel, nullptr);
        const ImVec2 space = SpaceBelowTheTextLine(panel);
        const float scale = std::min(space.x / c.resolution.x, space.y / c.resolution.y);
        EXPECT_NEAR(gameWindow->imageSize.x, c.resolution.x * scale - 30.0f, 0.01f);
        EXPECT_NEAR(gameWindow->imageSize.y, c.resolution.y * scale - 30.0f, 0.01f);
        const float below = c.maximised ? 52.0f : 27.0f;
        EXPECT_EQ(gameWindow->imagePosition.x, std::trunc(panel->Pos.x + (space.x - gameWindow->imageSize.x) * 0.5f));
        EXPECT_EQ(gameWindow->imagePosition.y,
                  std::trunc(panel->Pos.y + (space.y - gameWindow->imageSize.y) * 0.5f + below));
        if (c.maximised)
        {
            EXPECT_EQ(panel->Pos.x, 0.0f);
            EXPECT_EQ(panel->Size.x, 1280.0f) << "the popup covers the display";
        }
    }
    gameWindow->isMaximised = false;
}

TEST_F(GameWindowLayoutTest, AfterTheMaximisedViewTheRestOfTheEditorTakesClicksAgain)
{
    // The editor's frames: the game alone while maximised, else a window with a button beside the
    // game's pane; every window's late update follows, as in the editor. The button must take a
    // click as soon as it can, not only once the popup has gone some frames later.
    std::fill(std::begin(Input::inputMap), std::end(Input::inputMap), KeyState::Up);
    int presses = 0;
    bool drawGame = true;
    const auto frame = [&] {
        imgui->Frame([&] {
            if (gameWindow->isMaximised && drawGame)
            {
                gameWindow->Render();
            }
            else
            {
                ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
                ImGui::SetNextWindowSize(ImVec2(1280.0f, 720.0f));
                ImGui::Begin("Editor", nullptr, ImGuiWindowFlags_NoDecoration);
                ImGui::SetCursorScreenPos(ImVec2(20.0f, 620.0f));
                presses += ImGui::Button("Menu", ImVec2(100.0f, 40.0f)) ? 1 : 0;
                // A maximised game whose view is not drawn (its tab behind another) is not drawn here either.
                if (!gameWindow->isMaximised)
                {
                    ImGui::SetCursorScreenPos(ImVec2(200.0f, 20.0f));
                    ImGui::BeginChild("Game pane", ImVec2(800.0f, 500.0f));
                    gameWindow->Render();
                    ImGui::EndChild();
                }
                ImGui::End();
            }
            gameWindow->LateUpdate();
        });
        for (KeyState& state : Input::inputMap)
            if (state == KeyState::Pressed)
                state = KeyState::Held;
            else if (state == KeyState::Released)
                state = KeyState::Up;
    };
    const auto pressF9 = [&] {
        Input::inputMap[static_cast<int>(KeyCode::F9)] = KeyState::Pressed;
        frame();
        Input::inputMap[static_cast<int>(KeyCode::F9)] = KeyState::Up;
    };
    struct Case
    {
        const char* name;
        // How the maximised view ends: F9 on its own toolbar, or the window no longer drawn.
        bool byKey;
        // Frames from the end of the view to the press: the editor's windows, not drawn while the
        // view was maximised, take the mouse from their second frame; at a few frames a second
        // every further frame lost is long.
        int framesBefore;
    };
    for (const Case c : {Case{"F9 twice", true, 1}, Case{"not drawn", false, 0}})
    {
        SCOPED_TRACE(c.name);
        // The mouse rests on the editor's button all along.
        imgui->MoveMouse(ImVec2(70.0f, 640.0f));
        frame();
        pressF9();
        ASSERT_TRUE(gameWindow->isMaximised);
        frame();
        if (c.byKey)
            pressF9();
        else
        {
            drawGame = false;
            frame();
        }
        for (int i = 0; i < c.framesBefore; ++i)
            frame();
        presses = 0;
        imgui->IO().MouseDown[0] = true;
        frame();
        imgui->IO().MouseDown[0] = false;
        frame();
        EXPECT_EQ(presses, 1);
        gameWindow->isMaximised = false;
        drawGame = true;
    }
    std::fill(std::begin(Input::inputMap), std::end(Input::inputMap), KeyState::Up);
}

TEST_F(GameWindowLayoutTest, TheMaximisedViewStaysInSightWhileTheProjectsAssetsLoad)
{
    // Entries that load nothing, as the project's first frames queue them, with the loader shown.
    std::vector<std::unique_ptr<EditorProjectSystem::Node>> nodes;
    for (int i = 0; i < 6; ++i)
    {
        EditorProjectSystem::AssetInfo info;
        info.type = EditorProjectSystem::FileTypes::Level;
        info.path = "data/levels/L" + std::to_string(i) + ".vpl";
        nodes.push_back(std::make_unique<EditorProjectSystem::Node>(info));
        editor->projectSystem.loadQueue.push_back(nodes.back().get());
    }
    editor->showAssetLoader = true;
    WindowAccess::SetOpen(*gameWindow, true);
    WindowAccess::SetVisible(*gameWindow, true);
    gameWindow->isMaximised = true;
    // The editor's frames while the game is drawn alone: the view, then the loader, then the late updates.
    for (int frame = 0; frame < 4; ++frame)
        imgui->Frame([this] {
            gameWindow->Render();
            editor->RenderAssetLoader();
            gameWindow->LateUpdate();
        });
    ImGuiWindow* view = ImGui::FindWindowByName("Maximised Window");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Active);
    EXPECT_FALSE(view->Hidden) << "reopened every frame, the view is never shown";
    // The loading went on all the same, an entry a frame.
    EXPECT_EQ(editor->assetLoadIndex, 4u);
    gameWindow->isMaximised = false;
    editor->projectSystem.loadQueue.clear();
}

TEST_F(GameWindowLayoutTest, TheMouseReachesTheGameUnscaledBeforeTheFirstLetterboxAndScaledAfter)
{
    const Vec2D screen = VesperEngine::GetScreenSize();
    EXPECT_EQ(gameWindow->GameMousePosition(Vec2D(123.0f, 45.0f)), Vec2D(123.0f, 45.0f));
    Draw(ImVec2(1000.0f, 600.0f));
    const Vec2D at = gameWindow->imagePosition;
    const Vec2D size = gameWindow->imageSize;
    ASSERT_GT(size.x, 0.0f);
    struct Case
    {
        Vec2D mouse;
        Vec2D expected;
    };
    const Case cases[] = {
        {at, Vec2D(0.0f, 0.0f)},
        {Vec2D(at.x + size.x, at.y + size.y), screen},
        {Vec2D(at.x + size.x * 0.5f, at.y + size.y * 0.25f),
         Vec2D(std::trunc(screen.x * 0.5f), std::trunc(screen.y * 0.25f))},
        // Left of and above the picture the game reads negative pixels, cut toward zero.
        {Vec2D(at.x - size.x * 0.5f, at.y), Vec2D(std::trunc(-screen.x * 0.5f), 0.0f)},
    };
    for (const Case& c : cases)
    {
        const Vec2D mapped = gameWindow->GameMousePosition(c.mouse);
        EXPECT_NEAR(mapped.x, c.expected.x, 1.0f) << c.mouse.x << ", " << c.mouse.y;
        EXPECT_NEAR(mapped.y, c.expected.y, 1.0f) << c.mouse.x << ", " << c.mouse.y;
        EXPECT_EQ(mapped.x, std::trunc(mapped.x));
    }
}

TEST_F(GameWindowLayoutTest, TheFrameRateOfAZeroOrTinyFrameIsZero)
{
    struct Case
    {
        float deltaTime;
        int expected;
    };
    const Case cases[] = {
        {0.5f, 2},
        {0.25f, 4},
        {0.0f, 0},
        {1.0e-30f, 0},
        {-0.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
        {3.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorGameWindow::FramesPerSecond(c.deltaTime), c.expected) << c.deltaTime;
    game->time.deltaTime = 0.0f;
    const std::vector<std::string> lines = imgui->TextLines([this] {
        ImGui::Begin("Game");
        gameWindow->Render();
        ImGui::End();
    });
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Rendering FPS: 0"), lines.end());
}
} // namespace
