#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

// Keeps a full-screen checkbox on its own object in step with the window, and switches full
// screen from it. The plug-in calls toggleFullscreen through the engine interface.
class MenuScripts : public Behaviour
{
public:
    MenuScripts() = default;

    void Awake() override;
    void OnEnabled() override;
    // Calls the plug-in's Start, then ticks the object's checkbox to match the window.
    void Start() override;
    void Update() override;
    void OnDisabled() override;
    void OnDestroy() override;

    // The window follows the object's checkbox; the checkbox itself is left as it is.
    void toggleFullscreen();

    VESPER_GAMEPLAY_COMPONENT(MenuScripts, "class MenuScripts");
};
