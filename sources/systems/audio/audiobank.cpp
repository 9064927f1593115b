/*
 * Ties a bank asset to its file path: loading, and again each path change, rebuilds the lookup key
 * from that path, while each source attached is logged and added to the users.
 */
#include "systems/audio/audiobank.h"

#include "systems/audio/audiosource.h"
#include "systems/audio/audiosystem.h"
#include "vesperengines/gameobject.h"

#include <iostream>

bool AudioBank::OnLoad()
{
    bankPath = AudioKey(GetFilePath());
    return bank != nullptr;
}

void AudioBank::AfterFilePathChanged()
{
    OnLoad();
}

void AudioBank::OnUnload()
{
}

void AudioBank::pushUser(AudioSource* source)
{
    const GameObject* object = source ? source->GetGameObject() : nullptr;
    std::cout << "Attaching [" << GetFilePath() << "] to [" << (object ? object->GetName() : std::string()) << "]"
              << std::endl;
    users.push_back(source);
}

void AudioBank::popUser(AudioSource*)
{
}
