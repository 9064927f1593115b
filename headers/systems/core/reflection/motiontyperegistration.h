#pragma once

struct RegistrationRun;

// The class blocks of the motion recording components: the playback, the recorder and the path step.
// Each registers one class in the order of its list (registrationlist.h).
struct MotionTypeRegistration
{
    static void RegisterMotionPlayback(RegistrationRun& run);
    static void RegisterMotionRecorder(RegistrationRun& run);
    static void RegisterPathStep(RegistrationRun& run);
};
