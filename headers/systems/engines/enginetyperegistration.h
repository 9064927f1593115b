#pragma once

class RTTISystem;

// The registration of the engine objects' own types: the player profile.
struct EngineTypeRegistration
{
    static void Register(RTTISystem& registry);
};
