// The editor loop of the engine object: the game loop's skeleton around the editor's frame.

#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/framepacer.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "systems/input/input.h"

#include <chrono>
#include <cstdlib>

namespace
{
constexpr const char* lutScreenshotFile = "lut_screenshot.bmp";
}

void VesperEngine::ManageEditorWindow()
{
    window->Maximize();
    EditorEngine editor;
    editorEngine = &editor;
    editor.EditorAwake();
    ToggleFullScreen(false);
    editor.EditorStart();
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        renderer->GraphicPreprocess();
    Notify(Step::EditorStarted);
    while (RunEditorFrame(editor))
    {
    }
    editor.EditorEnd();
    editorEngine = nullptr;
    Notify(Step::EditorEnded);
}

bool VesperEngine::RunEditorFrame(EditorEngine& editor)
{
    FramePacer& pacer = FramePacer::GameLoop();
    const auto frameStart = pacer.now();
    HandleMessages();
    Notify(Step::FramePump);
    const WindowExtent client = window->GetClientSize();
    windowSize = Vec2D(static_cast<float>(std::abs(client.width)), static_cast<float>(std::abs(client.height)));
    Notify(Step::FrameClientSize);
    Input::EarlyUpdate();
    Notify(Step::FrameInputEarly);
    loadDLL(false);
    Notify(Step::FramePluginCheck);
    // The frame that saw the quit is still updated.
    editor.EditorUpdate();
    Notify(Step::FrameEditorUpdate);
    HandleColourGradingKeys();
    if (!isRunning)
        return false;
    Input::LateUpdate();
    Notify(Step::FrameInputLate);
    LineData::RenderedDataClean();
    Notify(Step::FrameDebugLines);
    window->SwapBuffers();
    Notify(Step::FrameSwap);
    pacer.AfterSwap(frameStart, window->GetContextInfo().swapInterval != 0);
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(pacer.now() - frameStart);
    if (GameEngine::gameEngine != nullptr)
        GameEngine::gameEngine->time.deltaTime = static_cast<float>(elapsed.count()) / 1000000000.0f;
    Notify(Step::FrameTimed);
    return true;
}

void VesperEngine::HandleColourGradingKeys()
{
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    if (renderer == nullptr || !KeyStateIsDown(Input::inputMap[17]))
        return;
    const auto pressed = [](int code) { return Input::inputMap[code] == KeyState::Pressed; };
    if (pressed(121))
        renderer->SaveColourGradingScreenshot(lutScreenshotFile);
    else if (pressed(120))
    {
        if (const unsigned int texture = renderer->LoadColourGradingScreenshot(lutScreenshotFile))
            renderer->currentColourGradingLUT = texture;
    }
    else if (pressed(119))
        renderer->currentColourGradingLUT = defaultColourGradingLUT;
}
