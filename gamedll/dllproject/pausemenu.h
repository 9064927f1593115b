#pragma once

// The pause menu's state: statics of Game, shared by every PauseMenu.

#include "vesperengines/components/gameplayenums.h"

#include <string>

class GameObject;
class InputProfile;

struct PauseMenuState
{
    bool gamePaused = false;
    // The running page change is in its first phase, which fades the old page out.
    bool pauseFadeOutPhase = false;
    // Time left of the running phase; a phase runs while it is above 0.
    float pauseFadeTimer = 0.0f;
    // "back" (the pause page), "resume", "HTP", "QTM" or "QTD".
    std::string pausePage;
    GameObject* pauseMainPage = nullptr;
    GameObject* pauseHowToPlayPage = nullptr;
    GameObject* quitToMenuPage = nullptr;
    GameObject* quitToDesktopPage = nullptr;
    GameObject* pauseFader = nullptr;
    InputProfile* pauseInputProfile = nullptr;

    // What pausing found in force and gives back at the resume: the player's controller mode,
    // the time scale and the colour-grading table. Held while holdingPause.
    bool holdingPause = false;
    PlayerControllerMode heldControllerMode = CTRL_ACTIVE;
    float heldTimeScale = 1.0f;
    unsigned int heldColourTable = 0;
};

// The one state of the pause menu.
PauseMenuState& PauseMenuStatics();
