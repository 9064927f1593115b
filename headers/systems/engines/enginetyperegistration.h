#pragma once

struct RegistrationRun;

// The class blocks of the engine objects and the log record: Debug, EngineConfig, GameEngine,
// PlayerProfile and Time.
// Each registers one class in the order of its list (registrationlist.h).
struct EngineTypeRegistration
{
    static void RegisterDebug(RegistrationRun& run);
    static void RegisterEngineConfig(RegistrationRun& run);
    static void RegisterGameEngine(RegistrationRun& run);
    static void RegisterPlayerProfile(RegistrationRun& run);
    static void RegisterTime(RegistrationRun& run);
};
