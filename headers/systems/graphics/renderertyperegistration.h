#pragma once

class RTTISystem;

// The registration of the renderer's types: its enumerations, the camera, the assets of images
// and fonts, the shader programs and the debug lines.
struct RendererTypeRegistration
{
    static void Register(RTTISystem& registry);
};
