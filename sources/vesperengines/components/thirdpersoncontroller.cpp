/*
 * Hands the controller's methods and hooks over to plug-in slots. Each of them makes one DLLStub
 * call with its own slot, passing the controller first and then its arguments in declared order,
 * and returns nothing. No state is kept or checked on the way, so what a call achieves is decided
 * by the slot. NodeSearchData::Refresh is the exception and does its work here.
 */
#include "vesperengines/components/thirdpersoncontroller.h"

#include "systems/engines/dllstubs.h"

#include <limits>

void NodeSearchData::Refresh()
{
    // The pointer is only dropped; the node it referred to is not deleted.
    node = nullptr;
    nodeType = NONE;
    // Starting from the largest float lets any ordinary distance compare as nearer, so a first
    // candidate needs no special case.
    nodeDist = std::numeric_limits<float>::max();
}

// [SECTION] Own methods: the plug-in's slots, guarded

void ThirdPersonController::HandleLevelEvent(Event event)
{
    DLLStub<dllslot::ThirdPersonController_HandleLevelEvent>::Call(this, event);
}

void ThirdPersonController::ChangeState(MovementState state)
{
    // ChangeState and SetMovementState take the same type but go to different slots, so one cannot
    // stand in for the other here.
    DLLStub<dllslot::ThirdPersonController_ChangeState>::Call(this, state);
}

void ThirdPersonController::ToggleController(bool overrideOn, bool resetInput)
{
    // Two bools in a row: swapping them would still compile, so keep the order the slot expects.
    DLLStub<dllslot::ThirdPersonController_ToggleController>::Call(this, overrideOn, resetInput);
}

void ThirdPersonController::SetControllerMode(PlayerControllerMode mode)
{
    DLLStub<dllslot::ThirdPersonController_SetControllerMode>::Call(this, mode);
}

void ThirdPersonController::SetMovementState(MovementState state)
{
    DLLStub<dllslot::ThirdPersonController_SetMovementState>::Call(this, state);
}

void ThirdPersonController::SetWalkOnly(bool on)
{
    DLLStub<dllslot::ThirdPersonController_SetWalkOnly>::Call(this, on);
}

void ThirdPersonController::ApplyLeash(Transform* anchor, float distance)
{
    // The anchor is forwarded as it comes, null included, and the distance is not limited to a
    // range here.
    DLLStub<dllslot::ThirdPersonController_ApplyLeash>::Call(this, anchor, distance);
}

void ThirdPersonController::ResetInput()
{
    DLLStub<dllslot::ThirdPersonController_ResetInput>::Call(this);
}

void ThirdPersonController::DetermineCameraGuide()
{
    DLLStub<dllslot::ThirdPersonController_DetermineCameraGuide>::Call(this);
}

void ThirdPersonController::HandlePlayerGroundMovement()
{
    DLLStub<dllslot::ThirdPersonController_HandlePlayerGroundMovement>::Call(this);
}

void ThirdPersonController::HandlePlayerAirMovement()
{
    DLLStub<dllslot::ThirdPersonController_HandlePlayerAirMovement>::Call(this);
}

void ThirdPersonController::CalcMovementAndRotation(const Mtx44* cameraMatrix, Vec4D* movement, float* angle)
{
    // The matrix is read-only, while movement and angle are pointers the slot can write through;
    // that is how results can reach the caller of a method that returns nothing.
    DLLStub<dllslot::ThirdPersonController_CalcMovementAndRotation>::Call(this, cameraMatrix, movement, angle);
}

void ThirdPersonController::RotatePlayerModel(const float& angle)
{
    DLLStub<dllslot::ThirdPersonController_RotatePlayerModel>::Call(this, angle);
}

void ThirdPersonController::ReturnToIdealGravity()
{
    DLLStub<dllslot::ThirdPersonController_ReturnToIdealGravity>::Call(this);
}

void ThirdPersonController::ReturnToDefaultAirDrag()
{
    DLLStub<dllslot::ThirdPersonController_ReturnToDefaultAirDrag>::Call(this);
}

void ThirdPersonController::FindNearestNodes()
{
    // With no arguments and no return value, whatever the search finds can reach later calls only
    // through state, not through this call.
    DLLStub<dllslot::ThirdPersonController_FindNearestNodes>::Call(this);
}

void ThirdPersonController::CheckGrapplingInput()
{
    DLLStub<dllslot::ThirdPersonController_CheckGrapplingInput>::Call(this);
}

void ThirdPersonController::MagnetiseTowardsNearestNode()
{
    DLLStub<dllslot::ThirdPersonController_MagnetiseTowardsNearestNode>::Call(this);
}

void ThirdPersonController::UpdateDefault()
{
    // The Update variants are plain forwards as well. Nothing here picks one to suit the movement
    // state, and none of them calls another.
    DLLStub<dllslot::ThirdPersonController_UpdateDefault>::Call(this);
}

void ThirdPersonController::UpdateIdle()
{
    DLLStub<dllslot::ThirdPersonController_UpdateIdle>::Call(this);
}

void ThirdPersonController::UpdateWalkOnly()
{
    DLLStub<dllslot::ThirdPersonController_UpdateWalkOnly>::Call(this);
}

void ThirdPersonController::UpdateInAir()
{
    DLLStub<dllslot::ThirdPersonController_UpdateInAir>::Call(this);
}

void ThirdPersonController::UpdateSwing()
{
    DLLStub<dllslot::ThirdPersonController_UpdateSwing>::Call(this);
}

void ThirdPersonController::UpdatePull()
{
    DLLStub<dllslot::ThirdPersonController_UpdatePull>::Call(this);
}

void ThirdPersonController::UpdateFloat()
{
    DLLStub<dllslot::ThirdPersonController_UpdateFloat>::Call(this);
}

void ThirdPersonController::UpdateDead()
{
    DLLStub<dllslot::ThirdPersonController_UpdateDead>::Call(this);
}

// [SECTION] Hooks

void ThirdPersonController::Awake()
{
    // The hooks add no step of their own before or after the slot, such as a call to a base class.
    DLLStub<dllslot::ThirdPersonController_Awake>::Call(this);
}

void ThirdPersonController::OnEnabled()
{
    DLLStub<dllslot::ThirdPersonController_OnEnabled>::Call(this);
}

void ThirdPersonController::Start()
{
    DLLStub<dllslot::ThirdPersonController_Start>::Call(this);
}

void ThirdPersonController::Update()
{
    DLLStub<dllslot::ThirdPersonController_Update>::Call(this);
}

void ThirdPersonController::OnCollisionEnter3D(const Collision3D& collision)
{
    // Enter and persist pass the whole collision as read-only data.
    DLLStub<dllslot::ThirdPersonController_OnCollisionEnter3D>::Call(this, collision);
}

void ThirdPersonController::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::ThirdPersonController_OnCollisionPersist3D>::Call(this, collision);
}

void ThirdPersonController::OnCollisionExit3D(Collider3D& collider)
{
    // On exit there is only the other collider, and it can be modified through the reference.
    DLLStub<dllslot::ThirdPersonController_OnCollisionExit3D>::Call(this, collider);
}

void ThirdPersonController::OnGhostCollisionEnter3D(Collider3D& collider)
{
    // Ghost contacts pass just the collider in all three phases, so there is no Collision3D to
    // read from.
    DLLStub<dllslot::ThirdPersonController_OnGhostCollisionEnter3D>::Call(this, collider);
}

void ThirdPersonController::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::ThirdPersonController_OnGhostCollisionPersist3D>::Call(this, collider);
}

void ThirdPersonController::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::ThirdPersonController_OnGhostCollisionExit3D>::Call(this, collider);
}

void ThirdPersonController::OnApplicationClose()
{
    DLLStub<dllslot::ThirdPersonController_OnApplicationClose>::Call(this);
}

void ThirdPersonController::OnDisabled()
{
    DLLStub<dllslot::ThirdPersonController_OnDisabled>::Call(this);
}

void ThirdPersonController::OnDestroy()
{
    // Nothing is released here outside the slot call.
    DLLStub<dllslot::ThirdPersonController_OnDestroy>::Call(this);
}
