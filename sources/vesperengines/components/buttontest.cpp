/*
 * Passes engine hooks and three methods of its own, mouseover, loadLevel and loadLevelNumber, to
 * plug-in slots. Each body is one stub call with the component pointer first and the arguments
 * after it, unchanged. The two level methods have separate slots, one taking text and one a
 * number, and neither converts its argument into the other's form.
 */
#include "vesperengines/components/buttontest.h"

#include "systems/engines/dllstubs.h"

// [SECTION] ButtonTest: the plug-in's slots

void ButtonTest::Awake()
{
    DLLStub<dllslot::ButtonTest_Awake>::Call(this);
}

void ButtonTest::OnEnabled()
{
    DLLStub<dllslot::ButtonTest_OnEnabled>::Call(this);
}

void ButtonTest::Start()
{
    DLLStub<dllslot::ButtonTest_Start>::Call(this);
}

void ButtonTest::Update()
{
    DLLStub<dllslot::ButtonTest_Update>::Call(this);
}

void ButtonTest::OnCollisionEnter2D(const Collision2D& collision)
{
    DLLStub<dllslot::ButtonTest_OnCollisionEnter2D>::Call(this, collision);
}

void ButtonTest::OnCollisionPersist2D(const Collision2D& collision)
{
    DLLStub<dllslot::ButtonTest_OnCollisionPersist2D>::Call(this, collision);
}

void ButtonTest::OnCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::ButtonTest_OnCollisionExit2D>::Call(this, collider);
}

void ButtonTest::OnGhostCollisionEnter2D(Collider2D& collider)
{
    DLLStub<dllslot::ButtonTest_OnGhostCollisionEnter2D>::Call(this, collider);
}

void ButtonTest::OnGhostCollisionPersist2D(Collider2D& collider)
{
    DLLStub<dllslot::ButtonTest_OnGhostCollisionPersist2D>::Call(this, collider);
}

void ButtonTest::OnGhostCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::ButtonTest_OnGhostCollisionExit2D>::Call(this, collider);
}

void ButtonTest::OnCollisionEnter3D(const Collision3D& collision)
{
    // The const collision record belongs to the caller; this body only lends it to the slot for
    // the length of the call.
    DLLStub<dllslot::ButtonTest_OnCollisionEnter3D>::Call(this, collision);
}

void ButtonTest::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::ButtonTest_OnCollisionPersist3D>::Call(this, collision);
}

void ButtonTest::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::ButtonTest_OnCollisionExit3D>::Call(this, collider);
}

void ButtonTest::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::ButtonTest_OnGhostCollisionEnter3D>::Call(this, collider);
}

void ButtonTest::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::ButtonTest_OnGhostCollisionPersist3D>::Call(this, collider);
}

void ButtonTest::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::ButtonTest_OnGhostCollisionExit3D>::Call(this, collider);
}

void ButtonTest::OnApplicationClose()
{
    DLLStub<dllslot::ButtonTest_OnApplicationClose>::Call(this);
}

void ButtonTest::OnDisabled()
{
    DLLStub<dllslot::ButtonTest_OnDisabled>::Call(this);
}

void ButtonTest::OnDestroy()
{
    DLLStub<dllslot::ButtonTest_OnDestroy>::Call(this);
}

void ButtonTest::mouseover()
{
    // This is an ordinary method with no argument, so the slot is told which component was meant
    // but not where the pointer is.
    DLLStub<dllslot::ButtonTest_mouseover>::Call(this);
}

void ButtonTest::loadLevel(std::string level)
{
    // The string arrives by value, so the slot is handed this call's own copy, which ends when the
    // method returns. An empty name is forwarded like any other.
    DLLStub<dllslot::ButtonTest_loadLevel>::Call(this, level);
}

void ButtonTest::loadLevelNumber(int level)
{
    // No range check happens here: zero or a negative number reaches the slot as it is.
    DLLStub<dllslot::ButtonTest_loadLevelNumber>::Call(this, level);
}
