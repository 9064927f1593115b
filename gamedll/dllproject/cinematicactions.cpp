// The concrete cinematic actions: waits, sprite fades, fog and time-scale ramps, switches, the
// player's placing and the level change.

#include "cinematicactions.h"
#include "transition.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/events/announcer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/transform.h"

#include <string>

namespace
{
// Each action reports its end by raising its two ready flags through Finish, and whatever runs it
// then removes it. One-shot actions do their work and finish inside Start. Timed ones add up
// elapsed in Update, turn it into a progress value and write the blended result straight to a
// sprite, the clock or the graphics engine, finishing once the duration is reached.
constexpr const char* sourceFile = "gamedll\\dllproject\\cinematicactions.cpp";

// Real frame time, so waits and ramps keep advancing while the time scale is lowered or zero.
float UnscaledDelta()
{
    return Time::GetTime().GetDeltaTime();
}

// Both flags are needed: a parallel set waits for readyToContinue, while the sequencer removes an
// action only on readyToDelete.
void Finish(Action& action)
{
    action.readyToDelete = action.readyToContinue = true;
}

Color Lerp(const Color& from, const Color& to, float t)
{
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t);
}
} // namespace

void TimerAction::Update()
{
    elapsed += UnscaledDelta();
    if (elapsed >= duration)
        Finish(*this);
}

void ControllerToggleAction::Start()
{
    player->SetControllerMode(mode);
    Finish(*this);
}

void IndirectEventAnnounceAction::Start()
{
    announcer->dispatchEvent(event);
    Finish(*this);
}

void ImageColorLerpAction::Update()
{
    // The frame that begins past the end shows the end colour, however far past it is.
    if (elapsed > duration || duration <= 0.0f)
        Finish(*this);
    // Written before time is added, so the first Update shows the colour for zero elapsed time.
    sprite->color = Lerp(startColor, endColor, TransitionProgress(elapsed, duration));
    // On scaled time the fade stands still while the time scale is zero.
    elapsed += unscaledTime ? UnscaledDelta() : Time::GetTime().GetScaledDeltaTime();
}

void ToggleGameObjectActiveAction::Start()
{
    const std::string text = "GameObject: " + gameObject->GetName() + " set to " + (active ? "1" : "0");
    Debug::Log(Debug::Message, text.c_str(), "ToggleGameObjectActiveAction::Start", sourceFile, __LINE__);
    gameObject->SetActive(active);
    Finish(*this);
}

void ChangeLevelAction::Start()
{
    // Marked finished first: the change may replace the level this action's runner is in.
    Finish(*this);
    // The script pointer defaults to null in the constructor, so whoever asks for a transition
    // must supply one.
    if (useTransition)
        levelScript->TransitionToLevel(levelName);
    else
        LevelManager::LoadLevel(levelName);
}

void TimeScaleLerpAction::Update()
{
    elapsed += UnscaledDelta();
    if (elapsed >= duration)
    {
        // Clamped so that the last frame is evaluated exactly at the duration, not past it.
        elapsed = duration;
        Finish(*this);
    }
    const float t = TransitionProgress(elapsed, duration);
    // The curve t * (2 - t) covers most of the way early: from 1 to 0, a t of 0.5 already gives a
    // time scale of 0.25.
    Time::GetTime().timeScale = from + (to - from) * t * (2.0f - t);
}

void GroundFogSetterAction::Start()
{
    GraphicEngine* graphics = GraphicEngine::GetGraphicEngine();
    // Settings whose flag is off keep their current value in the engine.
    if (setColor)
        graphics->GroundFogColor = color;
    if (setAltitude)
        graphics->GroundFogAltitude = altitude;
    if (setScale)
        graphics->GroundFogScale = scale;
    // Deactivation comes first, so an object named in both fields ends up active.
    if (objectToDeactivate != nullptr)
        objectToDeactivate->SetActive(false);
    if (objectToActivate != nullptr)
        objectToActivate->SetActive(true);
    Finish(*this);
}

void FogLerpAction::Start()
{
    // With capturing off, the start values set by the builder are used. Otherwise they are read
    // when the action starts, not when it is built, so the fade continues from the fog that
    // earlier actions left.
    if (!captureOnStart)
        return;
    const GraphicEngine* graphics = GraphicEngine::GetGraphicEngine();
    startColor = graphics->fogColor;
    startDensity = graphics->fogDensity;
    startMinClamp = graphics->minFogClampValue;
}

void FogLerpAction::Update()
{
    // Tested before this frame's time is added, so the end values are written in the Update after
    // the duration was reached; a zero duration finishes in the first one.
    if (elapsed >= duration)
    {
        elapsed = duration;
        Finish(*this);
    }
    const float t = TransitionProgress(elapsed, duration);
    // Stays near zero for long: a t of 0.5 gives about 0.03 and 0.8 about 0.33, so density and
    // clamp change mostly at the end.
    const float late = t * t * t * t * t;
    GraphicEngine* graphics = GraphicEngine::GetGraphicEngine();
    if (lerpColor)
        graphics->fogColor = Lerp(startColor, targetColor, t);
    if (lerpDensity)
        graphics->fogDensity = startDensity + (targetDensity - startDensity) * late;
    if (lerpMinClamp)
        graphics->minFogClampValue = startMinClamp + (targetMinClamp - startMinClamp) * late;
    elapsed += UnscaledDelta();
}

void SpawnPlayer::Start()
{
    player->transform->SetWorldPosition(position);
    player->transform->SetWorldRotation(rotation);
    // Clears the speed from before the move, which would otherwise carry the player away from the
    // new position.
    if (player->rigidbody != nullptr)
        player->rigidbody->velocity = Vec3D(0.0f, 0.0f, 0.0f);
    player->ChangeState(IN_AIR);
    // The camera is reset last, once the player has its new position, rotation and state.
    if (player->playerCamera != nullptr)
        player->playerCamera->ResetCamera();
    Finish(*this);
}

void ToggleGuideManager::Start()
{
    // A level without guides, or whose guides have gone, has nothing to switch.
    if (guideManager == nullptr)
    {
        Finish(*this);
        return;
    }
    // Set before the two calls, so both run with the new state in place.
    guideManager->state = guideState;
    guideManager->RecheckNodes();
    guideManager->Reset();
    Finish(*this);
}
