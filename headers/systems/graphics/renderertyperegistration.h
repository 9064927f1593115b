#pragma once

struct RegistrationRun;

// The class blocks of the renderer: the lights, GraphicEngine, the camera, the image, colour-grading
// and font assets, the shader programs and the debug lines with their records.
// Each registers one class in the order of its list (registrationlist.h).
struct RendererTypeRegistration
{
    static void RegisterAmbientLight(RegistrationRun& run);
    static void RegisterCamera(RegistrationRun& run);
    static void RegisterColourGradingLUT(RegistrationRun& run);
    static void RegisterDirectionalLight(RegistrationRun& run);
    static void RegisterFont(RegistrationRun& run);
    static void RegisterGraphicEngine(RegistrationRun& run);
    static void RegisterLight(RegistrationRun& run);
    static void RegisterLineData(RegistrationRun& run);
    static void RegisterPointLight(RegistrationRun& run);
    static void RegisterShader(RegistrationRun& run);
    static void RegisterSpotLight(RegistrationRun& run);
    static void RegisterTexture(RegistrationRun& run);
    static void Register_LineSegment(RegistrationRun& run);
    static void Register_Point(RegistrationRun& run);
    static void Register_SphereSegment(RegistrationRun& run);
};
