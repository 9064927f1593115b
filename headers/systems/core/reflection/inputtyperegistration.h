#pragma once

struct RegistrationRun;

// The class blocks of the input types: Gamepad with its button record, Input, InputProfile and the
// key-state record Dummy.
// Each registers one class in the order of its list (registrationlist.h).
struct InputTypeRegistration
{
    static void RegisterDummy(RegistrationRun& run);
    static void RegisterGamepad(RegistrationRun& run);
    static void RegisterGamepadButtonData(RegistrationRun& run);
    static void RegisterInput(RegistrationRun& run);
    static void RegisterInputProfile(RegistrationRun& run);
};
