// The game loop of the engine object and its message pump.

#include "systems/core/debug/debug.h"
#include "systems/core/profiling/profilescope.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/framepacer.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/inputsteps.h"
#include "systems/engines/time.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "systems/platform/platform.h"
#include "vesperengines/levelmanager.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

void VesperEngine::ManageGameWindow()
{
    ToggleFullScreen(GameEngine::gameEngine->runInFullScreen);
    // Load state 2, so the first frame unloads, loads and starts it. No configured level (none
    // configured, or the configuration refused) names no file to try.
    const std::string& defaultLevel = GameEngine::gameEngine->defaultLevel;
    if (defaultLevel.empty())
        Debug::Log(Debug::Warning, "No default level is configured: the game starts without a level",
                   "VesperEngine::ManageGameWindow", __FILE__, __LINE__);
    else
        LevelManager::LoadLevel(defaultLevel);
    Notify(Step::LevelRequested);
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        renderer->GraphicPreprocess();
    while (RunGameFrame())
    {
    }
}

FramePacer::Clock::time_point VesperEngine::BeginFrame()
{
    const auto frameStart = FramePacer::GameLoop().now();
    HandleMessages();
    Notify(Step::FramePump);
    const WindowExtent client = window->GetClientSize();
    windowSize = Vec2D(static_cast<float>(std::abs(client.width)), static_cast<float>(std::abs(client.height)));
    Notify(Step::FrameClientSize);
    return frameStart;
}

void VesperEngine::EndFrame(FramePacer::Clock::time_point frameStart)
{
    FramePacer& pacer = FramePacer::GameLoop();
    // Without a granted swap interval the swap returns at once: the frame waits for its deadline
    // instead, so an idle level does not keep the machine busy. The wait is part of the frame time.
    pacer.AfterSwap(frameStart, window->GetContextInfo().swapInterval != 0);
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(pacer.now() - frameStart);
    if (GameEngine::gameEngine != nullptr)
        GameEngine::gameEngine->time.deltaTime = static_cast<float>(elapsed.count()) / 1000000000.0f;
    Notify(Step::FrameTimed);
}

bool VesperEngine::RunGameFrame()
{
    VESPER_PROFILE_FUNCTION("VesperEngine::RunGameFrame", nullptr);
    FramePacer::Clock::time_point frameStart;
    {
        VESPER_PROFILE_STEP("Frame: messages", nullptr);
        frameStart = BeginFrame();
    }
    {
        VESPER_PROFILE_STEP("Frame: plug-in check", nullptr);
        // Between the pump and the input update, so a reloaded plug-in sees this frame's input.
        loadDLL(false);
    }
    Notify(Step::FramePluginCheck);
    EarlyInputStep();
    Notify(Step::FrameInputEarly);
    GameEngine::gameEngine->Update();
    Notify(Step::FrameGameUpdate);
    {
        VESPER_PROFILE_STEP("Frame: render", nullptr);
        if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        {
            renderer->ModelRendererUpdate();
            renderer->Render(GAME);
            renderer->RenderFinal();
            renderer->ModelRendererPostUpdate();
        }
        // Without a renderer on this context the window still shows a cleared, letterboxed frame.
        if (!GraphicEngine::HasGLObjects())
            ClearFrame();
    }
    Notify(Step::FrameRender);
    // Lines queued during a frame are drawn at most once.
    LineData::RenderedDataClean();
    Notify(Step::FrameDebugLines);
    // The last frame is drawn but not shown.
    if (!isRunning)
        return false;
    LateInputStep();
    Notify(Step::FrameInputLate);
    {
        VESPER_PROFILE_STEP("Frame: swap", nullptr);
        window->SwapBuffers();
    }
    Notify(Step::FrameSwap);
    EndFrame(frameStart);
    return true;
}

void EarlyInputStep()
{
    float seconds = 0.0f;
    {
        VESPER_PROFILE_STEP("Input::EarlyUpdate", &seconds);
        Input::EarlyUpdate();
    }
    // The first input step of a frame starts the frame's input time afresh.
    if (GameEngine::gameEngine != nullptr)
        GameEngine::gameEngine->time.inputDeltaTime = seconds;
}

void LateInputStep()
{
    float seconds = 0.0f;
    {
        VESPER_PROFILE_STEP("Input::LateUpdate", &seconds);
        Input::LateUpdate();
    }
    if (GameEngine::gameEngine != nullptr)
        GameEngine::gameEngine->time.inputDeltaTime += seconds;
}

void VesperEngine::HandleMessages()
{
    if (!engineInstance || !GetEngine().platform)
        return;
    VesperEngine& engine = GetEngine();
    // Kept between frames, so the pump allocates only when a frame brings more events than any before.
    static std::vector<PlatformEvent> events;
    events.clear();
    engine.platform->PumpEvents(events);
    for (const PlatformEvent& event : events)
        engine.DispatchPlatformEvent(event);
    if (quitRequested.exchange(false))
        engine.isRunning = false;
}

void VesperEngine::DispatchPlatformEvent(const PlatformEvent& event)
{
    switch (event.type)
    {
    case PlatformEventType::Quit:
        isRunning = false;
        break;
    case PlatformEventType::Close:
        // The editor first asks about unsaved levels; the game ends in the same pump.
        if (editorEngine != nullptr)
            editorEngine->RequestClose();
        else
            isRunning = false;
        break;
    case PlatformEventType::FocusGained:
        if (GameEngine::gameEngine)
        {
            Input::HandleEvent(event);
            GameEngine::gameEngine->OnFocusGained();
        }
        break;
    case PlatformEventType::FocusLost:
        if (GameEngine::gameEngine)
        {
            Input::HandleEvent(event);
            GameEngine::gameEngine->OnFocusLost();
        }
        break;
    case PlatformEventType::Keyboard:
    case PlatformEventType::Mouse:
    case PlatformEventType::Text:
        Input::HandleEvent(event);
        break;
    case PlatformEventType::Resized:
        // The loop reads the client size every frame instead.
        break;
    }
}
