#pragma once

class RTTISystem;

// The registration of the renderer's types: its enumerations and its classes.
struct RendererTypeRegistration
{
    static void Register(RTTISystem& registry);
};
