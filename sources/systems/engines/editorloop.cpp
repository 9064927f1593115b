// The editor loop of the engine object: the game loop's skeleton around the editor's frame.

#include "systems/core/profiling/profilescope.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/framepacer.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/inputsteps.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "systems/input/input.h"
#include "systems/platform/platform.h"


namespace
{
constexpr const char* lutScreenshotFile = "lut_screenshot.bmp";
}

// The editor lives on this function's stack. editorEngine is set before EditorAwake, so
// EditorEngine::GetRunning already works during start-up, and is cleared before the object is
// destroyed.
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

// Runs one pass of the loop and returns false once isRunning has been cleared, which ends
// ManageEditorWindow's loop.
bool VesperEngine::RunEditorFrame(EditorEngine& editor)
{
    VESPER_PROFILE_FUNCTION("VesperEngine::RunEditorFrame", nullptr);
    FramePacer::Clock::time_point frameStart;
    // Nothing changed for a while: the next frame waits for an event (or a moment for the folder
    // watch and the auto-save) instead of drawing the same picture again.
    if (editor.idle.MayWait() && platform)
    {
        VESPER_PROFILE_STEP("Frame: idle", nullptr);
        platform->WaitForEvents(EditorIdle::waitMilliseconds);
    }
    {
        VESPER_PROFILE_STEP("Frame: messages", nullptr);
        // Taken after the idle wait, so the time spent waiting is not counted in the frame that
        // EndFrame receives.
        frameStart = BeginFrame();
    }
    EarlyInputStep();
    Notify(Step::FrameInputEarly);
    {
        VESPER_PROFILE_STEP("Frame: plug-in check", nullptr);
        loadDLL(false);
    }
    Notify(Step::FramePluginCheck);
    // The frame that saw the quit is still updated.
    editor.EditorUpdate();
    Notify(Step::FrameEditorUpdate);
    HandleColourGradingKeys();
    // Tested after the update, which may itself have cleared the flag through a close request. The
    // last frame leaves before the swap, so its picture is not shown.
    if (!isRunning)
        return false;
    LateInputStep();
    Notify(Step::FrameInputLate);
    LineData::RenderedDataClean();
    Notify(Step::FrameDebugLines);
    {
        VESPER_PROFILE_STEP("Frame: swap", nullptr);
        // EditorUpdate has drawn into the back buffer; this shows it, after the late input step.
        window->SwapBuffers();
    }
    Notify(Step::FrameSwap);
    EndFrame(frameStart);
    return true;
}

void VesperEngine::HandleColourGradingKeys()
{
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    // Key 17 has to be down for the three keys below, of which one acts per frame, tested in the
    // order 121, 120, 119.
    if (renderer == nullptr || !KeyStateIsDown(Input::inputMap[17]))
        return;
    const auto pressed = [](int code) { return Input::inputMap[code] == KeyState::Pressed; };
    if (pressed(121))
        renderer->SaveColourGradingScreenshot(lutScreenshotFile);
    else if (pressed(120))
    {
        // A texture of 0 means that none was loaded, and the current table stays in use.
        if (const unsigned int texture = renderer->LoadColourGradingScreenshot(lutScreenshotFile))
            renderer->currentColourGradingLUT = texture;
    }
    else if (pressed(119))
        renderer->currentColourGradingLUT = defaultColourGradingLUT;
}
