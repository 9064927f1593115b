// The animation window's preview of the animated TwoBone model with a GL context: the preview
// target shows the model on the grey background while the scene's object stays where it is.
#include "rendererfixture.h"
#include "renderertestaccess.h"

#include "support/editortaskreset.h"
#include "support/imguiheadless.h"
#include "support/scratchfolder.h"
#include "systems/editors/editorwindows/editoranimationwindow.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/enginesceneservices.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/model.h"
#include "systems/input/input.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/sceneservices.h"
#include "vesperengines/transform.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

// Lets a test work on the window's members directly. Selected and Playing return references, so a
// test can choose a track and start playback by assignment instead of through clicks.
struct AnimationWindowAccess
{
    using W = EditorAnimationWindow;
    static AnimationController*& Selected(W& w) { return w.selectedTrack; }
    static bool& Playing(W& w) { return w.isPlaying; }
    static MeshRenderer* Preview(W& w) { return w.previewRenderer; }
    static GameObject& PreviewObject(W& w) { return w.previewObject; }
};

namespace
{
using namespace renderertest;
namespace fs = std::filesystem;
using Access = AnimationWindowAccess;

// Sets up as much of the editor as the animation window needs: an editor engine, a game engine
// with one level, a loaded model and a headless ImGui. The engines are reached through global
// pointers, so TearDown has to clear those as well as free the objects.
class AnimationPreviewDrawTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // Returning here leaves game empty, which tells TearDown that there are no engines to take
        // down.
        if (IsSkipped() || HasFatalFailure())
            return;
        scratch.emplace();
        const fs::path source = fs::path(VESPER_SOURCE_DIR) / "data";
        fs::create_directories("data/levels");
        fs::copy(source / "model", "data/model", fs::copy_options::recursive);
        engine->rttiSys().Initialize();
        editor = std::make_unique<EditorEngine>();
        engine->editorEngine = editor.get();
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        GameEngine::loadState = 1;
        level = new Level();
        level->root.SetName("Yard");
        game->allLevels.push_back(level);
        game->currentLevel = level;
        SceneServices::Install(&EngineSceneServices::Instance());
        StdoutCapture output;
        renderer = GraphicEngine::GetGraphicEngine();
        // Loading the model now means it is already loaded when the test's MeshRenderer names it
        // by the same path. The capture around it keeps start-up output out of the test log.
        ASSERT_NE(AssetEngine::Load<Model>(path), nullptr);
        output.Take();
        imgui.emplace(ImVec2(1280.0f, 720.0f));
        // Key states are static, so one left pressed by an earlier test would otherwise reach the
        // window.
        for (KeyState& state : Input::inputMap)
            state = KeyState::Up;
    }

    void TearDown() override
    {
        imgui.reset();
        if (game)
        {
            // Editor tasks are reset first, then the window goes while the level and the engines
            // still exist. Deleting a null window is harmless when a test made none.
            testsupport::ResetEditorTasks();
            delete window;
            game->UnloadAll();
            game.reset();
            GameEngine::gameEngine = nullptr;
            GameEngine::loadState = 0;
            engine->editorEngine = nullptr;
            editor.reset();
            SceneServices::Install(nullptr);
            // Assets are unloaded after the level, whose renderers use them, and before the base
            // teardown.
            AssetEngine::UnloadAll();
        }
        RendererTest::TearDown();
        scratch.reset();
    }

    void Draw()
    {
        imgui->Frame([this] {
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImVec2(700.0f, 700.0f));
            ImGui::Begin("AnimationTest", nullptr, ImGuiWindowFlags_NoDecoration);
            window->Render();
            ImGui::End();
        });
        // Waits until GL has finished the frame, so the texture can be read straight afterwards.
        glFinish();
    }

    // The texture the preview image of the last frame showed.
    static unsigned PreviewTexture()
    {
        ImGuiWindow* drawn = ImGuiHeadless::Window("AnimationTest");
        if (drawn == nullptr)
            return 0;
        // ImGui draws text and plain shapes with the font atlas, so the first non-empty command
        // with another texture is taken as the preview image. If there is none the result is 0,
        // which is no valid GL texture name.
        for (const ImDrawCmd& command : drawn->DrawList->CmdBuffer)
        {
            const auto id = reinterpret_cast<std::uintptr_t>(command.TextureId);
            if (id != reinterpret_cast<std::uintptr_t>(ImGui::GetIO().Fonts->TexID) && command.ElemCount > 0)
                return static_cast<unsigned>(id);
        }
        return 0;
    }

    const char* path = "data/model/TwoBone/TwoBone.qx";
    std::optional<ScratchFolder> scratch;
    std::unique_ptr<EditorEngine> editor;
    std::unique_ptr<GameEngine> game;
    Level* level = nullptr;
    GraphicEngine* renderer = nullptr;
    std::optional<ImGuiHeadless> imgui;
    // Made by the test and deleted in TearDown, so a test must not delete it.
    EditorAnimationWindow* window = nullptr;
};

TEST_F(AnimationPreviewDrawTest, ThePreviewShowsTheModelOnGreyAndLeavesTheSceneObjectAlone)
{
    GameObject* object = GameObject::InstantiateEmpty("Figure");
    MeshRenderer prototype;
    prototype.GetModelName() = path;
    auto* shown = static_cast<MeshRenderer*>(object->AddComponent(prototype));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->GetModel(), nullptr);
    ASSERT_TRUE(shown->GetModel()->GetGotAnim());
    // A place away from the origin, so that a preview that reset or moved the scene's object would
    // be noticed at the end.
    object->GetTransform()->SetWorldPosition(Vec3D(30.0f, 5.0f, -2.0f));
    shown->CreateAnimationTrack(0.0, 1.0, true);
    // Taken before the window exists, as the value that playback must leave unchanged on the
    // scene's renderer.
    const double sceneTime = RendererTestAccess::AnimTime(*shown);

    window = new EditorAnimationWindow();
    window->Start();
    window->meshRenderer = shown;
    Access::Preview(*window)->CopyAsPreview(*shown);
    // This is the scene renderer's own track, not a copy, while the time that should advance is
    // that of the preview's renderer.
    Access::Selected(*window) = &RendererTestAccess::Tracks(*shown).back();
    Access::Playing(*window) = true;
    // No game loop runs here, so the time step is set by hand; ten frames make about 0.17 seconds.
    game->time.deltaTime = 1.0f / 60.0f;
    for (int frame = 0; frame < 10; ++frame)
        Draw();

    const unsigned texture = PreviewTexture();
    ASSERT_NE(texture, 0u);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    ASSERT_GT(width, 0);
    // Four floats a pixel, with the bottom-left pixel first; that corner is the reference for the
    // background.
    std::vector<float> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);

    // The corner is the background: an even grey, neither black nor white.
    const float r = pixels[0];
    EXPECT_NEAR(pixels[1], r, 0.02f);
    EXPECT_NEAR(pixels[2], r, 0.02f);
    EXPECT_GT(r, 0.05f);
    EXPECT_LT(r, 0.95f);
    // A pixel counts as model when its three channel differences from the corner add up to more
    // than 0.1. One that is 0.04 brighter in each channel reaches 0.12 and counts.
    std::size_t model = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        model += std::fabs(pixels[i] - r) + std::fabs(pixels[i + 1] - pixels[1]) + std::fabs(pixels[i + 2] - pixels[2]) >
                         0.1f
                     ? 1u
                     : 0u;
    // The size is divided by 4 to get pixels and by 50 to get two per cent: a 500 by 400 preview
    // has 800000 floats, so more than 4000 pixels must differ.
    EXPECT_GT(model, pixels.size() / 4u / 50u) << "the model covers at least 2 % of the preview";

    // The preview played; the scene's object and its renderer are as they were.
    EXPECT_NE(RendererTestAccess::AnimTime(*Access::Preview(*window)), sceneTime);
    // The preview's renderer must belong to the window's own object, and the checks below confirm
    // that the scene's object and renderer still point to each other.
    EXPECT_EQ(Access::Preview(*window)->GetGameObject(), &Access::PreviewObject(*window));
    EXPECT_EQ(object->GetTransform()->GetWorldPosition(), Vec3D(30.0f, 5.0f, -2.0f));
    EXPECT_EQ(RendererTestAccess::AnimTime(*shown), sceneTime);
    EXPECT_EQ(shown->GetGameObject(), object);
    EXPECT_EQ(object->GetMeshRenderer(), shown);
}
} // namespace
