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
    AudioSystem::unloadSound(this);
    OnLoad();
    // This clip is the asset of the new path; the asset engine files it under that path only
    // once this hook has run, so a load by path here would make a second clip.
    for (AudioSource* user : bound)
        user->setExistingClip(this);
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
