/*
 * Declares the free functions that Game's slot table points to, so component code in the program
 * can run behaviour held in the plug-in. Apart from free functions such as SetFMODEvent and
 * ActivateFade, a body takes the component it acts on as its first argument, and state meant to
 * outlast a reload belongs in that component, not in Game's statics. FillDLLSlotBodies puts the
 * bodies into the table, and initialize copies the table into the program's block. A signature
 * changed here has to change in the definition too, since C++ would otherwise treat the two as
 * different overloads.
 */
#pragma once

// The behaviour bodies Game holds, one declaration per slot whose row is marked Body; the table
// source includes dllslotbodies.h after this file, which puts each body into its slot.

#include "systems/engines/dllslottypes.h"

// AudioController and the free audio functions
void AudioController_Awake(AudioController* controller);
void AudioController_Start(AudioController* controller);
// Takes no controller, unlike its neighbours, so a caller needs no AudioController at hand.
void AudioController_SetAudioInstancedPaused(bool paused);
void AudioController_OnDestroy(AudioController* controller);
void SetFMODLevelBGM(int code);
// The string is passed by value, so the body has its own copy and may keep or change it without
// touching the caller's.
void SetFMODEvent(std::string path);
void SetTunnelVolume(float target);
void SetWindSpeed(float target);
void StopWind();
// The four area functions, like the three intensity ones below, take no argument: the choice lies
// in which one is called.
void SetFMODArea1();
void SetFMODArea2();
void SetFMODArea3();
void SetFMODArea4();
void SetFMODIntensityLow();
void SetFMODIntensityMed();
void SetFMODIntensityHigh();
// This and the play functions after it are given the AudioSource by the caller and take no
// controller.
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
// The event is received by value, so changes made to it in the body do not reach the sender's
// event.
void testEvt(Observer* observer, Event event);
bool addObserverFn(Announcer* announcer, PrimoraClass* object);
void doDispatch(Announcer* announcer);

// Behaviour
void Behaviour_Update(Behaviour* behaviour);

// CameraEffects
void CameraEffects_Awake(CameraEffects* effects);
void CameraEffects_Update(CameraEffects* effects);
void CameraEffects_StopVibration(CameraEffects* effects);
// The unused parameter holds its place: magnitude and decay are the third and fourth arguments,
// and dropping it would shift them and change the function's type.
void CameraEffects_PlayVibration(CameraEffects* effects, float unused, float magnitude, float decay);

// ConstPlayerOffset
void ConstPlayerOffset_Start(ConstPlayerOffset* offset);
void ConstPlayerOffset_Update(ConstPlayerOffset* offset);

// FirstPersonController
void FirstPersonController_Update(FirstPersonController* controller);

// MotionRecorder
void MotionRecorder_Update(MotionRecorder* recorder);

// PlayerCamera
void PlayerCamera_SetCameraMode(PlayerCamera* camera, CameraFollowMode mode);
void PlayerCamera_SetGuideTarget(PlayerCamera* camera, GuideTargetData data);
// The data argument has to be supplied even when on is false, as there is no default for it.
void PlayerCamera_SetGuideOverride(PlayerCamera* camera, bool on, GuideTargetData data);
// Five floats follow one another, so the compiler cannot catch two that are swapped; check the
// order at each call.
void PlayerCamera_SetCinematicOverride(PlayerCamera* camera, bool on, float fov, float idealArmLength,
                                       float minArmLength, float maxArmLength, float idealArmHeight);
void PlayerCamera_ResetCamera(PlayerCamera* camera);
void PlayerCamera_DetermineFOV(PlayerCamera* camera);
// Gives a bool back, where the guide functions around it return nothing.
bool PlayerCamera_DetermineGuideData(PlayerCamera* camera);
void PlayerCamera_ResolveGuide(PlayerCamera* camera);
void PlayerCamera_HandleCameraRotation(PlayerCamera* camera);
void PlayerCamera_HandleCameraDisplacement(PlayerCamera* camera);
void PlayerCamera_HandleCameraShake(PlayerCamera* camera);
void PlayerCamera_HandleSpeedlines(PlayerCamera* camera);
// The aim and view vectors are copies, while yaw, pitch and the two signs are non-const pointers
// through which the body can write to the caller's variables.
void PlayerCamera_CalculateXYRotation(PlayerCamera* camera, Vec3D aim, Vec3D view, float* yaw, float* pitch,
                                      int* yawSign, int* pitchSign, float yawDeadZone, float pitchDeadZone);
void PlayerCamera_GuideByTarget(PlayerCamera* camera);
void PlayerCamera_GuideByVelocity(PlayerCamera* camera);
void PlayerCamera_GuideBySwinging(PlayerCamera* camera);
void PlayerCamera_GuideByPulling(PlayerCamera* camera);
void PlayerCamera_GuideByStanding(PlayerCamera* camera);
// The bool sits between two floats, and bool and float convert to each other silently, so swapped
// arguments still compile.
void PlayerCamera_PlayCamShake(PlayerCamera* camera, Vec2D magnitude, float duration, bool persists, float decayRate);
void PlayerCamera_StopCamShake(PlayerCamera* camera);
// The count comes first and is an int; a float passed there by mistake would lose its fraction.
void PlayerCamera_PlaySpeedlinesBurst(PlayerCamera* camera, int count, float fadeIn, float display, float fadeOut,
                                      Vec3D direction);
void PlayerCamera_PlaySpeedlinesContinuous(PlayerCamera* camera, float interval, float lineLife, float duration);
void PlayerCamera_StopSpeedlines(PlayerCamera* camera);
void PlayerCamera_UpdateCamera(PlayerCamera* camera, Event event);
void PlayerCamera_Awake(PlayerCamera* camera);
void PlayerCamera_Start(PlayerCamera* camera);
void PlayerCamera_Update(PlayerCamera* camera);

// AvennaAnimController
void AvennaAnimController_CreateAnimationTrack(AvennaAnimController* self, float start, float end, bool loop);
// The track is chosen by number, and the flag comes before the two floats; a value passed in the
// flag's place would turn into true unless it is 0.
void AvennaAnimController_SetAnimationTrack(AvennaAnimController* self, int track, bool flag, float value,
                                            float transitSpeed);
void AvennaAnimController_ChangeAnimationSpeed(AvennaAnimController* self, float speed);
void AvennaAnimController_Awake(AvennaAnimController* self);

// ThirdPersonController
void ThirdPersonController_HandleLevelEvent(ThirdPersonController* self, Event event);
void ThirdPersonController_ChangeState(ThirdPersonController* self, MovementState next);
// Two bools stand side by side, so a swapped pair compiles without complaint.
void ThirdPersonController_ToggleController(ThirdPersonController* self, bool overrideOn, bool reset);
void ThirdPersonController_SetControllerMode(ThirdPersonController* self, PlayerControllerMode mode);
void ThirdPersonController_SetMovementState(ThirdPersonController* self, MovementState state);
// DialogueZone does not come through here: it writes the controller's walkOnly field directly, so
// work added to this body would not run for a dialogue.
void ThirdPersonController_SetWalkOnly(ThirdPersonController* self, bool on);
void ThirdPersonController_ApplyLeash(ThirdPersonController* self, Transform* anchor, float distance);
void ThirdPersonController_ResetInput(ThirdPersonController* self);
void ThirdPersonController_HandlePlayerGroundMovement(ThirdPersonController* self);
void ThirdPersonController_HandlePlayerAirMovement(ThirdPersonController* self);
// The matrix is read through a const pointer; dir and angle are non-const, so the body can write
// to both.
void ThirdPersonController_CalcMovementAndRotation(ThirdPersonController* self, const Mtx44* m, Vec4D* dir,
                                                   float* angle);
// The offset is a const reference, so a temporary may be passed, but it lives only for the call
// and its address must not be kept.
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
// The collision is borrowed from the caller for the length of the call; copy what is needed later.
void ThirdPersonController_OnCollisionEnter3D(ThirdPersonController* self, const Collision3D& collision);
void ThirdPersonController_OnDestroy(ThirdPersonController* self);
void ThirdPersonController_UpdateFloat(ThirdPersonController* self);
void ThirdPersonController_OnGhostCollisionEnter3D(ThirdPersonController* self, Collider3D& other);
void ThirdPersonController_OnGhostCollisionExit3D(ThirdPersonController* self, Collider3D& other);

// CinematicSequencer
void CinematicSequencer_AddActionToStart(CinematicSequencer* self, Action* action);
// An action built from Game's code must be let go in the class's before-unload step, since its
// functions go away with the module.
void CinematicSequencer_AddActionToEnd(CinematicSequencer* self, Action* action);
void CinematicSequencer_Start(CinematicSequencer* self);
void CinematicSequencer_Update(CinematicSequencer* self);
void CinematicSequencer_OnDestroy(CinematicSequencer* self);

// LevelScript
void LevelScript_TransitionToLevel(LevelScript* self, const std::string& levelName);
// Takes its own copy of the event, as the other level event handlers declared here do.
void LevelScript_HandleLevelEvent(LevelScript* self, Event event);
void LevelScript_Awake(LevelScript* self);
void LevelScript_Start(LevelScript* self);
void LevelScript_OnDestroy(LevelScript* self);

// LevelEventTrigger
void LevelEventTrigger_OnCollisionEnter3D(LevelEventTrigger* self, const Collision3D& collision);
// Leaving gives just the other collider, while entering gives a Collision3D; contact details
// needed at the exit must be saved on entry.
void LevelEventTrigger_OnCollisionExit3D(LevelEventTrigger* self, Collider3D& other);
void LevelEventTrigger_OnGhostCollisionEnter3D(LevelEventTrigger* self, Collider3D& other);
void LevelEventTrigger_OnGhostCollisionExit3D(LevelEventTrigger* self, Collider3D& other);

// Checkpoint
void Checkpoint_Awake(Checkpoint* self);
void Checkpoint_Start(Checkpoint* self);
void Checkpoint_Update(Checkpoint* self);
void Checkpoint_OnGhostCollisionEnter3D(Checkpoint* self, Collider3D& other);

// ChaseFlyerAI and ChaseLevel
void ChaseFlyerAI_HandleLevelEvent(ChaseFlyerAI* self, Event event);
void ChaseFlyerAI_Start(ChaseFlyerAI* self);
void ChaseFlyerAI_Update(ChaseFlyerAI* self);
void ChaseLevel_Awake(ChaseLevel* self);
void ChaseLevel_Start(ChaseLevel* self);

// Level3Cinematics (and the guide manager it forgets when that goes)
void Level3Cinematics_HandleEvent(Level3Cinematics* self, Event event);
void Level3Cinematics_Start(Level3Cinematics* self);
// Declared here, apart from the other GuideManager bodies further down, so look in both places
// when changing that class.
void GuideManager_OnDestroy(GuideManager* self);

// Fade, ActivateFade and ImageFade
void Fade_Start(Fade* self);
void Fade_Update(Fade* self);
// Has no Fade argument, so a caller needs none at hand; the level name is passed by value.
void ActivateFade(int mode, std::string level);
void ImageFade_Start(ImageFade* self);
void ImageFade_Update(ImageFade* self);

// ThirdPersonController: grapple targeting, the rope swing and the reel pull
void ThirdPersonController_DetermineCameraGuide(ThirdPersonController* self);
// These continue the ThirdPersonController bodies declared further up and take the same component,
// so both groups share its fields.
void ThirdPersonController_FindNearestNodes(ThirdPersonController* self);
void ThirdPersonController_CheckGrapplingInput(ThirdPersonController* self);
void ThirdPersonController_UpdateSwing(ThirdPersonController* self);
void ThirdPersonController_UpdatePull(ThirdPersonController* self);

// PullNode and SwingNode
void PullNode_ChangeState(PullNode* node, NodeState& state);
void PullNode_Awake(PullNode* node);
void PullNode_Start(PullNode* node);
void PullNode_Update(PullNode* node);
// The state is a non-const reference: the caller must pass a variable, not a bare enum value, and
// the body may change that variable.
void SwingNode_ChangeState(SwingNode* node, NodeState& state);
void SwingNode_Awake(SwingNode* node);
void SwingNode_Start(SwingNode* node);
void SwingNode_Update(SwingNode* node);

// World props: Windzone, FallingObject, EmissiveTrigger, ParticleRangeModifier and the headband
void Windzone_Start(Windzone* self);
void Windzone_Update(Windzone* self);
void FallingObject_Update(FallingObject* self);
void FallingObject_OnCollisionEnter3D(FallingObject* self, const Collision3D& collision);
void EmissiveTrigger_ReceiveCollisionEvent(EmissiveTrigger* self, Event event);
void EmissiveTrigger_Awake(EmissiveTrigger* self);
void EmissiveTrigger_Start(EmissiveTrigger* self);
void EmissiveTrigger_Update(EmissiveTrigger* self);
void ParticleRangeModifier_Start(ParticleRangeModifier* self);
void ParticleRangeModifier_Update(ParticleRangeModifier* self);
void AvennaHeadbandSimulator_Awake(AvennaHeadbandSimulator* self);
void AvennaHeadbandSimulator_Update(AvennaHeadbandSimulator* self);
void AvennaHeadbandSimulator_OnDestroy(AvennaHeadbandSimulator* self);

// ButterflyFlock and ButterflyMovement
void ButterflyFlock_Start(ButterflyFlock* self);
void ButterflyFlock_Update(ButterflyFlock* self);
void ButterflyMovement_Start(ButterflyMovement* self);
void ButterflyMovement_Update(ButterflyMovement* self);

// DialogueZone
void DialogueZone_BeginDialogue(DialogueZone* self);
// Keeps the scene's place, whereas DialogueZone_EndDialogue sets the line counter back to 0.
void DialogueZone_PauseDialogue(DialogueZone* self);
// Reached in two ways: from the exit handler when stopOnExit applies, and from DialogueZone_Update
// when the last line has gone.
void DialogueZone_EndDialogue(DialogueZone* self);
// Needed before the first update: it loads the scene's lines, prepares the dissolve materials and
// hides the pooled text.
void DialogueZone_Awake(DialogueZone* self);
// Does work for an idle zone as well, since the fog returns to its old values after the scene has
// ended.
void DialogueZone_Update(DialogueZone* self);
// Starts the scene only while the play count is below noOfLoops, so a limit of 0 keeps the trigger
// from starting it.
void DialogueZone_OnGhostCollisionEnter3D(DialogueZone* self, Collider3D& other);
void DialogueZone_OnGhostCollisionExit3D(DialogueZone* self, Collider3D& other);

// GuideManager
void GuideManager_Start(GuideManager* self);
void GuideManager_Update(GuideManager* self);
// Two plain floats, target first and duration second; the compiler accepts them in either order.
void GuideManager_Fade(GuideManager* self, float target, float duration);
void GuideManager_Hide(GuideManager* self);
void GuideManager_Reset(GuideManager* self);
void GuideManager_FlyOff(GuideManager* self);
void GuideManager_RecheckNodes(GuideManager* self);

// ButtonTest
void ButtonTest_OnEnabled(ButtonTest* self);
void ButtonTest_Start(ButtonTest* self);
void ButtonTest_OnCollisionEnter2D(ButtonTest* self, const Collision2D& collision);
void ButtonTest_OnCollisionPersist2D(ButtonTest* self, const Collision2D& collision);
// In both the 2D and 3D sets, enter and persist receive a collision while exit receives a
// collider. The ghost versions receive a collider in all three cases.
void ButtonTest_OnCollisionExit2D(ButtonTest* self, Collider2D& collider);
void ButtonTest_OnGhostCollisionEnter2D(ButtonTest* self, Collider2D& collider);
void ButtonTest_OnGhostCollisionPersist2D(ButtonTest* self, Collider2D& collider);
void ButtonTest_OnGhostCollisionExit2D(ButtonTest* self, Collider2D& collider);
void ButtonTest_OnCollisionEnter3D(ButtonTest* self, const Collision3D& collision);
void ButtonTest_OnCollisionPersist3D(ButtonTest* self, const Collision3D& collision);
void ButtonTest_OnCollisionExit3D(ButtonTest* self, Collider3D& collider);
void ButtonTest_OnGhostCollisionEnter3D(ButtonTest* self, Collider3D& collider);
void ButtonTest_OnGhostCollisionPersist3D(ButtonTest* self, Collider3D& collider);
void ButtonTest_OnGhostCollisionExit3D(ButtonTest* self, Collider3D& collider);
void ButtonTest_OnApplicationClose(ButtonTest* self);
void ButtonTest_OnDisabled(ButtonTest* self);
void ButtonTest_OnDestroy(ButtonTest* self);
void ButtonTest_mouseover(ButtonTest* self);
void ButtonTest_loadLevel(ButtonTest* self, std::string name);
// Has a name of its own instead of overloading loadLevel, so the name alone tells which function
// is meant.
void ButtonTest_loadLevelNumber(ButtonTest* self, int level);

// CreditsController
void CreditsController_Update(CreditsController* self);

// MainMenu
void MainMenu_Start(MainMenu* self);
void MainMenu_Update(MainMenu* self);
void MainMenu_loadLevel(MainMenu* self, std::string level);
void MainMenu_quitGame(MainMenu* self);
void MainMenu_loadHowToPlay(MainMenu* self);
void MainMenu_loadOptions(MainMenu* self);
void MainMenu_loadCredits(MainMenu* self);
void MainMenu_returnToMainMenu(MainMenu* self);
void MainMenu_playSound(MainMenu* self, std::string clip);
// The start and end vectors have the same type and are both copies, so swapping them compiles and
// reverses the movement's two ends.
void MainMenu_lerp(MainMenu* self, Vec3D handStart, Vec3D handEnd, float duration, std::string subPage, bool fadeHandIn);
void MainMenu_creditsBack(MainMenu* self);
void MainMenu_creditsNext(MainMenu* self);

// MenuScripts
void MenuScripts_Update(MenuScripts* self);

// PauseMenu
void PauseMenu_Awake(PauseMenu* self);
void PauseMenu_Start(PauseMenu* self);
void PauseMenu_Update(PauseMenu* self);
void PauseMenu_OnDestroy(PauseMenu* self);
void PauseMenu_resume(PauseMenu* self);
void PauseMenu_toggleHTP(PauseMenu* self);
void PauseMenu_toggleQTM(PauseMenu* self);
void PauseMenu_toggleQTD(PauseMenu* self);
void PauseMenu_QTM_Yes(PauseMenu* self);
void PauseMenu_QTD_Yes(PauseMenu* self);
void PauseMenu_HTP_Back(PauseMenu* self);
void PauseMenu_playSound(PauseMenu* self, std::string clip);

// TestBehaviour
void TestBehaviour_Awake(TestBehaviour* self);
void TestBehaviour_Start(TestBehaviour* self);
void TestBehaviour_Update(TestBehaviour* self);
void TestBehaviour_OnGhostCollisionEnter3D(TestBehaviour* self, Collider3D& other);
void TestBehaviour_OnGhostCollisionExit3D(TestBehaviour* self, Collider3D& other);
