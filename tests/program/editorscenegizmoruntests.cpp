// The editor as a level designer runs it on the real platform layer: a click picks the test
// level's cube in the free view, a Ctrl-drag of the gizmo moves it, Ctrl+Z takes it back, Ctrl+Y
// brings it again and Ctrl+S saves the level.

#include "programfixture.h"
#include "sdlinput.h"

#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/engines/editorengine.h"
#include "vesperengines/transform.h"
#include "systems/input/input.h"

#include "support/imguiheadless.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

const char* const levelFile = "data/levels/EditorTest.vpl";

void PushMotion(ImVec2 at)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Sint32>(at.x);
    event.motion.y = static_cast<Sint32>(at.y);
    event.motion.xrel = 1;
    SDL_PushEvent(&event);
}

void PushButton(ImVec2 at, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&event);
}

void PushKey(SDL_Scancode key, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = key;
    SDL_PushEvent(&event);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

class EditorSceneRunTest : public ShippedGameTest
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        if (IsSkipped())
            return;
        OpenOnLevel(levelFile);
        original = ReadText(levelFile);
        ASSERT_FALSE(original.empty());
    }

    void TearDown() override
    {
        VesperEngine::stepObserver = nullptr;
        engine.reset();
        ShippedGameTest::TearDown();
    }

    // The level as the editor saves it: the shipped file is written by the data tool, whose ids and
    // stored camera matrices differ from what the editor writes back.
    void SaveOnceInTheEditor()
    {
        Run(false, false);
        engine.reset();
        original = ReadText(levelFile);
    }

    // One run: pick the cube, Ctrl-drag its gizmo's x arrow, Ctrl+Z when undo is set, Ctrl+Y after
    // it when redo is set, Ctrl+S, quit. Without drag the run only waits, then saves.
    void Run(bool undo, bool drag = true, bool redo = false)
    {
        int frames = 0;
        ImVec2 centre;
        VesperEngine::stepObserver = [&](Step step) {
            if (step != Step::FrameTimed)
                return;
            ++frames;
            EditorEngine* editor = VesperEngine::GetEngine().editorEngine;
            if (editor == nullptr)
                return;
            if (frames >= 5)
                PushFocus();
            if (frames == 3)
            {
                // The free camera 350 in front of the cube's near face, at its height.
                Transform* camera =
                    editor->windowSystem.GetWindow<EditorSceneWindow>()->GetSceneCamera(EditorSceneWindow::Free)
                        .cameraObject.GetTransform();
                camera->SetWorldPosition(Vec3D(0.0f, 50.0f, 400.0f));
                camera->SetWorldRotation(Vec3D(0.0f, 0.0f, 0.0f));
            }
            if (frames == 6)
            {
                ImGuiWindow* view = FindChildRegion("##");
                ASSERT_NE(view, nullptr);
                centre = ImVec2(std::floor(view->Pos.x + view->Size.x * 0.5f), std::floor(view->Pos.y + view->Size.y * 0.5f));
                PushMotion(centre);
            }
            if (frames == 7 && drag)
                PushButton(centre, true);
            if (frames == 8 && drag)
                PushButton(centre, false);
            if (frames == 10)
            {
                picked.clear();
                for (GameObject* object : editor->GetSelection())
                    picked.push_back(object->GetName());
                if (GameObject* cube = GameObject::Find("Cube"))
                    before = cube->GetTransform()->GetWorldPosition();
                PushMotion(ImVec2(centre.x + 40.0f, centre.y));
            }
            if (frames == 11 && drag)
            {
                PushKey(SDL_SCANCODE_LCTRL, true);
                PushButton(ImVec2(centre.x + 40.0f, centre.y), true);
            }
            if (frames >= 12 && frames <= 15)
                PushMotion(ImVec2(centre.x + 40.0f + 15.0f * static_cast<float>(frames - 11), centre.y));
            if (frames == 16)
            {
                PushButton(ImVec2(centre.x + 100.0f, centre.y), false);
                PushKey(SDL_SCANCODE_LCTRL, false);
            }
            if (frames == 18)
            {
                if (GameObject* cube = GameObject::Find("Cube"))
                    dragged = cube->GetTransform()->GetWorldPosition();
                if (undo)
                {
                    PushKey(SDL_SCANCODE_LCTRL, true);
                    PushKey(SDL_SCANCODE_Z, true);
                }
            }
            if (frames == 19 && undo)
            {
                PushKey(SDL_SCANCODE_Z, false);
                PushKey(SDL_SCANCODE_LCTRL, false);
            }
            if (frames == 21)
            {
                if (GameObject* cube = GameObject::Find("Cube"))
                    undone = cube->GetTransform()->GetWorldPosition();
                // Typed quickly, as a tool or a brisk hand does: Ctrl goes down in this frame, and
                // Y's press and release and Ctrl's release come together in the next.
                if (redo)
                    PushKey(SDL_SCANCODE_LCTRL, true);
            }
            if (frames == 22 && redo)
            {
                PushKey(SDL_SCANCODE_Y, true);
                PushKey(SDL_SCANCODE_Y, false);
                PushKey(SDL_SCANCODE_LCTRL, false);
            }
            if (frames == 24)
            {
                if (GameObject* cube = GameObject::Find("Cube"))
                    redone = cube->GetTransform()->GetWorldPosition();
                PushKey(SDL_SCANCODE_LCTRL, true);
                PushKey(SDL_SCANCODE_S, true);
            }
            if (frames == 25)
            {
                PushKey(SDL_SCANCODE_S, false);
                PushKey(SDL_SCANCODE_LCTRL, false);
            }
            if (frames == 27)
                platform->PostQuit();
        };
        engine.emplace();
        const int status = StartEditorOnDisplay(*platform);
        ASSERT_EQ(status, 0);
    }

    std::string original;
    std::optional<VesperEngine> engine;
    std::vector<std::string> picked;
    Vec3D before;
    Vec3D dragged;
    Vec3D undone;
    Vec3D redone;
};

TEST_F(EditorSceneRunTest, APickedCubeDraggedAndUndoneSavesTheLevelByteForByte)
{
    SaveOnceInTheEditor();
    Run(true);
    EXPECT_EQ(picked, std::vector<std::string>{"Cube"});
    // Ctrl snaps the moved x onto whole units; y and z stay.
    EXPECT_GT(dragged.x, 0.5f);
    EXPECT_NEAR(dragged.x, std::round(dragged.x), 1e-3f);
    EXPECT_NEAR(dragged.y, 50.0f, 1e-3f);
    EXPECT_TRUE(ReadText(levelFile) == original) << "the saved level differs from the original";
}

TEST_F(EditorSceneRunTest, ACtrlYTypedQuicklyAfterTheUndoBringsTheDragBackAndTheLevelSavesIt)
{
    SaveOnceInTheEditor();
    Run(true, true, true);
    EXPECT_EQ(picked, std::vector<std::string>{"Cube"});
    EXPECT_GT(dragged.x, 0.5f);
    EXPECT_NEAR(undone.x, before.x, 1e-3f);
    EXPECT_NEAR(redone.x, dragged.x, 1e-3f);
    EXPECT_NEAR(redone.y, dragged.y, 1e-3f);
    EXPECT_NEAR(redone.z, dragged.z, 1e-3f);
    EXPECT_FALSE(ReadText(levelFile) == original) << "the saved level lost the redone move";
}

TEST_F(EditorSceneRunTest, WithoutTheUndoTheSavedLevelDiffersOnlyInTheCubesPosition)
{
    SaveOnceInTheEditor();
    Run(false);
    EXPECT_EQ(picked, std::vector<std::string>{"Cube"});
    const std::vector<std::string> before = Lines(original);
    const std::vector<std::string> after = Lines(ReadText(levelFile));
    ASSERT_EQ(before.size(), after.size());
    // The position, and the renderer's matrices made from it, are all that may differ.
    const std::regex moved("(localPosition|worldPosition|mModelMtx|mNormalMtx)=\"[^\"]*\"");
    std::size_t cube = before.size();
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
    {
        if (before[i].find("name=\"Cube\"") != std::string::npos)
            cube = i;
        else if (before[i].find(" name=\"") != std::string::npos)
            cube = before.size();
        if (before[i] == after[i])
            continue;
        ++changed;
        EXPECT_LT(cube, i) << "line " << i + 1 << " is not the cube's";
        EXPECT_EQ(std::regex_replace(before[i], moved, "$1"), std::regex_replace(after[i], moved, "$1"))
            << "line " << i + 1;
    }
    // Its transform and its renderer.
    EXPECT_EQ(changed, 2);
    EXPECT_NEAR(dragged.x, std::round(dragged.x), 1e-3f);
    EXPECT_GT(dragged.x, 0.5f);
}
} // namespace
