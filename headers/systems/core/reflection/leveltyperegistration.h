#pragma once

struct RegistrationRun;

// The class blocks of the level flow and its effects: the level script, the level event trigger
// and announcer, the checkpoint, the cinematic action and sequencer with the third level's
// script, the audio controller, the emissive trigger and the two test components. Each registers
// one class in the order of its list (registrationlist.h).
struct LevelTypeRegistration
{
    static void RegisterAction(RegistrationRun& run);
    static void RegisterAudioController(RegistrationRun& run);
    static void RegisterButtonTest(RegistrationRun& run);
    static void RegisterCheckpoint(RegistrationRun& run);
    static void RegisterCinematicSequencer(RegistrationRun& run);
    static void RegisterEmissiveTrigger(RegistrationRun& run);
    static void RegisterLevel3Cinematics(RegistrationRun& run);
    static void RegisterLevelEventAnnouncer(RegistrationRun& run);
    static void RegisterLevelEventTrigger(RegistrationRun& run);
    static void RegisterLevelScript(RegistrationRun& run);
    static void RegisterTestBehaviour(RegistrationRun& run);
};
