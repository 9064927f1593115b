#include "systems/audio/audioclip.h"

#include "systems/audio/audiosource.h"
#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"

#include <algorithm>

AudioClip::~AudioClip()
{
    // A clip deleted while still holding its sound lets it go, so no registry entry names it.
    if (sound)
        AudioSystem::unloadSound(this);
    for (AudioSource* user : users)
        user->audioClip = nullptr;
}

bool AudioClip::OnLoad()
{
    soundPath = AudioKey(GetFilePath());
    sound = AudioSystem::loadSound(this);
    return sound != nullptr;
}

void AudioClip::OnUnload()
{
    for (AudioSource* user : users)
    {
        user->isPause = false;
        user->isPlaying = false;
        if (user->channel)
            user->channel->stop();
        user->channel = nullptr;
        user->audioClip = nullptr;
    }
    users.clear();
    AudioSystem::unloadSound(this);
}

void AudioClip::AfterFilePathChanged()
{
    const std::vector<AudioSource*> bound = users;
    for (AudioSource* user : bound)
    {
        user->isPause = false;
        user->isPlaying = false;
        if (user->channel)
            user->channel->stop();
    }
    // The old path's sound goes first: re-binding may load this clip under its new path.
    AudioSystem::unloadSound(this);
    for (AudioSource* user : bound)
        user->setClip(GetFilePath());
    if (!sound)
        OnLoad();
}

void AudioClip::pushUser(AudioSource* source)
{
    users.push_back(source);
}

void AudioClip::popUser(AudioSource* source)
{
    auto found = std::find(users.begin(), users.end(), source);
    if (found == users.end())
        return;
    users.erase(found);
    source->audioClip = nullptr;
}
