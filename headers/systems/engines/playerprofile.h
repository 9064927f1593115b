#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/primoraclass.h"

// The player's options that outlive a run; the field names are the attribute names of the profile file.
class PlayerProfile : public PrimoraClass
{
public:
    PlayerProfile() = default;
    PlayerProfile(const PlayerProfile&) = default;
    PlayerProfile& operator=(const PlayerProfile&) = default;
    ~PlayerProfile() override = default;

    bool mseHoriInverted = false;
    bool mseVertInverted = false;
    float mseHoriSensitivity = 1.0f;
    float mseVertSensitivity = 1.0f;
    // Factors of the camera guiding for the mouse.
    float mouseHoriMasterGuidingMul = 1.0f;
    float mouseVertMasterGuidingMul = 1.0f;
    bool crtlerHoriInverted = false;
    bool crtlerVertInverted = false;
    float crtlerHoriSensitivity = 3.5f;
    float crtlerVertSensitivity = 3.5f;
    // Factors of the camera guiding for the gamepad.
    float crtlHoriMasterGuidingMul = 1.0f;
    float crtlVertMasterGuidingMul = 1.0f;
    bool adaptiveGuiding = true;
    float adaptiveMul = 0.0f;
    float masterVol = 1.0f;
    float sfxVol = 1.0f;
    float bgmVol = 1.0f;
    float voiceVol = 1.0f;
    bool fullScreen = true;
    float gamma = 1.0f;

    VESPER_ALLOCATION_FAMILY(PlayerProfile, "class PlayerProfile");
};
