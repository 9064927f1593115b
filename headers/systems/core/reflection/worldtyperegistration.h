#pragma once

struct RegistrationRun;

// The class blocks of the world's gameplay components: the lantern nodes, the wind zone, the
// falling objects and obstacles, the butterflies, the guide swarm and the chase, each with its
// records. Each registers one class in the order of its list (registrationlist.h).
struct WorldTypeRegistration
{
    static void RegisterButterflyFlock(RegistrationRun& run);
    static void RegisterButterflyFlockButterfly(RegistrationRun& run);
    static void RegisterButterflyMovement(RegistrationRun& run);
    static void RegisterButterflySpawn(RegistrationRun& run);
    static void RegisterButterflySpawnBfly(RegistrationRun& run);
    static void RegisterChaseFlyerAI(RegistrationRun& run);
    static void RegisterChaseFlyerAIFlyerSaveState(RegistrationRun& run);
    static void RegisterChaseLevel(RegistrationRun& run);
    static void RegisterFallingObject(RegistrationRun& run);
    static void RegisterFlightPathNode(RegistrationRun& run);
    static void RegisterGuideManager(RegistrationRun& run);
    static void RegisterGuideManagerBoid(RegistrationRun& run);
    static void RegisterObstacle(RegistrationRun& run);
    static void RegisterPullNode(RegistrationRun& run);
    static void RegisterSwingNode(RegistrationRun& run);
    static void RegisterWindzone(RegistrationRun& run);
    static void RegisterWindzoneTrailMovement(RegistrationRun& run);
};
