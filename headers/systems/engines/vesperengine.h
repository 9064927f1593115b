#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/memory/memorytracker.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/framepacer.h"
#include "systems/engines/openglfunctiontable.h"
#include "systems/input/input.h"
#include "systems/platform/platformwindow.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

struct DLLPtrs;
class EditorEngine;
class Platform;
struct PlatformEvent;

// The one engine object: it holds the reflection registry, the memory tracker, the loaded
// plug-in with its slot block, the input object and the window, and every other part reaches
// it through engineInstance.
class VesperEngine
{
public:
    // [SECTION] Program
    // What the one program runs: the game, or the level editor over it.
    enum class RunMode
    {
        Game,
        Editor,
    };
    // Start-up, the game loop (or the editor loop) and shut-down on platform. Returns 0, or 1
    // when no window could be made; throws "Engine Object not constructed!" without an engine object.
    static int Start(Platform& platform, RunMode mode = RunMode::Game);
    // Asks the game loop to end after the current frame; safe to call from a signal handler.
    static void RequestQuit() noexcept { quitRequested.store(true); }
    // Drains the platform's events: quit and close end the loop, focus changes reach the game.
    static void HandleMessages();

    // The steps of the start-up, the frame and the shut-down, in the order they run.
    enum class Step
    {
        Registered,
        PluginLoaded,
        GameEngineCreated,
        Configured,
        WindowReady,
        RendererReady,
        LevelRequested,
        FramePump,
        FrameClientSize,
        FramePluginCheck,
        FrameInputEarly,
        FrameGameUpdate,
        FrameRender,
        FrameDebugLines,
        FrameInputLate,
        FrameSwap,
        FrameTimed,
        GameEngineDestroyed,
        AssetsReleased,
        PluginReleased,
        WindowReleased,
        // The editor loop's own: its object started, its frame's update, its object ended.
        EditorStarted,
        FrameEditorUpdate,
        EditorEnded,
    };
    // Told of every step as it ends, for tracing; empty by default.
    static inline std::function<void(Step)> stepObserver;

    // [SECTION] Window
    // Full screen on the window's display or back to the window; also the game engine's runInFullScreen.
    static void ToggleFullScreen(bool on);
    static Vec2D GetWindowSize();
    static float GetWidth();
    static float GetHeight();
    static Vec2D GetScreenSize();
    static float GetScrSizeX();
    static float GetScrSizeY();
    // The game engine's design resolution x / y (16/9 by default), not the window's.
    static float GetAspectRatio();
    // The primary display's size through the running platform, or a 1920 x 1080 stand-in without one.
    static Vec2D PrimaryScreenSize();
    // The platform and window of a running Start; null otherwise.
    static Platform* GetPlatform() { return engineInstance ? GetEngine().platform : nullptr; }
    static PlatformWindow* GetWindow() { return engineInstance ? GetEngine().window.get() : nullptr; }

    // The editor engine while the editor loop runs; null otherwise.
    EditorEngine* editorEngine = nullptr;
    // The game loop runs while it is set.
    bool isRunning = true;
    // Current client size of the window in pixels.
    Vec2D windowSize;
    // Size of the primary display, taken when the window is made.
    Vec2D screenSize;

    // Throws "Engine Object already exists!" when another engine object is alive.
    VesperEngine();
    // Frees a plug-in that is still loaded, so its block and module do not outlive the engine.
    ~VesperEngine();
    VesperEngine(const VesperEngine&) = delete;
    VesperEngine& operator=(const VesperEngine&) = delete;

    // The live engine object; null before it is built and after it is destroyed.
    static VesperEngine* engineInstance;
    // The live engine object itself; requires an engine object.
    static VesperEngine& GetEngine() { return *engineInstance; }

    RTTISystem& rttiSys() { return rttiSystem; }
    const RTTISystem& rttiSys() const { return rttiSystem; }
    // The live engine object's registry; requires an engine object.
    static RTTISystem& RTTISys() { return GetEngine().rttiSystem; }

    MemoryTracker& getMemoryTracker() { return memoryTracker; }
    const MemoryTracker& getMemoryTracker() const { return memoryTracker; }
    // The live engine object's tracker; requires an engine object.
    static MemoryTracker& GetMemoryTracker() { return GetEngine().memoryTracker; }

    // The plug-in's slot block; null while no plug-in is bound.
    DLLPtrs* getDLLPtrs() const { return dllPtrs; }
    // The live engine object's slot block; null without an engine object or a bound plug-in.
    static DLLPtrs* GetDLLPtrs() { return engineInstance ? GetEngine().dllPtrs : nullptr; }

    Input& getInput() { return input; }
    // The live engine object's input object; requires an engine object.
    static Input& GetInput() { return GetEngine().input; }

    // [SECTION] Plug-in files, relative to the working folder
    static constexpr const char* reloadMarkerFile = "reload.arc";
    static constexpr const char* pluginFile = "Game.dll";
    static constexpr const char* pluginCopyFile = "game_temp.dll";
    // How often one reload tries to delete a marker that keeps existing before it gives up.
    static constexpr int markerDeleteTries = 100;

    static constexpr const char* windowTitle = "Quillmere";
    static constexpr const char* windowIconFile = "VesperLib/Vesper.ico";

private:
    friend struct VesperEngineTestAccess;
    friend struct DLLBlockTestAccess;

    // Makes the window with its OpenGL context and the first viewport; false, after a message
    // box, when there is no window.
    bool SetUpWindow(const std::string& title, const std::string& iconPath);
    // The game: the default level is requested, then frames run until isRunning is cleared.
    void ManageGameWindow();
    // One frame; false when it ended the loop.
    bool RunGameFrame();
    // Both loops' frame start: the time, the pump and the client size; and their end after the
    // swap: the pacing wait and the frame time.
    FramePacer::Clock::time_point BeginFrame();
    void EndFrame(FramePacer::Clock::time_point frameStart);
    // The editor: its object lives for the loop, which runs until a quit is seen.
    void ManageEditorWindow();
    // One editor frame; false when it saw the quit (that frame is updated but not shown).
    bool RunEditorFrame(EditorEngine& editor);
    // The colour-grading keys of the editor loop: Ctrl with F10 saves, F9 loads, F8 resets.
    static void HandleColourGradingKeys();
    // Until the renderer draws: the frame cleared black with its 16:9 area grey.
    void ClearFrame();
    void DispatchPlatformEvent(const PlatformEvent& event);
    void ShutDown();
    static void Notify(Step step)
    {
        if (stepObserver)
            stepObserver(step);
    }

    // Loads the plug-in when forced or when the marker file exists, provided "Game.dll" exists.
    void loadDLL(bool force);
    // Frees the module and the slot block.
    void unloadDLL();
    // The plug-in's part of shut-down: unloads it and deletes the loaded copy.
    void shutDownDLL();
    // Deletes the marker, retrying while it still exists; false when it outlived every try.
    bool deleteReloadMarker();
    // Checks the plug-in's stated layout against the program's and calls initialize on a new block.
    void bindDLL();

    RTTISystem rttiSystem;
    MemoryTracker memoryTracker;
    // The dlopen handle of the loaded copy, or null.
    void* gameModule = nullptr;
    DLLPtrs* dllPtrs = nullptr;
    OpenGLFunctionTable glFunctions;
    // Its constructor makes it Input::instance.
    Input input;
    Platform* platform = nullptr;
    std::unique_ptr<PlatformWindow> window;
    static inline std::atomic<bool> quitRequested{false};
};
