#include "vesperengines/components/levelscript.h"

#include "systems/engines/dllstubs.h"

// [SECTION] LevelScript: the plug-in's slots

void LevelScript::TransitionToLevel(const std::string& levelName)
{
    DLLStub<dllslot::LevelScript_TransitionToLevel>::Call(this, levelName);
}

void LevelScript::HandleLevelEvent(Event event)
{
    DLLStub<dllslot::LevelScript_HandleLevelEvent>::Call(this, event);
}

void LevelScript::OnEnabled()
{
    DLLStub<dllslot::LevelScript_OnEnabled>::Call(this);
}

void LevelScript::Start()
{
    DLLStub<dllslot::LevelScript_Start>::Call(this);
}

void LevelScript::Update()
{
    DLLStub<dllslot::LevelScript_Update>::Call(this);
}

void LevelScript::OnApplicationClose()
{
    DLLStub<dllslot::LevelScript_OnApplicationClose>::Call(this);
}

void LevelScript::OnDisabled()
{
    DLLStub<dllslot::LevelScript_OnDisabled>::Call(this);
}

// [SECTION] The current script

LevelScript* LevelScript::currentLevel = nullptr;

LevelScript* LevelScript::GetCurrentLevelScript()
{
    return currentLevel;
}

// Stored first, so the script stays current whatever the plug-in's wake does, a refusal included.
void LevelScript::Awake()
{
    currentLevel = this;
    currentGuard.script = this;
    DLLStub<dllslot::LevelScript_Awake>::Call(this);
}

// Only the current script clears the pointer: an archetype copy or a refused second script going
// away must not leave the running level without its script.
void LevelScript::OnDestroy()
{
    if (currentLevel == this)
        currentLevel = nullptr;
    DLLStub<dllslot::LevelScript_OnDestroy>::Call(this);
}

LevelScript::CurrentGuard::~CurrentGuard()
{
    if (script != nullptr && currentLevel == script)
        currentLevel = nullptr;
}
