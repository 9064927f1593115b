#include "systems/engines/enginetyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/engines/playerprofile.h"

void EngineTypeRegistration::Register(RTTISystem& registry)
{
    RegisterClass<PlayerProfile>(registry)
        .Base<PrimoraClass>()
        .Variable(&PlayerProfile::mseHoriInverted, "mseHoriInverted")
        .Variable(&PlayerProfile::mseVertInverted, "mseVertInverted")
        .Variable(&PlayerProfile::mseHoriSensitivity, "mseHoriSensitivity")
        .Variable(&PlayerProfile::mseVertSensitivity, "mseVertSensitivity")
        .Variable(&PlayerProfile::mouseHoriMasterGuidingMul, "mouseHoriMasterGuidingMul")
        .Variable(&PlayerProfile::mouseVertMasterGuidingMul, "mouseVertMasterGuidingMul")
        .Variable(&PlayerProfile::crtlerHoriInverted, "crtlerHoriInverted")
        .Variable(&PlayerProfile::crtlerVertInverted, "crtlerVertInverted")
        .Variable(&PlayerProfile::crtlerHoriSensitivity, "crtlerHoriSensitivity")
        .Variable(&PlayerProfile::crtlerVertSensitivity, "crtlerVertSensitivity")
        .Variable(&PlayerProfile::crtlHoriMasterGuidingMul, "crtlHoriMasterGuidingMul")
        .Variable(&PlayerProfile::crtlVertMasterGuidingMul, "crtlVertMasterGuidingMul")
        .Variable(&PlayerProfile::adaptiveGuiding, "adaptiveGuiding")
        .Variable(&PlayerProfile::adaptiveMul, "adaptiveMul")
        .Variable(&PlayerProfile::masterVol, "masterVol")
        .Variable(&PlayerProfile::sfxVol, "sfxVol")
        .Variable(&PlayerProfile::bgmVol, "bgmVol")
        .Variable(&PlayerProfile::voiceVol, "voiceVol")
        .Variable(&PlayerProfile::fullScreen, "fullScreen")
        .Variable(&PlayerProfile::gamma, "gamma");
}
