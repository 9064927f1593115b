#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/asset.h"

#include <string>
#include <vector>

namespace FMOD::Studio
{
class Bank;
}
class AudioSource;

// The record of one loaded Studio bank. Banks are loaded by AudioStudio, never as assets: OnLoad
// loads nothing.
class AudioBank : public Asset
{
public:
    AudioBank() = default;
    AudioBank(const AudioBank&) = default;
    AudioBank& operator=(const AudioBank&) = default;
    ~AudioBank() override = default;

    // bankPath becomes the upper-cased path; true when the bank is set.
    bool OnLoad() override;
    void AfterFilePathChanged() override;
    void OnUnload() override;

    // Prints the attachment, then appends.
    void pushUser(AudioSource* source);
    void popUser(AudioSource* source);

    FMOD::Studio::Bank* bank = nullptr;
    std::string bankPath;
    std::vector<AudioSource*> users;

    VESPER_ALLOCATION_FAMILY(AudioBank, "class AudioBank");
};
