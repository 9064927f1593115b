#pragma once

#include "systems/core/math/color.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/events/event.h"

#include <string>

// The running level's script: it holds the follow-up level and the transition colours, and the
// plug-in reaches the level through it. The behaviour is the plug-in's.
class LevelScript : public Behaviour
{
public:
    LevelScript() = default;

    // The script woken last and not destroyed since; null while none is awake.
    static LevelScript* GetCurrentLevelScript();

    // Both pass the plug-in's failures on.
    void TransitionToLevel(const std::string& levelName);
    void HandleLevelEvent(Event event);

    std::string nextLevel;
    Color transitionInColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color transitionOutColor{1.0f, 1.0f, 1.0f, 1.0f};

private:
    friend struct LevelTypeRegistration;

    // Awake makes this the current script before the plug-in sees it; OnDestroy clears it when it
    // is this one. OnEnabled passes its failures on, the others are guarded.
    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnApplicationClose() override;
    void OnDisabled() override;
    void OnDestroy() override;

    static LevelScript* currentLevel;

    // Clears the current script when the script that holds it is freed, however it goes: a
    // script freed without its OnDestroy (a level torn down with the engine) must not stay
    // current. A copied script is not current, so its guard starts empty.
    class CurrentGuard
    {
    public:
        CurrentGuard() = default;
        CurrentGuard(const CurrentGuard&) {}
        CurrentGuard& operator=(const CurrentGuard&) { return *this; }
        ~CurrentGuard();

        LevelScript* script = nullptr;
    };
    CurrentGuard currentGuard;

    VESPER_GAMEPLAY_COMPONENT(LevelScript, "class LevelScript");
};
