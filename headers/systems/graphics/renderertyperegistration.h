#pragma once

class RTTISystem;

// The registration of the renderer's types: its enumerations and the Shader class.
struct RendererTypeRegistration
{
    static void Register(RTTISystem& registry);
};
