#pragma once

struct RegistrationRun;

// The class blocks of the scene model: the events and their records, the announcers and observers,
// PrimoraClass, Component, Behaviour, Transform, GameObject, the assets with levels and archetypes,
// function events, and the mesh renderer with its material records and the blend controller.
// Each registers one class in the order of its list (registrationlist.h).
struct SceneTypeRegistration
{
    static void RegisterAnimationBlendController(RegistrationRun& run);
    static void RegisterAnnouncer(RegistrationRun& run);
    static void RegisterArchetype(RegistrationRun& run);
    static void RegisterAsset(RegistrationRun& run);
    static void RegisterBaseEvent(RegistrationRun& run);
    static void RegisterBehaviour(RegistrationRun& run);
    static void RegisterBlendLayers(RegistrationRun& run);
    static void RegisterCameraEvent(RegistrationRun& run);
    static void RegisterCharEvent(RegistrationRun& run);
    static void RegisterChildObjData(RegistrationRun& run);
    static void RegisterComponent(RegistrationRun& run);
    static void RegisterDoubleClickEvent(RegistrationRun& run);
    static void RegisterFunctionEvent(RegistrationRun& run);
    static void RegisterGameObject(RegistrationRun& run);
    static void RegisterPrimoraClass(RegistrationRun& run);
    static void RegisterGlobalAnnouncer(RegistrationRun& run);
    static void RegisterKeyEvent(RegistrationRun& run);
    static void RegisterLevel(RegistrationRun& run);
    static void RegisterLevelEvent(RegistrationRun& run);
    static void RegisterMeshRenderer(RegistrationRun& run);
    static void RegisterMouseMoveEvent(RegistrationRun& run);
    static void RegisterMouseWheelEvent(RegistrationRun& run);
    static void RegisterObserver(RegistrationRun& run);
    static void RegisterObserverDeathEvent(RegistrationRun& run);
    static void RegisterPauseEvent(RegistrationRun& run);
    static void RegisterShaderPair(RegistrationRun& run);
    static void RegisterSoundsEvent(RegistrationRun& run);
    static void RegisterSubUndoEvent(RegistrationRun& run);
    static void RegisterTestEvent(RegistrationRun& run);
    static void RegisterTransform(RegistrationRun& run);
    static void RegisterTransitionTree(RegistrationRun& run);
    static void RegisterUISliderEvent(RegistrationRun& run);
    static void RegisterUISliderOnReleaseEvent(RegistrationRun& run);
    static void RegisterUndoEvent(RegistrationRun& run);
    static void RegisterUpdateEvent(RegistrationRun& run);
    static void Register_tmpTextureData(RegistrationRun& run);
};
