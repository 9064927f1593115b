/*
 * Feeds one object's world position and orientation to FMOD as listener 0. Awake claims the single
 * listener slot when a game runs, update sends the transform, and destroying the component gives
 * the slot back.
 */
#include "systems/audio/audiolistener.h"

#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <stdexcept>

std::int32_t AudioListener::listeners = 0;

AudioListener::~AudioListener()
{
    if (AudioSystem::fmodInterface.listener == this)
    {
        AudioSystem::removeAudioListener();
        listeners = 0;
    }
}

void AudioListener::VirtualOnAwake()
{
    if (!GetGameObject() || !GetGameObject()->GetCurrentLevel() || !IsGameRunning())
        return;
    // Checked before registering, so a second listener fails with an exception and the first keeps
    // its slot.
    if (listeners == 1)
        throw std::runtime_error("No multiple Audio Listeners!");
    AudioSystem::insertAudioListener(this);
    listeners = 1;
}

void AudioListener::VirtualOnDestroy()
{
    if (!GetGameObject() || !GetGameObject()->GetCurrentLevel())
        return;
    // A listener that never claimed the slot, such as one awakened outside a running game, must
    // not remove the one that holds it.
    if (AudioSystem::fmodInterface.listener != this)
        return;
    listeners -= 1;
    AudioSystem::removeAudioListener();
}

void AudioListener::update()
{
    const Transform* transform = GetGameObject() ? GetGameObject()->GetTransform() : nullptr;
    if (!transform || !AudioSystem::fmodInterface.coreSystem)
        return;
    const FMOD_VECTOR position = AudioSystem::vectorToFmod(transform->GetWorldPosition());
    const FMOD_VECTOR forward = AudioSystem::vectorToFmod(transform->GetForwardVector());
    const FMOD_VECTOR down = AudioSystem::vectorToFmod(transform->GetDownVector());
    AudioSystem::fmodInterface.coreSystem->set3DListenerAttributes(0, &position, nullptr, &forward, &down);
}
