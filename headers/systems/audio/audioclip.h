#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/asset.h"

#include <string>
#include <vector>

namespace FMOD
{
class Sound;
}
class AudioSource;

// The asset of one sound file: the layer's sound made from it and the sources that use it.
class AudioClip : public Asset
{
public:
    AudioClip() = default;
    AudioClip(const AudioClip&) = default;
    AudioClip& operator=(const AudioClip&) = default;
    ~AudioClip() override;

    // soundPath becomes the upper-cased path; the sound is made or shared through the registry.
    bool OnLoad() override;
    // Every user stops and loses the clip; the sound goes with its last holder.
    void OnUnload() override;
    // The users stop and re-bind to the clip of the new path.
    void AfterFilePathChanged() override;

    // Appends, without a check for duplicates.
    void pushUser(AudioSource* source);
    // Removes the first occurrence and clears that source's clip.
    void popUser(AudioSource* source);

    FMOD::Sound* sound = nullptr;
    // filePath in upper case: the registry key, never a file name.
    std::string soundPath;
    std::vector<AudioSource*> users;

    VESPER_ALLOCATION_FAMILY(AudioClip, "class AudioClip");
};
