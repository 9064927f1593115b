// The editor's create commands for models, sprites and fonts with a GL context: the asset of the
// path is on the new object's component.
#include "editorleveldrawfixture.h"

#include "support/editortaskreset.h"
#include "support/scratchfolder.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/enginesceneservices.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/sceneservices.h"
#include "vesperengines/transform.h"

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>

namespace
{
using namespace renderertest;
namespace fs = std::filesystem;

class EditorCreateTest : public EditorDrawTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        scratch.emplace();
        const fs::path source = fs::path(VESPER_SOURCE_DIR) / "data";
        fs::create_directories("data");
        for (const char* folder : {"primitives", "fonts", "textures"})
            fs::copy(source / folder, fs::path("data") / folder, fs::copy_options::recursive);
        InstallEditor();
        editor->windowSystem.editorWindowList.push_back(new EditorGameWindow());
        level = Level::CreateDefault("Start");
        game->allLevels.push_back(level);
        game->currentLevel = level;
        StdoutCapture output;
        GraphicEngine::GetGraphicEngine();
        output.Take();
    }

    void BeforeEditorRemoved() override
    {
        EditorTaskSystem::WaitForAutoSave();
        editor->GetSelection().clear();
    }

    // Runs the command's task as the editor frame does; the new object stands where the root's
    // next child would have stood (a widget's canvas object comes after it).
    GameObject* Made(const std::function<void()>& command)
    {
        const std::size_t place = level->GetRootGameObjectList().size();
        command();
        EditorTaskSystem::AutoSave();
        EditorTaskSystem::RunPendingTasks();
        return *std::next(level->GetRootGameObjectList().begin(), static_cast<std::ptrdiff_t>(place));
    }

    Level* level = nullptr;
};

TEST_F(EditorCreateTest, ModelSpriteAndFontCreatesCarryTheAssetOfTheirPath)
{
    // The editor's asset loader has entered every model in the registry before a create asks.
    ASSERT_NE(AssetEngine::Load<Model>("data/primitives/Plane.qx"), nullptr);
    GameObject* plane = Made([this] { EditorDefaultSystem::CreateModelGameObject(&level->root, "data/primitives/Plane.qx"); });
    EXPECT_EQ(plane->GetName(), "Plane");
    ASSERT_NE(plane->GetMeshRenderer(), nullptr);
    EXPECT_NE(plane->GetMeshRenderer()->GetModel(), nullptr);

    GameObject* panel =
        Made([this] { EditorDefaultSystem::CreateSpriteGameObject(&level->root, "data/textures/ui/panel.png"); });
    EXPECT_EQ(panel->GetName(), "panel");
    ASSERT_NE(panel->GetComponent<SpriteRenderer2D>(), nullptr);
    EXPECT_NE(panel->GetComponent<SpriteRenderer2D>()->sprite, nullptr);

    GameObject* text =
        Made([this] { EditorDefaultSystem::CreateFontGameObject(&level->root, "data/fonts/DejaVuSans.ttf"); });
    EXPECT_EQ(text->GetName(), "DejaVuSans");
    ASSERT_NE(text->GetComponent<TextRenderer>(), nullptr);
    EXPECT_NE(text->GetComponent<TextRenderer>()->font, nullptr);

    // Undo of the three steps removes them again, newest first (a canvas the widgets made stays).
    for (int i = 0; i < 3; ++i)
    {

        EditorTaskSystem::Undo();
        EditorTaskSystem::RunPendingTasks();
    }
    for (const GameObject* object : level->GetRootGameObjectList())
        for (const char* made : {"Plane", "panel", "DejaVuSans"})
            EXPECT_NE(object->GetName(), made);
    EXPECT_TRUE(editor->GetSelection().empty());
}
} // namespace
