#pragma once

// The behaviour bodies Game holds, one declaration per slot whose row is marked Body; the table
// source includes dllslotbodies.h after this file, which puts each body into its slot.

#include "systems/engines/dllslottypes.h"

// AudioController and the free audio functions
void AudioController_Awake(AudioController* controller);
void AudioController_Start(AudioController* controller);
void AudioController_SetAudioInstancedPaused(bool paused);
void AudioController_OnDestroy(AudioController* controller);
void SetFMODLevelBGM(int code);
void SetFMODEvent(std::string path);
void SetTunnelVolume(float target);
void SetWindSpeed(float target);
void StopWind();
void SetFMODArea1();
void SetFMODArea2();
void SetFMODArea3();
void SetFMODArea4();
void SetFMODIntensityLow();
void SetFMODIntensityMed();
void SetFMODIntensityHigh();
void playRandomJump(AudioSource* source);
void playRandomLanding(AudioSource* source);
void playRandomDeath(AudioSource* source);
void playSwingImpact(AudioSource* source);
void playRandomExplosion(AudioSource* source);
void playReelLaunch(AudioSource* source);
void SetFlameVolume(int volume);

// Self-tests of the binding.
void test(int* value);
void loop(Component* component);
void testEvt(Observer* observer, Event event);
bool addObserverFn(Announcer* announcer, PrimoraClass* object);
void doDispatch(Announcer* announcer);

// Behaviour
void Behaviour_Update(Behaviour* behaviour);

// AvennaAnimController
void AvennaAnimController_CreateAnimationTrack(AvennaAnimController* self, float start, float end, bool loop);
void AvennaAnimController_SetAnimationTrack(AvennaAnimController* self, int track, bool flag, float value,
                                            float transitSpeed);
void AvennaAnimController_ChangeAnimationSpeed(AvennaAnimController* self, float speed);
void AvennaAnimController_Awake(AvennaAnimController* self);

// ThirdPersonController
void ThirdPersonController_HandleLevelEvent(ThirdPersonController* self, Event event);
void ThirdPersonController_ChangeState(ThirdPersonController* self, MovementState next);
void ThirdPersonController_ToggleController(ThirdPersonController* self, bool overrideOn, bool reset);
void ThirdPersonController_SetControllerMode(ThirdPersonController* self, PlayerControllerMode mode);
void ThirdPersonController_SetMovementState(ThirdPersonController* self, MovementState state);
void ThirdPersonController_SetWalkOnly(ThirdPersonController* self, bool on);
void ThirdPersonController_ApplyLeash(ThirdPersonController* self, Transform* anchor, float distance);
void ThirdPersonController_ResetInput(ThirdPersonController* self);
void ThirdPersonController_HandlePlayerGroundMovement(ThirdPersonController* self);
void ThirdPersonController_HandlePlayerAirMovement(ThirdPersonController* self);
void ThirdPersonController_CalcMovementAndRotation(ThirdPersonController* self, const Mtx44* m, Vec4D* dir,
                                                   float* angle);
void ThirdPersonController_RotatePlayerModel(ThirdPersonController* self, const float& offset);
void ThirdPersonController_ReturnToIdealGravity(ThirdPersonController* self);
void ThirdPersonController_ReturnToDefaultAirDrag(ThirdPersonController* self);
void ThirdPersonController_UpdateDefault(ThirdPersonController* self);
void ThirdPersonController_UpdateIdle(ThirdPersonController* self);
void ThirdPersonController_UpdateInAir(ThirdPersonController* self);
void ThirdPersonController_UpdateDead(ThirdPersonController* self);
void ThirdPersonController_Awake(ThirdPersonController* self);
void ThirdPersonController_Start(ThirdPersonController* self);
void ThirdPersonController_Update(ThirdPersonController* self);
void ThirdPersonController_OnCollisionEnter3D(ThirdPersonController* self, const Collision3D& collision);
void ThirdPersonController_OnDestroy(ThirdPersonController* self);
