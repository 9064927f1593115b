// The level script: the hub of the level's events, the death sequence, and the level changes.

#include "cinematicactions.h"
#include "dllbinding.h"
#include "dllbodies.h"
#include "utilities.h"

#include "systems/core/debug/debug.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/events/event.h"
#include "vesperengines/gameobject.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace
{
constexpr const char* sourceFile = "gamedll\\dllproject\\levelscript.cpp";

// Scripts woken since the last OnDestroy of one.
int levelScriptCount = 0;

void Log(const std::string& text, const char* label, unsigned long long line)
{
    Debug::Log(Debug::Message, text.c_str(), label, sourceFile, line);
}

// The sprite the screen is blacked out with: the first "Splash" child of the first canvas owner
// named "GameCanvas".
SpriteRenderer2D* FindSplash()
{
    for (GameObject* owner : FindComponentsOfType<Canvas>())
    {
        if (owner->GetName() != "GameCanvas")
            continue;
        for (GameObject* child : owner->GetChildrens())
            if (child->GetName() == "Splash")
                return child->GetComponent<SpriteRenderer2D>();
        return nullptr;
    }
    return nullptr;
}

// The script's sequencer, or null with a line saying what is skipped.
CinematicSequencer* FindSequencer(LevelScript* self, const char* label, const char* skipped)
{
    GameObject* owner = self->GetGameObject();
    CinematicSequencer* sequencer = owner->GetComponent<CinematicSequencer>();
    if (sequencer == nullptr)
        Log("No CinematicSequencer on the level script's object \"" + owner->GetName() + "\"; " + skipped, label,
            __LINE__);
    return sequencer;
}

// The subscription holds the script's object, not the script: a script freed on its own leaves
// nothing that points at it, and the object's end takes the subscription with it.
void Subscribe(GameObject& announcer, LevelScript* self)
{
    GameObject* owner = self->GetGameObject();
    SubscribeFromGame(announcer, EventType::levelEvent, owner, [owner](Observer*, Event event) {
        if (LevelScript* script = owner->GetComponent<LevelScript>())
            script->HandleLevelEvent(event);
    });
}

// The script listens to its object's children and to the player, never to its own object.
void SubscribeToLevelEvents(LevelScript* self)
{
    for (GameObject* child : self->GetGameObject()->GetChildrens())
        Subscribe(*child, self);
    const std::vector<GameObject*> players = FindComponentsOfType<ThirdPersonController>();
    if (!players.empty())
        Subscribe(*players.front(), self);
}

// A reload starts the count at 0 while the level's scripts stay woken: each counts itself again,
// so a second script is still refused and the level's end brings the count back to 0.
void ResumeAfterReload(Component* component)
{
    ++levelScriptCount;
    SubscribeToLevelEvents(static_cast<LevelScript*>(component));
}

[[maybe_unused]] const bool reloadStepsRegistered =
    RegisterReloadSteps("class LevelScript", nullptr, &ResumeAfterReload);

const Color clear{0.0f, 0.0f, 0.0f, 0.0f};
const Color black{0.0f, 0.0f, 0.0f, 1.0f};

// The screen goes black over 2 s, "Respawn" goes out, and the screen clears over 1 s.
void PlayDeath(LevelScript* self)
{
    GameObject* owner = self->GetGameObject();
    SpriteRenderer2D* splash = FindSplash();
    if (splash == nullptr)
    {
        Log("GameCanvas/Splash objects not found!", "LScript::PlayDeath", __LINE__);
        return;
    }
    CinematicSequencer* sequencer = FindSequencer(self, "LScript::PlayDeath", "the death sequence is skipped");
    if (sequencer == nullptr)
        return;
    auto* sequence = new ActionSequence();
    sequence->actions.push_back(new ImageColorLerpAction(splash, clear, black, 2.0f, true));
    sequence->actions.push_back(new IndirectEventAnnounceAction(owner, MakeLevelEvent("Respawn")));
    sequence->actions.push_back(new ImageColorLerpAction(splash, black, clear, 1.0f, true));
    sequencer->AddActionToStart(sequence);
    sequencer->Start();
}

void LoadThroughImageFade(const std::string& level)
{
    const std::vector<GameObject*> owners = FindComponentsOfType<ImageFade>();
    if (owners.empty())
    {
        Log("ImageFade not found in response to CL: " + level, "LevelScript_HandleLevelEvent", __LINE__);
        return;
    }
    ImageFade* fade = owners.front()->GetComponent<ImageFade>();
    fade->levelToLoad = level;
    fade->startLoad();
    fade->startColor.a = 0.0f;
    fade->endColor.a = 1.0f;
}
} // namespace

void LevelScript_Awake(LevelScript*)
{
    if (++levelScriptCount > 1)
        throw std::runtime_error("More than one LevelScript component found");
}

void LevelScript_Start(LevelScript* self)
{
    SubscribeToLevelEvents(self);
    self->SetIsEnabled(false);
}

void LevelScript_OnDestroy(LevelScript*)
{
    levelScriptCount = 0;
}

void LevelScript_HandleLevelEvent(LevelScript* self, Event event)
{
    // The record ends in a terminator whatever a sender wrote into it.
    event.levelEvent.message[sizeof(event.levelEvent.message) - 1] = '\0';
    const std::string text = event.levelEvent.message;
    if (text.size() <= 2)
        return;
    if (text.compare(0, 2, "CL") == 0)
    {
        LoadThroughImageFade(text.substr(2));
        return;
    }
    GameObject* owner = self->GetGameObject();
    if (text == "Save")
    {
        owner->dispatchEvent(event);
    }
    else if (text == "Death")
    {
        Log("LScript received Death event", "LevelScript_HandleLevelEvent", __LINE__);
        owner->dispatchEvent(event);
        PlayDeath(self);
    }
    else if (text == "Respawn")
    {
        Log("LScript received Respawn event", "LevelScript_HandleLevelEvent", __LINE__);
        owner->dispatchEvent(event);
    }
}

void LevelScript_TransitionToLevel(LevelScript* self, const std::string& levelName)
{
    if (levelName.empty())
        return;
    SpriteRenderer2D* splash = FindSplash();
    if (splash == nullptr)
    {
        Log("GameCanvas/Splash objects not found!", "LevelScript_TransitionToLevel", __LINE__);
        return;
    }
    CinematicSequencer* sequencer =
        FindSequencer(self, "LevelScript_TransitionToLevel", "the transition is skipped");
    if (sequencer == nullptr)
        return;
    auto* sequence = new ActionSequence();
    sequence->actions.push_back(new ImageColorLerpAction(splash, clear, black, 1.0f, true));
    sequence->actions.push_back(new ChangeLevelAction(levelName, false));
    Log("TransitionLevel started", "LevelScript_TransitionToLevel", __LINE__);
    sequencer->AddActionToStart(sequence);
    sequencer->Start();
}
