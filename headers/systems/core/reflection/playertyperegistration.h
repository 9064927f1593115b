#pragma once

struct RegistrationRun;

// The class blocks of the player's components: the controller with its grapple candidate, the
// character's animation and headband, the camera with its guide record, the camera effects and
// the small player components. Each registers one class in the order of its list
// (registrationlist.h).
struct PlayerTypeRegistration
{
    static void RegisterCameraEffects(RegistrationRun& run);
    static void RegisterConstPlayerOffset(RegistrationRun& run);
    static void RegisterAvennaAnimController(RegistrationRun& run);
    static void RegisterAvennaHeadbandSimulator(RegistrationRun& run);
    static void RegisterFirstPersonController(RegistrationRun& run);
    static void RegisterGuideTargetData(RegistrationRun& run);
    static void RegisterNodeSearchData(RegistrationRun& run);
    static void RegisterPlayerCamera(RegistrationRun& run);
    static void RegisterResetZone(RegistrationRun& run);
    static void RegisterThirdPersonController(RegistrationRun& run);
    static void RegisterWallRunnable(RegistrationRun& run);
};
