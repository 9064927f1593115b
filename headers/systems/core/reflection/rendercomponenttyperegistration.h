#pragma once

class RTTISystem;

// The registration of the render components that live beside the renderer's particle stage: the
// particle emitter, the particle emitter volume and the cloud simulator, with their records and
// enumerations. Called from the scene model's registration.
struct RenderComponentTypeRegistration
{
    static void Register(RTTISystem& registry);
    static void RegisterParticleEmitter(RTTISystem& registry);
    static void RegisterParticleEmitterVolume(RTTISystem& registry);
    static void RegisterCloudSimulator(RTTISystem& registry);
    static void RegisterText3DRenderer(RTTISystem& registry);
    static void RegisterTrailRenderer(RTTISystem& registry);
};
