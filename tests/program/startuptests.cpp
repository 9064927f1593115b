/*
 * Runs VesperEngine::Start in a temporary working folder and checks what start-up, the frame loop
 * and shut-down do, and in which order. The engine reports its progress through the static
 * stepObserver; the fixture records each reported step, hands it to the test's onStep, and injects
 * a quit event once the wanted number of frames has been timed. Much of the state of interest is
 * gone when Start returns, so tests copy it into locals from onStep and check those afterwards.
 * Settings such as the configuration file, quitAfterFrames and onStep must be in place before
 * Start, which blocks until the loop ends. The last tests compare the committed data set with
 * fresh tool output and drive the frame pacer with a fake clock.
 */
#include "programfixture.h"

#include "support/testplugin/testpluginslots.h"
#include "systems/audio/audiosource.h"
#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"
#include "systems/core/usage/usagereport.h"
#include "systems/engines/framepacer.h"
#include "systems/engines/playerprofile.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "vesperengines/transform.h"
#include "systems/input/gamepad.h"
#include "systems/platform/nullplatform.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

// A game started on the null platform in a folder of its own; the observer records every step.
class StartUpTest : public ::testing::Test
{
protected:
    // The observer is static and its lambda captures this fixture, so it must be taken out again
    // in TearDown before the fixture dies.
    void SetUp() override
    {
        // The log outlives a single test; without this, the tests that count or search log entries
        // would see those of earlier tests.
        ClearLog();
        VesperEngine::stepObserver = [this](Step step) {
            steps.push_back(step);
            // The test's hook runs before the count below goes up, so inside onStep the first
            // frame's steps all see frames == 0, its FrameTimed included.
            if (onStep)
                onStep(step);
            // The quit is injected at the end of a frame and noticed by the next pump. With
            // quitAfterFrames = 3 the loop therefore runs three whole frames and a fourth that is
            // cut short. A value of -1 never matches, since the count only grows from 0.
            if (step == Step::FrameTimed && ++frames == quitAfterFrames)
                platform.Inject(PlatformEvent::Of(PlatformEventType::Quit));
        };
    }

    // The observer goes first, so nothing reported while the engine is destroyed can reach a
    // test's onStep, whose captured locals are already out of scope by now.
    void TearDown() override
    {
        VesperEngine::stepObserver = nullptr;
        engine.reset();
    }

    // Blocks until the loop has ended and gives Start's exit code. emplace destroys an engine left
    // from an earlier run before it builds the new one, and the engine stays alive afterwards
    // until it is reset.
    int Start()
    {
        engine.emplace();
        return VesperEngine::Start(platform);
    }

    // copy_file throws when the target already exists, so call this once per working folder, and
    // before Start.
    static void InstallPlugin()
    {
        fs::copy_file(fs::path(VESPER_TEST_PLUGIN_DIR) / "testplugin_answer1.so", VesperEngine::pluginFile);
    }

    // Gives the steps of one frame, counted from 0, by counting the pumps: FrameSteps(3) collects
    // from the fourth FramePump up to the next one. The range test relies on the frame steps
    // standing together in the Step enum, from FramePump to FrameTimed; it keeps out shut-down
    // steps that follow the last pump. The result is empty when the loop never reached that frame.
    std::vector<Step> FrameSteps(std::size_t frame) const
    {
        std::vector<Step> out;
        std::size_t seen = 0;
        for (Step step : steps)
        {
            if (step == Step::FramePump)
                ++seen;
            if (seen == frame + 1 && step >= Step::FramePump && step <= Step::FrameTimed)
                out.push_back(step);
        }
        return out;
    }

    // Declared first and so destroyed last: the platform and the engine go while the folder still
    // exists.
    WorkingFolder folder;
    NullPlatform platform;
    // Optional so that a test decides when the engine object exists; Start refuses to run without
    // one, and tests that start several times drop it between runs.
    std::optional<VesperEngine> engine;
    std::vector<Step> steps;
    std::function<void(Step)> onStep;
    // Counts the frames that reached FrameTimed. Start does not reset it, so a test that starts
    // more than once sets it back to 0 itself.
    int frames = 0;
    // Whole frames to run before the quit; the loop still enters one frame more.
    int quitAfterFrames = 3;
};

// Uses no fixture, so that no engine object is around. The first assertion checks that
// precondition: an engine left over from another test would let Start run.
TEST(EngineObjectTest, StartWithoutAnEngineObjectIsRefused)
{
    ASSERT_EQ(VesperEngine::engineInstance, nullptr);
    NullPlatform platform;
    try
    {
        VesperEngine::Start(platform);
        FAIL() << "Start ran without an engine object";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Engine Object not constructed!");
    }
}

// The switch checks what exists at each step, and the list at the end checks the order of the
// steps themselves. An ASSERT inside the lambda leaves only the lambda, not the test.
TEST_F(StartUpTest, StartsUpRunsTheLoopAndShutsDownInOrder)
{
    InstallPlugin();
    WriteEngineConfig([](GameEngine& game) {
        game.defaultLevel = "data/levels/Somewhere.vpl";
        game.windowSize = Vec2D(800.0f, 600.0f);
    });
    // One whole frame plus the one that sees the quit, which is why the expected list holds two
    // FramePump steps.
    quitAfterFrames = 1;
    onStep = [](Step step) {
        VesperEngine& engine = VesperEngine::GetEngine();
        switch (step)
        {
        // The engine's own types are registered before the plugin is loaded, so its block is still
        // null here.
        case Step::Registered:
            EXPECT_NE(engine.rttiSys().LookupType<PlayerProfile>(), nullptr);
            EXPECT_EQ(VesperEngineTestAccess::Block(engine), nullptr);
            break;
        // The engine works from a copy of the plugin file, and the plugin is in before the game
        // object is created.
        case Step::PluginLoaded:
            EXPECT_NE(VesperEngineTestAccess::Block(engine), nullptr);
            EXPECT_TRUE(fs::exists(VesperEngine::pluginCopyFile));
            EXPECT_EQ(GameEngine::gameEngine, nullptr);
            break;
        case Step::GameEngineCreated:
            ASSERT_NE(GameEngine::gameEngine, nullptr);
            EXPECT_TRUE(fs::exists(playerProfileFile));
            // The game object exists but the configuration has not been applied to it yet; the
            // level written above shows up only at Configured.
            EXPECT_EQ(GameEngine::gameEngine->defaultLevel, "");
            break;
        case Step::Configured:
            EXPECT_EQ(GameEngine::gameEngine->defaultLevel, "data/levels/Somewhere.vpl");
            // The configuration must be read before the window is made, because the window's size
            // comes from it.
            EXPECT_EQ(VesperEngine::GetWindow(), nullptr);
            break;
        case Step::WindowReady:
            ASSERT_NE(VesperEngine::GetWindow(), nullptr);
            EXPECT_EQ(VesperEngine::GetWindow()->GetClientSize(), (WindowExtent{800, 600}));
            // The screen size stays the platform's own and does not follow the 800 by 600 window.
            EXPECT_EQ(VesperEngine::GetScreenSize().x, 1920.0f);
            break;
        case Step::GameEngineDestroyed:
            EXPECT_EQ(GameEngine::gameEngine, nullptr);
            // The game object is destroyed while the window still stands; the window is the last
            // thing released.
            EXPECT_NE(VesperEngine::GetWindow(), nullptr);
            break;
        case Step::PluginReleased:
            EXPECT_FALSE(fs::exists(VesperEngine::pluginCopyFile));
            EXPECT_EQ(VesperEngineTestAccess::Block(engine), nullptr);
            break;
        default:
            break;
        }
    };

    EXPECT_EQ(Start(), 0);

    // The first frame has all ten frame steps. The second sees the quit and stops after
    // FrameDebugLines, without FrameInputLate, FrameSwap and FrameTimed. Shut-down then undoes
    // start-up with the plugin released before the window.
    const std::vector<Step> expected = {
        Step::Registered,        Step::PluginLoaded,     Step::GameEngineCreated, Step::Configured,
        Step::WindowReady,       Step::RendererReady,    Step::LevelRequested,    Step::FramePump,
        Step::FrameClientSize,   Step::FramePluginCheck, Step::FrameInputEarly,   Step::FrameGameUpdate,
        Step::FrameRender,       Step::FrameDebugLines,  Step::FrameInputLate,    Step::FrameSwap,
        Step::FrameTimed,        Step::FramePump,        Step::FrameClientSize,   Step::FramePluginCheck,
        Step::FrameInputEarly,   Step::FrameGameUpdate,  Step::FrameRender,       Step::FrameDebugLines,
        Step::GameEngineDestroyed, Step::AssetsReleased, Step::PluginReleased,    Step::WindowReleased};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(GameEngine::gameEngine, nullptr);
    EXPECT_EQ(VesperEngine::GetWindow(), nullptr);
    EXPECT_FALSE(fs::exists(VesperEngine::pluginCopyFile));
    // Only the copy is deleted at shut-down; the installed plugin must survive for the next start.
    EXPECT_TRUE(fs::exists(VesperEngine::pluginFile));
}

TEST_F(StartUpTest, TheLastFrameIsNotSwappedAndFrameTimesReachTime)
{
    int swaps = 0;
    // A negative value marks "not read yet". The first update stores 0, which is no longer below
    // zero, so later frames cannot overwrite it.
    float firstFrameDelta = -1.0f;
    float lastDelta = 0.0f;
    onStep = [&](Step step) {
        if (step == Step::FrameGameUpdate && firstFrameDelta < 0.0f)
            firstFrameDelta = Time::GetTime().deltaTime;
        if (step == Step::FrameSwap)
            ++swaps;
        if (step == Step::FrameTimed)
            lastDelta = Time::GetTime().deltaTime;
    };
    EXPECT_EQ(Start(), 0);
    // Three whole frames, then the frame that saw the quit is drawn but not shown.
    EXPECT_EQ(swaps, 3);
    // Index 3 is the fourth frame, the one that saw the quit.
    EXPECT_EQ(FrameSteps(3).back(), Step::FrameDebugLines);
    // The first update runs before any frame has been timed, so there is no frame time to report
    // yet.
    EXPECT_EQ(firstFrameDelta, 0.0f);
    EXPECT_GT(lastDelta, 0.0f);
}

// Queues one line in each update and reads the batch's size right after that and again at
// FrameDebugLines. A batch that was not emptied would show as 1, 2, 3, 4 instead of four ones;
// there are four entries because the frame that sees the quit updates as well.
TEST_F(StartUpTest, EveryFrameEmptiesTheDebugLineBatch)
{
    std::vector<std::size_t> queued;
    std::vector<std::size_t> left;
    onStep = [&](Step step) {
        if (step == Step::FrameGameUpdate)
        {
            LineData::DrawLine(Vec3D(0.0f, 0.0f, 0.0f), Vec3D(1.0f, 0.0f, 0.0f), Vec4D(1.0f, 1.0f, 1.0f, 1.0f));
            queued.push_back(frameLines.m_lineSegVec.size());
        }
        if (step == Step::FrameDebugLines)
            left.push_back(frameLines.m_lineSegVec.size());
    };
    EXPECT_EQ(Start(), 0);
    // Each frame sees only its own line; the last frame, not swapped, is emptied too.
    EXPECT_EQ(queued, (std::vector<std::size_t>{1, 1, 1, 1}));
    EXPECT_EQ(left, (std::vector<std::size_t>{0, 0, 0, 0}));
}

// Compares addresses: during the loop Devices() must be the very object the platform owns, and
// after Start it must have let go of it, since the platform may be destroyed before the next read.
TEST_F(StartUpTest, ThePlayersPadReadsThePlatformsControllersWhileTheWindowLives)
{
    Gamepads* during = nullptr;
    onStep = [&during](Step step) {
        if (step == Step::FrameGameUpdate)
            during = &Gamepad::Devices();
    };
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(during, &platform.GetGamepads());
    EXPECT_NE(&Gamepad::Devices(), &platform.GetGamepads());
}

// Covers both ways out of the loop other than the fixture's Quit event: the window's close event
// and a direct request.
TEST_F(StartUpTest, CloseAndQuitRequestsEndTheLoopInTheFrameThatSawThem)
{
    const std::function<void(NullPlatform&)> requests[] = {
        [](NullPlatform& p) { p.Inject(PlatformEvent::Of(PlatformEventType::Close)); },
        [](NullPlatform&) { VesperEngine::RequestQuit(); },
    };
    for (const auto& request : requests)
    {
        // Both records carry over between runs. Were frames left at 2 after the first request, the
        // test for frames == 1 would never hold and the second run would not end.
        steps.clear();
        frames = 0;
        // Switches off the fixture's own quit, so that the request under test is what ends the
        // loop.
        quitAfterFrames = -1;
        onStep = [&](Step step) {
            // The hook sees the count before it goes up, so 1 means the end of the second frame.
            // The third pump notices the request, and that frame is not swapped: three pumps, two
            // swaps.
            if (step == Step::FrameTimed && frames == 1)
                request(platform);
        };
        EXPECT_EQ(Start(), 0);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), Step::FramePump), 3);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), Step::FrameSwap), 2);
        engine.reset();
    }
}

// No configuration file is written here, so the window has no configured size to take.
TEST_F(StartUpTest, WithoutConfigurationTheWindowTakesTheScreenSize)
{
    quitAfterFrames = 1;
    WindowExtent client;
    onStep = [&](Step step) {
        if (step == Step::WindowReady)
            client = VesperEngine::GetWindow()->GetClientSize();
    };
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(client, NullPlatform::DefaultScreenSize);
}

// A configuration that names no level (none, or one refused as damaged) starts the game without
// a level, saying so once, and tries no file of an empty name.
class NoConfiguredLevelTest : public StartUpTest, public ::testing::WithParamInterface<bool>
{
};

// The parameter chooses between no configuration file (false) and a damaged one (true); both must
// end the same way, with exit code 0.
TEST_P(NoConfiguredLevelTest, TheGameSaysSoOnceAndTriesNoFile)
{
    if (GetParam())
    {
        // A valid file naming a real-looking level is written first and then spoilt by an extra
        // closing mark. The level name is still readable in it, so the test also shows that
        // nothing from a refused file is used.
        WriteEngineConfig([](GameEngine& game) { game.defaultLevel = "data/levels/Start.vpl"; });
        WriteText(engineConfigFile, ReadText(engineConfigFile) + "/>");
    }
    // Several frames run, so a message repeated each frame would raise the count above one.
    quitAfterFrames = 2;
    EXPECT_EQ(Start(), 0);
    int said = 0;
    for (const auto& [id, entry] : Debug::logIDList)
    {
        EXPECT_EQ(entry.text.find("Level file does not exist"), std::string::npos) << entry.text;
        // Entries carry a repeat count, so the counts are summed; counting entries alone would
        // miss a message logged twice under one entry.
        if (entry.text.find("No default level is configured") != std::string::npos)
            said += static_cast<int>(entry.count);
    }
    EXPECT_EQ(said, 1);
}

INSTANTIATE_TEST_SUITE_P(Configurations, NoConfiguredLevelTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Refused" : "Missing";
                         });

// The same configured size is used for both passes: windowed, the client area is 640 by 480; in
// full screen that size is ignored for the screen's 1920 by 1080.
TEST_F(StartUpTest, AWindowedStartKeepsTheConfiguredSizeAndAFullScreenStartCoversTheScreen)
{
    for (bool fullScreen : {false, true})
    {
        SCOPED_TRACE(fullScreen);
        WriteEngineConfig([&](GameEngine& game) {
            game.windowSize = Vec2D(640.0f, 480.0f);
            game.runInFullScreen = fullScreen;
        });
        // After the first pass frames is 1; without the reset the second pass would count on from
        // 2, never equal quitAfterFrames, and loop forever.
        frames = 0;
        quitAfterFrames = 1;
        Vec2D seen;
        // Starts as the opposite of the expected answer, so the check fails if the step that fills
        // it in is never reached.
        bool isFullScreen = !fullScreen;
        onStep = [&](Step step) {
            if (step == Step::FrameClientSize)
            {
                seen = VesperEngine::GetWindowSize();
                isFullScreen = VesperEngine::GetWindow()->IsFullScreen();
            }
        };
        EXPECT_EQ(Start(), 0);
        EXPECT_EQ(isFullScreen, fullScreen);
        EXPECT_EQ(seen.x, fullScreen ? 1920.0f : 640.0f);
        EXPECT_EQ(seen.y, fullScreen ? 1080.0f : 480.0f);
        engine.reset();
    }
}

// The file written at start is deleted while the game runs, so finding one afterwards proves that
// shut-down wrote it, and the changed volume proves it holds the values of that moment.
TEST_F(StartUpTest, TheProfileIsWrittenAtStartAndSavedAtShutDown)
{
    quitAfterFrames = 1;
    onStep = [](Step step) {
        if (step == Step::FrameGameUpdate)
        {
            fs::remove(playerProfileFile);
            GameEngine::gameEngine->profile.sfxVol = 0.25f;
        }
    };
    EXPECT_EQ(Start(), 0);
    ASSERT_TRUE(fs::exists(playerProfileFile));
    EXPECT_NE(ReadText(playerProfileFile).find("sfxVol=\"0.250000\""), std::string::npos);
}

// A platform whose windows cannot be made.
class NoWindowPlatform final : public Platform
{
public:
    // The stage goes into the exception thrown from CreateWindow and decides which message
    // start-up shows.
    explicit NoWindowPlatform(WindowCreationError::Stage stage) : stage(stage) {}
    std::unique_ptr<PlatformWindow> CreateWindow(const WindowSettings&) override
    {
        throw WindowCreationError(stage, "refused by the test");
    }
    // Everything but window creation is passed on to a null platform, so start-up behaves as usual
    // up to the window.
    void PumpEvents(std::vector<PlatformEvent>& out) override { inner.PumpEvents(out); }
    void PostQuit() override { inner.PostQuit(); }
    WindowExtent GetScreenSize() const override { return inner.GetScreenSize(); }
    std::string GetClipboardText() const override { return inner.GetClipboardText(); }
    bool SetClipboardText(std::string_view text) override { return inner.SetClipboardText(text); }
    Gamepads& GetGamepads() override { return inner.GetGamepads(); }
    Dialogs& GetDialogs() override { return inner.GetDialogs(); }
    // Lets the test read which dialogs were shown during start-up.
    AnsweringDialogs& Answering() { return inner.GetAnsweringDialogs(); }

private:
    WindowCreationError::Stage stage;
    NullPlatform inner;
};

// A failed window must give exit code 1 and one error dialog worded for the stage that failed. No
// frame may be pumped, yet shut-down still has to run through to WindowReleased.
TEST_F(StartUpTest, AWindowThatCannotBeMadeIsReportedAndTheProgramShutsDown)
{
    const std::pair<WindowCreationError::Stage, const char*> cases[] = {
        {WindowCreationError::Stage::Window, "Register Class Fail!"},
        {WindowCreationError::Stage::PixelFormat, "Set Pixel Fail!"},
    };
    for (const auto& [stage, message] : cases)
    {
        SCOPED_TRACE(message);
        steps.clear();
        NoWindowPlatform failing(stage);
        // The fixture's Start always uses its own platform, so the engine is made and started by
        // hand here.
        engine.emplace();
        EXPECT_EQ(VesperEngine::Start(failing), 1);
        ASSERT_EQ(failing.Answering().Shown().size(), 1u);
        EXPECT_EQ(failing.Answering().Shown()[0].text, message);
        EXPECT_EQ(failing.Answering().Shown()[0].caption, "Error");
        EXPECT_EQ(std::count(steps.begin(), steps.end(), Step::FramePump), 0);
        EXPECT_EQ(steps.back(), Step::WindowReleased);
        EXPECT_EQ(GameEngine::gameEngine, nullptr);
        // The failing platform is local to this pass, so the engine started on it is dropped
        // first.
        engine.reset();
    }
}
} // namespace

namespace
{
// Starts the shipped data on its start level and samples the running game once, in the first
// frame's update; level, objects and sound are torn down before Start returns, so the results are
// kept in locals.
TEST_F(StartUpTest, TheGameOpensOnTheConfiguredLevelOfTheDataSet)
{
    CopyShippedData();
    // The shipped configuration names the hub; this one names the start level, whose objects
    // the checks below know.
    OpenOnLevel("data/levels/Start.vpl");
    // Start-up then has to make the profile itself; remove does not mind a missing file.
    fs::remove(playerProfileFile);
    quitAfterFrames = 2;
    std::string levelName;
    bool spawnFound = false;
    bool listening = false;
    bool ambiencePlays = false;
    bool cameraActive = false;
    float facing = 0.0f;
    std::int32_t stateAfterFirstFrame = -1;
    onStep = [&](Step step) {
        // frames goes up only at FrameTimed, so 0 limits this to the first frame.
        if (step == Step::FrameGameUpdate && frames == 0)
        {
            stateAfterFirstFrame = GameEngine::loadState;
            if (GameEngine::gameEngine->currentLevel)
                levelName = GameEngine::gameEngine->currentLevel->GetName();
            spawnFound = GameObject::Find("Avenna Spawn") != nullptr;
            listening = AudioSystem::fmodInterface.listener != nullptr;
            if (GameObject* ambience = GameObject::Find("Ambience"))
                if (AudioSource* source = ambience->GetComponent<AudioSource>())
                {
                    bool playing = false;
                    // The component's own flag is not enough: the source must also hold a channel,
                    // and FMOD itself must report that channel as playing.
                    ambiencePlays = source->isPlaying && source->getChannel() &&
                                    source->getChannel()->isPlaying(&playing) == FMOD_OK && playing;
                }
            // The level's own camera draws, turned towards the spawn.
            GraphicEngine* renderer = GraphicEngine::GetExisting();
            GameObject* mainCamera = GameObject::Find("Main Camera");
            if (renderer != nullptr && mainCamera != nullptr && renderer->GetActiveCam() != nullptr)
            {
                // Some camera being active is not enough; it must be the component on the level's
                // Main Camera.
                cameraActive = renderer->GetActiveCam() == mainCamera->GetComponent<Camera>();
                Camera* camera = renderer->GetActiveCam();
                camera->UpdateCamera(false);
                const Vec4D back = camera->GetBack();
                const Vec3D towardsSpawn =
                    (GameObject::Find("Avenna Spawn")->GetTransform()->GetWorldPosition() -
                     mainCamera->GetTransform()->GetWorldPosition()).normalized();
                // The camera supplies its backward axis, so the dot product is negated to compare
                // the viewing direction with the way to the spawn. For unit vectors this is the
                // cosine of the angle between them: 1 is dead on, and the 0.99 asked for below
                // allows about 8 degrees.
                facing = -(back.x * towardsSpawn.x + back.y * towardsSpawn.y + back.z * towardsSpawn.z);
            }
        }
    };
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(stateAfterFirstFrame, 1);
    EXPECT_EQ(levelName, "Start");
    EXPECT_TRUE(spawnFound);
    // The camera carries the listener and the wind loops from the start.
    EXPECT_TRUE(listening);
    EXPECT_TRUE(ambiencePlays);
    EXPECT_TRUE(cameraActive);
    EXPECT_GT(facing, 0.99f);
    EXPECT_FALSE(LogHas(Debug::Error, ""));
}

// Every sample of a sound file as 16-bit values, empty when it cannot be read.
std::vector<short> DecodedSamples(const fs::path& path)
{
    // libsndfile wants the format field zero when a file is opened for reading, hence the cleared
    // structure.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return {};
    // A frame holds one sample per channel, so 100 stereo frames need 200 values.
    std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
    // Cuts the buffer to what was really read, so a short read does not leave trailing zeros that
    // would pass for silence.
    samples.resize(static_cast<std::size_t>(sf_read_short(file, samples.data(), static_cast<sf_count_t>(samples.size()))));
    sf_close(file);
    return samples;
}

// The committed data set is what the data tool writes now, so it follows the formats.
TEST(DataSetTest, TheCommittedDataSetIsWhatTheDataToolWrites)
{
    // The tool runs inside this folder and puts its output below "written", away from the
    // committed data.
    WorkingFolder folder;
    const std::string command = std::string(VESPER_MAKEDATA) + " written > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* file : {"EngineConfig.vps", "levels/Start.vpl", "sounds/Studio/Build/Desktop/Master Bank.bank",
                             "sounds/Studio/Build/Desktop/Master Bank.strings.bank", "lut_default",
                             "skyboxes/night/skyboxRead.file", "skyboxes/night/right.png", "skyboxes/night/left.png",
                             "skyboxes/night/top.png", "skyboxes/night/bottom.png", "skyboxes/night/front.png",
                             "skyboxes/night/back.png", "primitives/Cube.qx", "primitives/Plane.qx",
                             "primitives/Sphere.qx", "model/TwoBone/TwoBone.qx", "model/TwoBone/TwoBone.dds",
                             "fonts/DejaVuSans.ttf", "fonts/copyright", "textures/ui/button_default.png",
                             "textures/ui/button_hover.png", "textures/ui/button_disabled.png",
                             "textures/ui/checkbox_off.png", "textures/ui/checkbox_off_hover.png",
                             "textures/ui/checkbox_on.png", "textures/ui/checkbox_on_hover.png",
                             "textures/ui/slider_background.png", "textures/ui/slider_step.png",
                             "textures/ui/slider_node.png", "textures/ui/slider_node_hover.png",
                             "textures/ui/slider_node_active.png", "textures/ui/slider_left.png",
                             "textures/ui/slider_left_hover.png", "textures/ui/slider_right.png",
                             "textures/ui/slider_right_hover.png", "textures/ui/panel.png", "textures/ui/options_card.png",
                             "textures/ui/pause_card.png", "customTextures/.keep",
                             "Default Images/DefaultFolder.png", "Default Images/DefaultFont.png",
                             "Default Images/DefaultShader.png", "Default Images/DefaultAudio.png",
                             "Default Images/DefaultLevel.png", "Default Images/DefaultArchetype.png",
                             "Default Images/DefaultOthers.png",
                             "lut_grey", "images/default.png", "images/loading.png",
                             "levels/Flythrough.vpl", "paths/flythrough.vpp", "dialogue/intro.txt", "levels/mainMenu.vpl",
                             "levels/Firetest.vpl", "levels/Kite.vpl", "levels/Level3.vpl",
                             "images/MenuFire/UI_Screen_1.png", "images/MenuFire/UI_Screen_2.png",
                             "images/MenuFire/UI_Screen_3.png", "images/MenuFire/UI_Screen_4.png",
                             "images/MenuFire/UI_Screen_5.png", "images/MenuFire/UI_Screen_6.png",
                             "images/MenuFire/UI_Screen_7.png", "images/MenuFire/UI_Screen_8.png",
                             "images/MenuFire/UI_Screen_9.png", "images/MenuFire/UI_Screen_10.png",
                             "images/MenuFire/UI_Screen_11.png", "images/MenuFire/UI_Screen_12.png",
                             "model/Butterfly/Butterfly.qx", "model/Butterfly/Butterfly.png",
                             "model/Butterfly/ButterflyGlow.png", "Archetypes/ButterflyTrail.vpa"})
    {
        SCOPED_TRACE(file);
        // Compared as whole file contents, so any change in the tool's output needs the data set
        // to be written anew.
        EXPECT_EQ(ReadText(fs::path("written") / file), ReadText(fs::path(VESPER_SOURCE_DIR) / "data" / file));
    }
    // The window icon lies beside the data folder, in the folder the game runs in.
    const std::string icon = ReadText(fs::path(VESPER_SOURCE_DIR) / VesperEngine::windowIconFile);
    // Two empty texts would compare equal, so the committed icon is checked for content first.
    EXPECT_FALSE(icon.empty());
    EXPECT_EQ(ReadText(VesperEngine::windowIconFile), icon);
    // The font is the package's file as it stands.
    EXPECT_EQ(ReadText(fs::path(VESPER_SOURCE_DIR) / "data" / "fonts" / "DejaVuSans.ttf"),
              ReadText("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // Sounds compare by their decoded samples: the Ogg writer picks a random stream serial.
    // The character's clips lie in folders below sounds/, beside the banks.
    int sounds = 0;
    const fs::path committedSounds = fs::path(VESPER_SOURCE_DIR) / "data" / "sounds";
    for (const auto& entry : fs::recursive_directory_iterator(committedSounds))
    {
        // The banks are not decodable sound files; those listed above are compared by content.
        if (!entry.is_regular_file() || entry.path().extension() == ".bank")
            continue;
        // Keeps the subfolder in the path, so a clip is looked up at the same place below the
        // written sounds.
        const fs::path relative = fs::relative(entry.path(), committedSounds);
        SCOPED_TRACE(relative.string());
        ++sounds;
        const std::vector<short> committed = DecodedSamples(entry.path());
        // Unreadable files decode to an empty list, and two of those would match; this makes sure
        // something was really compared.
        EXPECT_FALSE(committed.empty());
        EXPECT_EQ(DecodedSamples(fs::path("written") / "sounds" / relative), committed);
    }
    // Guards against a walk that finds few or no files and so passes without checking much.
    EXPECT_GE(sounds, 28);
}

// A clock that moves only when the game loop waits on it or a frame's work is charged to it;
// the loop has its own clock back when it goes.
struct FakeFrameClock
{
    // Starts at the clock's epoch, so the value is simply the time elapsed in the test.
    FramePacer::Clock::time_point at{};
    int waits = 0;

    FakeFrameClock()
    {
        // The game loop's pacer is one shared object, taken by reference; the functions set here
        // stay in it until the destructor replaces it.
        FramePacer& pacer = FramePacer::GameLoop();
        pacer.now = [this] { return at; };
        pacer.waitUntil = [this](FramePacer::Clock::time_point until) {
            ++waits;
            // Jumps straight to the deadline without sleeping. The maximum keeps a deadline
            // already past from turning time back.
            at = std::max(at, until);
        };
    }
    // A fresh pacer drops the two lambdas, which hold a pointer to this object and must not
    // outlive it.
    ~FakeFrameClock() { FramePacer::GameLoop() = FramePacer(); }
    // The pacer's lambdas point at one particular object, and a copy's destructor would reset the
    // pacer while the first is still in use, so copying is ruled out.
    FakeFrameClock(const FakeFrameClock&) = delete;
    FakeFrameClock& operator=(const FakeFrameClock&) = delete;
};

// Plays one second of fake time for each case and counts the frames timed within it. No real time
// is waited for, so the counts do not depend on the machine's speed.
TEST_F(StartUpTest, WithoutASwapIntervalTheLoopIsPacedTo60HzAndWithOneTheSwapAloneWaits)
{
    using namespace std::chrono_literals;
    struct Case
    {
        int interval;
        int maxFrames;
        int minFrames;
    };
    // Without a swap interval the loop is held near 60 frames. With one the null window's swap
    // costs no fake time, so only the 1 ms of work counts: frame 1000 ends exactly at one second
    // and is still counted, and frame 1001 asks for the quit.
    for (const Case& c : {Case{0, 61, 58}, Case{1, 1000, 1000}})
    {
        SCOPED_TRACE(c.interval);
        // Made anew for each case, so time starts at zero and the pacer is put back in between.
        FakeFrameClock clock;
        const auto second = FramePacer::Clock::time_point{} + 1s;
        int framesInASecond = 0;
        std::vector<float> deltas;
        std::string report;
        steps.clear();
        frames = 0;
        quitAfterFrames = -1;
        onStep = [&](Step step) {
            switch (step)
            {
            case Step::WindowReady:
                // The interval is granted as soon as the window exists, before the first frame is
                // paced. The cast holds because the fixture's null platform makes the window.
                static_cast<NullWindow*>(VesperEngine::GetWindow())->GrantSwapInterval(c.interval);
                break;
            case Step::FrameGameUpdate:
                // Every frame's own work takes a millisecond.
                clock.at += 1ms;
                break;
            case Step::FrameTimed:
                deltas.push_back(Time::GetTime().deltaTime);
                // Taken once, while the window is still alive to be described; after Start it is
                // gone.
                if (deltas.size() == 1)
                    report = GetGameInfoText();
                if (clock.at <= second)
                    ++framesInASecond;
                else
                    platform.Inject(PlatformEvent::Of(PlatformEventType::Quit));
                break;
            default:
                break;
            }
        };
        EXPECT_EQ(Start(), 0);
        EXPECT_LE(framesInASecond, c.maxFrames);
        EXPECT_GE(framesInASecond, c.minFrames);
        ASSERT_FALSE(deltas.empty());
        // The frame time is the whole frame, the wait included.
        const float expected = c.interval == 0 ? 1.0f / 60.0f : 0.001f;
        // The frame that sees the quit is never timed, so the last entry belongs to a whole frame:
        // 16.7 ms when paced, of which 1 ms is work, or just that 1 ms when the swap does the
        // pacing.
        EXPECT_NEAR(deltas.back(), expected, 1e-6f);
        if (c.interval != 0)
        {
            // With a swap interval the pacer must not wait at all, or a frame would be held back
            // twice.
            EXPECT_EQ(clock.waits, 0);
        }
        // The game report says what the window was granted and how its frames are paced.
        EXPECT_NE(report.find(c.interval == 0 ? "\nSwap Interval: 0, paced to 60 Hz after the swap\n"
                                              : "\nSwap Interval: 1, paced by the swap\n"),
                  std::string::npos)
            << report;
        engine.reset();
    }
}
} // namespace
