#pragma once

// The title screen's state: statics of Game, shared by every MainMenu and kept across levels.

#include "systems/core/math/vec3d.h"

#include <string>

class AudioSource;
class GameObject;
class SpriteRenderer2D;

struct MainMenuState
{
    // Looked up by name at Start; null when the level lacks the object.
    GameObject* optionsPage = nullptr;
    GameObject* howToPlayPage = nullptr;
    GameObject* creditsPage = nullptr;
    GameObject* transitionBackground = nullptr;
    GameObject* optionsCurtain = nullptr;
    GameObject* optionsHand = nullptr;
    GameObject* optionsBackground = nullptr;
    GameObject* audioSubPage = nullptr;
    GameObject* displaySubPage = nullptr;
    GameObject* gameplaySubPage = nullptr;
    GameObject* optionsMainPage = nullptr;
    GameObject* bgmObject = nullptr;
    SpriteRenderer2D* transitionSprite = nullptr;
    SpriteRenderer2D* curtainSprite = nullptr;
    SpriteRenderer2D* handSprite = nullptr;
    SpriteRenderer2D* fireSprite = nullptr;
    AudioSource* menuAudio = nullptr;

    float fireFrameDuration = 0.0f;
    float fireFrameTimer = 0.0f;
    // A whole number from 0 to 11.
    float fireFrameIndex = 0.0f;
    bool pageFadingIn = false;
    bool pageFadingOut = false;
    // 1 options, 2 how to play, 3 credits, 4 the main page.
    int targetPage = 0;
    // Shared by the page fades and the curtain fades.
    float transitionTimer = 0.0f;
    // Shared by the page fades and the slide.
    float transitionDuration = 0.0f;
    bool curtainFadingIn = false;
    bool curtainFadingOut = false;
    // "display", "gameplay", "audio" or "back".
    std::string optionsSubPage;
    bool slideActive = false;
    float slideProgress = 0.0f;
    bool slideFadeHandIn = false;
    Vec3D handStart, handEnd, backgroundStart, backgroundEnd;
    int creditsPageIndex = 1;
};

// The one state of the title screen.
MainMenuState& MainMenuStatics();

// The fire frame shown at index, 0 to 11.
std::string MainMenuFireFrame(int index);
