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
