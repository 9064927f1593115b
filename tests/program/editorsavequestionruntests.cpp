// The editor on the real platform layer with its real message box: a level changed, Ctrl+N, and
// the save question answered as a designer answers it, keys and clicks arriving while it is up.

#include "programfixture.h"
#include "sdlinput.h"

#include "systems/engines/editorengine.h"
#include "systems/platform/dialogpanels.h"
#include "systems/platform/modaldialogloop.h"

#include "support/imguiheadless.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;
using Clock = std::chrono::steady_clock;

const char* const levelFile = "data/levels/EditorTest.vpl";

// How the question is answered once Escape has been pressed at it.
enum class Answer
{
    Yes,
    No,
    // The box is ended without a button, as a termination request ends it.
    None,
};

// Where the box's No button stands on a display of that size: the box is laid out as the dialog
// loop lays it out, in a fresh Dear ImGui context with the default style.
SDL_Point NoButton(ImVec2 display)
{
    ImGuiHeadless imgui(display);
    MessageBoxPanel panel("Do you want to save the levels?", "Are you sure?", MessageBoxButtons::YesNo);
    imgui.Frame([&panel] { panel.Draw(); });
    imgui.Frame([&panel] { panel.Draw(); });
    const ImGuiWindow* box = ImGui::FindWindowByName("###MessageBox");
    const ImGuiStyle& style = ImGui::GetStyle();
    const float x = box->DC.CursorStartPos.x + 80.0f + style.ItemSpacing.x + 40.0f;
    const float y = box->Pos.y + box->Size.y - style.WindowPadding.y - ImGui::GetFrameHeight() * 0.5f;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

class EditorSaveQuestionTest : public ShippedGameTest
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        if (IsSkipped())
            return;
        // The real dialogs in place of the answered ones.
        platform.reset();
        std::string why;
        platform = testsupport::OpenOnTestDisplay(
            [] { return CreatePlatform(PlatformKind::Sdl, PlatformSettings{}); }, why);
        if (!platform)
            GTEST_SKIP() << why;
        OpenOnLevel(levelFile);
        original = ReadText(levelFile);
        ASSERT_FALSE(original.empty());
    }

    void TearDown() override
    {
        VesperEngine::stepObserver = nullptr;
        ShippedGameTest::TearDown();
    }

    // Changes the level, presses Ctrl+N, then Escape at the question, then answer; records what
    // the editor holds after the question, and when it went.
    void Run(Answer answer)
    {
        int frames = 0;
        int askedIn = 0;
        std::atomic<bool> asking{false};
        Clock::time_point answeredAt{};
        SDL_Point no{};
        std::thread user([&] {
            while (!asking)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // The box is up and waiting: Escape, then a pause in which a box closed by it would
            // have let the editor go on.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
            PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            answeredAt = Clock::now();
            switch (answer)
            {
            case Answer::Yes:
                PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
                PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
                break;
            case Answer::No:
                PushMotion(no);
                PushButton(SDL_MOUSEBUTTONDOWN, no);
                PushButton(SDL_MOUSEBUTTONUP, no);
                break;
            case Answer::None:
                RequestModalDialogQuit();
                break;
            }
        });
        VesperEngine::stepObserver = [&](Step step) {
            if (step == Step::RendererReady)
                KeepDisplayDriversLoaded();
            if (step == Step::FramePluginCheck && askedIn == frames + 1 && askedIn != 0)
                asking = true;
            if (step == Step::FrameEditorUpdate && askedIn == frames + 1 && askedIn != 0)
                questionEnded = Clock::now();
            if (step != Step::FrameTimed)
                return;
            ++frames;
            GameEngine* game = GameEngine::gameEngine;
            if (frames >= 3)
                PushFocus();
            if (frames == 5 && game != nullptr && game->currentLevel != nullptr)
            {
                GameObject::InstantiateEmpty("SaveQuestionMarker");
                game->currentLevel->isModified = true;
                const Vec2D size = VesperEngine::GetWindowSize();
                no = NoButton(ImVec2(size.x, size.y));
            }
            if (frames == 7)
            {
                PushKey(SDL_KEYDOWN, SDL_SCANCODE_LCTRL);
                PushKey(SDL_KEYDOWN, SDL_SCANCODE_N);
                // Read in the next frame, which asks at its start.
                askedIn = frames + 1;
            }
            if (frames == 8)
            {
                PushKey(SDL_KEYUP, SDL_SCANCODE_N);
                PushKey(SDL_KEYUP, SDL_SCANCODE_LCTRL);
            }
            if (frames == 11 && game != nullptr)
            {
                levelName = game->currentLevel != nullptr ? game->currentLevel->GetName() : "";
                levels = game->allLevels.size();
                modified = game->currentLevel != nullptr && game->currentLevel->isModified;
                // The exit is no part of the test: it asks nothing.
                for (Level* level : game->allLevels)
                    level->isModified = false;
                platform->PostQuit();
            }
        };
        engine.emplace();
        SDL_SetEventFilter(DropFocusLoss, nullptr);
        const int status = StartEditorOnDisplay(*platform);
        SDL_SetEventFilter(nullptr, nullptr);
        // Never left waiting, whatever the editor did.
        asking = true;
        user.join();
        engine.reset();
        ASSERT_EQ(status, 0);
        ASSERT_NE(questionEnded, Clock::time_point{}) << "Ctrl+N was not seen";
        // Up through Escape: it ended only after the answer came.
        EXPECT_GT(questionEnded, answeredAt);
    }

    std::string original;
    std::optional<VesperEngine> engine;
    Clock::time_point questionEnded{};
    std::string levelName;
    std::size_t levels = 0;
    bool modified = false;
};

TEST_F(EditorSaveQuestionTest, EscapeLeavesTheQuestionUpAndNoDiscardsTheChanges)
{
    Run(Answer::No);
    EXPECT_EQ(levelName, "New Level");
    EXPECT_EQ(levels, 1u);
    EXPECT_TRUE(ReadText(levelFile) == original) << "No wrote the level";
}

TEST_F(EditorSaveQuestionTest, EscapeLeavesTheQuestionUpAndYesSavesTheChanges)
{
    Run(Answer::Yes);
    EXPECT_EQ(levelName, "New Level");
    EXPECT_NE(ReadText(levelFile).find("SaveQuestionMarker"), std::string::npos) << "Yes did not save the change";
}

TEST_F(EditorSaveQuestionTest, AQuestionEndedWithoutYesOrNoKeepsTheLevelAndItsChanges)
{
    Run(Answer::None);
    EXPECT_EQ(levelName, "EditorTest");
    EXPECT_TRUE(modified) << "the level lost its unsaved mark";
    EXPECT_TRUE(ReadText(levelFile) == original);
}
} // namespace
