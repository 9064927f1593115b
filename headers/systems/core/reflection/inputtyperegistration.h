#pragma once

class RTTISystem;

// The registration of the input types: Gamepad with its button record, Input and InputProfile.
// The key codes and key states are enumerations of the scene registration.
struct InputTypeRegistration
{
    static void Register(RTTISystem& registry);
};
