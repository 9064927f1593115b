#pragma once

struct RegistrationRun;

// The class blocks of the render components beside the mesh renderer: the particle emitters, the
// cloud simulator, the 3D text, the trails, the light component, the rope renderer and the
// instance volumes with their instanced renderer, with their records.
// Each registers one class in the order of its list (registrationlist.h).
struct RenderComponentTypeRegistration
{
    static void RegisterCloudLayer(RegistrationRun& run);
    static void RegisterCloudSimulatorComponent(RegistrationRun& run);
    static void RegisterConeShapeProperties(RegistrationRun& run);
    static void RegisterInstanceTransform(RegistrationRun& run);
    static void RegisterInstanceVolume(RegistrationRun& run);
    static void RegisterInstancedRenderer(RegistrationRun& run);
    static void RegisterLightComponent(RegistrationRun& run);
    static void RegisterMeshInstance(RegistrationRun& run);
    static void RegisterParticleEmitter(RegistrationRun& run);
    static void RegisterParticleEmitterVolume(RegistrationRun& run);
    static void RegisterPlaneShapeProperties(RegistrationRun& run);
    static void RegisterRopeRenderer(RegistrationRun& run);
    static void RegisterText3DRenderer(RegistrationRun& run);
    static void RegisterTrailBuffer(RegistrationRun& run);
    static void RegisterTrailParticle(RegistrationRun& run);
    static void RegisterTrailRenderer(RegistrationRun& run);
    static void RegisterTrails(RegistrationRun& run);
};
