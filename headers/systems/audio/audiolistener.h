#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/component.h"

#include <cstdint>

// The ears: carries listener 0 of the sound layer along with its object. One per running scene.
class AudioListener : public Component
{
public:
    AudioListener() = default;
    AudioListener(const AudioListener&) = default;
    AudioListener& operator=(const AudioListener&) = default;
    // A listener deleted while registered leaves the audio system.
    ~AudioListener() override;

    // Places listener 0 at the object, facing its forward vector, with its down vector as up.
    void update();

    // 1 while a listener is registered.
    static std::int32_t listeners;

private:
    friend struct AudioTypeRegistration;

    // In a running level: registers, or throws "No multiple Audio Listeners!" when one is.
    void VirtualOnAwake() override;
    // Only the registered listener leaves, so destroying another keeps the live one.
    void VirtualOnDestroy() override;

    VESPER_ALLOCATION_FAMILY(AudioListener, "class AudioListener");
};
