/*
 * Routes the pause menu's engine hooks and page actions to plug-in code, and saves and restores
 * its colour grading. Each hook or action has a DLLStub slot of its own name and does nothing else
 * here. Saving takes a different path: it is handled directly by the colour grading helpers,
 * without a slot.
 */
#include "vesperengines/components/pausemenu.h"

#include "systems/engines/dllstubs.h"
#include "vesperengines/components/colourgradingattribute.h"

#include <utility>

// [SECTION] Hooks: the plug-in's slots

void PauseMenu::Awake()
{
    DLLStub<dllslot::PauseMenu_Awake>::Call(this);
}

void PauseMenu::OnEnabled()
{
    DLLStub<dllslot::PauseMenu_OnEnabled>::Call(this);
}

void PauseMenu::Start()
{
    DLLStub<dllslot::PauseMenu_Start>::Call(this);
}

void PauseMenu::Update()
{
    DLLStub<dllslot::PauseMenu_Update>::Call(this);
}

// Collisions in 2D and 3D have separate hooks and slots, so plug-in code that handles one kind is
// not run for the other.
void PauseMenu::OnCollisionEnter2D(const Collision2D& collision)
{
    DLLStub<dllslot::PauseMenu_OnCollisionEnter2D>::Call(this, collision);
}

void PauseMenu::OnCollisionPersist2D(const Collision2D& collision)
{
    DLLStub<dllslot::PauseMenu_OnCollisionPersist2D>::Call(this, collision);
}

// The exit hook gets the other collider only, not a Collision2D as on enter and persist.
void PauseMenu::OnCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::PauseMenu_OnCollisionExit2D>::Call(this, collider);
}

// Ghost contacts carry just the collider at every stage, including the first.
void PauseMenu::OnGhostCollisionEnter2D(Collider2D& collider)
{
    DLLStub<dllslot::PauseMenu_OnGhostCollisionEnter2D>::Call(this, collider);
}

void PauseMenu::OnGhostCollisionPersist2D(Collider2D& collider)
{
    DLLStub<dllslot::PauseMenu_OnGhostCollisionPersist2D>::Call(this, collider);
}

void PauseMenu::OnGhostCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::PauseMenu_OnGhostCollisionExit2D>::Call(this, collider);
}

void PauseMenu::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::PauseMenu_OnCollisionEnter3D>::Call(this, collision);
}

void PauseMenu::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::PauseMenu_OnCollisionPersist3D>::Call(this, collision);
}

void PauseMenu::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::PauseMenu_OnCollisionExit3D>::Call(this, collider);
}

void PauseMenu::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::PauseMenu_OnGhostCollisionEnter3D>::Call(this, collider);
}

void PauseMenu::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::PauseMenu_OnGhostCollisionPersist3D>::Call(this, collider);
}

void PauseMenu::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::PauseMenu_OnGhostCollisionExit3D>::Call(this, collider);
}

void PauseMenu::OnApplicationClose()
{
    DLLStub<dllslot::PauseMenu_OnApplicationClose>::Call(this);
}

void PauseMenu::OnDisabled()
{
    DLLStub<dllslot::PauseMenu_OnDisabled>::Call(this);
}

void PauseMenu::OnDestroy()
{
    DLLStub<dllslot::PauseMenu_OnDestroy>::Call(this);
}

// [SECTION] Page methods: the plug-in's slots

void PauseMenu::resume()
{
    // Page actions go straight to their slots; no menu state is checked or changed on the way, so
    // any condition for acting belongs in the plug-in.
    DLLStub<dllslot::PauseMenu_resume>::Call(this);
}

void PauseMenu::toggleHTP()
{
    DLLStub<dllslot::PauseMenu_toggleHTP>::Call(this);
}

void PauseMenu::toggleQTM()
{
    DLLStub<dllslot::PauseMenu_toggleQTM>::Call(this);
}

void PauseMenu::toggleQTD()
{
    DLLStub<dllslot::PauseMenu_toggleQTD>::Call(this);
}

// The confirming action has a slot apart from toggleQTM, so calling it does not also toggle
// anything here.
void PauseMenu::QTM_Yes()
{
    DLLStub<dllslot::PauseMenu_QTM_Yes>::Call(this);
}

void PauseMenu::QTD_Yes()
{
    DLLStub<dllslot::PauseMenu_QTD_Yes>::Call(this);
}

void PauseMenu::HTP_Back()
{
    DLLStub<dllslot::PauseMenu_HTP_Back>::Call(this);
}

// The name arrives as the method's own copy, so it can be moved into the call without touching the
// caller's string.
void PauseMenu::playSound(std::string sound)
{
    DLLStub<dllslot::PauseMenu_playSound>::Call(this, std::move(sound));
}

// [SECTION] Saved form

void PauseMenu::onSerialize(DataObject& data)
{
    // Only colorGrading is written here. A further saved field needs a matching line in
    // onUnserialize, or it will be written and never read back.
    WriteColourGradingAttribute(data, colorGrading);
}

void PauseMenu::onUnserialize(const DataObject& data)
{
    ReadColourGradingAttribute(data, colorGrading);
}
