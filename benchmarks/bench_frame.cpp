// Whole frames of the renderer at 1280x720: a floor with 36 cubes and 12 spheres on it, a sun
// with shadows, four point lights and an ambient light, the night sky box, the camera circling
// the scene. Two settings, interleaved in blocks: the renderer's defaults, and the defaults with
// shadows at Mid and depth of field off. Each frame (mesh-renderer update, Render, RenderFinal,
// glFinish, buffer swap) is timed whole; in every third frame, which waits for each pass to end,
// timer queries split the frame pass by pass ("post" is the bloom blur, "hdr" the composite after
// it), with the draw calls of each pass.
// Run from the worktree root (it reads data/) under Xvfb:
//   ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" build/release/benchmarks/bench_frame

#include "frametiming.h"

#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/ambientlight.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/cubemap.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "systems/graphics/pointlight.h"
#include "systems/platform/platform.h"
#include "systems/platform/platformwindow.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

// The engine object's window and platform are set by hand, as the drawing tests do.
struct VesperEngineTestAccess
{
    // The engine takes over the window, and the one it held before is destroyed. Passing null at
    // the end of main closes the window that way.
    static void SetWindow(VesperEngine& engine, std::unique_ptr<PlatformWindow> window)
    {
        engine.window = std::move(window);
    }
    // The engine gets a plain pointer here. Main keeps the ownership, so the platform has to
    // outlive the engine's use of it.
    static void SetPlatform(VesperEngine& engine, Platform* platform) { engine.platform = platform; }
    static PlatformWindow* Window(VesperEngine& engine) { return engine.window.get(); }
};

namespace
{
using namespace frametiming;
constexpr int width = 1280;
constexpr int height = 720;
// Four rounds of 30 frames give 120 counted frames per setting. One in three goes to the passes,
// which leaves 80 frame times and 40 pass samples.
constexpr int rounds = 4;
constexpr int framesPerBlock = 30;

// Kept outside main so that the pass marker, a lambda without captures, can reach it.
PassTimer passTimer;

// One configuration together with the samples gathered under it. Both time lists grow by one entry
// per plain frame, while the passes fill from the finishing frames.
struct Setting
{
    const char* name;
    SHADOWQUALITY shadows;
    bool depthOfField;
    std::vector<double> frames;
    std::vector<double> processor;
    PassTotals passes;
};

// Places an object that draws the given model. The mesh renderer receives the model by name, so
// main enters the models in the renderer's map before it calls this.
GameObject* Shown(Model& model, const char* name, const Vec3D& position, const Vec3D& scale)
{
    GameObject* object = GameObject::InstantiateEmpty(name);
    object->GetTransform()->SetWorldPosition(position);
    object->GetTransform()->SetLocalScale(scale);
    MeshRenderer* shown = object->AddComponent<MeshRenderer>();
    shown->SetModel(model.GetName(), true);
    return object;
}

} // namespace

int main()
{
    // Taken before anything is created, so the time to the first frame includes the window, the
    // renderer and the loading of the models.
    const Clock::time_point programStart = Clock::now();
    const double loadBefore = LoadAverage();
    PlatformSettings platformSettings;
    platformSettings.answerDialogs = true;
    std::unique_ptr<Platform> platform = CreatePlatform(PlatformKind::Sdl, platformSettings);
    auto engine = std::make_unique<VesperEngine>();
    VesperEngineTestAccess::SetPlatform(*engine, platform.get());
    WindowSettings windowSettings;
    windowSettings.title = "bench_frame";
    windowSettings.width = width;
    windowSettings.height = height;
    VesperEngineTestAccess::SetWindow(*engine, platform->CreateWindow(windowSettings));
    engine->windowSize = Vec2D(static_cast<float>(width), static_cast<float>(height));
    engine->rttiSys().Initialize();
    auto game = std::make_unique<GameEngine>();
    GameEngine::gameEngine = game.get();
    GameEngine::loadState = 1;
    Level* level = new Level();
    game->allLevels.push_back(level);
    game->currentLevel = level;

    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    // Without a context there is nothing to measure, so the program ends here with status 1 before
    // any model is loaded.
    if (!GraphicEngine::HasGLObjects())
    {
        std::fputs("bench_frame: no OpenGL context\n", stderr);
        return 1;
    }
    CountInstancedDraws();
    // The renderer gets a pointer to this local object, and just when the faces loaded. The
    // pointer is cleared at the end before the sky is unloaded.
    Cubemap sky;
    if (sky.LoadFaces("data/skyboxes/night/skyboxRead.file"))
        renderer->m_activeCubemap = &sky;

    // These models belong to main, while the renderer's map holds their addresses. They have to
    // leave the map before they go out of scope.
    Model plane, cube, sphere;
    plane.LoadModelData("data/primitives/Plane.qx");
    cube.LoadModelData("data/primitives/Cube.qx");
    sphere.LoadModelData("data/primitives/Sphere.qx");
    for (Model* model : {&plane, &cube, &sphere})
    {
        model->setNoLight(true);
        renderer->m_ModelMap[model->GetName()] = model;
    }
    Shown(plane, "Floor", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(40.0f, 1.0f, 40.0f));
    // A grid of six by six, 300 apart and centred on the origin. Cube 8 is in column 2 and row 1:
    // x is -750 + 600 = -150, z is -450, its height factor is 3 and its centre lies at y = 150.
    for (int i = 0; i < 36; ++i)
    {
        const float x = -750.0f + 300.0f * static_cast<float>(i % 6);
        const float z = -750.0f + 300.0f * static_cast<float>(i / 6);
        const float tall = 1.0f + static_cast<float>(i % 3);
        Shown(cube, "Cube", Vec3D(x, 50.0f * tall, z), Vec3D(1.0f, tall, 1.0f));
    }
    // The spheres stand 30 degrees apart on a circle of radius 1200, outside the outermost cube
    // centres at about 1061. Sphere 3 is at x = 0, z = 1200, up to rounding.
    for (int i = 0; i < 12; ++i)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / 12.0f;
        Shown(sphere, "Sphere", Vec3D(1200.0f * std::cos(angle), 60.0f, 1200.0f * std::sin(angle)),
              Vec3D(1.2f, 1.2f, 1.2f));
    }

    DirectionalLight* sun = new DirectionalLight(Vec3D(-0.5f, -1.0f, -0.3f));
    sun->SetCastShadow(true);
    renderer->AddLight(sun);
    for (int i = 0; i < 4; ++i)
    {
        GameObject* holder = GameObject::InstantiateEmpty("Lamp");
        // The remainder picks the side in x and the quotient the side in z, so lamps 0 to 3 stand
        // at (-500, -500), (500, -500), (-500, 500) and (500, 500).
        holder->GetTransform()->SetWorldPosition(Vec3D(i % 2 ? 500.0f : -500.0f, 250.0f, i / 2 ? 500.0f : -500.0f));
        PointLight* lamp = new PointLight();
        lamp->SetTransform(holder->GetTransform());
        lamp->setLightColor(Color(1.0f, 0.8f, 0.6f, 1.0f));
        renderer->AddLight(lamp);
    }
    renderer->AddLight(new AmbientLight());

    GameObject* cameraObject = GameObject::InstantiateEmpty("Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    GameObject* centre = GameObject::InstantiateEmpty("Centre");
    centre->GetTransform()->SetWorldPosition(Vec3D(0.0f, 100.0f, 0.0f));
    renderer->SetActiveCamera(camera);
    renderer->ModelRendererUpdate();
    renderer->GraphicPreprocess();
    GraphicEngine::passMarker = [](const char* pass) { passTimer.Mark(pass); };
    PlatformWindow* window = VesperEngineTestAccess::Window(*engine);

    int frameNumber = 0;
    // Draws one frame and returns its milliseconds. A null setting marks a frame whose samples are
    // not kept, though it still moves the camera and the three-frame cycle on.
    const auto frame = [&](Setting* setting) {
        // The angle follows the global frame number, so it does not restart with a block. The 249
        // frames cover 2.48 radians, and the two settings see neighbouring stretches of the same
        // path.
        const float angle = 0.01f * static_cast<float>(frameNumber++);
        cameraObject->GetTransform()->SetWorldPosition(Vec3D(1800.0f * std::cos(angle), 600.0f, 1800.0f * std::sin(angle)));
        camera->LookAt(centre);
        // The clock starts after the camera has moved, which keeps the benchmark's own positioning
        // out of the frame time.
        const Clock::time_point start = Clock::now();
        const double processorStart = ProcessorMilliseconds();
        renderer->ModelRendererUpdate();
        renderer->Render(GAME);
        renderer->RenderFinal();
        renderer->ModelRendererPostUpdate();
        // Waits until the graphics work is done. Without it, work still queued could be charged to
        // the next frame.
        glFinish();
        window->SwapBuffers();
        const double ms = Milliseconds(Clock::now() - start);
        // Plain frames give the frame times, finishing ones (every third) the passes.
        if (setting && !passTimer.finishing)
        {
            setting->frames.push_back(ms);
            setting->processor.push_back(ProcessorMilliseconds() - processorStart);
        }
        // Called after each frame, kept or not. It gets a place for the totals when the frame was
        // a finishing one and belongs to a setting.
        passTimer.Collect(setting && passTimer.finishing ? &setting->passes : nullptr);
        // This decides about the next frame. The number has already been raised, so after frame 3
        // the fourth waits for its passes, then the seventh and so on.
        passTimer.finishing = frameNumber % 3 == 0;
        return ms;
    };

    const double firstFrame = frame(nullptr);
    const double startToFirstFrame = Milliseconds(Clock::now() - programStart);

    Setting settings[2] = {{"defaults", High, true, {}, {}, {}},
                           {"shadows Mid, no depth of field", Mid, false, {}, {}, {}}};
    // The renderer starts with its defaults, so the very first frame counts as the first of that
    // setting. The second entry is filled at the first switch.
    double firstOfSetting[2] = {firstFrame, 0.0};
    for (int round = 0; round < rounds; ++round)
        for (int s = 0; s < 2; ++s)
        {
            renderer->SetShadowQuality(settings[s].shadows);
            renderer->DOFEnabled = settings[s].depthOfField;
            // The first frame after a switch also pays for the rebuilt shadow maps.
            const double switched = frame(nullptr);
            // Later switches are drawn as well but their times are dropped, since the report is
            // about the first frame under each setting.
            if (round == 0 && s == 1)
                firstOfSetting[1] = switched;
            for (int i = 0; i < framesPerBlock; ++i)
                frame(&settings[s]);
        }

    std::printf("load average %.2f before, %.2f after\n", loadBefore, LoadAverage());
    for (const Setting& setting : settings)
        PrintPasses(setting.name, setting.passes);
    std::printf("program start to first frame: %.1f ms\n", startToFirstFrame);
    for (int s = 0; s < 2; ++s)
    {
        const std::vector<double>& frames = settings[s].frames;
        // The division is sound because each setting has 80 frame times by now. Fewer than three
        // frames per block could leave a list empty.
        const double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
        std::printf("%s (min %.2f ms over %zu frames)\n", settings[s].name, Minimum(frames), frames.size());
        std::printf("frame: mean %.2f ms, median %.2f ms, first frame %.2f ms\n", mean, Median(frames),
                    firstOfSetting[s]);
        std::printf("processor per frame: min %.1f ms, median %.1f ms\n", Minimum(settings[s].processor),
                    Median(settings[s].processor));
    }

    // The marker goes first, so that nothing can report a pass to the timer once its resources are
    // released.
    GraphicEngine::passMarker = nullptr;
    passTimer.Release();
    renderer->m_activeCubemap = nullptr;
    sky.OnUnload();
    for (Model* model : {&plane, &cube, &sphere})
    {
        // Taking the models out of the map before the unloading below leaves the renderer with no
        // pointer to objects that main owns.
        renderer->m_ModelMap.erase(model->GetName());
        model->ClearAllMeshInstance();
        model->ClearModelData();
    }
    // The level and the assets go before the game, and the renderer shuts down while the window
    // and its context still exist. The window then closes before its platform is destroyed at the
    // end of main.
    game->UnloadAll();
    AssetEngine::UnloadAll();
    GameEngine::loadState = 0;
    game.reset();
    GameEngine::gameEngine = nullptr;
    GraphicEngine::Shutdown();
    VesperEngineTestAccess::SetWindow(*engine, nullptr);
    VesperEngineTestAccess::SetPlatform(*engine, nullptr);
    engine.reset();
    return 0;
}
