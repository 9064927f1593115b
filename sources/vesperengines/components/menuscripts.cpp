/*
 * Passes the lifecycle hooks to plug-in slots and ties a Checkbox on the same object to the
 * full-screen state. Start copies the engine's state into the box; toggleFullscreen goes the other
 * way and gives the box's state to the engine. Without a Checkbox, neither transfer happens.
 */
#include "vesperengines/components/menuscripts.h"

#include "systems/engines/dllstubs.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/input/input.h"
#include "vesperengines/components/checkbox.h"
#include "vesperengines/gameobject.h"

#include <iostream>

namespace
{
bool RunsInFullScreen()
{
    // Without an engine instance the answer is false, so the box then shows windowed mode.
    return GameEngine::gameEngine != nullptr && GameEngine::gameEngine->runInFullScreen;
}
} // namespace

// [SECTION] Hooks

void MenuScripts::Awake()
{
    DLLStub<dllslot::MenuScripts_Awake>::Call(this);
}

void MenuScripts::OnEnabled()
{
    DLLStub<dllslot::MenuScripts_OnEnabled>::Call(this);
}

void MenuScripts::Start()
{
    // Called before the box is written, so the engine's state replaces any value the plug-in's
    // Start gave the box.
    DLLStub<dllslot::MenuScripts_Start>::Call(this);
    GameObject* owner = GetGameObject();
    auto* box = owner != nullptr ? owner->GetComponent<Checkbox>() : nullptr;
    if (box == nullptr)
        return;
    const bool fullScreen = RunsInFullScreen();
    std::cout << "Setting checkbox active to " << (fullScreen ? "true" : "false") << std::endl;
    box->active = fullScreen;
}

void MenuScripts::Update()
{
    DLLStub<dllslot::MenuScripts_Update>::Call(this);
}

void MenuScripts::OnDisabled()
{
    DLLStub<dllslot::MenuScripts_OnDisabled>::Call(this);
}

void MenuScripts::OnDestroy()
{
    DLLStub<dllslot::MenuScripts_OnDestroy>::Call(this);
}

// [SECTION] Full screen

void MenuScripts::toggleFullscreen()
{
    std::cout << "Calling toggle fullscreen" << std::endl;
    GameObject* owner = GetGameObject();
    auto* box = owner != nullptr ? owner->GetComponent<Checkbox>() : nullptr;
    if (box == nullptr)
        return;
    // The box's value is passed as it stands, not inverted, so it must already hold the wanted
    // state.
    VesperEngine::ToggleFullScreen(box->active);
    // The window changed under the mouse: the next canvas update must not read that as the mouse
    // moving, or the focused widget would lose the focus.
    CanvasSystem::prevMousePos = Input::mousePosition;
}
