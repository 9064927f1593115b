// The editor's scene window drawing the editor's test level with a GL context: each view's
// target read back shows the cube where that view's camera sees it.
#include "editorleveldrawfixture.h"

#include "support/editortaskreset.h"
#include "support/imguiheadless.h"
#include "support/scratchfolder.h"
#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/enginesceneservices.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/model.h"
#include "systems/input/input.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/sceneservices.h"
#include "vesperengines/transform.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

struct SceneWindowAccess
{
    using W = EditorSceneWindow;
    static W::SceneCamera* Cameras(W& w) { return w.sceneCameraList; }
    static W::ViewType& ViewType(W& w) { return w.viewType; }
    static W::ViewType& SelectedView(W& w) { return w.selectedView; }
};

namespace
{
using namespace renderertest;
namespace fs = std::filesystem;
using Access = SceneWindowAccess;
using Texel = std::array<float, 4>;

// The running editor on the test level, its cube tinted red so the views can tell it from the
// floor, with a started scene window drawn in a headless Dear ImGui frame.
class SceneWindowDrawTest : public EditorLevelDrawTest
{
protected:
    static constexpr int targetWidth = 160;
    static constexpr int targetHeight = 120;

    void SetUp() override
    {
        if (!OpenEditorTestLevel(Vec2D(static_cast<float>(targetWidth), static_cast<float>(targetHeight))))
            return;
        GameObject* cube = GameObject::Find("Cube");
        ASSERT_NE(cube, nullptr);
        ASSERT_NE(cube->GetComponent<MeshRenderer>(), nullptr);
        cube->GetComponent<MeshRenderer>()->colorModulation = Color(1.0f, 0.0f, 0.0f, 1.0f);

        scene = new EditorSceneWindow();
        // The scene window asks the game window whether the game plays.
        editor->windowSystem.editorWindowList.push_back(new EditorGameWindow());
        editor->windowSystem.editorWindowList.push_back(scene);
        scene->Start();
        started = true;
        // The free view 350 in front of the cube's near face at its height, the top view 400 above it.
        CameraOf(EditorSceneWindow::Free).GetTransform()->SetWorldPosition(Vec3D(0.0f, 50.0f, 400.0f));
        CameraOf(EditorSceneWindow::Top).GetTransform()->SetWorldPosition(Vec3D(0.0f, 400.0f, 0.0f));
    }

    void TearDown() override
    {
        if (started)
            scene->End();
        EditorLevelDrawTest::TearDown();
    }

    GameObject& CameraOf(int view) { return Access::Cameras(*scene)[view].cameraObject; }

    // One editor frame of the scene window alone, as the existing headless tests place it.
    void Draw()
    {
        renderer->ModelRendererUpdate();
        imgui->Frame([this] {
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImVec2(806.0f, 626.0f));
            ImGui::Begin("SceneTest", nullptr, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoDecoration);
            scene->Render();
            ImGui::End();
        });
        glFinish();
    }

    // The texel of view i's target at a fraction of its width and height (0 at the bottom).
    static Texel Read(int view, float fx, float fy)
    {
        Texel texel{};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, colorBuffers[view].fbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(static_cast<int>(fx * targetWidth), static_cast<int>(fy * targetHeight), 1, 1, GL_RGBA,
                     GL_FLOAT, texel.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return texel;
    }

    static bool Red(const Texel& t) { return t[0] > 0.05f && t[0] > 2.0f * t[1] && t[0] > 2.0f * t[2]; }

    // The view's child region drew its own target as the image.
    static bool ShowsTarget(const char* region, int view)
    {
        ImGuiWindow* child = FindChildRegion(region);
        if (child == nullptr || colorBuffers[view].colorTextures.empty())
            return false;
        const auto texture = static_cast<std::uintptr_t>(colorBuffers[view].colorTextures.front());
        for (const ImDrawCmd& command : child->DrawList->CmdBuffer)
            if (reinterpret_cast<std::uintptr_t>(command.TextureId) == texture && command.ElemCount > 0)
                return true;
        return false;
    }

    // Whether the region drew, besides its image (tinted white), a line of colour through its
    // image's top-left corner.
    static bool FramedIn(const char* region, int view, ImU32 colour)
    {
        ImGuiWindow* child = FindChildRegion(region);
        if (child == nullptr || colorBuffers[view].colorTextures.empty())
            return false;
        const auto image = static_cast<std::uintptr_t>(colorBuffers[view].colorTextures.front());
        const ImDrawList& list = *child->DrawList;
        for (const ImDrawCmd& command : list.CmdBuffer)
        {
            if (reinterpret_cast<std::uintptr_t>(command.TextureId) == image)
                continue;
            for (unsigned k = command.IdxOffset; k < command.IdxOffset + command.ElemCount; ++k)
            {
                const ImDrawVert& v = list.VtxBuffer[static_cast<int>(list.IdxBuffer[static_cast<int>(k)] + command.VtxOffset)];
                if (v.col == colour && std::fabs(v.pos.x - child->Pos.x) < 2.0f && std::fabs(v.pos.y - child->Pos.y) < 2.0f)
                    return true;
            }
        }
        return false;
    }

    EditorSceneWindow* scene = nullptr;
    bool started = false;
};

TEST_F(SceneWindowDrawTest, OneAndFourViewsShowTheCubeWhereTheirCamerasSeeIt)
{
    static constexpr ImU32 yellow = 0xFF33FFFF;
    static constexpr ImU32 white = 0xFFFFFFFF;

    // One view: the free camera's target holds the cube in the middle and the sky above it.
    Access::ViewType(*scene) = EditorSceneWindow::Free;
    Draw();
    Draw();
    EXPECT_TRUE(ShowsTarget("##", SCENE));
    EXPECT_TRUE(Red(Read(SCENE, 0.5f, 0.5f))) << "the cube ahead";
    EXPECT_FALSE(Red(Read(SCENE, 0.5f, 0.95f))) << "the sky above the cube";
    EXPECT_GT(editor->sceneRenderTime, 0.0f);
    EXPECT_FALSE(FramedIn("##", SCENE, yellow)) << "a single view is not framed";
    EXPECT_FALSE(FramedIn("##", SCENE, white));

    // Four views, the top one selected: the top camera sees the cube from above, floor around it.
    // The free view's picture is wiped, so what it shows next is this frame's.
    glBindFramebuffer(GL_FRAMEBUFFER, colorBuffers[SCENE].fbo);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Access::ViewType(*scene) = EditorSceneWindow::All;
    Access::SelectedView(*scene) = EditorSceneWindow::Top;
    editor->sceneRenderTime = 0.0f;
    Draw();
    Draw();
    struct Row
    {
        const char* region;
        int view;
        ImU32 frame;
    };
    const Row rows[] = {
        {"##", SCENE, white},
        {"Side", SCENE2, white},
        {"Top", SCENE3, yellow},
        {"Front", SCENE4, white},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.region);
        EXPECT_TRUE(ShowsTarget(row.region, row.view));
        EXPECT_TRUE(FramedIn(row.region, row.view, row.frame));
        EXPECT_FALSE(FramedIn(row.region, row.view, row.frame == yellow ? white : yellow));
    }
    EXPECT_TRUE(Red(Read(SCENE, 0.5f, 0.5f))) << "the free view still sees the cube ahead";
    EXPECT_FALSE(Red(Read(SCENE, 0.5f, 0.95f)));
    const Texel top = Read(SCENE3, 0.5f, 0.5f);
    const Texel floor = Read(SCENE3, 0.9f, 0.5f);
    EXPECT_TRUE(Red(top)) << "the cube's top under the top camera";
    EXPECT_FALSE(Red(floor)) << "only floor beside it";
    EXPECT_GT(floor[0] + floor[1] + floor[2], 0.0f) << "the floor is drawn, not left cleared";
    EXPECT_GT(editor->sceneRenderTime, 0.0f);
}
} // namespace

TEST_F(SceneWindowDrawTest, FocusOnARendererBacksOffByItsModelsScaledBounds)
{
    GameObject* cube = GameObject::Find("Cube");
    ASSERT_NE(cube, nullptr);
    for (Collider3D* collider : cube->GetColliders3D())
        collider->SetIsEnabled(false);
    MeshRenderer* renderer = cube->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer->GetModel(), nullptr);
    const Vec3D bounds = renderer->GetModel()->GetVertMax() - renderer->GetModel()->GetVertMin();
    ASSERT_GT(bounds.x * bounds.y * bounds.z, 0.0f);
    Transform& transform = *cube->GetTransform();
    transform.SetWorldScale(Vec3D(2.0f, 3.0f, 4.0f));
    const Vec3D scale = transform.GetWorldScale();
    const Vec3D centre = transform.GetWorldPosition();

    GameObject& free = CameraOf(EditorSceneWindow::Free);
    EditorSceneWindow::FocusOnObject(cube, {&free});
    const float d = bounds.x * scale.x + bounds.y * scale.y + bounds.z * scale.z;
    const Vec3D expected = centre + free.GetTransform()->GetBackVector() * d;
    const Vec3D at = free.GetTransform()->GetWorldPosition();
    EXPECT_NEAR(at.x, expected.x, 1e-2f * (1.0f + d));
    EXPECT_NEAR(at.y, expected.y, 1e-2f * (1.0f + d));
    EXPECT_NEAR(at.z, expected.z, 1e-2f * (1.0f + d));

    // A disabled renderer gives no extent: the camera stands on the cube's centre.
    renderer->SetIsEnabled(false);
    EditorSceneWindow::FocusOnObject(cube, {&free});
    const Vec3D onCentre = free.GetTransform()->GetWorldPosition();
    EXPECT_NEAR(onCentre.x, centre.x, 1e-3f);
    EXPECT_NEAR(onCentre.y, centre.y, 1e-3f);
    EXPECT_NEAR(onCentre.z, centre.z, 1e-3f);
}

namespace
{
// A model file dropped on any hierarchy row: the new object goes under the last level's root,
// showing the renderer's model of the file.
TEST_F(SceneWindowDrawTest, AModelDroppedOnTheHierarchyMakesAnObjectUnderTheLastLevel)
{
    GameObject* cube = GameObject::Find("Cube");
    ASSERT_NE(cube, nullptr);
    Level* last = game->allLevels.back();
    const std::size_t before = last->GetRootGameObjectList().size();

    // The editor has loaded every model of the project before a file can be dragged.
    const Model* sphere = renderer->LoadModel("data/primitives/Sphere.qx");
    ASSERT_NE(sphere, nullptr);
    EditorProjectSystem::AssetInfo file;
    file.path = "data/primitives/Sphere.qx";
    file.type = EditorProjectSystem::FileTypes::Model;
    HierarchyDropTarget target{cube, true};
    void* targetData = &target;
    EditorDragDropSystem::DropAssetOnHierarchy(nullptr, &file, targetData);
    EditorTaskSystem::RunPendingTasks();
    ASSERT_EQ(last->GetRootGameObjectList().size(), before + 1);
    GameObject* made = last->GetRootGameObjectList().back();
    EXPECT_EQ(made->GetName(), "Sphere");
    EXPECT_TRUE(cube->GetChildrens().empty());
    MeshRenderer* mesh = made->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    Draw();
    EXPECT_EQ(mesh->GetModel(), sphere);
}
} // namespace

namespace
{
// The Select tool's click reads the object id the view's own render left in the id buffer.
TEST_F(SceneWindowDrawTest, AClickPicksTheCubeFromTheIdBufferInTheFreeViewAndInTheGrid)
{
    editor->windowSystem.editorWindowList.push_back(new EditorHierarchyWindow());
    GameObject* cube = GameObject::Find("Cube");
    ASSERT_NE(cube, nullptr);
    const auto click = [this](const char* view, float fx, float fy) {
        ImGuiWindow* region = FindChildRegion(view);
        ASSERT_NE(region, nullptr);
        imgui->IO().MousePos = ImVec2(region->Pos.x + region->Size.x * fx, region->Pos.y + region->Size.y * fy);
        Draw();
        imgui->IO().MouseDown[0] = true;
        Input::inputMap[static_cast<int>(KeyCode::Mouse0)] = KeyState::Pressed;
        Draw();
        imgui->IO().MouseDown[0] = false;
        Input::inputMap[static_cast<int>(KeyCode::Mouse0)] = KeyState::Released;
        Draw();
        Input::inputMap[static_cast<int>(KeyCode::Mouse0)] = KeyState::Up;
        Draw();
    };
    struct Row
    {
        EditorSceneWindow::ViewType layout;
        const char* view;
        float fx;
        float fy;
        bool hitsCube;
    };
    const Row rows[] = {
        {EditorSceneWindow::Free, "##", 0.5f, 0.5f, true},
        {EditorSceneWindow::Free, "##", 0.5f, 0.05f, false},
        {EditorSceneWindow::All, "##", 0.5f, 0.5f, true},
        {EditorSceneWindow::All, "##", 0.5f, 0.05f, false},
        {EditorSceneWindow::All, "Top", 0.5f, 0.5f, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.view) + (row.layout == EditorSceneWindow::All ? " in the grid" : " alone") +
                     (row.hitsCube ? " on the cube" : " on the sky"));
        Access::ViewType(*scene) = row.layout;
        editor->GetSelection().clear();
        Draw();
        Draw();
        click(row.view, row.fx, row.fy);
        EXPECT_EQ(editor->GetSelection(), row.hitsCube ? std::list<GameObject*>{cube} : std::list<GameObject*>{});
        editor->GetSelection().clear();
    }
    for (int code = 0; code < KeyTableSize; ++code)
        Input::inputMap[code] = KeyState::Up;
}
} // namespace
