#pragma once

class RTTISystem;

// The registration of the render components beside the mesh renderer: the particle emitter, the
// particle emitter volume, the cloud simulator, the 3D text, the trails, the light component, the
// rope renderer and the instance volumes with their instanced renderer, with their records and
// enumerations. Called from the scene model's registration.
struct RenderComponentTypeRegistration
{
    static void Register(RTTISystem& registry);
    static void RegisterParticleEmitter(RTTISystem& registry);
    static void RegisterParticleEmitterVolume(RTTISystem& registry);
    static void RegisterCloudSimulator(RTTISystem& registry);
    static void RegisterText3DRenderer(RTTISystem& registry);
    static void RegisterTrailRenderer(RTTISystem& registry);
    static void RegisterLightComponent(RTTISystem& registry);
    static void RegisterRopeRenderer(RTTISystem& registry);
    static void RegisterInstanceVolume(RTTISystem& registry);
    static void RegisterInstancedRenderer(RTTISystem& registry);
};
