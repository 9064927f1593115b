#include "systems/core/reflection/rendercomponenttyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/dataobjecttext.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/font.h"
#include "systems/graphics/shader.h"
#include "systems/graphics/texture.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/instancedrenderer.h"
#include "vesperengines/components/instancevolume.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particleemittervolume.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/components/roperenderer.h"
#include "vesperengines/gameobject.h"

namespace
{
constexpr int Private = AccessPrivate;
} // namespace

void RenderComponentTypeRegistration::Register(RTTISystem& registry)
{
    RegisterParticleEmitter(registry);
    RegisterParticleEmitterVolume(registry);
    RegisterCloudSimulator(registry);
    RegisterText3DRenderer(registry);
    RegisterTrailRenderer(registry);
    RegisterLightComponent(registry);
    RegisterRopeRenderer(registry);
    RegisterInstanceVolume(registry);
    RegisterInstancedRenderer(registry);
}

void RenderComponentTypeRegistration::RegisterParticleEmitter(RTTISystem& registry)
{
    EnumData* shape = registry.MakeEnumData<PARTICLE_SHAPE>();
    shape->AddValue(0, "P_CONE");
    shape->AddValue(1, "P_SPHERE");
    shape->AddValue(2, "P_PLANE");

    RegisterClass<HeaderStruct>(registry);
    RegisterClass<ConeShapeProperties>(registry)
        .Variable(&ConeShapeProperties::discPos, "discPos")
        .Variable(&ConeShapeProperties::forward, "forward")
        .Variable(&ConeShapeProperties::up, "up")
        .Variable(&ConeShapeProperties::right, "right");

    using E = ParticleEmitter;
    RegisterClass<E>(registry)
        .Base<Component>()
        .Variable(&E::tex, "tex", {Private, true, false})
        .Variable(&E::EmitterShapeProperties, "EmitterShapeProperties")
        .Variable(&E::ParticleShape, "ParticleShape")
        .Variable(&E::ConeShapeRadius, "ConeShapeRadius")
        .Variable(&E::ConeHeight, "ConeHeight")
        .Variable(&E::SphereShapeRadius, "SphereShapeRadius")
        .Variable(&E::SpawnAlongCircumference, "SpawnAlongCircumference")
        .Variable(&E::PlaneWidth, "PlaneWidth")
        .Variable(&E::PlaneHeight, "PlaneHeight")
        .Variable(&E::ColorProperties, "ColorProperties")
        .Variable(&E::particleStartColor, "particleStartColor")
        .Variable(&E::particleEndColor, "particleEndColor")
        .Variable(&E::Play, "Play")
        .Variable(&E::PlayOnAwake, "PlayOnAwake")
        .Variable(&E::RandomVelocity, "RandomVelocity")
        .Variable(&E::EaseIn, "EaseIn")
        .Variable(&E::EaseInTime, "EaseInTime")
        .Variable(&E::LocalPosition, "LocalPosition")
        .Variable(&E::LifeTimeRange, "LifeTimeRange")
        .Variable(&E::Gravity, "Gravity")
        .Variable(&E::StartSpeed, "StartSpeed")
        .Variable(&E::EndSpeed, "EndSpeed")
        .Variable(&E::SpeedOverTime, "SpeedOverTime")
        .Variable(&E::StartRotationRange, "StartRotationRange")
        .Variable(&E::EndRotationRange, "EndRotationRange")
        .Variable(&E::RotationOverTime, "RotationOverTime")
        .Variable(&E::StartSize, "StartSize")
        .Variable(&E::EndSize, "EndSize")
        .Variable(&E::SizeOverTime, "SizeOverTime")
        .Variable(&E::MaxParticle, "MaxParticle")
        .Variable(&E::EmissionRate, "EmissionRate")
        .Variable(&E::EmissionOverTime, "EmissionOverTime")
        .Variable(&E::BurstAmount, "BurstAmount")
        .Variable(&E::Burstintervals, "Burstintervals")
        .Variable(&E::isBurstOnce, "isBurstOnce")
        .Variable(&E::VelocityModifier, "VelocityModifier")
        .Variable(&E::AlphaModifier, "AlphaModifier")
        .Function<&E::SetMaxParticle>("SetMaxParticle")
        .Function<&E::ParticleUpdate>("ParticleUpdate")
        .Function<&E::RenderParticle>("RenderParticle")
        .Function<&E::SetTexture>("SetTexture")
        .Function<&E::SetNewSphereRadius>("SetNewSphereRadius")
        .Function<&E::BurstOnce>("BurstOnce")
        .Function<&E::InstantKillParticles>("InstantKillParticles")
        .Function<&E::EnableEmitting>("EnableEmitting")
        .Function<&E::SetParticleSize>("SetParticleSize")
        .Function<&E::VirtualOnAwake>("VirtualOnAwake", Private, true)
        .Function<&E::VirtualOnDestroy>("VirtualOnDestroy", Private, true)
        .Function<&E::onSerialize>("onSerialize", Private, true)
        .Function<&E::onUnserialize>("onUnserialize", Private, true)
        .Function<&E::DebugDraw>("DebugDraw", Private, true)
        .Function<&E::ReUpdateSphere>("ReUpdateSphere", Private)
        .Function<&E::ReUpdateCone>("ReUpdateCone", Private)
        .Function<&E::UpdateConeProperties>("UpdateConeProperties", Private)
        .Function<&E::MasterUpdateRetiredParticle>("MasterUpdateRetiredParticle", Private);
}

void RenderComponentTypeRegistration::RegisterParticleEmitterVolume(RTTISystem& registry)
{
    EnumData* volume = registry.MakeEnumData<PARTICLE_SPAWN_VOLUME>();
    volume->AddValue(0, "PS_SPHERE");
    volume->AddValue(1, "PS_CUBOID");

    using E = ParticleEmitterVolume;
    RegisterClass<E>(registry)
        .Base<Component>()
        .Variable(&E::tex, "tex", {Private, true, false})
        .Variable(&E::EmitterShapeProperties, "EmitterShapeProperties")
        .Variable(&E::SpawnVolume, "SpawnVolume")
        .Variable(&E::SphereRadius, "SphereRadius")
        .Variable(&E::SphereHeightModifier, "SphereHeightModifier")
        .Variable(&E::SpawnAlongCircumference, "SpawnAlongCircumference")
        .Variable(&E::CuboidWidth, "CuboidWidth")
        .Variable(&E::CuboidLength, "CuboidLength")
        .Variable(&E::CuboidHeight, "CuboidHeight")
        .Variable(&E::ColorProperties, "ColorProperties")
        .Variable(&E::particleStartColor, "particleStartColor")
        .Variable(&E::particleEndColor, "particleEndColor")
        .Variable(&E::Play, "Play")
        .Variable(&E::PlayOnAwake, "PlayOnAwake")
        .Variable(&E::RandomVelocity, "RandomVelocity")
        .Variable(&E::EaseIn, "EaseIn")
        .Variable(&E::EaseInTime, "EaseInTime")
        .Variable(&E::LocalPosition, "LocalPosition")
        .Variable(&E::LifeTimeRange, "LifeTimeRange")
        .Variable(&E::Gravity, "Gravity")
        .Variable(&E::StartSpeed, "StartSpeed")
        .Variable(&E::EndSpeed, "EndSpeed")
        .Variable(&E::SpeedOverTime, "SpeedOverTime")
        .Variable(&E::SpeedModifier, "SpeedModifier")
        .Variable(&E::StartRotationRange, "StartRotationRange")
        .Variable(&E::EndRotationRange, "EndRotationRange")
        .Variable(&E::RotationOverTime, "RotationOverTime")
        .Variable(&E::StartSize, "StartSize")
        .Variable(&E::EndSize, "EndSize")
        .Variable(&E::SizeOverTime, "SizeOverTime")
        .Variable(&E::MaxParticle, "MaxParticle")
        .Variable(&E::EmissionRate, "EmissionRate")
        .Variable(&E::EmissionOverTime, "EmissionOverTime")
        .Variable(&E::BurstAmount, "BurstAmount")
        .Variable(&E::Burstintervals, "Burstintervals")
        .Variable(&E::isBurstOnce, "isBurstOnce")
        .Variable(&E::useExtDirection, "useExtDirection")
        .Variable(&E::extDirection, "extDirection")
        .Variable(&E::MinVelocity, "MinVelocity")
        .Variable(&E::MaxVelocity, "MaxVelocity")
        .Variable(&E::VelocityModifier, "VelocityModifier")
        .Variable(&E::AlphaModifier, "AlphaModifier")
        .Function<&E::SetMaxParticle>("SetMaxParticle")
        .Function<&E::ParticleUpdate>("ParticleUpdate")
        .Function<&E::RenderParticle>("RenderParticle")
        .Function<&E::SetTexture>("SetTexture")
        .Function<&E::SetNewSphereRadius>("SetNewSphereRadius")
        .Function<&E::BurstOnce>("BurstOnce")
        .Function<&E::InstantKillParticles>("InstantKillParticles")
        .Function<&E::EnableEmitting>("EnableEmitting")
        .Function<&E::SetParticleSize>("SetParticleSize")
        .Function<&E::VirtualOnAwake>("VirtualOnAwake", Private, true)
        .Function<&E::VirtualOnDestroy>("VirtualOnDestroy", Private, true)
        .Function<&E::onSerialize>("onSerialize", Private, true)
        .Function<&E::onUnserialize>("onUnserialize", Private, true)
        .Function<&E::DebugDraw>("DebugDraw", Private, true)
        .Function<&E::ReUpdateSphere>("ReUpdateSphere", Private)
        .Function<&E::ReUpdateCone>("ReUpdateCone", Private)
        .Function<&E::UpdateConeProperties>("UpdateConeProperties", Private)
        .Function<&E::MasterUpdateRetiredParticle>("MasterUpdateRetiredParticle", Private);
}

void RenderComponentTypeRegistration::RegisterCloudSimulator(RTTISystem& registry)
{
    RegisterClass<CloudLayer>(registry)
        .Variable(&CloudLayer::TexId, "TexId")
        .Variable(&CloudLayer::volume, "volume")
        .Variable(&CloudLayer::position, "position");

    using C = CloudSimulatorComponent;
    RegisterClass<C>(registry)
        .Base<Component>()
        .Variable(&C::LocalSpace, "LocalSpace", {Private})
        .Variable(&C::variationList, "variationList", {Private, true, false})
        .Variable(&C::texScaleX, "texScaleX", {Private, false, true})
        .Variable(&C::texScaleY, "texScaleY", {Private, false, true})
        .Variable(&C::VolumeRange, "VolumeRange")
        .Variable(&C::MinimumVolumeRange, "MinimumVolumeRange")
        .Variable(&C::ScaleRange, "ScaleRange")
        .Variable(&C::MinColorRange, "MinColorRange")
        .Variable(&C::MaxColorRange, "MaxColorRange")
        .Variable(&C::MaxClusters, "MaxClusters")
        .Variable(&C::MaxParticlePerCluster, "MaxParticlePerCluster")
        .Variable(&C::AlphaModifier, "AlphaModifier")
        .Variable(&C::Width, "Width")
        .Variable(&C::Height, "Height")
        .Function<&C::VirtualOnAwake>("VirtualOnAwake", Private, true)
        .Function<&C::VirtualOnDestroy>("VirtualOnDestroy", Private, true)
        .Function<&C::Render>("Render")
        .Function<&C::SetUpVolume>("SetUpVolume")
        .Function<&C::Update>("Update")
        .Function<&C::DebugDraw>("DebugDraw", Private, true)
        .Function<&C::onSerialize>("onSerialize", Private, true)
        .Function<&C::onUnserialize>("onUnserialize", Private, true)
        .Function<&C::RandomlyGenerateNumberBuffer>("RandomlyGenerateNumberBuffer")
        .Function<&C::UpdateColor>("UpdateColor");
}

void RenderComponentTypeRegistration::RegisterText3DRenderer(RTTISystem& registry)
{
    constexpr ClassRegistrar<Text3DRenderer>::Flags notSaved{AccessPublic, true, false};
    using T = Text3DRenderer;
    RegisterClass<T>(registry)
        .Base<Component>()
        .Function<&T::VirtualOnAwake>("VirtualOnAwake")
        .Function<&T::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&T::updateVBO>("updateVBO")
        .Variable(&T::text, "text", notSaved)
        .Variable(&T::font, "font", notSaved)
        .Variable(&T::dissolveTexture, "dissolveTexture", notSaved)
        .Variable(&T::fontSize, "fontSize")
        .Variable(&T::textAlignment, "textAlignment")
        .Variable(&T::castsShadow, "castsShadow")
        .Variable(&T::ambient, "ambient")
        .Variable(&T::emissiveColor, "emissiveColor")
        .Variable(&T::diffuse, "diffuse")
        .Variable(&T::emissive, "emissive")
        .Variable(&T::dissolve, "dissolve")
        .Variable(&T::dissolveEdgeCount, "dissolveEdgeCount")
        .Variable(&T::dissolveEdgeColor, "dissolveEdgeColor");
}

void RenderComponentTypeRegistration::RegisterTrailRenderer(RTTISystem& registry)
{
    RegisterClass<TrailBuffer>(registry)
        .Variable(&TrailBuffer::vertexPnt1, "vertexPnt1")
        .Variable(&TrailBuffer::UV1, "UV1")
        .Variable(&TrailBuffer::vertexPnt2, "vertexPnt2")
        .Variable(&TrailBuffer::UV2, "UV2");
    RegisterClass<TrailParticle>(registry);
    // The renderer's list holds trails by value: their class is complete before the renderer's.
    RegisterClass<Trails>(registry)
        .Variable(&Trails::position, "position")
        .Variable(&Trails::tex, "tex", {AccessPublic, true, false})
        .Variable(&Trails::TrailColor, "TrailColor")
        .Variable(&Trails::spawnDuration, "spawnDuration")
        .Variable(&Trails::lifeTime, "lifeTime")
        .Variable(&Trails::EaseOutScale, "EaseOutScale")
        .Variable(&Trails::InWorldPosition, "InWorldPosition")
        .Variable(&Trails::AlphaTrailing, "AlphaTrailing")
        .Variable(&Trails::TrailScale, "TrailScale");

    using R = TrailRenderer;
    RegisterClass<R>(registry)
        .Base<Component>()
        .Function<&R::VirtualOnAwake>("VirtualOnAwake", Private)
        .Function<&R::VirtualOnDestroy>("VirtualOnDestroy", Private)
        .Variable(&R::trailObjs, "trailObjs", {AccessPublic, true, false})
        .Function<&R::SetTrail>("SetTrail")
        .Function<&R::GetColor>("GetColor")
        .Function<&R::SetColor>("SetColor")
        .Function<&R::SetTrailLifeTime>("SetTrailLifeTime")
        .Function<&R::RemoveTrail>("RemoveTrail")
        .Function<&R::RenderTrail>("RenderTrail")
        .Function<&R::UpdateTrail>("UpdateTrail")
        .Function<&R::DebugDraw>("DebugDraw")
        .Function<&R::onSerialize>("onSerialize")
        .Function<&R::onUnserialize>("onUnserialize");
}

void RenderComponentTypeRegistration::RegisterLightComponent(RTTISystem& registry)
{
    using L = LightComponent;
    RegisterClass<L>(registry)
        .Base<Component>()
        .Function<&L::VirtualOnAwake>("VirtualOnAwake", Private)
        .Function<&L::VirtualOnDestroy>("VirtualOnDestroy", Private)
        .Function<&L::SetLight>("SetLight")
        .Function<&L::GetLight>("GetLight")
        .Function<&L::getLightType>("getLightType")
        .Function<&L::SetBaked>("SetBaked")
        .Function<&L::DebugDraw>("DebugDraw")
        .Variable(&L::mType, "mType", {Private})
        .Variable(&L::mLight, "mLight", {Private, true, true, true})
        .Variable(&L::Baked, "Baked", {Private, false, true});
    // The renderer asks this of a light that has a component without knowing the class.
    Light::lightComponentRunning = &L::IsRunning;
}

void RenderComponentTypeRegistration::RegisterRopeRenderer(RTTISystem& registry)
{
    RegisterClass<RopeRenderer>(registry)
        .Base<Behaviour>()
        .Variable(&RopeRenderer::thickness, "thickness")
        .Function<&RopeRenderer::Start>("Start", AccessPublic, true)
        .Function<&RopeRenderer::UpdateRope>("UpdateRope");
}

void RenderComponentTypeRegistration::RegisterInstanceVolume(RTTISystem& registry)
{
    RegisterClass<MeshInstance>(registry)
        .Variable(&MeshInstance::color, "color")
        .Variable(&MeshInstance::emissiveColor, "emissiveColor")
        .Variable(&MeshInstance::transform, "transform");
    RegisterClass<InstanceTransform>(registry)
        .Variable(&InstanceTransform::scale, "scale")
        .Variable(&InstanceTransform::rotation, "rotation")
        .Variable(&InstanceTransform::rotationOffset, "rotationOffset")
        .Variable(&InstanceTransform::translation, "translation")
        .Variable(&InstanceTransform::offset, "offset");

    using V = InstanceVolume;
    RegisterClass<V>(registry)
        .Base<Component>()
        .Variable(&V::renderer, "renderer")
        .Variable(&V::snapToGeometry, "snapToGeometry")
        .Variable(&V::count, "count")
        .Variable(&V::minColor, "minColor")
        .Variable(&V::maxColor, "maxColor")
        .Variable(&V::minEmissiveColor, "minEmissiveColor")
        .Variable(&V::maxEmissiveColor, "maxEmissiveColor")
        .Variable(&V::minScale, "minScale")
        .Variable(&V::maxScale, "maxScale")
        .Variable(&V::minRotation, "minRotation")
        .Variable(&V::maxRotation, "maxRotation")
        .Variable(&V::minOffset, "minOffset")
        .Variable(&V::maxOffset, "maxOffset")
        .Variable(&V::overrideNormalVector, "overrideNormalVector")
        .Variable(&V::overrideNormal, "overrideNormal")
        .Variable(&V::overrideNormalVariance, "overrideNormalVariance")
        .Variable(&V::ignoreCollisionLayers, "ignoreCollisionLayers", {Private})
        .Variable(&V::discardCollisionLayers, "discardCollisionLayers", {Private})
        .Variable(&V::instances, "instances", {Private, false, false})
        .Variable(&V::instanceTransforms, "instanceTransforms", {Private, false, false})
        .Function<&V::VirtualOnAwake>("VirtualOnAwake", Private, true)
        .Function<&V::VirtualOnDestroy>("VirtualOnDestroy", Private, true)
        .Function<&V::DebugDraw>("DebugDraw", Private, true)
        .Function<&V::allocateInstances>("allocateInstances")
        .Function<&V::genInstanceScale>("genInstanceScale")
        .Function<&V::genInstanceRot>("genInstanceRot")
        .Function<&V::genInstanceColor>("genInstanceColor")
        .Function<&V::genInstanceEmissiveColor>("genInstanceEmissiveColor")
        .Function<&V::genRotFromNorm>("genRotFromNorm");
}

void RenderComponentTypeRegistration::RegisterInstancedRenderer(RTTISystem& registry)
{
    using R = InstancedRenderer;
    RegisterClass<R>(registry)
        .Base<Component>()
        .Variable(&R::upVector, "upVector")
        .Variable(&R::collidingBody, "collidingBody", {Private})
        .Variable(&R::collidingDistanceThreshold, "collidingDistanceThreshold", {Private})
        .Variable(&R::pushbackDistance, "pushbackDistance", {Private})
        .Variable(&R::showBackfaces, "showBackfaces", {Private})
        .Variable(&R::maxCount, "maxCount", {Private})
        .Variable(&R::uniformSwaying, "uniformSwaying", {Private})
        .Variable(&R::windIntensity, "windIntensity", {Private})
        .Variable(&R::windFreq, "windFreq", {Private})
        .Variable(&R::maxDissolveDistance, "maxDissolveDistance", {Private})
        .Variable(&R::minDissolveDistance, "minDissolveDistance", {Private})
        .Variable(&R::minY, "minY", {Private, false, true})
        .Variable(&R::diffuse, "diffuse", {Private, true, false})
        .Variable(&R::emissive, "emissive", {Private, true, false})
        .Variable(&R::alpha, "alpha", {Private, true, false})
        .Variable(&R::dissolve, "dissolve", {Private, true, false})
        .Variable(&R::model, "model", {Private, true, false})
        .Variable(&R::instanceVolumes, "instanceVolumes", {Private, false, false})
        .Function<&R::VirtualOnAwake>("VirtualOnAwake", Private, true)
        .Function<&R::VirtualOnDestroy>("VirtualOnDestroy", Private, true)
        .Function<&R::Render>("Render")
        .Function<&R::onSerialize>("onSerialize", Private, true)
        .Function<&R::onUnserialize>("onUnserialize", Private, true)
        .Function<&R::assignVolume>("assignVolume")
        .Function<&R::removeVolume>("removeVolume")
        .Function<&R::reload>("reload")
        .Function<&R::updateVolume>("updateVolume")
        .Function<&R::load>("load");
}
