#pragma once

class RTTISystem;

// The registration of the audio types: AudioBank, AudioClip, AudioEvent, AudioInstance,
// AudioListener, AudioSource and AudioStudio, with the stop-mode enumeration.
struct AudioTypeRegistration
{
    static void Register(RTTISystem& registry);
};
