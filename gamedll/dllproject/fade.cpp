// The screen fade: a sprite over the screen faded in or out at level start and, once armed, a
// level load or the quit when it has run out.

#include "dllbinding.h"
#include "dllbodies.h"
#include "transition.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "systems/graphics/2d/canvassystem.h"
#include "vesperengines/components/fade.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/levelmanager.h"

#include <string>

namespace
{
constexpr const char* sourceFile = "gamedll\\dllproject\\fade.cpp";

// Shared by every Fade and by ActivateFade; they outlive the level.
float screenFadeDuration = 0.0f;
SpriteRenderer2D* screenFadeSprite = nullptr;
float screenFadeTimer = 0.0f;
int screenFadeMode = 0;
std::string screenFadeLevel;

constexpr int loadLevelMode = 1;
constexpr int quitMode = 2;

// A reload starts the statics empty while the fade's sprite stays as far faded as it got: a fade
// that is running (its sprite shown) is taken up from the sprite's alpha and ends as it would
// have. An action armed through ActivateFade cannot be seen in the level and is not taken up.
void TakeUpFadeAfterReload(Component* component)
{
    auto* self = static_cast<Fade*>(component);
    screenFadeDuration = self->fadeTime;
    screenFadeSprite = self->GetGameObject()->GetComponent<SpriteRenderer2D>();
    if (screenFadeSprite == nullptr || !screenFadeSprite->IsEnabled())
        return;
    const float alpha = std::clamp(screenFadeSprite->color.a, 0.0f, 1.0f);
    screenFadeTimer = (self->fadeIn ? alpha : 1.0f - alpha) * self->fadeTime;
}

[[maybe_unused]] const bool reloadStepsRegistered =
    RegisterReloadSteps("class Fade", nullptr, &TakeUpFadeAfterReload);
} // namespace

void Fade_Start(Fade* self)
{
    screenFadeDuration = self->fadeTime;
    screenFadeSprite = self->GetGameObject()->GetComponent<SpriteRenderer2D>();
    if (self->onAwake)
        screenFadeTimer += self->fadeTime;
    if (screenFadeSprite == nullptr)
    {
        const std::string text = "Fade on \"" + self->GetGameObject()->GetName() + "\" has no SpriteRenderer2D to fade";
        Debug::Log(Debug::Message, text.c_str(), "Fade_Start", sourceFile, __LINE__);
        return;
    }
    screenFadeSprite->SetIsEnabled(false);
    screenFadeSprite->color.a = self->fadeIn ? 1.0f : 0.0f;
}

void Fade_Update(Fade* self)
{
    if (screenFadeTimer > 0.0f)
    {
        // What the last frame overran by is not kept: the next fade started on the way in adds
        // its time to 0, where a debt would shorten it or swallow it whole.
        screenFadeTimer = CountDown(screenFadeTimer, Time::GetTime().GetDeltaTime());
        if (screenFadeSprite != nullptr)
        {
            screenFadeSprite->SetIsEnabled(true);
            // Two fades started together hold the sprite opaque: an alpha outside 0 to 1 blends
            // the whole screen to white or black, and it stays, as the fade stops updating.
            const float r = ShareLeft(screenFadeTimer, self->fadeTime);
            screenFadeSprite->color.a = self->fadeIn ? r : 1.0f - r;
        }
        return;
    }
    // The action runs once: left armed, the next level's first fade would load or quit again.
    const int mode = screenFadeMode;
    if (mode == loadLevelMode || mode == quitMode)
        screenFadeMode = 0;
    if (mode == loadLevelMode)
    {
        CanvasSystem::disabled = false;
        LevelManager::LoadLevel(screenFadeLevel);
    }
    else if (mode == quitMode)
    {
        LevelManager::Quit();
    }
}

void ActivateFade(int mode, std::string level)
{
    // The caller keeps and destroys its copy of the name; this only reads it.
    screenFadeMode = mode;
    screenFadeTimer = screenFadeDuration;
    screenFadeLevel = level;
}
