#pragma once

struct RegistrationRun;

// The class blocks of the components that set the level's look (fog, sky box, colour grading,
// the particle range modifier) and of the two fades. Each registers one class in the order of its
// list (registrationlist.h).
struct EnvironmentTypeRegistration
{
    static void RegisterColourGradingTrigger(RegistrationRun& run);
    static void RegisterFade(RegistrationRun& run);
    static void RegisterFogSetter(RegistrationRun& run);
    static void RegisterImageFade(RegistrationRun& run);
    static void RegisterParticleRangeModifier(RegistrationRun& run);
    static void RegisterSkyboxSetter(RegistrationRun& run);
};
