#pragma once

// The editor's drawing tests with a GL context: a running editor (on the editor's test level, read
// from a scratch copy of the data it needs), with a headless Dear ImGui context to draw windows in.

#include "rendererfixture.h"

#include "support/editortaskreset.h"
#include "support/imguiheadless.h"
#include "support/scratchfolder.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/enginesceneservices.h"
#include "systems/engines/gameengine.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/sceneservices.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace renderertest
{
// A running editor and game engine over the renderer's GL context, with the scratch folder the
// test copies its data into and a headless Dear ImGui context for windows; all taken down again.
class EditorDrawTest : public RendererTest
{
protected:
    void InstallEditor()
    {
        engine->rttiSys().Initialize();
        editor = std::make_unique<EditorEngine>();
        engine->editorEngine = editor.get();
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        GameEngine::loadState = 1;
        SceneServices::Install(&EngineSceneServices::Instance());
    }

    // What a test must let go of while the editor and its levels still stand.
    virtual void BeforeEditorRemoved() {}

    void TearDown() override
    {
        imgui.reset();
        if (game)
        {
            BeforeEditorRemoved();
            testsupport::ResetEditorTasks();
            game->UnloadAll();
            game.reset();
            GameEngine::gameEngine = nullptr;
            GameEngine::loadState = 0;
            engine->editorEngine = nullptr;
            editor.reset();
            SceneServices::Install(nullptr);
            AssetEngine::UnloadAll();
        }
        RendererTest::TearDown();
        scratch.reset();
    }

    std::optional<ScratchFolder> scratch;
    std::unique_ptr<EditorEngine> editor;
    std::unique_ptr<GameEngine> game;
    GraphicEngine* renderer = nullptr;
    std::optional<ImGuiHeadless> imgui;
};

class EditorLevelDrawTest : public EditorDrawTest
{
protected:
    // Opens the test level with the engine's window of windowSize; false when the test cannot draw.
    bool OpenEditorTestLevel(Vec2D windowSize)
    {
        RendererTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return false;
        namespace fs = std::filesystem;
        scratch.emplace();
        const fs::path source = fs::path(VESPER_SOURCE_DIR) / "data";
        fs::create_directories("data/levels");
        fs::copy(source / "primitives", "data/primitives", fs::copy_options::recursive);
        fs::copy_file(source / "lut_default", "data/lut_default");
        fs::copy_file(source / "levels" / "EditorTest.vpl", "data/levels/EditorTest.vpl");
        engine->windowSize = windowSize;
        InstallEditor();
        StdoutCapture output;
        renderer = GraphicEngine::GetGraphicEngine();
        LevelManager::LoadLevel("data/levels/EditorTest.vpl");
        EXPECT_TRUE(game->UpdateLevelChange());
        output.Take();
        EXPECT_TRUE(GraphicEngine::HasGLObjects());
        if (HasFailure())
            return false;
        renderer->fogDensity = 0.0f;
        renderer->m_useSSAO = false;
        renderer->DOFEnabled = false;
        imgui.emplace(ImVec2(1280.0f, 720.0f));
        return true;
    }
};
} // namespace renderertest
