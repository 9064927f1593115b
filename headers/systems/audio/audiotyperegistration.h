#pragma once

struct RegistrationRun;

// The class blocks of the audio types: AudioBank, AudioClip, AudioEvent, AudioInstance,
// AudioListener, AudioSource and AudioStudio.
// Each registers one class in the order of its list (registrationlist.h).
struct AudioTypeRegistration
{
    static void RegisterAudioBank(RegistrationRun& run);
    static void RegisterAudioClip(RegistrationRun& run);
    static void RegisterAudioEvent(RegistrationRun& run);
    static void RegisterAudioInstance(RegistrationRun& run);
    static void RegisterAudioListener(RegistrationRun& run);
    static void RegisterAudioSource(RegistrationRun& run);
    static void RegisterAudioStudio(RegistrationRun& run);
};
