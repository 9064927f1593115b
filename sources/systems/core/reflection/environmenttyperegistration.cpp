#include "systems/core/reflection/environmenttyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/texture.h"
#include "systems/physics/collision2d.h"
#include "systems/physics/collision3d.h"
#include "vesperengines/components/collider2d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/colourgradingtrigger.h"
#include "vesperengines/components/fade.h"
#include "vesperengines/components/fogsetter.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particlerangemodifier.h"
#include "vesperengines/components/skyboxsetter.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/functionevent.h"
#include "vesperengines/transform.h"

using namespace RegistrationMarks;

void EnvironmentTypeRegistration::RegisterColourGradingTrigger(RegistrationRun& run)
{
    RegisterClass<ColourGradingTrigger>(run)
        .Base<Behaviour>()
        .Variable(&ColourGradingTrigger::colourGrade, "colourGrade", NotSaved)
        .LinkFunction<&ColourGradingTrigger::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .Function<&ColourGradingTrigger::onSerialize>("onSerialize", Virtual);
}

void EnvironmentTypeRegistration::RegisterFade(RegistrationRun& run)
{
    RegisterClass<Fade>(run)
        .Base<Behaviour>()
        .Variable(&Fade::onAwake, "onAwake")
        .Variable(&Fade::fadeIn, "fadeIn")
        .Variable(&Fade::fadeTime, "fadeTime")
        .Function<&Fade::Awake>("Awake", Virtual)
        .Function<&Fade::OnEnabled>("OnEnabled", Virtual)
        .Function<&Fade::Start>("Start", Virtual)
        .Function<&Fade::Update>("Update", Virtual)
        .LinkFunction<&Fade::OnCollisionEnter2D>("OnCollisionEnter2D")
        .LinkFunction<&Fade::OnCollisionPersist2D>("OnCollisionPersist2D")
        .LinkFunction<&Fade::OnCollisionExit2D>("OnCollisionExit2D")
        .LinkFunction<&Fade::OnGhostCollisionEnter2D>("OnGhostCollisionEnter2D")
        .LinkFunction<&Fade::OnGhostCollisionPersist2D>("OnGhostCollisionPersist2D")
        .LinkFunction<&Fade::OnGhostCollisionExit2D>("OnGhostCollisionExit2D")
        .LinkFunction<&Fade::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&Fade::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&Fade::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&Fade::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&Fade::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&Fade::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&Fade::OnApplicationClose>("OnApplicationClose", Virtual)
        .Function<&Fade::OnDisabled>("OnDisabled", Virtual)
        .Function<&Fade::OnDestroy>("OnDestroy", Virtual);
}

void EnvironmentTypeRegistration::RegisterFogSetter(RegistrationRun& run)
{
    RegisterClass<FogSetter>(run)
        .Base<Behaviour>()
        .Variable(&FogSetter::initFogColor, "initFogColor", Private | Hidden)
        .Variable(&FogSetter::initFogDensity, "initFogDensity", Private | Hidden)
        .Variable(&FogSetter::initFogClamp, "initFogClamp", Private | Hidden)
        .Variable(&FogSetter::initGroundFogColor, "initGroundFogColor", Private | Hidden)
        .Variable(&FogSetter::initGroundFogAltitude, "initGroundFogAltitude", Private | Hidden)
        .Variable(&FogSetter::initGroundFogScale, "initGroundFogScale", Private | Hidden)
        .Variable(&FogSetter::restoreEngineFogOnExit, "restoreEngineFogOnExit")
        .Variable(&FogSetter::restoreEngineGroundFogOnExit, "restoreEngineGroundFogOnExit")
        .Variable(&FogSetter::setFogColor, "setFogColor")
        .Variable(&FogSetter::fogColor, "fogColor")
        .Variable(&FogSetter::setFogDensity, "setFogDensity")
        .Variable(&FogSetter::fogDensity, "fogDensity")
        .Variable(&FogSetter::setFogMinClamp, "setFogMinClamp")
        .Variable(&FogSetter::fogMinClamp, "fogMinClamp")
        .Variable(&FogSetter::setGroundFogColor, "setGroundFogColor")
        .Variable(&FogSetter::groundFogColor, "groundFogColor")
        .Variable(&FogSetter::setGroundFogAltitude, "setGroundFogAltitude")
        .Variable(&FogSetter::groundFogAltitude, "groundFogAltitude")
        .Variable(&FogSetter::setGroundFogScale, "setGroundFogScale")
        .Variable(&FogSetter::groundFogScale, "groundFogScale")
        .Function<&FogSetter::SetFog>("SetFog")
        .Function<&FogSetter::Start>("Start")
        .Function<&FogSetter::OnDestroy>("OnDestroy");
}

void EnvironmentTypeRegistration::RegisterImageFade(RegistrationRun& run)
{
    RegisterClass<ImageFade>(run)
        .Base<Behaviour>()
        .Variable(&ImageFade::sRend, "sRend", Hidden)
        .Variable(&ImageFade::currTimer, "currTimer", Hidden)
        .Variable(&ImageFade::image, "image", NotSaved)
        .Variable(&ImageFade::imagePath, "imagePath")
        .Variable(&ImageFade::onAwake, "onAwake")
        .Variable(&ImageFade::fadeDuration, "fadeDuration")
        .Variable(&ImageFade::startScale, "startScale")
        .Variable(&ImageFade::endScale, "endScale")
        .Variable(&ImageFade::startColor, "startColor")
        .Variable(&ImageFade::endColor, "endColor")
        .Variable(&ImageFade::fadeEndCallback, "fadeEndCallback")
        .Variable(&ImageFade::levelToLoad, "levelToLoad")
        .Variable(&ImageFade::levelLoading, "levelLoading")
        .Variable(&ImageFade::nowLoadingImage, "nowLoadingImage", NotSaved)
        .Variable(&ImageFade::nowLoadingPath, "nowLoadingPath")
        .Variable(&ImageFade::loadingImagePosition, "loadingImagePosition")
        .Function<&ImageFade::Awake>("Awake", Virtual)
        .Function<&ImageFade::OnEnabled>("OnEnabled", Virtual)
        .Function<&ImageFade::Start>("Start", Virtual)
        .Function<&ImageFade::Update>("Update", Virtual)
        .LinkFunction<&ImageFade::OnCollisionEnter2D>("OnCollisionEnter2D")
        .LinkFunction<&ImageFade::OnCollisionPersist2D>("OnCollisionPersist2D")
        .LinkFunction<&ImageFade::OnCollisionExit2D>("OnCollisionExit2D")
        .LinkFunction<&ImageFade::OnGhostCollisionEnter2D>("OnGhostCollisionEnter2D")
        .LinkFunction<&ImageFade::OnGhostCollisionPersist2D>("OnGhostCollisionPersist2D")
        .LinkFunction<&ImageFade::OnGhostCollisionExit2D>("OnGhostCollisionExit2D")
        .LinkFunction<&ImageFade::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&ImageFade::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&ImageFade::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&ImageFade::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&ImageFade::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&ImageFade::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&ImageFade::OnApplicationClose>("OnApplicationClose", Virtual)
        .Function<&ImageFade::OnDisabled>("OnDisabled", Virtual)
        .Function<&ImageFade::OnDestroy>("OnDestroy", Virtual)
        .Function<&ImageFade::onSerialize>("onSerialize", Virtual)
        .Function<&ImageFade::onUnserialize>("onUnserialize", Virtual)
        .Function<&ImageFade::disable>("disable")
        .Function<&ImageFade::startFade>("startFade")
        .Function<&ImageFade::startLoad>("startLoad");
}

void EnvironmentTypeRegistration::RegisterParticleRangeModifier(RegistrationRun& run)
{
    RegisterClass<ParticleRangeModifier>(run)
        .Base<Behaviour>()
        .Variable(&ParticleRangeModifier::pEmitter, "pEmitter", Hidden)
        .Variable(&ParticleRangeModifier::refTransform, "refTransform")
        .Variable(&ParticleRangeModifier::keyToUse, "keyToUse")
        .Variable(&ParticleRangeModifier::minY, "minY")
        .Variable(&ParticleRangeModifier::maxY, "maxY")
        .Variable(&ParticleRangeModifier::minDist, "minDist")
        .Variable(&ParticleRangeModifier::maxDist, "maxDist")
        .Variable(&ParticleRangeModifier::affectAlphaModifier, "affectAlphaModifier")
        .Variable(&ParticleRangeModifier::minAlpha, "minAlpha")
        .Variable(&ParticleRangeModifier::maxAlpha, "maxAlpha")
        .Variable(&ParticleRangeModifier::affectColor, "affectColor")
        .Variable(&ParticleRangeModifier::minColor, "minColor")
        .Variable(&ParticleRangeModifier::maxColor, "maxColor")
        .Function<&ParticleRangeModifier::Awake>("Awake", Protected | Virtual)
        .Function<&ParticleRangeModifier::OnEnabled>("OnEnabled", Protected | Virtual)
        .Function<&ParticleRangeModifier::Start>("Start", Protected | Virtual)
        .Function<&ParticleRangeModifier::Update>("Update", Protected | Virtual)
        .Function<&ParticleRangeModifier::OnApplicationClose>("OnApplicationClose", Protected | Virtual)
        .Function<&ParticleRangeModifier::OnDisabled>("OnDisabled", Protected | Virtual)
        .Function<&ParticleRangeModifier::OnDestroy>("OnDestroy", Protected | Virtual);
}

void EnvironmentTypeRegistration::RegisterSkyboxSetter(RegistrationRun& run)
{
    RegisterClass<SkyboxSetter>(run)
        .Base<Behaviour>()
        .Variable(&SkyboxSetter::filepath, "filepath")
        .Function<&SkyboxSetter::Start>("Start");
}
