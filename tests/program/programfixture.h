#pragma once

// Shared by the program tests: access to the engine object's private steps, a working folder of
// each test's own, and behaviours that record their hooks.

#include "sdlinput.h"

#include "support/displaydrivers.h"
#include "support/sdldisplay.h"

#include "systems/core/debug/debug.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/engineconfig.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/settingsfiles.h"
#include "systems/engines/time.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/input.h"
#include "systems/platform/platform.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

struct VesperEngineTestAccess
{
    static void SetPlatform(VesperEngine& engine, Platform* platform) { engine.platform = platform; }
    static bool SetUpWindow(VesperEngine& engine)
    {
        return engine.SetUpWindow(VesperEngine::windowTitle, VesperEngine::windowIconFile);
    }
    static bool RunGameFrame(VesperEngine& engine) { return engine.RunGameFrame(); }
    static void ReleaseWindow(VesperEngine& engine) { engine.window.reset(); }
    static void ClearFrame(VesperEngine& engine) { engine.ClearFrame(); }
    static DLLPtrs* Block(const VesperEngine& engine) { return engine.dllPtrs; }
};

namespace programtest
{
namespace fs = std::filesystem;

// The test runs in a fresh folder with an empty data/ below it.
class WorkingFolder
{
public:
    WorkingFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "vesper-program-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        folder = pattern;
        previous = fs::current_path();
        fs::current_path(folder);
        fs::create_directories("data");
    }
    ~WorkingFolder()
    {
        std::error_code ignored;
        fs::current_path(previous, ignored);
        fs::remove_all(folder, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const fs::path& Path() const { return folder; }

private:
    fs::path folder;
    fs::path previous;
};

// Replaces the working folder's data/ with a copy of the shipped data set.
inline void CopyShippedData()
{
    fs::remove_all("data");
    fs::copy(fs::path(VESPER_SOURCE_DIR) / "data", "data", fs::copy_options::recursive);
}

// The working folder's engine configuration with the settings that edit changes, every other
// setting as it was; only while no engine object exists.
inline void EditEngineConfig(const std::function<void(GameEngine&, GraphicEngine&)>& edit)
{
    VesperEngine reader;
    reader.rttiSys().Initialize();
    GameEngine game;
    GraphicEngine graphics;
    EngineConfig config(&game, &graphics);
    ASSERT_EQ(LoadEngineConfig(config, engineConfigFile), SettingsReadResult::Read);
    edit(game, graphics);
    ASSERT_TRUE(SaveEngineConfig(config, engineConfigFile));
}

// The working folder's engine configuration opening on level (in a window of windowSize when one
// is given), every other setting as it was.
// Runs the editor on platform until it quits and gives its status.
inline int StartEditorOnDisplay(Platform& platform)
{
#if defined(__SANITIZE_ADDRESS__)
    // The editor on the real display leaves two blocks of the GL driver, which is unloaded
    // before the leak check and so cannot be told apart by its frames; the editor's own
    // leaks are checked by its headless tests.
    __lsan_disable();
#endif
    const int status = VesperEngine::Start(platform, VesperEngine::RunMode::Editor);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    return status;
}

inline void OpenOnLevel(const std::string& level, std::optional<Vec2D> windowSize = std::nullopt)
{
    EditEngineConfig([&](GameEngine& game, GraphicEngine&) {
        game.defaultLevel = level;
        if (windowSize)
            game.windowSize = *windowSize;
    });
}

// The real platform layer with its dialogs answered, or null with the reason in why (no display).
// The program tests share one display, and the scripted player never leaves the window: the
// window's focus losses, which another test's window taking the display's focus brings, are
// dropped (a focus loss taps Escape, which pauses a level and goes back a menu page, and pauses
// the sound).
inline std::unique_ptr<Platform> AnsweringSdlPlatform(std::string& why)
{
    std::unique_ptr<Platform> platform = testsupport::OpenOnTestDisplay(
        [] {
            PlatformSettings settings;
            settings.answerDialogs = true;
            return CreatePlatform(PlatformKind::Sdl, settings);
        },
        why);
    if (platform)
        SDL_SetEventFilter(DropFocusLoss, nullptr);
    return platform;
}

inline std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline bool LogHas(Debug::Type type, const std::string& part)
{
    for (const auto& [id, entry] : Debug::logIDList)
        if (entry.type == type && entry.text.find(part) != std::string::npos)
            return true;
    return false;
}

inline void ClearLog()
{
    Debug::logList.clear();
    Debug::logIDList.clear();
}

// The working folder as a player's first run finds it: the shipped data set and the built Game,
// no player profile and an empty log.
inline void InstallShippedGame()
{
    ClearLog();
    CopyShippedData();
    fs::remove(playerProfileFile);
    fs::copy_file(VESPER_GAME_DLL, VesperEngine::pluginFile, fs::copy_options::overwrite_existing);
}

// A player's first run of the shipped game (InstallShippedGame) in a fresh working folder, on the
// real platform layer with its dialogs answered; skipped without a display.
class ShippedGameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        folder.emplace();
        InstallShippedGame();
        std::string why;
        platform = AnsweringSdlPlatform(why);
        if (!platform)
            GTEST_SKIP() << why;
    }

    void TearDown() override
    {
        platform.reset();
        folder.reset();
    }

    // Plays the shipped game at a fixed frame time (1/60 s unless given), calling onFrame with the
    // frame's number (from 1) early in every frame until it returns false; false when the game did
    // not end with status 0.
    bool PlayFrames(const std::function<bool(int)>& onFrame, float frameTime = 1.0f / 60.0f)
    {
        int frame = 0;
        bool going = true;
        VesperEngine::stepObserver = [&](VesperEngine::Step step) {
            if (step == VesperEngine::Step::RendererReady)
                KeepDisplayDriversLoaded();
            if (step != VesperEngine::Step::FrameInputEarly || !going)
                return;
            Time::GetTime().deltaTime = frameTime;
            // The quit takes a frame or two to end the loop.
            going = onFrame(++frame);
            if (!going)
                VesperEngine::RequestQuit();
        };
        int status = -1;
        {
            VesperEngine engine;
            status = VesperEngine::Start(*platform);
        }
        VesperEngine::stepObserver = nullptr;
        return status == 0;
    }

    std::optional<WorkingFolder> folder;
    std::unique_ptr<Platform> platform;
};

// The program tests share one display, and another test's window may take the focus: the game
// then holds keys back and presses Escape, which pauses it. Called early in a frame, this puts the
// test's scripted input in as it stands.
inline void HoldFocus()
{
    Input::inFocus = true;
    Input::SetKeyState(KeyCode::Escape, KeyState::Up);
}

// Tells a level's run from the one before it. The running copy of a newly loaded level may take
// the place in memory of the copy it replaced, so its address alone does not tell them apart.
class LevelWatch
{
public:
    // Called early in every frame: the frame's update changes the level when one was asked for.
    void BeforeUpdate() { changing = changing || GameEngine::loadState != 1; }
    // After the frame's update: true when level is not the run last seen here.
    bool IsNew(Level* level)
    {
        const bool fresh = changing || level != last;
        changing = false;
        last = level;
        return fresh;
    }
    void Forget() { last = nullptr; }

private:
    Level* last = nullptr;
    bool changing = false;
};

// Puts the player at a place facing the yaw, with the camera reset behind her; her controller.
inline ThirdPersonController* PlacePlayer(GameObject& avenna, const Vec3D& at, float yaw)
{
    avenna.GetTransform()->SetWorldPosition(at);
    avenna.GetTransform()->SetLocalRotation(Vec3D(0.0f, yaw, 0.0f));
    if (GameObject* rig = GameObject::Find("PlayerCamera"))
        if (auto* camera = rig->GetComponent<PlayerCamera>())
            camera->ResetCamera();
    return avenna.GetComponent<ThirdPersonController>();
}

// What a test that plays the game at a fixed frame time of 1/60 s does at each step, holding the
// focus in every frame; true at the start of a frame's input.
inline bool AtFixedFrameTime(VesperEngine::Step step)
{
    if (step == VesperEngine::Step::RendererReady)
        KeepDisplayDriversLoaded();
    if (step != VesperEngine::Step::FrameInputEarly)
        return false;
    Time::GetTime().deltaTime = 1.0f / 60.0f;
    HoldFocus();
    return true;
}

// The shipped game opened on the hub, past the main menu it starts on.
class ShippedHubTest : public ShippedGameTest
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        if (!IsSkipped())
            OpenOnLevel("data/levels/hub.vpl");
    }

    // Plays the hub (PlayFrames) for at most limit frames, holding the focus in every one; onFrame
    // ends the play early with VesperEngine::RequestQuit.
    bool PlayHub(int limit, const std::function<void(int)>& onFrame)
    {
        return PlayFrames([&](int frame) {
            if (frame > limit)
                return false;
            HoldFocus();
            onFrame(frame);
            return true;
        });
    }

};

// Writes an engine configuration with the settings that edit gives; only while no engine object exists.
inline void WriteEngineConfig(const std::function<void(GameEngine&)>& edit, const std::string& path = engineConfigFile)
{
    VesperEngine writer;
    writer.rttiSys().Initialize();
    GameEngine game;
    edit(game);
    EngineConfig config(&game);
    ASSERT_TRUE(SaveEngineConfig(config, path));
}

// Every recorded hook, as "label:Hook".
inline std::vector<std::string>& HookLog()
{
    static std::vector<std::string> log;
    return log;
}

class RecordingBehaviour : public Behaviour
{
public:
    std::string label = "b";
    // Run inside Update, after it was recorded.
    std::function<void(RecordingBehaviour&)> onUpdate;
    std::function<void(RecordingBehaviour&)> onDestroy;

protected:
    void Awake() override { Record("Awake"); }
    void Start() override { Record("Start"); }
    void Update() override
    {
        Record("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void OnEnabled() override { Record("OnEnabled"); }
    void OnDisabled() override { Record("OnDisabled"); }
    void OnDestroy() override
    {
        Record("OnDestroy");
        if (onDestroy)
            onDestroy(*this);
    }

private:
    void Record(const char* hook) { HookLog().push_back(label + ":" + hook); }

    VESPER_ALLOCATION_FAMILY(RecordingBehaviour, "class RecordingBehaviour");
};

// Counts its object's touches: one enter or persist for every step in which it touches, the
// 3D ones in touches and the 2D ones in touches2D.
class TouchCounter : public Behaviour
{
public:
    int* touches = nullptr;
    int* touches2D = nullptr;

    void OnCollisionEnter3D(const Collision3D&) override { Count(touches); }
    void OnCollisionPersist3D(const Collision3D&) override { Count(touches); }
    void OnCollisionEnter2D(const Collision2D&) override { Count(touches2D); }
    void OnCollisionPersist2D(const Collision2D&) override { Count(touches2D); }

private:
    static void Count(int* counter)
    {
        if (counter != nullptr)
            ++*counter;
    }

    VESPER_ALLOCATION_FAMILY(TouchCounter, "class TouchCounter");
};

inline void RegisterRecordingBehaviour(RTTISystem& registry)
{
    registry.MakeClassData<RecordingBehaviour>()->AddBase(BaseClassInfo::Of<RecordingBehaviour, Behaviour>(AccessPublic));
    registry.MakeClassData<TouchCounter>()->AddBase(BaseClassInfo::Of<TouchCounter, Behaviour>(AccessPublic));
}
} // namespace programtest
