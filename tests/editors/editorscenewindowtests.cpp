/*
 * Drives the editor's scene window without a display and checks its cameras, input, settings bar,
 * gizmo, picking, debug drawing and drag-and-drop. The SceneWindowTest fixture starts a window in
 * a fresh level; its Draw runs an ImGui frame around the window's Render, then the queued tasks,
 * then ages the key states. Mouse and key changes are set between frames and take effect at the
 * next Draw, so most tests alternate input with Draw calls. SceneWindowAccess gives them the
 * window's own fields, and two further fixtures add a known camera position for gizmo drags and a
 * replaceable object lookup for picking. The key table, undo history and recorder lists are shared
 * static or global state, so tests clear what they use.
 */
#include "editorimguifixture.h"

#include "support/scratchfolder.h"

#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/editors/editorsystems/editorwidgethelpers.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/input.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/spritecollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Gives the tests direct hold of EditorSceneWindow's fields. The accessors return references, or a
// pointer to the camera array, so a test can write a setting as well as read it. ViewSize returns
// a copy and is for reading: the window works the size out while drawing, so it is current only
// after a Draw.
struct SceneWindowAccess
{
    using W = EditorSceneWindow;
    static W::SceneCamera* Cameras(W& w) { return w.sceneCameraList; }
    static float& Multiplier(W& w) { return w.multiplier; }
    static W::SceneGizmo& Gizmo(W& w) { return w.sceneGizmo; }
    static W::DrawCollider& Colliders(W& w) { return w.colliderType; }
    static W::Tool& Tool(W& w) { return w.mouseTool; }
    static W::ViewType& ViewType(W& w) { return w.viewType; }
    static W::ViewType& SelectedView(W& w) { return w.selectedView; }
    static Vec2D ViewSize(W& w) { return w.viewSize; }
};

namespace editortest
{
namespace
{
using Access = SceneWindowAccess;

// Compares component by component with non-fatal checks, so one call can report x, y and z
// together. Angles are compared as plain numbers: 358 and -2 count as different here, which is why
// callers pass rotations through WrapAngles where the sign is open.
void ExpectNear3(const Vec3D& actual, const Vec3D& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One editor frame of the scene window test, with what is drawn before the scene window.
using SceneWindowTestDraw = std::function<void(const std::function<void()>&)>;

// Base fixture for the scene window. A test starts with the window already started in a level
// named "Scene" and with the whole key table up; it sets input, calls Draw and then reads the
// window's state.
class SceneWindowTest : public EditorImGuiTest
{
protected:
    // The base set-up and the level come before Start. The keys are cleared by hand because the
    // input table is static and would otherwise carry presses over from an earlier test.
    void SetUp() override
    {
        EditorImGuiTest::SetUp();
        AddLevel("Scene");
        scene->Start();
        started = true;
        for (int code = 0; code < KeyTableSize; ++code)
            Input::inputMap[code] = KeyState::Up;
    }

    // Undoes SetUp in reverse: the window ends before the base fixture is torn down. End is
    // skipped when the test has already called it, which the started flag records.
    void TearDown() override
    {
        for (int code = 0; code < KeyTableSize; ++code)
            Input::inputMap[code] = KeyState::Up;
        if (started)
            scene->End();
        EditorImGuiTest::TearDown();
    }

    // One editor frame of the scene window (after what before draws) at the top-left corner, then
    // the queued tasks; keys pressed this frame are held in the next, released ones up.
    void Draw(const std::function<void()>& before = nullptr)
    {
        // Render draws into whichever ImGui window is current, so the frame opens one for it. The
        // optional callback runs first and may open windows of its own, as long as it closes them
        // again.
        imgui->Frame([this, &before] {
            if (before)
                before();
            // Even content sizes keep the quarter views on whole pixels, where Dear ImGui places windows.
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImVec2(806.0f, 626.0f));
            ImGui::Begin("SceneTest", nullptr, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoDecoration);
            scene->Render();
            ImGui::End();
        });
        // The order matters. Tasks queued while drawing run after the ImGui frame is complete, and
        // the keys age last so that the frame just drawn still saw Pressed or Released.
        RunFrame();
        AgeKeys();
    }

    // Mouse button b (0 left, 1 right, 2 middle) down or up, for Dear ImGui and the engine's input.
    void Button(int b, bool down)
    {
        // The two input paths behave differently: MouseDown holds its level until it is changed,
        // whereas the engine's table holds an edge that Draw ages afterwards. Setting just one of
        // them would leave ImGui and the engine disagreeing about the button. Nothing reacts until
        // the next Draw.
        static constexpr KeyCode codes[] = {KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Mouse2};
        imgui->IO().MouseDown[b] = down;
        Input::inputMap[static_cast<int>(codes[b])] = down ? KeyState::Pressed : KeyState::Released;
    }

    // Gives a screen point at an offset from a view's top-left corner, taken from the layout last
    // drawn. A test must Draw before the first call and again after changing the layout. If the
    // region doesn't exist the point lies at (-100, -100), outside the window, so it hovers
    // nothing.
    static ImVec2 Inside(const char* view, float x = 40.0f, float y = 40.0f)
    {
        ImGuiWindow* region = FindChildRegion(view);
        return region != nullptr ? ImVec2(region->Pos.x + x, region->Pos.y + y) : ImVec2(-100.0f, -100.0f);
    }

    // Index 0 is the free camera, 1 Side, 2 Top and 3 Front. There is no range check.
    EditorSceneWindow::SceneCamera& Camera(int i) { return Access::Cameras(*scene)[i]; }
    // Dereferences the camera object's transform, so it may be used only while the window is
    // started: End removes the components and leaves that pointer null.
    Transform& CameraTransform(int i) { return *Camera(i).cameraObject.GetTransform(); }

    // True while a Start is still waiting for its End. A test that calls End itself must set this
    // to false, or TearDown would end the window a second time.
    bool started = false;
};

// Checks the state of the four camera slots after Start and what is left of them after End.
TEST_F(SceneWindowTest, StartEquipsTheFourCamerasAndEndTakesTheirComponents)
{
    struct Row
    {
        const char* name;
        EditorSceneWindow::ViewType view;
        bool is2D;
        Vec3D rotation;
    };
    // The row number is the camera slot, so this order must follow the camera array: free, Side,
    // Top, Front.
    const Row rows[] = {
        {"", EditorSceneWindow::Free, false, Vec3D(0.0f, 0.0f, 0.0f)},
        {"Side", EditorSceneWindow::Side, true, Vec3D(0.0f, 270.0f, 0.0f)},
        {"Top", EditorSceneWindow::Top, true, Vec3D(270.0f, 0.0f, 0.0f)},
        {"Front", EditorSceneWindow::Front, true, Vec3D(0.0f, 0.0f, 0.0f)},
    };
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EditorSceneWindow::SceneCamera& c = Camera(i);
        EXPECT_EQ(c.name, rows[i].name);
        EXPECT_EQ(c.view, rows[i].view);
        EXPECT_EQ(c.is2D, rows[i].is2D);
        // Fatal, because the light and camera pointers are dereferenced below.
        ASSERT_NE(c.camera, nullptr);
        ASSERT_NE(c.light, nullptr);
        EXPECT_EQ(c.light->IsEnabled(), c.hasLight);
        // Wrapping brings equivalent angles to one form, so a stored -90 compares equal to the 270
        // in the table.
        const Vec3D wrapped = Transform::WrapAngles(CameraTransform(i).GetWorldRotation());
        ExpectNear3(wrapped, rows[i].rotation);
    }
    // The cameras belong to no level, so the renderer's camera is never one of them.
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
    {
        // Runs only if a renderer exists; in a run without one, GetExisting gives null and this
        // check is passed over.
        for (int i = 0; i < 4; ++i)
            EXPECT_NE(renderer->GetActiveCam(), Camera(i).camera);
    }

    scene->End();
    started = false;
    for (int i = 0; i < 4; ++i)
    {
        // The camera objects are members of the window's own slots, so they outlive End and can
        // still be asked. What goes is their components, the transform among them.
        EXPECT_TRUE(Camera(i).cameraObject.GetAllComponents().empty());
        EXPECT_EQ(Camera(i).cameraObject.GetTransform(), nullptr);
    }
}

// Copies a started window and checks that the copy has its own cameras and lights, wired to its
// own objects, while the values carry over. Then the copy is destroyed and the first window must
// still be intact.
TEST_F(SceneWindowTest, ACopyOfAStartedWindowOwnsCamerasOfItsOwn)
{
    // A position away from the origin, so the check on the copy can tell a copied value from a
    // fresh default.
    CameraTransform(0).SetWorldPosition(Vec3D(1.0f, 2.0f, 3.0f));
    {
        // The copy lives in a block of its own, so its destructor has run by the time the check
        // after the block looks at the first window.
        EditorSceneWindow copy(*scene);
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            const EditorSceneWindow::SceneCamera& c = Access::Cameras(copy)[i];
            ASSERT_NE(c.camera, nullptr);
            ASSERT_NE(c.light, nullptr);
            EXPECT_NE(c.camera, Camera(i).camera);
            // The back pointers must lead to the copy's own object. A plain member-wise copy would
            // leave them pointing into the first window.
            EXPECT_EQ(c.camera->GetGameObject(), &c.cameraObject);
            EXPECT_EQ(c.light->GetGameObject(), &c.cameraObject);
            EXPECT_EQ(c.name, Camera(i).name);
            ASSERT_NE(c.cameraObject.GetTransform(), nullptr);
            EXPECT_NE(c.cameraObject.GetTransform(), CameraTransform(i).GetGameObject()->GetTransform());
        }
        ExpectNear3(Access::Cameras(copy)[0].cameraObject.GetTransform()->GetWorldPosition(), Vec3D(1.0f, 2.0f, 3.0f));
    }
    // The original's components outlive the copy.
    EXPECT_EQ(Camera(0).camera->GetGameObject(), &Camera(0).cameraObject);
}

// Feeds ComputeProjection a mode, rotation and position and checks both where the camera ends up
// and the matrix entries. A 2D view takes its half height from the camera's distance to the origin
// plane along the view axis, with a minimum of 1. At z = 40 it shows 40 units above and below the
// middle; at z = -5 the camera is first moved to z = 1 and shows 1.
TEST_F(SceneWindowTest, ComputeProjectionIsPerspectiveOrOrthographicAtTheCamerasDistance)
{
    struct Row
    {
        bool is2D;
        Vec3D rotation;
        Vec3D position;
        // Where the camera stands afterwards and the half height of a 2D view.
        Vec3D expectedPosition;
        // Zero for the perspective row, whose checks finish before the 2D ones that divide by it.
        float halfHeight;
    };
    const Row rows[] = {
        {false, Vec3D(0.0f, 0.0f, 0.0f), Vec3D(0.0f, 0.0f, 0.0f), Vec3D(0.0f, 0.0f, 0.0f), 0.0f},
        {true, Vec3D(0.0f, 0.0f, 0.0f), Vec3D(3.0f, 4.0f, 40.0f), Vec3D(3.0f, 4.0f, 40.0f), 40.0f},
        // Closer than 1 to the origin plane: moved out along the view axis to distance 1.
        {true, Vec3D(0.0f, 0.0f, 0.0f), Vec3D(2.0f, 0.0f, -5.0f), Vec3D(2.0f, 0.0f, 1.0f), 1.0f},
        // Looking down: the distance is the height.
        {true, Vec3D(-90.0f, 0.0f, 0.0f), Vec3D(0.0f, 250.0f, 0.0f), Vec3D(0.0f, 250.0f, 0.0f), 250.0f},
    };
    EditorSceneWindow::SceneCamera& c = Camera(0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.halfHeight);
        // One camera serves the rows in turn, so mode, rotation and position are set anew each
        // time; otherwise a row would start from where the last one moved the camera.
        c.is2D = row.is2D;
        CameraTransform(0).SetWorldRotation(row.rotation);
        CameraTransform(0).SetWorldPosition(row.position);
        c.ComputeProjection();
        ExpectNear3(CameraTransform(0).GetWorldPosition(), row.expectedPosition);
        const float* p = c.camera->GetPersProjMtx();
        const float n = c.camera->GetNearDistance();
        const float f = c.camera->GetFarDistance();
        if (!row.is2D)
        {
            // The matrix is stored row by row. Entries 14 and 15 make w equal to minus the
            // view-space z, which gives the perspective divide for a camera looking down -z.
            EXPECT_FLOAT_EQ(p[0], 2.0f * c.camera->GetDistance() / c.camera->GetWidth());
            EXPECT_FLOAT_EQ(p[5], 2.0f * c.camera->GetDistance() / c.camera->GetHeight());
            EXPECT_FLOAT_EQ(p[14], -1.0f);
            EXPECT_FLOAT_EQ(p[15], 0.0f);
            continue;
        }
        // The width follows from the height by the camera's aspect ratio: a half height of 40 at
        // an aspect of 2 gives a half width of 80.
        const float halfWidth = row.halfHeight * c.camera->GetWidth() / c.camera->GetHeight();
        EXPECT_FLOAT_EQ(p[0], 1.0f / halfWidth);
        EXPECT_FLOAT_EQ(p[5], 1.0f / row.halfHeight);
        // Entries 10 and 11 map depth linearly: a point at the near distance gives (n - n) / (f -
        // n) = 0 and one at the far distance gives 1. The last row leaves w at 1, so there is no
        // perspective divide.
        EXPECT_FLOAT_EQ(p[10], -1.0f / (f - n));
        EXPECT_FLOAT_EQ(p[11], -n / (f - n));
        EXPECT_FLOAT_EQ(p[14], 0.0f);
        EXPECT_FLOAT_EQ(p[15], 1.0f);
    }
}

// Builds a small hierarchy with a hidden branch and checks where FocusOnObject puts the cameras it
// is given: at the centre of the active objects, moved back by the sum of the extents their
// enabled colliders add.
TEST_F(SceneWindowTest, FocusOnObjectCentresOnTheActiveSubtreeAndBacksOffByItsExtent)
{
    GameObject* parent = Spawn("Parent");
    parent->GetTransform()->SetWorldPosition(Vec3D(10.0f, 0.0f, 0.0f));
    GameObject* child = Spawn("Child", parent);
    child->GetTransform()->SetWorldPosition(Vec3D(30.0f, 0.0f, 0.0f));
    GameObject* hidden = Spawn("Hidden", parent);
    // The hidden branch sits at 1000 and -1000 so that counting either object would pull the
    // centre far from 20, the middle of the parent at 10 and the child at 30.
    hidden->GetTransform()->SetWorldPosition(Vec3D(1000.0f, 0.0f, 0.0f));
    GameObject* grandchild = Spawn("Grandchild", hidden);
    grandchild->GetTransform()->SetWorldPosition(Vec3D(-1000.0f, 0.0f, 0.0f));
    // Only the branch's top object is switched off. The grandchild stays active itself and must
    // still be left out, since its parent is inactive.
    hidden->SetActive(false);

    GameObject& free = Camera(0).cameraObject;
    GameObject& top = Camera(2).cameraObject;
    // A start position that is neither the origin nor the expected centre, so that staying put can
    // be told from being moved.
    CameraTransform(0).SetWorldPosition(Vec3D(5.0f, 5.0f, 5.0f));

    // An inactive object moves nothing.
    EditorSceneWindow::FocusOnObject(hidden, {&free});
    ExpectNear3(CameraTransform(0).GetWorldPosition(), Vec3D(5.0f, 5.0f, 5.0f));

    // Transforms only: the cameras stand on the centre, the hidden branch counting for nothing.
    EditorSceneWindow::FocusOnObject(parent, {&free, &top});
    ExpectNear3(CameraTransform(0).GetWorldPosition(), Vec3D(20.0f, 0.0f, 0.0f));
    ExpectNear3(CameraTransform(2).GetWorldPosition(), Vec3D(20.0f, 0.0f, 0.0f));

    // A collider's box widens the extent; each camera backs off along its own back vector.
    child->AddComponent<BoxCollider>();
    const Vec3D box = child->GetColliders3D().front()->GetBoundingBoxSize();
    const float d = box.x + box.y + box.z;
    // With no extent, the next expectations would equal the ones just checked and would prove
    // nothing about backing off.
    ASSERT_GT(d, 0.0f);
    // Both cameras get the same distance but apply it along their own back vectors, so they end up
    // at different points around the same centre.
    EditorSceneWindow::FocusOnObject(parent, {&free, &top});
    ExpectNear3(CameraTransform(0).GetWorldPosition(),
                Vec3D(20.0f, 0.0f, 0.0f) + CameraTransform(0).GetBackVector() * d);
    ExpectNear3(CameraTransform(2).GetWorldPosition(),
                Vec3D(20.0f, 0.0f, 0.0f) + CameraTransform(2).GetBackVector() * d);

    // A disabled collider adds no extent; a 2D collider (on the parent: an object is 2D or 3D)
    // widens x and y by its rectangle.
    child->GetColliders3D().front()->SetIsEnabled(false);
    // Disabling the collider takes its extent out of the sum, which brings the camera back onto
    // the centre.
    EditorSceneWindow::FocusOnObject(parent, {&free});
    ExpectNear3(CameraTransform(0).GetWorldPosition(), Vec3D(20.0f, 0.0f, 0.0f));
    SpriteCollider* flat = parent->AddComponent<SpriteCollider>();
    ASSERT_NE(flat, nullptr);
    flat->size = Vec2D(30.0f, 20.0f);
    // The extent is read back from the collider instead of being assumed to be 30 by 20. Only x
    // and y enter the distance for a 2D collider.
    const Vec3D rectangle = flat->GetBoundingBoxSize();
    ASSERT_GT(rectangle.x + rectangle.y, 0.0f);
    EditorSceneWindow::FocusOnObject(parent, {&free});
    ExpectNear3(CameraTransform(0).GetWorldPosition(),
                Vec3D(20.0f, 0.0f, 0.0f) + CameraTransform(0).GetBackVector() * (rectangle.x + rectangle.y));
}

// Calls HandleKeyboard directly, one ImGui frame at a time with a chosen frame time, to check
// movement, the focus rule, the press-only keys and the repeat of a held key.
TEST_F(SceneWindowTest, KeysMoveTheCameraPerFrameAndStepTheSettingsWithHoldTimers)
{
    // Keys act only while this window is the selected one, so the test sets it by hand; a later
    // step clears it to show that nothing moves.
    editor->windowSystem.selectedWindow = scene;
    EditorSceneWindow::SceneCamera& c = Camera(0);
    // Brings the camera's cached vectors up to date before its back vector is read for the
    // expected movement.
    c.camera->UpdateCamera(false);
    const float speed = Access::Multiplier(*scene) = 2.0f;
    const Vec3D back(c.camera->GetBack().x, c.camera->GetBack().y, c.camera->GetBack().z);
    const Vec3D start = CameraTransform(0).GetWorldPosition();

    // Draw isn't used here because its frame time and key handling are not under the test's
    // control. This lambda sets the time and then turns Pressed into Held itself, so a press lasts
    // exactly one frame and the test must set the key up.
    auto frame = [&](float delta) {
        imgui->IO().DeltaTime = delta;
        imgui->Frame([&] { scene->HandleKeyboard(c); });
        for (KeyState& state : Input::inputMap)
            if (state == KeyState::Pressed)
                state = KeyState::Held;
    };
    // W moves against the back vector and Q upwards, by the multiplier on each frame. Two frames
    // at a multiplier of 2 make 4 units along each direction, although the frames last 0.5 and
    // 0.001 seconds.
    Input::inputMap[static_cast<int>(KeyCode::W)] = KeyState::Pressed;
    Input::inputMap[static_cast<int>(KeyCode::Q)] = KeyState::Pressed;
    frame(0.5f);
    frame(0.001f);
    // Per frame, whatever the frame time.
    ExpectNear3(CameraTransform(0).GetWorldPosition(), start - back * (2.0f * speed) + Vec3D(0.0f, 2.0f * speed, 0.0f));
    Input::inputMap[static_cast<int>(KeyCode::W)] = KeyState::Up;
    Input::inputMap[static_cast<int>(KeyCode::Q)] = KeyState::Up;

    // Another window has the focus: nothing moves.
    editor->windowSystem.selectedWindow = nullptr;
    const Vec3D before = CameraTransform(0).GetWorldPosition();
    Input::inputMap[static_cast<int>(KeyCode::D)] = KeyState::Pressed;
    frame(0.1f);
    ExpectNear3(CameraTransform(0).GetWorldPosition(), before);
    Input::inputMap[static_cast<int>(KeyCode::D)] = KeyState::Up;
    editor->windowSystem.selectedWindow = scene;

    // Digit keys 1 to 3 cycle on their press only.
    Input::inputMap[static_cast<int>(KeyCode::Alpha1)] = KeyState::Pressed;
    // The second frame lasts 0.5 seconds with both keys held, long enough for a repeating key to
    // step again. The tool has two values, so a repeat would bring it back to Select.
    Input::inputMap[static_cast<int>(KeyCode::Alpha3)] = KeyState::Pressed;
    frame(0.1f);
    frame(0.5f);
    EXPECT_EQ(Access::Tool(*scene), EditorSceneWindow::Move);
    EXPECT_EQ(Access::Gizmo(*scene).gizmoType, ImGuizmo::ROTATE);
    Input::inputMap[static_cast<int>(KeyCode::Alpha1)] = KeyState::Up;
    Input::inputMap[static_cast<int>(KeyCode::Alpha3)] = KeyState::Up;

    // Held 4: a step on the press, none until 0.2 s, then one a frame while the timer stays above.
    Access::Multiplier(*scene) = 98.0f;
    Input::inputMap[static_cast<int>(KeyCode::Alpha4)] = KeyState::Pressed;
    // The press steps 98 to 99 and its own 0.1 seconds count towards the timer. The next frame
    // brings it to 0.15, below the 0.2 limit, so nothing happens; the one after reaches 0.25 and
    // steps to 100.
    frame(0.1f);
    EXPECT_FLOAT_EQ(Access::Multiplier(*scene), 99.0f);
    frame(0.05f);
    EXPECT_FLOAT_EQ(Access::Multiplier(*scene), 99.0f);
    frame(0.1f);
    EXPECT_FLOAT_EQ(Access::Multiplier(*scene), 100.0f);
    // Past 100 the value wraps to 0.9.
    frame(0.01f);
    EXPECT_NEAR(Access::Multiplier(*scene), 0.9f, 1e-4f);
    // With the key up, a further frame must leave the value alone, so the repeat ends with the
    // release.
    Input::inputMap[static_cast<int>(KeyCode::Alpha4)] = KeyState::Up;
    frame(0.01f);
    EXPECT_NEAR(Access::Multiplier(*scene), 0.9f, 1e-4f);

    // 6 cycles the collider drawing through its four values.
    for (int step = 1; step <= 5; ++step)
    {
        // A new press needs the key to have been up in between, hence the pair of frames per step.
        // Five presses run through 1, 2, 3, 0 and 1, so the fourth shows the wrap and the fifth
        // that cycling goes on.
        Input::inputMap[static_cast<int>(KeyCode::Alpha6)] = KeyState::Pressed;
        frame(0.01f);
        Input::inputMap[static_cast<int>(KeyCode::Alpha6)] = KeyState::Up;
        frame(0.01f);
        EXPECT_EQ(Access::Colliders(*scene), static_cast<EditorSceneWindow::DrawCollider>(step % 4));
    }
}

// Checks the wording and numbering of the help texts by searching them, without comparing them
// whole.
TEST_F(SceneWindowTest, TheMouseHelpSaysTheSnapStepPlainly)
{
    const std::string help = scene->GetMouseControlHelp();
    EXPECT_NE(help.find("\n\n6. Ctrl + Drag to snap objects.\n\n7. "), std::string::npos);
    EXPECT_EQ(help.find("Telvar"), std::string::npos);
    // Searching backwards from position 0 tests the start of the text only.
    EXPECT_EQ(std::string(scene->GetKeyboardControlHelp()).rfind("1. W, A, S, D", 0), 0u);
}

// Checks the position and size of the view regions in the single and the four-view layout, then
// the Space key that switches between them.
TEST_F(SceneWindowTest, TheViewsAreLaidOutOneOrFourAndSpaceSwitchesBetweenThem)
{
    auto frame = [this] { Draw(); };
    frame();
    // Valid only after the frame above, since the window computes its view size while drawing. It
    // is the measure for the quarter size below.
    const Vec2D single = Access::ViewSize(*scene);
    ImGuiWindow* freeView = FindChildRegion("##");
    ASSERT_NE(freeView, nullptr);
    EXPECT_FLOAT_EQ(freeView->Pos.x, 5.0f);
    EXPECT_FLOAT_EQ(freeView->Pos.y, 27.0f);
    EXPECT_FLOAT_EQ(freeView->Size.x, single.x);

    Access::ViewType(*scene) = EditorSceneWindow::All;
    frame();
    const Vec2D quarter = Access::ViewSize(*scene);
    // Two quarter views and the 5-pixel gap between them fill the width of the single view: a
    // single width of 795 would give quarters of 395, and 395 + 5 + 395 is 795 again.
    EXPECT_FLOAT_EQ(quarter.x, (single.x + 5.0f) * 0.5f - 5.0f);
    const char* names[] = {"##", "Side", "Top", "Front"};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ImGuiWindow* view = FindChildRegion(names[i]);
        ASSERT_NE(view, nullptr);
        // The index gives the cell: the remainder by 2 is the column and the whole quotient the
        // row, so Front, index 3, sits at the lower right.
        EXPECT_FLOAT_EQ(view->Pos.x, static_cast<float>(i % 2) * (quarter.x + 5.0f) + 5.0f);
        // Half a pixel of tolerance, because ImGui puts windows on whole pixels while the computed
        // row may fall between them.
        EXPECT_NEAR(view->Pos.y, 27.0f + static_cast<float>(i / 2) * (quarter.y + 5.0f), 0.5f);
        EXPECT_FLOAT_EQ(view->Size.x, quarter.x);
    }

    // Space over the Top view shows it alone and selects it; Space again returns to the grid.
    ImGuiWindow* topView = FindChildRegion("Top");
    // The mouse is moved a frame ahead of the key, so the window already knows which view is
    // hovered when Space arrives.
    imgui->MoveMouse(ImVec2(topView->Pos.x + 20.0f, topView->Pos.y + 20.0f));
    frame();
    Input::inputMap[static_cast<int>(KeyCode::Space)] = KeyState::Pressed;
    frame();
    Input::inputMap[static_cast<int>(KeyCode::Space)] = KeyState::Up;
    EXPECT_EQ(Access::ViewType(*scene), EditorSceneWindow::Top);
    EXPECT_EQ(Access::SelectedView(*scene), EditorSceneWindow::Top);
    // A frame with the key up separates the two presses. The mouse hasn't moved and is still over
    // the Top view, which now fills the whole area.
    frame();
    Input::inputMap[static_cast<int>(KeyCode::Space)] = KeyState::Pressed;
    frame();
    EXPECT_EQ(Access::ViewType(*scene), EditorSceneWindow::All);
}

// Follows the free camera through a right drag, a middle drag and the wheel, with expected values
// worked out from the pixels the mouse travels.
TEST_F(SceneWindowTest, DragsOrbitPanAndTheWheelZoomsOverTheHoveredViewOnly)
{
    // The first frame creates the view regions, without which Inside would return its point
    // outside the window.
    Draw();
    Transform& free = CameraTransform(0);
    imgui->MoveMouse(Inside("##"));
    Draw();

    // Right drag: a quarter degree a pixel, yaw from x and pitch from y, both negated.
    Button(1, true);
    Draw();
    EXPECT_EQ(Access::SelectedView(*scene), EditorSceneWindow::Free);
    // From (40, 40) to (60, 48) is 20 by 8 pixels. At a quarter degree a pixel that makes -5 of
    // yaw and -2 of pitch, which wrap to 355 and 358.
    imgui->MoveMouse(Inside("##", 60.0f, 48.0f));
    Draw();
    ExpectNear3(Transform::WrapAngles(free.GetWorldRotation()), Vec3D(358.0f, 355.0f, 0.0f));
    // Below the dead zone nothing turns.
    imgui->MoveMouse(Inside("##", 60.1f, 48.1f));
    Draw();
    ExpectNear3(Transform::WrapAngles(free.GetWorldRotation()), Vec3D(358.0f, 355.0f, 0.0f));
    Button(1, false);
    Draw();

    // Middle drag pans one world unit a pixel, so the scene follows the mouse.
    free.SetWorldRotation(0.0f, 0.0f, 0.0f);
    // With the rotation and position cleared, the camera's right and up axes are the world's x and
    // y, and the pan can be read straight off the position.
    free.SetWorldPosition(Vec3D(0.0f, 0.0f, 0.0f));
    imgui->MoveMouse(Inside("##"));
    Draw();
    Button(2, true);
    Draw();
    // The mouse goes 30 pixels right and 4 down. The camera moves the opposite way in x, to -30,
    // and up by 4, because screen y grows downwards.
    imgui->MoveMouse(Inside("##", 70.0f, 44.0f));
    Draw();
    ExpectNear3(free.GetWorldPosition(), Vec3D(-30.0f, 4.0f, 0.0f));
    // Outside the view the drag rests, and goes on when the mouse comes back before the release.
    imgui->MoveMouse(ImVec2(900.0f, 700.0f));
    Draw();
    ExpectNear3(free.GetWorldPosition(), Vec3D(-30.0f, 4.0f, 0.0f));
    imgui->MoveMouse(Inside("##", 80.0f, 44.0f));
    Draw();
    // The mouse returns at the same height it left, so y must still be 4. Had the way to (900,
    // 700) and back been counted, it would show here.
    EXPECT_NEAR(free.GetWorldPosition().y, 4.0f, 1e-3f);
    Button(2, false);
    Draw();

    // The wheel moves ten units a notch along the camera's back vector, only over the view.
    const Vec4D back = Camera(0).camera->GetBack();
    const Vec3D before = free.GetWorldPosition();
    imgui->IO().MouseWheel = 1.0f;
    Draw();
    ExpectNear3(free.GetWorldPosition(), before - Vec3D(back.x, back.y, back.z) * 10.0f);
    imgui->MoveMouse(ImVec2(900.0f, 700.0f));
    // The wheel value has to be set again, because ImGui clears it at the end of a frame. Without
    // that the check outside the view would hold even if the hover rule were missing.
    imgui->IO().MouseWheel = 1.0f;
    const Vec3D outside = free.GetWorldPosition();
    Draw();
    ExpectNear3(free.GetWorldPosition(), outside);
}

// A right drag over a 2D view must select it without turning its camera.
TEST_F(SceneWindowTest, APressSelectsTheViewAndTwoDimensionalViewsNeverOrbit)
{
    // The layout change takes effect in the next frame, and only then is there a region named
    // "Top" for the mouse to be placed in.
    Access::ViewType(*scene) = EditorSceneWindow::All;
    Draw();
    const Vec3D rotation = CameraTransform(2).GetWorldRotation();
    imgui->MoveMouse(Inside("Top"));
    Draw();
    Button(1, true);
    Draw();
    EXPECT_EQ(Access::SelectedView(*scene), EditorSceneWindow::Top);
    // A travel of 50 by 30 pixels would turn the free camera by 12.5 and 7.5 degrees, well above
    // the comparison's tolerance.
    imgui->MoveMouse(Inside("Top", 90.0f, 70.0f));
    Draw();
    ExpectNear3(CameraTransform(2).GetWorldRotation(), rotation);
    Button(1, false);
    Draw();
}

// Draws the settings bar alone and inspects the text it logs, then checks through a full frame
// that out-of-range settings are corrected.
TEST_F(SceneWindowTest, TheSettingsBarShowsOnlyItsTwoTextsAndRaisesValuesBelowTheFloor)
{
    const std::vector<std::string> lines = imgui->TextLines([this] {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(806.0f, 626.0f));
        ImGui::Begin("SceneTest", nullptr, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoDecoration);
        scene->RenderSettingsBar();
        ImGui::End();
    });
    // The bar logs as one line: its two texts, and no label of a combo or drag field.
    std::string bar;
    // Joined into one string so that the searches don't depend on how the log splits the bar into
    // lines.
    for (const std::string& line : lines)
        bar += line + "\n";
    EXPECT_NE(bar.find("Mult"), std::string::npos) << bar;
    EXPECT_NE(bar.find("Snap"), std::string::npos) << bar;
    // In ImGui the part of a label from "##" on is an identifier and isn't shown, so finding it in
    // the log would mean a raw label had been drawn.
    EXPECT_EQ(bar.find("##"), std::string::npos) << bar;
    // This is the name ImGui gives its first tooltip window. Null means no tooltip has been opened
    // so far.
    EXPECT_EQ(ImGui::FindWindowByName("##Tooltip_00"), nullptr);

    // A value below the floor is raised in the same frame.
    Access::Multiplier(*scene) = 0.0f;
    // Both values are put below the floor of 0.01, one at zero and one negative, and a single Draw
    // must raise both.
    Access::Gizmo(*scene).snapValue = -3.0f;
    Draw();
    EXPECT_FLOAT_EQ(Access::Multiplier(*scene), 0.01f);
    EXPECT_FLOAT_EQ(Access::Gizmo(*scene).snapValue, 0.01f);

}

// Sweeps the mouse along the settings bar and records the tooltips in the order they appear.
TEST_F(SceneWindowTest, EachSettingShowsItsTooltipOnlyWhileHoveredAndInBarOrder)
{
    const auto bar = [this] {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(806.0f, 626.0f));
        ImGui::Begin("SceneTest", nullptr, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoDecoration);
        scene->RenderSettingsBar();
        ImGui::End();
    };
    // The order is that of the widgets in the bar, and the number in brackets names the digit key
    // for the same setting. The text must match a logged line in full.
    static const std::vector<std::string> tips = {"Mouse Type (1)",  "Gizmo Space (2)", "Gizmo Type (3)",
                                                  "Keyboard Control Multiplier (4)", "Snap Value (5)",
                                                  "Draw Collider (6)"};
    // Across the bar at its middle height: the tooltips met, each once, in the bar's order; none
    // over the two texts, the button or past the last widget.
    std::vector<std::string> met;
    int withoutTip = 0;
    // Steps of 3 pixels from 2 up to 797 give 266 positions. A widget narrower than the step could
    // fall between two of them.
    for (float x = 2.0f; x < 800.0f; x += 3.0f)
    {
        imgui->MoveMouse(ImVec2(x, ImGui::GetFrameHeight() * 0.5f));
        int shown = 0;
        // Each TextLines call draws a whole frame, so the hover state belongs to the mouse
        // position set just before.
        for (const std::string& line : imgui->TextLines(bar))
            for (const std::string& tip : tips)
                if (line == tip)
                {
                    ++shown;
                    // Neighbouring positions over the same widget add one entry. A tooltip that
                    // came back after another one would be added again and make the final
                    // comparison fail.
                    if (met.empty() || met.back() != tip)
                        met.push_back(tip);
                }
        EXPECT_LE(shown, 1) << x;
        withoutTip += shown == 0 ? 1 : 0;
    }
    EXPECT_EQ(met, tips);
    // Makes sure that the sweep really crossed places without a tooltip, so the rule about the
    // gaps was put to the test.
    EXPECT_GT(withoutTip, 0);

    // Off the bar, no tooltip at all.
    imgui->MoveMouse(ImVec2(400.0f, 300.0f));
    for (const std::string& line : imgui->TextLines(bar))
        EXPECT_EQ(std::find(tips.begin(), tips.end(), line), tips.end()) << line;
}

// Opens the settings popup and its view combo by mouse, picks one preset and checks that it turns
// the free camera and nothing else, although another view is selected.
TEST_F(SceneWindowTest, APresetReplacesTheFreeCamerasRotationWhicheverViewIsSelected)
{
    ImVec2 button[2];
    const auto bar = [&] {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(806.0f, 626.0f));
        ImGui::Begin("SceneTest", nullptr, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoDecoration);
        scene->RenderSettingsBar();
        ImGui::End();
    };
    // Gives the window of the innermost open popup, or null if none is open. Once the combo is
    // open this is its list and no longer the settings popup.
    const auto openPopup = [] {
        const auto& stack = ImGui::GetCurrentContext()->OpenPopupStack;
        return stack.empty() ? nullptr : stack.back().Window;
    };
    // The button is the bar's last item while its popup is closed.
    const auto drawNoting = [&] {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(806.0f, 626.0f));
        ImGui::Begin("SceneTest", nullptr, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoDecoration);
        scene->RenderSettingsBar();
        if (openPopup() == nullptr)
        {
            // The rectangle of the last item belongs to the button only while the popup is closed,
            // so it is kept from that state and left alone afterwards.
            button[0] = ImGui::GetItemRectMin();
            button[1] = ImGui::GetItemRectMax();
        }
        ImGui::End();
    };

    // Selecting Top shows that the preset goes to the free camera whatever the selection is.
    Access::SelectedView(*scene) = EditorSceneWindow::Top;
    CameraTransform(0).SetWorldPosition(Vec3D(12.0f, 34.0f, 56.0f));
    // All three angles differ from zero, so a preset that left one of them as it was would show in
    // the result.
    CameraTransform(0).SetWorldRotation(Vec3D(-30.0f, 45.0f, 10.0f));
    const Vec3D topRotation = CameraTransform(2).GetWorldRotation();

    // A first frame records where the button is; the click on the next line needs that rectangle.
    imgui->Frame(drawNoting);
    imgui->Click(ImVec2((button[0].x + button[1].x) * 0.5f, (button[0].y + button[1].y) * 0.5f), drawNoting);
    ImGuiWindow* settings = openPopup();
    ASSERT_NE(settings, nullptr);

    // The view combo is the popup's first item; its list holds the six presets in table order.
    imgui->Click(ImVec2(settings->Pos.x + settings->WindowPadding.x + 10.0f,
                        settings->Pos.y + settings->WindowPadding.y + ImGui::GetFrameHeight() * 0.5f),
                 bar);
    ImGuiWindow* list = openPopup();
    ASSERT_NE(list, nullptr);
    // The combo's list must be a popup of its own. If the click had missed the combo, the
    // innermost popup would still be the settings one.
    ASSERT_NE(list, settings);
    std::vector<std::string> names;
    // A logged line counts if it starts with a preset's name and holds no hidden label. Collecting
    // in log order checks both that the six are there and their order.
    for (const std::string& line : imgui->TextLines(bar))
        for (const char* preset : {"Top", "Left", "Front", "Right", "Back", "Bottom"})
            if (line.rfind(preset, 0) == 0 && line.find("##") == std::string::npos)
                names.push_back(line);
    EXPECT_EQ(names, (std::vector<std::string>{"Top", "Left", "Front", "Right", "Back", "Bottom"}));

    // "Back", the fifth row: the rotation replaced whole, the position and the other views kept.
    const float row = ImGui::GetTextLineHeightWithSpacing();
    // Row 4, counted from 0, has its middle at 4.5 row heights below the list's padding, which is
    // where "Back" stands.
    imgui->Click(ImVec2(list->Pos.x + 20.0f, list->Pos.y + list->WindowPadding.y + row * 4.5f), bar);
    ExpectNear3(CameraTransform(0).GetWorldRotation(), Vec3D(0.0f, 180.0f, 0.0f));
    ExpectNear3(CameraTransform(0).GetWorldPosition(), Vec3D(12.0f, 34.0f, 56.0f));
    ExpectNear3(CameraTransform(2).GetWorldRotation(), topRotation);
}

// Clicks beside and on the small cube in the free view's upper right corner and watches both the
// camera's 2D flag and the label that is drawn.
TEST_F(SceneWindowTest, TheOrientationCubeSwitchesTheFreeViewBetweenThreeAndTwoDimensions)
{
    Camera(0).camera->UpdateCamera(false);
    Draw();
    const Vec2D size = Access::ViewSize(*scene);
    ImGuiWindow* freeView = FindChildRegion("##");
    ASSERT_NE(freeView, nullptr);
    // The point lies 30 pixels in from the right and top edges of the view. It is computed from
    // the drawn region and size, so it follows the layout.
    const ImVec2 cube(freeView->Pos.x + size.x - 30.0f, freeView->Pos.y + 30.0f);
    // Renders one frame and returns its text as one string. It leaves out the task run and the
    // ageing of keys that Draw does, so it is for looking and not for input.
    auto shown = [this] {
        std::string text;
        for (const std::string& line : imgui->TextLines([this] {
                 ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
                 ImGui::SetNextWindowSize(ImVec2(806.0f, 626.0f));
                 ImGui::Begin("SceneTest", nullptr, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoDecoration);
                 scene->Render();
                 ImGui::End();
             }))
            text += line + "\n";
        return text;
    };
    EXPECT_NE(shown().find("3D"), std::string::npos);

    // A press beside the cube changes nothing; on it the free view turns 2D, and back.
    imgui->MoveMouse(ImVec2(cube.x - 60.0f, cube.y + 60.0f));
    Draw();
    // A click is a press and a release with a frame after each, because the window has to see both
    // states.
    Button(0, true);
    Draw();
    Button(0, false);
    Draw();
    EXPECT_FALSE(Camera(0).is2D);
    imgui->MoveMouse(cube);
    Draw();
    Button(0, true);
    Draw();
    Button(0, false);
    Draw();
    EXPECT_TRUE(Camera(0).is2D);
    EXPECT_NE(shown().find("2D"), std::string::npos);
    // The mouse still rests on the cube, so a second click is enough to switch back.
    Button(0, true);
    Draw();
    Button(0, false);
    Draw();
    EXPECT_FALSE(Camera(0).is2D);
}

// Writes a window's settings with one window system, reads them with another and compares the
// fields. It then starts the loaded window to see which of the stored values Start overrides.
TEST_F(SceneWindowTest, TheConfigurationKeepsEveryStoredFieldAndStartMakesTheSideViewsTwoDimensionalAgain)
{
    ScratchFolder scratch;
    std::filesystem::create_directories("data");
    // A separate system from the fixture's, so that the values go through the file and not through
    // shared objects.
    EditorWindowSystem written;
    written.Init();
    EditorSceneWindow& saved = *written.GetWindow<EditorSceneWindow>();
    Access::Multiplier(saved) = 7.5f;
    Access::Gizmo(saved) = {ImGuizmo::SCALE, ImGuizmo::LOCAL, 2.5f};
    Access::Colliders(saved) = EditorSceneWindow::Ghost;
    Access::Tool(saved) = EditorSceneWindow::Move;
    Access::ViewType(saved) = EditorSceneWindow::All;
    Access::SelectedView(saved) = EditorSceneWindow::Top;
    for (int i = 0; i < 4; ++i)
    {
        // Lights alternate, and is2D is the reverse of what Start sets up: true for the free
        // camera, false for the other three. A loader that ignored the file could not produce this
        // pattern.
        Access::Cameras(saved)[i].hasLight = i % 2 == 0;
        Access::Cameras(saved)[i].is2D = i == 0;
    }
    // Fatal, because reading the file makes sense only once it has been written.
    ASSERT_TRUE(written.WriteConfig(editorConfigFile));

    EditorWindowSystem read;
    ASSERT_EQ(read.ReadConfig(editorConfigFile), EditorWindowSystem::ConfigRead::Read);
    EditorSceneWindow& loaded = *read.GetWindow<EditorSceneWindow>();
    EXPECT_FLOAT_EQ(Access::Multiplier(loaded), 7.5f);
    EXPECT_EQ(Access::Gizmo(loaded).gizmoType, ImGuizmo::SCALE);
    EXPECT_EQ(Access::Gizmo(loaded).gizmoSpace, ImGuizmo::LOCAL);
    EXPECT_FLOAT_EQ(Access::Gizmo(loaded).snapValue, 2.5f);
    EXPECT_EQ(Access::Colliders(loaded), EditorSceneWindow::Ghost);
    EXPECT_EQ(Access::Tool(loaded), EditorSceneWindow::Move);
    EXPECT_EQ(Access::ViewType(loaded), EditorSceneWindow::All);
    EXPECT_EQ(Access::SelectedView(loaded), EditorSceneWindow::Top);
    // Read before Start on purpose: at this point the slots hold what the file said, with the side
    // views still marked as not 2D.
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Access::Cameras(loaded)[i].hasLight, i % 2 == 0);
        EXPECT_EQ(Access::Cameras(loaded)[i].is2D, i == 0);
    }
    loaded.Start();
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // The free camera keeps its stored true, and Start sets the three side views back to true
        // whatever the file held.
        EXPECT_TRUE(Access::Cameras(loaded)[i].is2D);
        EXPECT_EQ(Access::Cameras(loaded)[i].light->IsEnabled(), i % 2 == 0);
    }
    // This window isn't the fixture's, so the test has to match its Start with an End itself.
    loaded.End();
}

// Adds three variables to an edit list and checks their ids, the recorded addresses and the types
// found for them.
TEST_F(SceneWindowTest, AppendedValuesTakeConsecutiveIdsAndHiddenLabelsShowNothing)
{
    float speed = 1.0f;
    bool flag = false;
    // A local type the registry doesn't know, used to show that such a value still gets an entry,
    // with a null type.
    struct NotRegistered
    {
        int value = 0;
    } other;
    IMGUI::EditTargets list;
    // The counter is static and keeps running between uses, so the expected ids are measured from
    // its value here: first, first + 1 and first + 2.
    const std::int64_t first = IMGUI::nextTargetID;
    IMGUI::AddVariable(list, &speed);
    IMGUI::AddVariable(list, &flag);
    IMGUI::AddVariable(list, &other);
    ASSERT_EQ(list.size(), 3u);
    const void* addresses[] = {&speed, &flag, &other};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].id, first + static_cast<std::int64_t>(i));
        // The id is the key that leads from a list entry to its address, so a list entry is useful
        // only while its slot in this table exists.
        EXPECT_EQ(IMGUI::targetAddresses[list[i].id].valueAddress, addresses[i]);
    }
    EXPECT_NE(list[0].type, nullptr);
    EXPECT_EQ(list[2].type, nullptr);

    // The hidden label depends on the address. A null address has a fixed label, while two
    // variables get different ones and so don't share an ImGui identity.
    EXPECT_EQ(IMGUI::MakeHiddenLabel(nullptr), "##0");
    EXPECT_NE(IMGUI::MakeHiddenLabel(&speed), IMGUI::MakeHiddenLabel(&flag));
}

// A class with virtual functions that the registry does not know.
struct Unregistered : PrimoraClass
{
    // Gives the class some state of its own; the test uses the object's address and doesn't read
    // this value.
    int value = 3;
};

// Passes an object of an unregistered class to EditObject and then a registered value to
// EditValue, comparing what lands in the target table for each.
TEST_F(SceneWindowTest, EditObjectOfAnUnregisteredClassReachesTheEditorWithoutAType)
{
    Unregistered object;
    std::vector<std::string> lines;
    lines = imgui->TextLines([&] {
        ImGui::Begin("Helpers");
        // Setting the counter to 0 fixes the slot the next edited value will use, so the checks
        // can look up key 0 directly.
        IMGUI::nextTargetID = 0;
        // An object without a known type can't be edited, so the call reports no change and the
        // line "Not Supported" is drawn in its place.
        EXPECT_FALSE(IMGUI::EditObject(&object));
        ImGui::End();
    });
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Not Supported"), lines.end());
    ASSERT_EQ(IMGUI::targetAddresses.count(0), 1u);
    EXPECT_EQ(IMGUI::targetAddresses[0].type, nullptr);
    EXPECT_EQ(IMGUI::targetAddresses[0].valueAddress, &object);

    // A registered value type gets its editor; the slot names the value itself.
    bool flag = false;
    imgui->Frame([&] {
        ImGui::Begin("Helpers");
        // Starts again at slot 0, so the entry of the unregistered object is replaced by that of
        // the flag.
        IMGUI::nextTargetID = 0;
        IMGUI::EditValue(&flag);
        ImGui::End();
    });
    ASSERT_EQ(IMGUI::targetAddresses.count(0), 1u);
    EXPECT_NE(IMGUI::targetAddresses[0].type, nullptr);
    EXPECT_EQ(IMGUI::targetAddresses[0].valueAddress, &flag);
}
} // namespace
} // namespace editortest

namespace editortest
{
namespace
{
// The gizmo of the selection in the free view, found on screen through the free camera.
class SceneGizmoTest : public SceneWindowTest
{
protected:
    // The camera is placed first and then drawn, so the region, the view size and the projection
    // exist before a test asks where a world point appears. The selection is still empty here, so
    // a test has to Draw again after filling it.
    void SetUp() override
    {
        SceneWindowTest::SetUp();
        level = game->currentLevel;
        // The free camera ten units back from the origin, looking down -z.
        CameraTransform(0).SetWorldPosition(Vec3D(0.0f, 0.0f, 10.0f));
        CameraTransform(0).SetWorldRotation(Vec3D(0.0f, 0.0f, 0.0f));
        Draw();
        // Without a renderer nothing else brings the view matrix up to date.
        Camera(0).camera->UpdateCamera(false);
    }

    // Where a world point shows in the free view.
    ImVec2 ScreenOf(const Vec3D& p)
    {
        // The leading :: is needed because the fixture has a member function called Camera, which
        // hides the class of that name.
        const ::Camera& camera = *Camera(0).camera;
        // World to view to clip space, using the camera's current matrices. If a test moves the
        // camera, it has to update it before the result is right again.
        const Vec4D clip = Mtx44(camera.GetPersProjMtx()) * (Mtx44(camera.GetCameraMtx()) * Vec4D(p.x, p.y, p.z, 1.0f));
        ImGuiWindow* region = FindChildRegion("##");
        const Vec2D size = Access::ViewSize(*scene);
        const ImVec2 origin = region != nullptr ? region->Pos : ImVec2(0.0f, 0.0f);
        // After the divide by w, x and y run from -1 to 1. Zero becomes the middle of the view,
        // and y is turned round because screen y grows downwards: 1 is the top edge.
        return ImVec2(origin.x + (clip.x / clip.w * 0.5f + 0.5f) * size.x,
                      origin.y + (0.5f - clip.y / clip.w * 0.5f) * size.y);
    }

    // Pixels per world unit along x at the origin.
    float PixelsPerUnit() { return ScreenOf(Vec3D(1.0f, 0.0f, 0.0f)).x - ScreenOf(Vec3D(0.0f, 0.0f, 0.0f)).x; }

    // Rests on the x arrow half way along, presses, moves by units along x, releases.
    void DragX(const Vec3D& pivot, float units, bool ctrl = false)
    {
        // The pivot must be where the gizmo stands, which for several selected objects is their
        // common middle. A wrong pivot makes the press miss the arrow.
        const ImVec2 centre = ScreenOf(pivot);
        // The press is 40 pixels to the right of the middle, on a whole pixel, so it takes the x
        // arrow and not the centre handle.
        const ImVec2 onArrow(std::floor(centre.x) + 40.0f, std::floor(centre.y));
        imgui->MoveMouse(onArrow);
        Draw();
        // Ctrl goes down before the button and comes up after it, so snapping holds for the entire
        // drag including the release.
        if (ctrl)
            Input::inputMap[static_cast<int>(KeyCode::Ctrl)] = KeyState::Pressed;
        Button(0, true);
        Draw();
        // The distance is turned into whole pixels, so an object moves by nearly, not exactly, the
        // units asked for. Callers allow for this with a wider tolerance.
        imgui->MoveMouse(ImVec2(onArrow.x + std::round(units * PixelsPerUnit()), onArrow.y));
        Draw();
        // A second frame with the mouse at rest must add no further movement, since the callers
        // expect the distance travelled once.
        Draw();
        Button(0, false);
        Draw();
        Input::inputMap[static_cast<int>(KeyCode::Ctrl)] = KeyState::Up;
        Draw();
    }

    // The level that is current at set-up, kept so that tests can reset and read its modified
    // flag.
    Level* level = nullptr;
};

// Drags an object, undoes and redoes the drag, then shows that a click on the gizmo without
// movement leaves no undo step of its own.
TEST_F(SceneGizmoTest, ADragIsOneUseGizmoTaskThatUndoesAndRedoes)
{
    GameObject* cube = Spawn("Cube");
    cube->GetTransform()->SetWorldPosition(Vec3D(0.0f, 0.0f, 0.0f));
    editor->GetSelection().push_back(cube);
    // Cleared after the object is set up, so that a true value later can only come from the drag.
    level->isModified = false;
    Draw();

    DragX(Vec3D(), 2.0f);
    const Vec3D moved = cube->GetTransform()->GetWorldPosition();
    EXPECT_NEAR(moved.x, 2.0f, 0.05f);
    // The drag is along x alone, so y and z are compared without the tolerance x needs.
    EXPECT_FLOAT_EQ(moved.y, 0.0f);
    EXPECT_FLOAT_EQ(moved.z, 0.0f);
    EXPECT_TRUE(level->isModified);

    EditorTaskSystem::Undo();
    // Undo takes effect when the queued tasks run, which Draw does at its end. Reading the
    // position before that would show the old state.
    Draw();
    ExpectNear3(cube->GetTransform()->GetWorldPosition(), Vec3D(0.0f, 0.0f, 0.0f), 1e-5f);
    EditorTaskSystem::Redo();
    Draw();
    // Compared with the position measured after the drag, not with 2, because redo has to restore
    // the exact value the rounded drag reached.
    ExpectNear3(cube->GetTransform()->GetWorldPosition(), moved, 1e-5f);

    // A click on the gizmo without movement records nothing: undo still takes the drag back.
    const ImVec2 onArrow(std::floor(ScreenOf(moved).x) + 40.0f, std::floor(ScreenOf(moved).y));
    imgui->MoveMouse(onArrow);
    Draw();
    Button(0, true);
    Draw();
    Button(0, false);
    Draw();
    Draw();
    // Had the click been recorded, this undo would take back the click and leave the cube where
    // the drag put it.
    EditorTaskSystem::Undo();
    Draw();
    ExpectNear3(cube->GetTransform()->GetWorldPosition(), Vec3D(0.0f, 0.0f, 0.0f), 1e-5f);
}

// Picks objects whose gizmo appears right under the pressed mouse and checks that this press
// doesn't turn into a drag. Then it checks that a vanished gizmo no longer blocks picking and that
// a real drag still works.
TEST_F(SceneGizmoTest, APickMovesNothingThoughTheGizmoComesToStandUnderThePress)
{
    // Each pick lands on the picked object's middle, where its gizmo then appears, and the button
    // stays down a few frames, as a held click does; the last pick also slides while held.
    GameObject* sphere = Spawn("Sphere");
    sphere->GetTransform()->SetWorldPosition(Vec3D(2.0f, 1.0f, 0.0f));
    GameObject* cube = Spawn("Cube");
    cube->GetTransform()->SetWorldPosition(Vec3D(-2.0f, -1.0f, 0.0f));
    const Vec3D spherePlace = sphere->GetTransform()->GetWorldPosition();
    const Vec3D cubePlace = cube->GetTransform()->GetWorldPosition();
    GameObject* underMouse = nullptr;
    // Stands in for the lookup of the object at a pixel. It holds a reference to the local
    // variable, so the answer follows whatever a pick sets there.
    scene->objectAtPixel = [&underMouse](int, int) { return underMouse; };
    level->isModified = false;
    struct Pick
    {
        GameObject* object;
        float slide;
    };
    const auto pickAt = [&](const Pick& pick) {
        underMouse = pick.object;
        const ImVec2 middle = ScreenOf(pick.object->GetTransform()->GetWorldPosition());
        imgui->MoveMouse(ImVec2(std::floor(middle.x), std::floor(middle.y)));
        Draw();
        Button(0, true);
        // The first frame performs the pick; the following one already draws the gizmo under the
        // held button. A drag wrongly begun would start there and follow the slide.
        Draw();
        Draw();
        imgui->MoveMouse(ImVec2(std::floor(middle.x) + pick.slide, std::floor(middle.y)));
        Draw();
        Draw();
        Button(0, false);
        Draw();
        Draw();
    };
    // The picks alternate so that the gizmo moves to a new object each time. The last one slides
    // 30 pixels while held, which would shift the cube if the press had been taken as a drag.
    for (const Pick& pick : {Pick{sphere, 0.0f}, Pick{cube, 0.0f}, Pick{sphere, 0.0f}, Pick{cube, 30.0f}})
    {
        SCOPED_TRACE(pick.object->GetName());
        pickAt(pick);
        EXPECT_EQ(Names(editor->GetSelection()), std::vector<std::string>{pick.object->GetName()});
    }
    // Exact comparison: a pick must not write the transform at all, not even by a rounding step.
    EXPECT_EQ(sphere->GetTransform()->GetWorldPosition(), spherePlace);
    EXPECT_EQ(cube->GetTransform()->GetWorldPosition(), cubePlace);
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
    EXPECT_FALSE(level->isModified);

    // The mouse rests on the cube's gizmo when the selection is emptied elsewhere: with no gizmo
    // drawn any more, the next click picks.
    const ImVec2 cubeMiddle = ScreenOf(cubePlace);
    // This point lies 40 pixels to the right of the cube's middle, on its x arrow, so the gizmo
    // counts as hovered when it disappears.
    imgui->MoveMouse(ImVec2(std::floor(cubeMiddle.x) + 40.0f, std::floor(cubeMiddle.y)));
    Draw();
    editor->GetSelection().clear();
    // This frame is drawn with an empty selection, so no gizmo is there to claim the click that
    // follows.
    Draw();
    pickAt(Pick{sphere, 0.0f});
    EXPECT_EQ(Names(editor->GetSelection()), std::vector<std::string>{"Sphere"});
    editor->GetSelection() = {cube};
    Draw();

    // The gizmo still takes a press on its handle as the start of its drag.
    DragX(Vec3D(-2.0f, -1.0f, 0.0f), 1.0f);
    // One unit from -2 gives -1, within the tolerance for whole-pixel travel.
    EXPECT_NEAR(cube->GetTransform()->GetWorldPosition().x, -1.0f, 0.05f);
}

// Applies three values to three paths, the middle of which leads to no object, and checks that the
// two others still get theirs.
TEST_F(SceneGizmoTest, UndoSkipsAnObjectWhosePathNoLongerResolves)
{
    GameObject* a = Spawn("A");
    GameObject* b = Spawn("B");
    b->GetTransform()->SetWorldPosition(Vec3D(1.0f, 0.0f, 0.0f));
    // Paths and values belong together by position. The object b must receive the third value, 6;
    // getting 7 would mean that a skipped path had shifted the rest.
    const std::vector<std::list<unsigned long long>> paths = {a->GetHierarchyInfoWithLevel(),
                                                              {999, 0}, b->GetHierarchyInfoWithLevel()};
    level->isModified = false;
    EditorSceneWindow::ApplyGizmoValues(ImGuizmo::TRANSLATE, ImGuizmo::WORLD, paths,
                                        {Vec3D(5.0f, 0.0f, 0.0f), Vec3D(7.0f, 0.0f, 0.0f), Vec3D(6.0f, 0.0f, 0.0f)});
    ExpectNear3(a->GetTransform()->GetWorldPosition(), Vec3D(5.0f, 0.0f, 0.0f), 1e-5f);
    ExpectNear3(b->GetTransform()->GetWorldPosition(), Vec3D(6.0f, 0.0f, 0.0f), 1e-5f);
    EXPECT_TRUE(level->isModified);
}

// Drags two objects together with Ctrl held, chosen so that one snaps back to where it was. The
// move must still be recorded for the other.
TEST_F(SceneGizmoTest, CtrlSnapsTheMovedAxesAndOneUnmovedObjectDoesNotLoseTheTask)
{
    // a snaps back onto its old whole x; b moves onto the next whole unit. Neither's y moved.
    GameObject* a = Spawn("A");
    // The y value of 0.25 isn't a multiple of the step. It must survive, because snapping applies
    // to the axes that moved.
    a->GetTransform()->SetWorldPosition(Vec3D(0.0f, 0.25f, 0.0f));
    GameObject* b = Spawn("B");
    b->GetTransform()->SetWorldPosition(Vec3D(0.6f, 0.25f, 0.0f));
    editor->GetSelection() = {a, b};
    Access::Gizmo(*scene).snapValue = 1.0f;
    Draw();

    // The pivot is the middle of the two, (0.3, 0.25). Moved by 0.3, a stands at 0.3 and rounds
    // back to 0, while b stands at 0.9 and rounds to 1.
    DragX(Vec3D(0.3f, 0.25f, 0.0f), 0.3f, true);
    ExpectNear3(a->GetTransform()->GetWorldPosition(), Vec3D(0.0f, 0.25f, 0.0f), 1e-5f);
    EXPECT_FLOAT_EQ(b->GetTransform()->GetWorldPosition().x, 1.0f);
    EXPECT_NEAR(b->GetTransform()->GetWorldPosition().y, 0.25f, 1e-6f);

    EditorTaskSystem::Undo();
    Draw();
    // Undo brings b back to its unsnapped start. If the task had been dropped because a didn't
    // move, b would stay at 1.
    EXPECT_FLOAT_EQ(b->GetTransform()->GetWorldPosition().x, 0.6f);
}

// Selects a parent together with its child. The child already follows its parent, so applying the
// drag to it as well would move it twice.
TEST_F(SceneGizmoTest, AChildOfASelectedParentMovesOnlyWithItsParent)
{
    GameObject* parent = Spawn("Parent");
    GameObject* child = Spawn("Child", parent);
    child->GetTransform()->SetWorldPosition(Vec3D(0.0f, 1.0f, 0.0f));
    editor->GetSelection() = {parent, child};
    Draw();

    // The pivot is the parent alone.
    DragX(Vec3D(), 2.0f);
    // The child is compared with the distance the parent really moved, which allows a tighter
    // tolerance than comparing both with 2.
    const float step = parent->GetTransform()->GetWorldPosition().x;
    EXPECT_NEAR(step, 2.0f, 0.05f);
    EXPECT_NEAR(child->GetTransform()->GetWorldPosition().x, step, 1e-4f);
}

// Checks how a local gizmo finds its direction for two objects with different rotations.
TEST_F(SceneGizmoTest, ALocalGizmoAveragesAnglesOnTheCircle)
{
    // 350 and 10 degrees about z meet at 0, so the local x arrow points right, as the world's.
    GameObject* a = Spawn("A");
    // A plain average of 350 and 10 would be 180 and turn the x arrow to the left, away from the
    // point DragX presses.
    a->GetTransform()->SetLocalRotation(Vec3D(0.0f, 0.0f, 350.0f));
    GameObject* b = Spawn("B");
    b->GetTransform()->SetLocalRotation(Vec3D(0.0f, 0.0f, 10.0f));
    editor->GetSelection() = {a, b};
    Access::Gizmo(*scene).gizmoSpace = ImGuizmo::LOCAL;
    Draw();

    DragX(Vec3D(), 2.0f);
    EXPECT_NEAR(a->GetTransform()->GetLocalPosition().x, 2.0f, 0.05f);
    EXPECT_NEAR(b->GetTransform()->GetLocalPosition().x, 2.0f, 0.05f);
    // If the averaged direction were off, part of the movement would go into y.
    EXPECT_NEAR(a->GetTransform()->GetLocalPosition().y, 0.0f, 1e-3f);
}

// Draws the gizmo in four views at once and drags it in one of them, which must move the object
// once and record one task.
TEST_F(SceneGizmoTest, FourViewsShareOneDragThatMovesTheSelectionOnce)
{
    Access::ViewType(*scene) = EditorSceneWindow::All;
    GameObject* cube = Spawn("Cube");
    editor->GetSelection().push_back(cube);
    Draw();
    // The new layout changed the view the drag works in, so the free camera is updated before its
    // matrices are used to place the mouse.
    Camera(0).camera->UpdateCamera(false);

    // Every view draws the gizmo; the drag in the free view moves the cube by its travel once.
    DragX(Vec3D(), 2.0f);
    EXPECT_NEAR(cube->GetTransform()->GetWorldPosition().x, 2.0f, 0.1f);
    EXPECT_FLOAT_EQ(cube->GetTransform()->GetWorldPosition().y, 0.0f);
    // One group holding one task. A view that applied or recorded the drag for itself would add to
    // these counts.
    ASSERT_EQ(EditorTaskSystem::undoGroups.size(), 1u);
    EXPECT_EQ(EditorTaskSystem::undoGroups.back().size(), 1u);
}

// While the game is playing, a drag still changes the object but leaves no undo step.
TEST_F(SceneGizmoTest, ADragWhileTheGamePlaysMovesButRecordsNothing)
{
    GameObject* cube = Spawn("Cube");
    editor->GetSelection().push_back(cube);
    gameWindow->isPlaying = true;
    Draw();

    DragX(Vec3D(), 2.0f);
    EXPECT_NEAR(cube->GetTransform()->GetWorldPosition().x, 2.0f, 0.05f);
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
    // Put back so that the fixture's game window isn't left in the playing state for the
    // tear-down.
    gameWindow->isPlaying = false;
}

// What the components of the objects heard of a neighbour's change: "member@owner".
std::vector<std::string> neighbourCalls;

// Writes down each change it hears about in a neighbouring component, together with the name of
// its own object. The tests can then read off who was told, what changed and in which order.
class NeighbourRecorder : public Component
{
public:
    void editorNeighbourVarCallback(const ClassMemberVarData& member, PrimoraClass&) override
    {
        neighbourCalls.push_back(member.name + "@" + GetGameObject()->GetName());
    }

private:
    void VirtualOnAwake() override {}

    VESPER_ALLOCATION_FAMILY(NeighbourRecorder, "class NeighbourRecorder");
};

// Applies gizmo values for different operations and spaces and checks the name of the transform
// member that the components are told about.
TEST_F(SceneGizmoTest, AppliedValuesTellTheObjectAndItsChildrenWhichTransformMemberChanged)
{
    GameObject* parent = Spawn("Parent");
    parent->AddComponent<NeighbourRecorder>();
    GameObject* child = Spawn("Child", parent);
    child->AddComponent<NeighbourRecorder>();
    struct Row
    {
        ImGuizmo::OPERATION type;
        ImGuizmo::MODE space;
        const char* member;
    };
    // The operation and the space together select the member: translating in world space reports
    // worldPosition, in local space localPosition.
    const Row rows[] = {
        {ImGuizmo::TRANSLATE, ImGuizmo::WORLD, "worldPosition"},
        {ImGuizmo::TRANSLATE, ImGuizmo::LOCAL, "localPosition"},
        {ImGuizmo::ROTATE, ImGuizmo::LOCAL, "localRotation"},
        {ImGuizmo::SCALE, ImGuizmo::WORLD, "worldScale"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.member);
        // The list is global and keeps growing, so it is emptied before each row.
        neighbourCalls.clear();
        // Only the parent's path is passed in. The child hears of the change because it stands
        // below the parent, and after it.
        EditorSceneWindow::ApplyGizmoValues(row.type, row.space, {parent->GetHierarchyInfoWithLevel()},
                                            {Vec3D(1.0f, 1.0f, 1.0f)});
        const std::string member = row.member;
        EXPECT_EQ(neighbourCalls, (std::vector<std::string>{member + "@Parent", member + "@Child"}));
    }
}

// [SECTION] Picking

// The Select tool's clicks, with the id lookup stood in for: it records each pixel it is asked
// for and answers with the object the test put under the mouse.
class ScenePickTest : public SceneWindowTest
{
protected:
    void SetUp() override
    {
        SceneWindowTest::SetUp();
        // Fixes the size that view positions are scaled to, so the expected pixels can be computed
        // in the test.
        engine->windowSize = Vec2D(1280.0f, 720.0f);
        // Replaces the window's own lookup. Storing the pixel before answering lets a test count
        // the lookups as well as check where they went.
        scene->objectAtPixel = [this](int x, int y) {
            asked.emplace_back(x, y);
            return underMouse;
        };
        Draw();
    }

    // A click of button b at (x, y) inside a view's image, Ctrl held when asked.
    void Click(const char* view, int b, bool ctrl, float x = 40.0f, float y = 40.0f)
    {
        // The mouse arrives a frame before the press, so the view under it is already known as
        // hovered when the button goes down.
        imgui->MoveMouse(Inside(view, x, y));
        Draw();
        if (ctrl)
            Input::inputMap[static_cast<int>(KeyCode::Ctrl)] = KeyState::Pressed;
        Button(b, true);
        Draw();
        Button(b, false);
        Draw();
        // Ctrl stays down through the release and comes up in a frame of its own, so the next
        // click starts without it.
        Input::inputMap[static_cast<int>(KeyCode::Ctrl)] = KeyState::Up;
        Draw();
    }

    // Translates a region's name into its view. A name other than the three side views gives Free,
    // which covers the free view's "##".
    static EditorSceneWindow::ViewType ViewOf(const std::string& region)
    {
        return region == "Side" ? EditorSceneWindow::Side
               : region == "Top" ? EditorSceneWindow::Top
               : region == "Front" ? EditorSceneWindow::Front
                                   : EditorSceneWindow::Free;
    }

    GameObject* underMouse = nullptr;
    std::vector<std::pair<int, int>> asked;
};

// Runs clicks with different tools, buttons and Ctrl states against a given selection and compares
// the selection afterwards, along with whether the lookup was used.
TEST_F(ScenePickTest, ClicksReplaceOrToggleTheSelectionAndOnlyTheSelectToolsLeftButtonPicks)
{
    GameObject* a = Spawn("A");
    GameObject* b = Spawn("B");
    GameObject* c = Spawn("C");
    struct Row
    {
        const char* name;
        EditorSceneWindow::Tool tool;
        int button;
        bool ctrl;
        std::list<GameObject*> before;
        GameObject* hit;
        std::vector<std::string> after;
        bool looksUp;
    };
    // Without Ctrl the hit replaces the selection, and empty space clears it. With Ctrl the hit is
    // added, or removed if it was there: A and B with a Ctrl click on A leave B. The last three
    // rows must not even ask what is under the mouse.
    const Row rows[] = {
        {"empty space", EditorSceneWindow::Select, 0, false, {a}, nullptr, {}, true},
        {"one of several selected", EditorSceneWindow::Select, 0, false, {a, b}, b, {"B"}, true},
        {"an unselected object", EditorSceneWindow::Select, 0, false, {a}, c, {"C"}, true},
        {"Ctrl on a selected object", EditorSceneWindow::Select, 0, true, {a, b}, a, {"B"}, true},
        {"Ctrl on an unselected object", EditorSceneWindow::Select, 0, true, {a}, c, {"A", "C"}, true},
        {"Ctrl on empty space", EditorSceneWindow::Select, 0, true, {a}, nullptr, {"A"}, true},
        {"the Move tool", EditorSceneWindow::Move, 0, false, {a}, b, {"A"}, false},
        {"the right button", EditorSceneWindow::Select, 1, false, {a}, b, {"A"}, false},
        {"the middle button", EditorSceneWindow::Select, 2, false, {a}, b, {"A"}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Access::Tool(*scene) = row.tool;
        // Selection, hit and recorded pixels are set afresh for each row, so no row depends on
        // what the previous click left behind.
        editor->GetSelection() = row.before;
        underMouse = row.hit;
        asked.clear();
        Click("##", row.button, row.ctrl);
        EXPECT_EQ(Names(editor->GetSelection()), row.after);
        // One look-up, on the press frame only.
        EXPECT_EQ(asked.size(), row.looksUp ? 1u : 0u);
    }
    // Picking is no editor task: nothing to undo.
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
}

// Holds the left button, moves the mouse and looks in the view's draw data for the rectangle
// between the two points.
TEST_F(ScenePickTest, TheSelectToolDrawsItsGreyRectangleFromThePressToTheMouse)
{
    imgui->MoveMouse(Inside("##", 40.0f, 40.0f));
    Draw();
    Button(0, true);
    Draw();
    imgui->MoveMouse(Inside("##", 90.0f, 70.0f));
    Draw();
    ImGuiWindow* region = FindChildRegion("##");
    ASSERT_NE(region, nullptr);
    // The colour is how the rectangle is told from everything else in the draw list, so it has to
    // match the tool's colour exactly after conversion to 8 bits a channel; 0.478431 becomes 122.
    const ImU32 grey = ImGui::ColorConvertFloat4ToU32(ImVec4(0.478431f, 0.478431f, 0.478431f, 1.0f));
    const ImVec2 press = Inside("##", 40.0f, 40.0f);
    const ImVec2 mouse = Inside("##", 90.0f, 70.0f);
    bool nearPress = false;
    bool nearMouse = false;
    // Scans the vertices ImGui will draw. A corner counts as found if a grey vertex lies within 2
    // pixels of it, which leaves room for the line's thickness.
    for (const ImDrawVert& v : region->DrawList->VtxBuffer)
    {
        if (v.col != grey)
            continue;
        nearPress = nearPress || (std::fabs(v.pos.x - press.x) < 2.0f && std::fabs(v.pos.y - press.y) < 2.0f);
        nearMouse = nearMouse || (std::fabs(v.pos.x - mouse.x) < 2.0f && std::fabs(v.pos.y - mouse.y) < 2.0f);
    }
    EXPECT_TRUE(nearPress);
    EXPECT_TRUE(nearMouse);
    Button(0, false);
    Draw();
    // It is only drawn: a drag asks for the press's pixel once, not for what the rectangle covers.
    EXPECT_EQ(asked.size(), 1u);
}

// Clicks at chosen points in different layouts and checks that the lookup receives the matching
// pixel of a window-sized image, counted from the bottom left.
TEST_F(ScenePickTest, ThePixelIsThePressInTheClickedViewsOwnImageWithItsOriginAtTheBottomLeft)
{
    struct Row
    {
        EditorSceneWindow::ViewType layout;
        const char* view;
        float x;
        float y;
    };
    const Row rows[] = {
        {EditorSceneWindow::Free, "##", 0.0f, 0.0f},
        {EditorSceneWindow::Free, "##", 100.0f, 30.0f},
        {EditorSceneWindow::All, "##", 20.0f, 50.0f},
        {EditorSceneWindow::All, "Side", 20.0f, 50.0f},
        {EditorSceneWindow::All, "Top", 150.0f, 10.0f},
        {EditorSceneWindow::All, "Front", 300.0f, 200.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.view) + " at " + std::to_string(row.x) + ", " + std::to_string(row.y));
        Access::ViewType(*scene) = row.layout;
        // The new layout must be drawn before the view size and the region are read, and the list
        // is emptied after that.
        Draw();
        asked.clear();
        const Vec2D size = Access::ViewSize(*scene);
        // The view's origin: 5 pixels in and below the 27-pixel bar, the grid's cells 5 apart.
        const int cell = row.layout == EditorSceneWindow::All ? static_cast<int>(ViewOf(row.view)) : 0;
        // Whole-number division picks the row: Front is cell 3, so column 1 and row 1, one view
        // size and gap to the right and down.
        const ImVec2 origin((cell % 2) * (size.x + 5.0f) + 5.0f, 27.0f + (cell / 2) * (size.y + 5.0f));
        const ImVec2 press = Inside(row.view, row.x, row.y);
        Click(row.view, 0, false, row.x, row.y);
        ASSERT_EQ(asked.size(), 1u);
        // The position in the view is scaled by the window's size over the view's size and cut to
        // a whole number. In a view 640 wide, 100 pixels in would become 200. For y the distance
        // to the lower edge is scaled.
        EXPECT_EQ(asked[0].first, static_cast<int>((press.x - origin.x) * (1280.0f / size.x)));
        EXPECT_EQ(asked[0].second, static_cast<int>((size.y - (press.y - origin.y)) * (720.0f / size.y)));
    }
}

// [SECTION] Debug drawing and the post-render step

// What DebugDraw was called on, in order: the owner's name, or "box " / "flat " and the owner's
// name for the colliders.
std::vector<std::string> debugDrawn;

// Leaves its object's name in the log when asked to draw, so the order of the log is the order of
// the calls.
class DrawRecorder : public Component
{
public:
    void DebugDraw() override { debugDrawn.push_back(GetGameObject()->GetName()); }

private:
    void VirtualOnAwake() override {}

    VESPER_ALLOCATION_FAMILY(DrawRecorder, "class DrawRecorder");
};

// Keeps BoxCollider's behaviour apart from DebugDraw, so the window treats it as a 3D collider
// while the test sees when it is drawn.
class RecordingBox : public BoxCollider
{
public:
    void DebugDraw() override { debugDrawn.push_back("box " + GetGameObject()->GetName()); }

    VESPER_ALLOCATION_FAMILY(RecordingBox, "class RecordingBox");
};

// The 2D counterpart of the recording box, with a prefix of its own so that the two kinds can be
// told apart.
class RecordingSprite : public SpriteCollider
{
public:
    void DebugDraw() override { debugDrawn.push_back("flat " + GetGameObject()->GetName()); }

    VESPER_ALLOCATION_FAMILY(RecordingSprite, "class RecordingSprite");
};

// Fills a level with selected, hidden, disabled and ghost objects and compares the full sequence
// of debug draw calls for each collider filter.
TEST_F(SceneWindowTest, TheSelectionDrawsItsActiveSubtreeAndTheCollidersPassTheFilter)
{
    GameObject* selected = Spawn("Sel");
    selected->AddComponent<DrawRecorder>();
    selected->AddComponent<RecordingBox>();
    GameObject* child = Spawn("SelChild", selected);
    child->AddComponent<DrawRecorder>();
    // A second, disabled recorder on the same child. If disabled components were drawn, "SelChild"
    // would appear twice.
    child->AddComponent<DrawRecorder>()->SetIsEnabled(false);
    GameObject* hidden = Spawn("SelHidden", selected);
    hidden->AddComponent<DrawRecorder>();
    // The kid itself is active and enabled, so it stays out of the log only because its parent is
    // switched off.
    Spawn("SelHiddenKid", hidden)->AddComponent<DrawRecorder>();
    hidden->SetActive(false);
    Spawn("Solid")->AddComponent<RecordingBox>();
    Spawn("Ghostly")->AddComponent<RecordingBox>()->isGhost = true;
    Spawn("Flat")->AddComponent<RecordingSprite>();
    Spawn("Off")->AddComponent<RecordingBox>()->SetIsEnabled(false);
    // A collider under an inactive parent is hidden with it, though its own object is active.
    GameObject* parent = Spawn("Parent");
    Spawn("Buried", parent)->AddComponent<RecordingBox>();
    parent->SetActive(false);
    // An inactive selected object draws nothing.
    GameObject* asleep = Spawn("Asleep");
    asleep->AddComponent<DrawRecorder>();
    asleep->SetActive(false);
    editor->GetSelection() = {selected, asleep};

    using V = std::vector<std::string>;
    // The selected subtree is drawn whatever the filter says: an object's components in the order
    // they were added, then its child's. The box of the selected object belongs to this list too.
    const V selection = {"Sel", "box Sel", "SelChild"};
    struct Row
    {
        EditorSceneWindow::DrawCollider filter;
        V colliders;
    };
    // These follow the selection's calls, so with NonGhost or Both "box Sel" appears a second
    // time. The disabled and the buried box must be missing from the rows.
    const Row rows[] = {
        {EditorSceneWindow::None, {}},
        {EditorSceneWindow::NonGhost, {"box Sel", "box Solid", "flat Flat"}},
        {EditorSceneWindow::Ghost, {"box Ghostly"}},
        {EditorSceneWindow::Both, {"box Sel", "box Solid", "box Ghostly", "flat Flat"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.filter));
        Access::Colliders(*scene) = row.filter;
        // Emptied right before the frame, so the log holds the calls of exactly one Draw.
        debugDrawn.clear();
        Draw();
        V expected = selection;
        expected.insert(expected.end(), row.colliders.begin(), row.colliders.end());
        EXPECT_EQ(debugDrawn, expected);
    }
}

// Uses play-once animations as a probe for the post-render step: their finished flag shows which
// renderers the step reached.
TEST_F(SceneWindowTest, ThePostRenderStepReachesTheWholeSelectedSubtreeUnlessTheGamePlays)
{
    GameObject* selected = Spawn("Animated");
    MeshRenderer* own = selected->AddComponent<MeshRenderer>();
    selected->AddComponent<DrawRecorder>();
    GameObject* child = Spawn("Kid", selected);
    MeshRenderer* kid = child->AddComponent<MeshRenderer>();
    // Inactive on purpose. The step covers the whole subtree, unlike the debug drawing, which
    // leaves inactive objects out.
    child->SetActive(false);
    MeshRenderer* other = Spawn("Unselected")->AddComponent<MeshRenderer>();
    editor->GetSelection() = {selected};
    // A play-once clip that is not running finishes at the next post-update.
    const auto arm = [&] {
        // Arms the three renderers again before each frame, so that a finished flag after the Draw
        // comes from that frame.
        for (MeshRenderer* renderer : {own, kid, other})
            renderer->SetAnimationPlayOnce(true);
    };

    arm();
    Draw();
    EXPECT_TRUE(own->GetAnimPlayFinish());
    EXPECT_TRUE(kid->GetAnimPlayFinish()) << "inactive descendants too";
    // This renderer isn't below the selected object, so its flag staying false shows that the step
    // is limited to the selection.
    EXPECT_FALSE(other->GetAnimPlayFinish());

    // While the game plays its window runs the post-update; the debug drawing goes on.
    gameWindow->isPlaying = true;
    arm();
    debugDrawn.clear();
    Draw();
    EXPECT_FALSE(own->GetAnimPlayFinish());
    EXPECT_FALSE(kid->GetAnimPlayFinish());
    // Only the selected object carries a recorder, so a single entry shows that the debug drawing
    // ran once in a playing frame.
    EXPECT_EQ(debugDrawn, std::vector<std::string>{"Animated"});
    gameWindow->isPlaying = false;
}

// A drag of file from a source outside the scene window, carried over the free view and released there.
void DropOnFreeView(SceneWindowTestDraw draw, ImGuiHeadless& imgui, EditorDragDropSystem& dragDrop,
                    EditorProjectSystem::AssetInfo& file)
{
    // One full frame with the source window drawn before the scene window. The source has to be
    // submitted in every frame of the drag, so that BeginDrag goes on running while the mouse is
    // away.
    const auto frame = [&] {
        draw([&] {
            // Lies beyond the scene window's 806 by 626 pixels, so the drag starts outside and the
            // press doesn't reach a view.
            ImGui::SetNextWindowPos(ImVec2(820.0f, 640.0f));
            ImGui::SetNextWindowSize(ImVec2(200.0f, 60.0f));
            ImGui::Begin("Source", nullptr, ImGuiWindowFlags_NoDecoration);
            ImGui::SetCursorPos(ImVec2(10.0f, 10.0f));
            ImGui::Button("file", ImVec2(100.0f, 40.0f));
            // Comes straight after the button, which makes the button the item the drag starts
            // from.
            dragDrop.BeginDrag(EditorDragDropSystem::WindowProjectFile, &file);
            ImGui::End();
        });
    };
    // The button covers 830 to 930 by 650 to 690, so this point is on it. One frame to hover and
    // one to press come before the movement.
    imgui.MoveMouse(ImVec2(860.0f, 670.0f));
    frame();
    imgui.IO().MouseDown[0] = true;
    frame();
    // The mouse crosses the view in steps with a frame at each. The last step is a small one, so
    // the view has already been hovered for a frame when the button is released.
    for (const ImVec2& at : {ImVec2(600.0f, 500.0f), ImVec2(200.0f, 250.0f), ImVec2(210.0f, 250.0f)})
    {
        imgui.MoveMouse(at);
        frame();
    }
    imgui.IO().MouseDown[0] = false;
    // The first frame sees the release and delivers the drop; the second lets what follows from it
    // finish.
    frame();
    frame();
}

// Drops an audio file on the free view and checks through the task history that its create command
// ran one time.
TEST_F(SceneWindowTest, AProjectFileDroppedOnAViewBecomesAnObjectOfTheCurrentLevel)
{
    // The mouse is parked outside the scene window and the window drawn once, so the views exist
    // before the drag begins.
    imgui->MoveMouse(ImVec2(900.0f, 650.0f));
    Draw();
    EditorProjectSystem::AssetInfo file;
    file.path = "data/sounds/hum.ogg";
    file.type = EditorProjectSystem::FileTypes::Audio;
    DropOnFreeView([this](const std::function<void()>& before) { Draw(before); }, *imgui, DragDrop(), file);
    // The drop ran the audio file's create command once.
    int creates = 0;
    // Counts over the whole history, since a command that ran twice could sit in one entry or in
    // two.
    for (const EditorTaskSystem::HistoryEntry& entry : EditorTaskSystem::taskHistory)
        creates += static_cast<int>(std::count(entry.begin(), entry.end(), "Create Audio GameObject"));
    EXPECT_EQ(creates, 1);
    EXPECT_FALSE(DragDrop().IsDragging());
}

// Saves an object with a child as an archetype, drops the file on a view and checks the new
// object, the undo step and the auto-save.
TEST_F(SceneWindowTest, AnArchetypeDroppedOnAViewIsAnEditLikeAnyOther)
{
    ScratchFolder folder;
    std::filesystem::create_directories("data/Archetypes");
    GameObject* prefab = Spawn("ButterflyTrail");
    Spawn("Wing", prefab);
    const std::string path = EditorObjectAccess::SaveAsArchetype(*prefab, "data/Archetypes/ButterflyTrail.vpa");
    ASSERT_FALSE(path.empty());
    // The source object is removed after saving, so whatever stands in the level later was made by
    // the drop.
    EditorObjectAccess::DestroyAndDelete(*prefab);
    Level* level = game->currentLevel;
    level->isModified = false;

    imgui->MoveMouse(ImVec2(900.0f, 650.0f));
    Draw();
    EditorProjectSystem::AssetInfo file;
    file.path = path;
    file.type = EditorProjectSystem::FileTypes::Archetype;
    DropOnFreeView([this](const std::function<void()>& before) { Draw(before); }, *imgui, DragDrop(), file);
    // The auto-save has to be finished before its file is read below.
    EditorTaskSystem::WaitForAutoSave();

    // One copy, linked to its file, selected, its level marked, as one undo step.
    ASSERT_EQ(Names(level->GetRootGameObjectList()), std::vector<std::string>{"ButterflyTrail"});
    GameObject* copy = level->GetRootGameObjectList().front();
    EXPECT_EQ(copy->GetArchetypePath(), path);
    EXPECT_EQ(copy->GetChildrens().size(), 1u);
    EXPECT_EQ(editor->GetSelection(), std::list<GameObject*>{copy});
    EXPECT_TRUE(level->isModified);
    ASSERT_EQ(EditorTaskSystem::undoGroups.size(), 1u);
    EXPECT_EQ(EditorTaskSystem::undoGroups.back().front().name, "Instantiate Archetype");
    // The auto-save holds it.
    std::list<Level*> saved;
    // Reads the saved file into separate levels, apart from the running one. They belong to the
    // test, which deletes them after the comparison.
    ASSERT_TRUE(EditorEngine::LoadMultiLevel(saved, "AutoSave.vpas"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(Names(saved.front()->GetRootGameObjectList()), std::vector<std::string>{"ButterflyTrail"});
    for (Level* read : saved)
        delete read;

    EditorTaskSystem::Undo();
    // Undo is a queued task as well; no drawing is needed here, so running the engine's frame is
    // enough.
    RunFrame();
    EXPECT_TRUE(level->GetRootGameObjectList().empty());
    EditorTaskSystem::Redo();
    RunFrame();
    EXPECT_EQ(Names(level->GetRootGameObjectList()), std::vector<std::string>{"ButterflyTrail"});
    // Redo may start another auto-save, so the test waits again before the scratch folder goes
    // away at the end of its scope.
    EditorTaskSystem::WaitForAutoSave();
    editor->GetSelection().clear();
    // The loaded archetype would otherwise stay in the engine's static asset tables and be there
    // for the next test.
    AssetEngine::UnloadAll();
    AssetEngine::assetMaps.clear();
}
} // namespace
} // namespace editortest
