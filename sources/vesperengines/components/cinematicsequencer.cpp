#include "vesperengines/components/cinematicsequencer.h"

#include "systems/engines/dllstubs.h"

// [SECTION] CinematicSequencer: copies

// The queue's actions belong to the sequencer that deletes them, so a copy takes none of them and
// an assignment keeps the target's own.
CinematicSequencer::CinematicSequencer(const CinematicSequencer& other) : Behaviour(other) {}

CinematicSequencer::CinematicSequencer(CinematicSequencer&& other) noexcept
    : Behaviour(std::move(other)), actions(std::move(other.actions))
{
    other.actions.clear();
}

CinematicSequencer& CinematicSequencer::operator=(const CinematicSequencer& other)
{
    Behaviour::operator=(other);
    return *this;
}

// Like the copy: each side keeps its own queue, so no action ends up in two.
CinematicSequencer& CinematicSequencer::operator=(CinematicSequencer&& other) noexcept
{
    Behaviour::operator=(std::move(other));
    return *this;
}

// [SECTION] CinematicSequencer: after a read

void CinematicSequencer::DropUnrestoredActions()
{
    std::erase(actions, nullptr);
}

// [SECTION] CinematicSequencer: the plug-in's slots

void CinematicSequencer::AddActionToStart(Action* action)
{
    DLLStub<dllslot::CinematicSequencer_AddActionToStart>::Call(this, action);
}

void CinematicSequencer::AddActionToEnd(Action* action)
{
    DLLStub<dllslot::CinematicSequencer_AddActionToEnd>::Call(this, action);
}

void CinematicSequencer::Start()
{
    DLLStub<dllslot::CinematicSequencer_Start>::Call(this);
}

void CinematicSequencer::Update()
{
    DLLStub<dllslot::CinematicSequencer_Update>::Call(this);
}

void CinematicSequencer::OnDestroy()
{
    DLLStub<dllslot::CinematicSequencer_OnDestroy>::Call(this);
}

// [SECTION] Level3Cinematics: the plug-in's slots

void Level3Cinematics::HandleEvent(Event event)
{
    DLLStub<dllslot::Level3Cinematics_HandleEvent>::Call(this, event);
}

void Level3Cinematics::Awake()
{
    DLLStub<dllslot::Level3Cinematics_Awake>::Call(this);
}

void Level3Cinematics::Start()
{
    DLLStub<dllslot::Level3Cinematics_Start>::Call(this);
}
