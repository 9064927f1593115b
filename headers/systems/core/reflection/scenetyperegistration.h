#pragma once

class RTTISystem;

// The registration of the scene model's types: the events and their records, the announcers
// and observers, PrimoraClass, Component, Behaviour, Transform, GameObject, ChildObjData, the assets
// with levels and archetypes, and function events.
struct SceneTypeRegistration
{
    static void Register(RTTISystem& registry);

private:
    // The render components: mesh renderers with their material sets.
    static void RegisterRenderComponents(RTTISystem& registry);
    // The blend controller with its layers and states.
    static void RegisterBlendController(RTTISystem& registry);
};
