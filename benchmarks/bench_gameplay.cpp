// Frames of a level made in code, played by the real Game: 40 lantern nodes along a path, 300
// static box colliders, the guide swarm flying and the player running the path on held input.
// Reports, per swarm size, microseconds per frame of the behaviours' update and of the 3D physics
// steps of the same frames (the game engine's own timers round each), min and median over runs;
// the sizes take turns run by run. Run from a Release build under Xvfb is not needed (no GL):
//   ALSOFT_DRIVERS=null build/release/benchmarks/bench_gameplay [runs] [frames]
#include "support/playerlevel.h"

#include "systems/core/debug/debug.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/animation.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "systems/input/input.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/capsulecollider.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"
#include "systems/audio/audiosource.h"
#include "systems/graphics/camera.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

struct VesperEngineTestAccess
{
    static void LoadDLL(VesperEngine& engine, bool force) { engine.loadDLL(force); }
};

namespace
{
namespace fs = std::filesystem;

// Both paths serve as names for models made in memory. MakeWings enters its model in the map under
// the path and reads no file.
constexpr const char* figurePath = "data/model/BenchFigure.qx";
constexpr const char* wingsPath = "data/model/BenchWings.qx";
// A fixed step makes each run play the same span of game time, however fast the machine is: 600
// frames are ten seconds.
constexpr float frameTime = 1.0f / 60.0f;

// Gives the model a single mesh with no geometry, added before CollectMeshes runs. The renderer's
// map keeps the address, so the caller's model has to stay alive until the map is cleared.
void MakeWings(Model& wings)
{
    wings.SetAssetPath(wingsPath);
    wings.GetRootNode().m_meshes.emplace_back();
    wings.GetRootNode().m_meshes.back().mID = 0;
    wings.CollectMeshes();
    GraphicEngine::GetGraphicEngine()->m_ModelMap[wingsPath] = &wings;
}

// The level, made while a level change is under way so that it starts as a loaded level does.
void BuildLevel(int butterflies)
{
    GameEngine::loadState = 3;
    // A fixed seed repeats the same pillar positions in each run and for both swarm sizes, so the
    // results differ by the swarm and not by the layout.
    std::mt19937 random(240u);
    std::uniform_real_distribution<float> side(600.0f, 2400.0f);
    std::uniform_real_distribution<float> along(-9000.0f, 9000.0f);
    playerlevel::Box("Floor", Vec3D(0.0f, -5.0f, 0.0f), Vec3D(20000.0f, 10.0f, 20000.0f));
    // Counting from 1 makes 299 pillars, which with the floor gives the 300 boxes named in the
    // report.
    for (int i = 1; i < 300; ++i)
    {
        // Even pillars go to positive x and odd ones to negative, with centres at least 600 from
        // the lantern line. Drawing x in a statement of its own fixes the order in which the two
        // random values are taken.
        const float x = (i % 2 == 0 ? 1.0f : -1.0f) * side(random);
        playerlevel::Box("Pillar " + std::to_string(i), Vec3D(x, 100.0f, along(random)), Vec3D(80.0f, 200.0f, 80.0f));
    }
    // 40 lanterns 400 apart along z both ways from the start, so the path runs wherever she runs.
    for (int i = 0; i < 40; ++i)
    {
        GameObject* lantern = GameObject::InstantiateEmpty("SwingNode " + std::to_string(i));
        // Lantern 0 is at z = -7800 and lantern 39 at 7800. The extra 200 puts the start midway
        // between lanterns 19 and 20, at -200 and 200.
        lantern->GetTransform()->SetWorldPosition(Vec3D(0.0f, 450.0f, 400.0f * static_cast<float>(i - 20) + 200.0f));
        GameObject* glass = GameObject::InstantiateEmpty("LanternLight");
        glass->SetParent(lantern);
        glass->AddComponent<MeshRenderer>();
        lantern->AddComponent<SwingNode>();
    }
    GameObject::InstantiateEmpty("LevelScript")->AddComponent<LevelScript>();
    playerlevel::MakePlayer(Vec3D(0.0f, 30.0f, 0.0f), figurePath);
    GuideManager guides;
    // Set before the component is added, so the number is in place when the first frame starts the
    // level.
    guides.numOfBflies = butterflies;
    GameObject::InstantiateEmpty("GuideManager")->AddComponent(guides);
}

// Averages per frame over one run, in microseconds.
struct RunResult
{
    double behavioursMicros;
    double physicsMicros;
};

// Plays one run with a game and a level of its own. What outlives the game (object ids, key state,
// load state) is put back by hand, so that one run does not affect the next.
RunResult Play(int butterflies, int frames)
{
    auto game = std::make_unique<GameEngine>();
    GameEngine::gameEngine = game.get();
    // Object ids are static and would otherwise go on from the run before. Each run numbers its
    // objects from 1.
    GameObject::GameObjectIDs.clear();
    GameObject::nextID = 1;
    auto* level = new Level();
    // BuildLevel is not told which level to fill, so the current one is set before it is called.
    game->currentLevel = level;
    game->allLevels.push_back(level);
    BuildLevel(butterflies);
    // The first frame starts the level.
    game->time.deltaTime = frameTime;
    // The cost of starting the level falls in this frame, which is not added to the sums.
    game->Update();
    Input::SetKeystateDown(KeyCode::W);
    double behaviours = 0.0, physics = 0.0;
    for (int i = 0; i < frames; ++i)
    {
        // Set again before each update, so that the step is 1/60 s whatever real time the last
        // frame took.
        game->time.deltaTime = frameTime;
        game->Update();
        Input::LateUpdate();
        behaviours += game->time.logicDeltaTime;
        physics += game->time.physicDeltaTime;
    }
    // The key state is static too. Without the release the next run would begin with the key
    // already held.
    Input::SetKeystateUp(KeyCode::W);
    Input::LateUpdate();
    GameEngine::loadState = 0;
    // The game is destroyed while the global pointer still leads to it, so code that runs during
    // the destruction can use it. The pointer is cleared afterwards.
    game.reset();
    GameEngine::gameEngine = nullptr;
    GameObject::GameObjectIDs.clear();
    // The timers count in seconds: 0.3 s over 600 frames becomes 500 microseconds per frame.
    return {behaviours * 1e6 / frames, physics * 1e6 / frames};
}

// Works on a copy, because sorting would disturb the caller's run order. Seven values give the
// fourth and four give the mean of the middle two. The list must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}
} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number reads as 0 and is raised to 1, so there is at least one run and
    // one frame, and no later division by zero.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 600;
    const fs::path previous = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "vesper-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so from here on pattern holds the
    // real folder name.
    if (mkdtemp(pattern.data()) == nullptr)
        return 1;
    fs::current_path(pattern);
    // The copy happens after the change of folder, so the path from the build has to be absolute.
    // A relative one would be looked up in the empty scratch folder.
    fs::copy_file(VESPER_GAME_DLL, "Game.dll");

    int status = 0;
    {
        // The engine lives in this inner block so that it is gone before the folder it loaded the
        // Game from is removed.
        VesperEngine engine;
        engine.rttiSys().Initialize();
        VesperEngineTestAccess::LoadDLL(engine, true);
        if (engine.getDLLPtrs() == nullptr)
        {
            std::fprintf(stderr, "bench_gameplay: Game did not load\n");
            // A failure sets the status and goes on instead of returning, so that the unloading
            // and the removal of the folder still take place.
            status = 1;
        }
        Model figure, wings;
        GraphicEngine::GetGraphicEngine();
        playerlevel::MakeFigure(figure, figurePath);
        MakeWings(wings);
        if (status == 0 && !playerlevel::WriteButterflyArchetype(wingsPath))
            status = 1;

        const int sizes[] = {15, 60};
        std::vector<double> behaviours[2], physics[2];
        // The behaviours' log lines would swamp the figures.
        std::ostringstream quiet;
        // The sizes run as 15, 60, 15, 60 and so on, so a slow change in the machine's load
        // touches both alike. After a failed set-up the loop does not start.
        for (int run = 0; status == 0 && run < runs; ++run)
            for (int s = 0; s < 2; ++s)
            {
                // Diverts C++ stream output alone. The original buffer is put back after the run,
                // and the gathered text is dropped so it does not grow from run to run.
                std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
                const RunResult result = Play(sizes[s], frames);
                std::cout.rdbuf(out);
                quiet.str("");
                behaviours[s].push_back(result.behavioursMicros);
                physics[s].push_back(result.physicsMicros);
            }
        // The minimum and the median need at least one value. The argument check and this
        // condition together guarantee that.
        if (status == 0)
        {
            std::printf("%d runs of %d frames, 40 lanterns, 300 static boxes, the player running\n", runs, frames);
            std::printf("%-12s %14s %14s %14s %14s\n", "butterflies", "behaviours min", "median", "physics min",
                        "median");
            for (int s = 0; s < 2; ++s)
                std::printf("%-12d %14.1f %14.1f %14.1f %14.1f\n", sizes[s],
                            *std::min_element(behaviours[s].begin(), behaviours[s].end()), Median(behaviours[s]),
                            *std::min_element(physics[s].begin(), physics[s].end()), Median(physics[s]));
        }
        AssetEngine::UnloadAll();
        // The map still holds the addresses of figure and wings, which are destroyed at the end of
        // this block, so it is emptied before the renderer shuts down.
        GraphicEngine::GetGraphicEngine()->m_ModelMap.clear();
        GraphicEngine::Shutdown();
    }
    // The program leaves the scratch folder before deleting it, and relative paths mean the
    // starting folder again.
    fs::current_path(previous);
    fs::remove_all(pattern);
    return status;
}
