/*
 * Runs the life of the single engine object, from construction through Start to ShutDown. Start
 * registers the types, loads the plug-in, creates the GameEngine, reads the configuration and sets
 * up the window, in that order, then hands control to the editor or game loop. When the loop
 * returns, ShutDown releases things again. Notify marks each stage as it is passed.
 */
#include "systems/engines/vesperengine.h"

#include "systems/engines/assetengine.h"
#include "systems/engines/engineconfig.h"
#include "systems/engines/enginesceneservices.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/settingsfiles.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/gamepad.h"
#include "systems/platform/platform.h"

#include <stdexcept>

VesperEngine* VesperEngine::engineInstance = nullptr;

VesperEngine::VesperEngine()
{
    // No destructor runs for an object whose constructor throws, so a refused second engine leaves
    // the first one registered.
    if (engineInstance)
        throw std::runtime_error("Engine Object already exists!");
    engineInstance = this;
    SceneServices::Install(&EngineSceneServices::Instance());
}

VesperEngine::~VesperEngine()
{
    unloadDLL();
    // Removes only the services the constructor installed; if others have been installed since,
    // they stay.
    if (&SceneServices::Get() == &EngineSceneServices::Instance())
        SceneServices::Install(nullptr);
    // Cleared first, so objects released while the members are torn down are no longer tracked
    // and nothing reaches a destroyed engine object through a stale pointer.
    if (engineInstance == this)
        engineInstance = nullptr;
}

// [SECTION] Start-up and shut-down

int VesperEngine::Start(Platform& platform, RunMode mode)
{
    if (!engineInstance)
        throw std::runtime_error("Engine Object not constructed!");
    VesperEngine& engine = GetEngine();
    engine.platform = &platform;
    engine.isRunning = true;
    quitRequested.store(false);

    engine.rttiSystem.Initialize();
    Notify(Step::Registered);
    engine.loadDLL(true);
    Notify(Step::PluginLoaded);
    GameEngine::gameEngine = new GameEngine(playerProfileFile);
    Notify(Step::GameEngineCreated);
    // Carries the configured graphics settings until the renderer exists.
    GraphicEngine configured;
    {
        EngineConfig config(GameEngine::gameEngine, &configured);
        LoadEngineConfig(config, engineConfigFile);
    }
    Notify(Step::Configured);

    // Has to follow the reading of the configuration, which may change the size. SetUpWindow later
    // replaces the value with the real client size.
    engine.windowSize = GameEngine::gameEngine->windowSize;
    const bool hasWindow = engine.SetUpWindow(windowTitle, windowIconFile);
    Notify(Step::WindowReady);
    if (hasWindow)
    {
        CopyGraphicsSettings(configured, *GraphicEngine::GetGraphicEngine());
        Notify(Step::RendererReady);
        if (mode == RunMode::Editor)
            engine.ManageEditorWindow();
        else
            engine.ManageGameWindow();
    }
    // Also runs when no window could be made, so a failed start releases the same things before it
    // returns 1.
    engine.ShutDown();
    return hasWindow ? 0 : 1;
}

void VesperEngine::ShutDown()
{
    delete GameEngine::gameEngine;
    GameEngine::gameEngine = nullptr;
    GameEngine::loadState = 0;
    Notify(Step::GameEngineDestroyed);
    AssetEngine::UnloadAll();
    Notify(Step::AssetsReleased);
    shutDownDLL();
    Notify(Step::PluginReleased);
    // Input was given a reference to the window and Gamepad a pointer to the platform's pads, so
    // both are detached before window.reset() and before the platform pointer is dropped.
    Input::UnregisterDevices();
    Gamepad::SetDevices(nullptr);
    window.reset();
    Notify(Step::WindowReleased);
    platform = nullptr;
}
