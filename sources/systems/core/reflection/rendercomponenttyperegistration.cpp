/*
 * Describes the rendering components, and the small data types that go with them, to the
 * reflection system. Each method opens a registrar for one class on the shared RegistrationRun and
 * chains the base, functions and variables onto it; the methods don't call one another. Marks are
 * combined with the bar operator, and an entry without marks takes the registrar's default.
 * RegisterAllTypes keeps a class's range in the link table open while its block runs, so a block
 * must describe only the class it is listed for.
 */
#include "systems/core/reflection/rendercomponenttyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/dataobjecttext.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/font.h"
#include "systems/graphics/model.h"
#include "systems/graphics/shader.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/instancedrenderer.h"
#include "vesperengines/components/instancevolume.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particleemittervolume.h"
#include "vesperengines/components/roperenderer.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/gameobject.h"

using namespace RegistrationMarks;

// A data type without a base: three variables, none of them marked. The capitals of "TexId" belong
// to the registered name.
void RenderComponentTypeRegistration::RegisterCloudLayer(RegistrationRun& run)
{
    RegisterClass<CloudLayer>(run)
        .Variable(&CloudLayer::TexId, "TexId")
        .Variable(&CloudLayer::volume, "volume")
        .Variable(&CloudLayer::position, "position");
}

// Both the hooks and the working data of the component are described here. The four variables that
// come first carry marks; the ten from VolumeRange to Height carry none.
void RenderComponentTypeRegistration::RegisterCloudSimulatorComponent(RegistrationRun& run)
{
    // VirtualOnAwake and VirtualOnDestroy are marked Private but not Virtual, whatever their names
    // suggest. variationList is NotSaved without being Hidden, while texScaleX and texScaleY are
    // Hidden without being NotSaved: the two marks are independent, so choose each on its own.
    RegisterClass<CloudSimulatorComponent>(run)
        .Base<Component>()
        .Function<&CloudSimulatorComponent::VirtualOnAwake>("VirtualOnAwake", Private)
        .Function<&CloudSimulatorComponent::VirtualOnDestroy>("VirtualOnDestroy", Private)
        .Variable(&CloudSimulatorComponent::LocalSpace, "LocalSpace", Private)
        .Variable(&CloudSimulatorComponent::variationList, "variationList", Private | NotSaved)
        .Variable(&CloudSimulatorComponent::texScaleX, "texScaleX", Private | Hidden)
        .Variable(&CloudSimulatorComponent::texScaleY, "texScaleY", Private | Hidden)
        .Variable(&CloudSimulatorComponent::VolumeRange, "VolumeRange")
        .Variable(&CloudSimulatorComponent::MinimumVolumeRange, "MinimumVolumeRange")
        .Variable(&CloudSimulatorComponent::ScaleRange, "ScaleRange")
        .Variable(&CloudSimulatorComponent::MinColorRange, "MinColorRange")
        .Variable(&CloudSimulatorComponent::MaxColorRange, "MaxColorRange")
        .Variable(&CloudSimulatorComponent::MaxClusters, "MaxClusters")
        .Variable(&CloudSimulatorComponent::MaxParticlePerCluster, "MaxParticlePerCluster")
        .Variable(&CloudSimulatorComponent::AlphaModifier, "AlphaModifier")
        .Variable(&CloudSimulatorComponent::Width, "Width")
        .Variable(&CloudSimulatorComponent::Height, "Height")
        .Function<&CloudSimulatorComponent::Render>("Render")
        .Function<&CloudSimulatorComponent::SetUpVolume>("SetUpVolume")
        .Function<&CloudSimulatorComponent::Update>("Update")
        .Function<&CloudSimulatorComponent::DebugDraw>("DebugDraw")
        .Function<&CloudSimulatorComponent::onSerialize>("onSerialize")
        .Function<&CloudSimulatorComponent::onUnserialize>("onUnserialize")
        .Function<&CloudSimulatorComponent::RandomlyGenerateNumberBuffer>("RandomlyGenerateNumberBuffer")
        .Function<&CloudSimulatorComponent::UpdateColor>("UpdateColor");
}

// Four unmarked variables and no base. The emitters register their EmitterShapeProperties as a
// separate entry of their own, so a change here does not touch their blocks.
void RenderComponentTypeRegistration::RegisterConeShapeProperties(RegistrationRun& run)
{
    RegisterClass<ConeShapeProperties>(run)
        .Variable(&ConeShapeProperties::discPos, "discPos")
        .Variable(&ConeShapeProperties::forward, "forward")
        .Variable(&ConeShapeProperties::up, "up")
        .Variable(&ConeShapeProperties::right, "right");
}

// Rotation and translation each have a companion entry, rotationOffset and offset. The order
// written here, with rotationOffset ahead of translation, is the order in which the registrar
// receives them.
void RenderComponentTypeRegistration::RegisterInstanceTransform(RegistrationRun& run)
{
    RegisterClass<InstanceTransform>(run)
        .Variable(&InstanceTransform::scale, "scale")
        .Variable(&InstanceTransform::rotation, "rotation")
        .Variable(&InstanceTransform::rotationOffset, "rotationOffset")
        .Variable(&InstanceTransform::translation, "translation")
        .Variable(&InstanceTransform::offset, "offset");
}

// The block goes from unmarked entries to private ones. The sixteen variables from renderer to
// overrideNormalVariance carry no marks; the two collision layer settings are Private, and the
// functions from allocateInstances on are Private as well.
void RenderComponentTypeRegistration::RegisterInstanceVolume(RegistrationRun& run)
{
    // Five settings come as pairs of a minimum and a maximum: colour, emissive colour, scale,
    // rotation and offset. Each half is an entry of its own, so a new pair needs two lines. The
    // instances and instanceTransforms variables carry Private, Hidden and NotSaved together,
    // unlike the settings above them.
    RegisterClass<InstanceVolume>(run)
        .Base<Component>()
        .Function<&InstanceVolume::VirtualOnAwake>("VirtualOnAwake")
        .Function<&InstanceVolume::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&InstanceVolume::DebugDraw>("DebugDraw")
        .Variable(&InstanceVolume::renderer, "renderer")
        .Variable(&InstanceVolume::snapToGeometry, "snapToGeometry")
        .Variable(&InstanceVolume::count, "count")
        .Variable(&InstanceVolume::minColor, "minColor")
        .Variable(&InstanceVolume::maxColor, "maxColor")
        .Variable(&InstanceVolume::minEmissiveColor, "minEmissiveColor")
        .Variable(&InstanceVolume::maxEmissiveColor, "maxEmissiveColor")
        .Variable(&InstanceVolume::minScale, "minScale")
        .Variable(&InstanceVolume::maxScale, "maxScale")
        .Variable(&InstanceVolume::minRotation, "minRotation")
        .Variable(&InstanceVolume::maxRotation, "maxRotation")
        .Variable(&InstanceVolume::minOffset, "minOffset")
        .Variable(&InstanceVolume::maxOffset, "maxOffset")
        .Variable(&InstanceVolume::overrideNormalVector, "overrideNormalVector")
        .Variable(&InstanceVolume::overrideNormal, "overrideNormal")
        .Variable(&InstanceVolume::overrideNormalVariance, "overrideNormalVariance")
        .Variable(&InstanceVolume::ignoreCollisionLayers, "ignoreCollisionLayers", Private)
        .Variable(&InstanceVolume::discardCollisionLayers, "discardCollisionLayers", Private)
        .Function<&InstanceVolume::allocateInstances>("allocateInstances", Private)
        .Variable(&InstanceVolume::instances, "instances", Private | Hidden | NotSaved)
        .Variable(&InstanceVolume::instanceTransforms, "instanceTransforms", Private | Hidden | NotSaved)
        .Function<&InstanceVolume::genInstanceScale>("genInstanceScale", Private)
        .Function<&InstanceVolume::genInstanceRot>("genInstanceRot", Private)
        .Function<&InstanceVolume::genInstanceColor>("genInstanceColor", Private)
        .Function<&InstanceVolume::genInstanceEmissiveColor>("genInstanceEmissiveColor", Private)
        .Function<&InstanceVolume::genRotFromNorm>("genRotFromNorm", Private);
}

// upVector is the one variable here without marks; the others are all Private, some with further
// marks. A new setting placed beside windFreq would follow the plain Private group, and one beside
// diffuse the group that is also NotSaved.
void RenderComponentTypeRegistration::RegisterInstancedRenderer(RegistrationRun& run)
{
    // Only onSerialize and onUnserialize are marked Virtual here; VirtualOnAwake and
    // VirtualOnDestroy are registered without marks, while the same names are Private in several
    // other blocks of this file. diffuse, emissive, alpha, dissolve and model are NotSaved yet not
    // Hidden, minY is Hidden yet not NotSaved, and instanceVolumes is both.
    RegisterClass<InstancedRenderer>(run)
        .Base<Component>()
        .Function<&InstancedRenderer::VirtualOnAwake>("VirtualOnAwake")
        .Function<&InstancedRenderer::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&InstancedRenderer::Render>("Render")
        .Function<&InstancedRenderer::onSerialize>("onSerialize", Virtual)
        .Function<&InstancedRenderer::onUnserialize>("onUnserialize", Virtual)
        .Function<&InstancedRenderer::assignVolume>("assignVolume")
        .Function<&InstancedRenderer::removeVolume>("removeVolume")
        .Function<&InstancedRenderer::reload>("reload")
        .Function<&InstancedRenderer::updateVolume>("updateVolume")
        .Variable(&InstancedRenderer::upVector, "upVector")
        .Function<&InstancedRenderer::load>("load", Private)
        .Variable(&InstancedRenderer::collidingBody, "collidingBody", Private)
        .Variable(&InstancedRenderer::collidingDistanceThreshold, "collidingDistanceThreshold", Private)
        .Variable(&InstancedRenderer::pushbackDistance, "pushbackDistance", Private)
        .Variable(&InstancedRenderer::showBackfaces, "showBackfaces", Private)
        .Variable(&InstancedRenderer::maxCount, "maxCount", Private)
        .Variable(&InstancedRenderer::uniformSwaying, "uniformSwaying", Private)
        .Variable(&InstancedRenderer::windIntensity, "windIntensity", Private)
        .Variable(&InstancedRenderer::windFreq, "windFreq", Private)
        .Variable(&InstancedRenderer::maxDissolveDistance, "maxDissolveDistance", Private)
        .Variable(&InstancedRenderer::minDissolveDistance, "minDissolveDistance", Private)
        .Variable(&InstancedRenderer::minY, "minY", Private | Hidden)
        .Variable(&InstancedRenderer::diffuse, "diffuse", Private | NotSaved)
        .Variable(&InstancedRenderer::emissive, "emissive", Private | NotSaved)
        .Variable(&InstancedRenderer::alpha, "alpha", Private | NotSaved)
        .Variable(&InstancedRenderer::dissolve, "dissolve", Private | NotSaved)
        .Variable(&InstancedRenderer::model, "model", Private | NotSaved)
        .Variable(&InstancedRenderer::instanceVolumes, "instanceVolumes", Private | Hidden | NotSaved);
}

// The component's state is three variables, all of them Private: the type, the light and the baked
// flag. SetLight, GetLight, getLightType and SetBaked are registered beside them without marks.
void RenderComponentTypeRegistration::RegisterLightComponent(RegistrationRun& run)
{
    // mLight is the only entry in these blocks with the OwnsPointee mark. The mark describes who
    // owns the object behind the pointer, so it has to be looked at again whenever that ownership
    // changes. Baked is Hidden but not NotSaved.
    RegisterClass<LightComponent>(run)
        .Base<Component>()
        .Function<&LightComponent::VirtualOnAwake>("VirtualOnAwake", Private)
        .Function<&LightComponent::VirtualOnDestroy>("VirtualOnDestroy", Private)
        .Function<&LightComponent::SetLight>("SetLight")
        .Function<&LightComponent::GetLight>("GetLight")
        .Function<&LightComponent::getLightType>("getLightType")
        .Function<&LightComponent::SetBaked>("SetBaked")
        .Function<&LightComponent::DebugDraw>("DebugDraw")
        .Variable(&LightComponent::mType, "mType", Private)
        .Variable(&LightComponent::mLight, "mLight", Private | OwnsPointee)
        .Variable(&LightComponent::Baked, "Baked", Private | Hidden);
}

// Data without a base or marks. The transform is registered as one variable here; the parts of
// InstanceTransform are described in that type's own block.
void RenderComponentTypeRegistration::RegisterMeshInstance(RegistrationRun& run)
{
    RegisterClass<MeshInstance>(run)
        .Variable(&MeshInstance::color, "color")
        .Variable(&MeshInstance::emissiveColor, "emissiveColor")
        .Variable(&MeshInstance::transform, "transform");
}

// Nine unmarked functions come first, then nine Private ones from VirtualOnAwake to
// MasterUpdateRetiredParticle, and then the variables. The function BurstOnce and the variable
// isBurstOnce are separate entries, and so are SetMaxParticle and MaxParticle.
void RenderComponentTypeRegistration::RegisterParticleEmitter(RegistrationRun& run)
{
    // tex is the only variable with marks, Private and NotSaved; all the settings from
    // EmitterShapeProperties on have none. Odd spellings such as "Burstintervals" are the
    // registered names, so correcting the text alone would register the variable under another
    // name while the member kept its own.
    RegisterClass<ParticleEmitter>(run)
        .Base<Component>()
        .Function<&ParticleEmitter::SetMaxParticle>("SetMaxParticle")
        .Function<&ParticleEmitter::ParticleUpdate>("ParticleUpdate")
        .Function<&ParticleEmitter::RenderParticle>("RenderParticle")
        .Function<&ParticleEmitter::SetTexture>("SetTexture")
        .Function<&ParticleEmitter::SetNewSphereRadius>("SetNewSphereRadius")
        .Function<&ParticleEmitter::BurstOnce>("BurstOnce")
        .Function<&ParticleEmitter::InstantKillParticles>("InstantKillParticles")
        .Function<&ParticleEmitter::EnableEmitting>("EnableEmitting")
        .Function<&ParticleEmitter::SetParticleSize>("SetParticleSize")
        .Function<&ParticleEmitter::VirtualOnAwake>("VirtualOnAwake", Private)
        .Function<&ParticleEmitter::VirtualOnDestroy>("VirtualOnDestroy", Private)
        .Function<&ParticleEmitter::onSerialize>("onSerialize", Private)
        .Function<&ParticleEmitter::onUnserialize>("onUnserialize", Private)
        .Function<&ParticleEmitter::DebugDraw>("DebugDraw", Private)
        .Function<&ParticleEmitter::ReUpdateSphere>("ReUpdateSphere", Private)
        .Function<&ParticleEmitter::ReUpdateCone>("ReUpdateCone", Private)
        .Function<&ParticleEmitter::UpdateConeProperties>("UpdateConeProperties", Private)
        .Function<&ParticleEmitter::MasterUpdateRetiredParticle>("MasterUpdateRetiredParticle", Private)
        .Variable(&ParticleEmitter::tex, "tex", Private | NotSaved)
        .Variable(&ParticleEmitter::EmitterShapeProperties, "EmitterShapeProperties")
        .Variable(&ParticleEmitter::ParticleShape, "ParticleShape")
        .Variable(&ParticleEmitter::ConeShapeRadius, "ConeShapeRadius")
        .Variable(&ParticleEmitter::ConeHeight, "ConeHeight")
        .Variable(&ParticleEmitter::SphereShapeRadius, "SphereShapeRadius")
        .Variable(&ParticleEmitter::SpawnAlongCircumference, "SpawnAlongCircumference")
        .Variable(&ParticleEmitter::PlaneWidth, "PlaneWidth")
        .Variable(&ParticleEmitter::PlaneHeight, "PlaneHeight")
        .Variable(&ParticleEmitter::ColorProperties, "ColorProperties")
        .Variable(&ParticleEmitter::particleStartColor, "particleStartColor")
        .Variable(&ParticleEmitter::particleEndColor, "particleEndColor")
        .Variable(&ParticleEmitter::Play, "Play")
        .Variable(&ParticleEmitter::PlayOnAwake, "PlayOnAwake")
        .Variable(&ParticleEmitter::RandomVelocity, "RandomVelocity")
        .Variable(&ParticleEmitter::EaseIn, "EaseIn")
        .Variable(&ParticleEmitter::EaseInTime, "EaseInTime")
        .Variable(&ParticleEmitter::LocalPosition, "LocalPosition")
        .Variable(&ParticleEmitter::LifeTimeRange, "LifeTimeRange")
        .Variable(&ParticleEmitter::Gravity, "Gravity")
        .Variable(&ParticleEmitter::StartSpeed, "StartSpeed")
        .Variable(&ParticleEmitter::EndSpeed, "EndSpeed")
        .Variable(&ParticleEmitter::SpeedOverTime, "SpeedOverTime")
        .Variable(&ParticleEmitter::StartRotationRange, "StartRotationRange")
        .Variable(&ParticleEmitter::EndRotationRange, "EndRotationRange")
        .Variable(&ParticleEmitter::RotationOverTime, "RotationOverTime")
        .Variable(&ParticleEmitter::StartSize, "StartSize")
        .Variable(&ParticleEmitter::EndSize, "EndSize")
        .Variable(&ParticleEmitter::SizeOverTime, "SizeOverTime")
        .Variable(&ParticleEmitter::MaxParticle, "MaxParticle")
        .Variable(&ParticleEmitter::EmissionRate, "EmissionRate")
        .Variable(&ParticleEmitter::EmissionOverTime, "EmissionOverTime")
        .Variable(&ParticleEmitter::BurstAmount, "BurstAmount")
        .Variable(&ParticleEmitter::Burstintervals, "Burstintervals")
        .Variable(&ParticleEmitter::isBurstOnce, "isBurstOnce")
        .Variable(&ParticleEmitter::VelocityModifier, "VelocityModifier")
        .Variable(&ParticleEmitter::AlphaModifier, "AlphaModifier");
}

// The same eighteen function names as for ParticleEmitter, in the same order and with the same
// marks. The base is Component and not ParticleEmitter, so nothing comes from the other block: an
// entry that both classes should have must be added in both.
void RenderComponentTypeRegistration::RegisterParticleEmitterVolume(RegistrationRun& run)
{
    // The variables part from ParticleEmitter's in three places. The shape settings are
    // SpawnVolume and the sphere and cuboid sizes, in place of the cone, sphere and plane ones;
    // SpeedModifier follows SpeedOverTime; and useExtDirection, extDirection, MinVelocity and
    // MaxVelocity stand ahead of VelocityModifier. SpawnAlongCircumference is in both.
    RegisterClass<ParticleEmitterVolume>(run)
        .Base<Component>()
        .Function<&ParticleEmitterVolume::SetMaxParticle>("SetMaxParticle")
        .Function<&ParticleEmitterVolume::ParticleUpdate>("ParticleUpdate")
        .Function<&ParticleEmitterVolume::RenderParticle>("RenderParticle")
        .Function<&ParticleEmitterVolume::SetTexture>("SetTexture")
        .Function<&ParticleEmitterVolume::SetNewSphereRadius>("SetNewSphereRadius")
        .Function<&ParticleEmitterVolume::BurstOnce>("BurstOnce")
        .Function<&ParticleEmitterVolume::InstantKillParticles>("InstantKillParticles")
        .Function<&ParticleEmitterVolume::EnableEmitting>("EnableEmitting")
        .Function<&ParticleEmitterVolume::SetParticleSize>("SetParticleSize")
        .Function<&ParticleEmitterVolume::VirtualOnAwake>("VirtualOnAwake", Private)
        .Function<&ParticleEmitterVolume::VirtualOnDestroy>("VirtualOnDestroy", Private)
        .Function<&ParticleEmitterVolume::onSerialize>("onSerialize", Private)
        .Function<&ParticleEmitterVolume::onUnserialize>("onUnserialize", Private)
        .Function<&ParticleEmitterVolume::DebugDraw>("DebugDraw", Private)
        .Function<&ParticleEmitterVolume::ReUpdateSphere>("ReUpdateSphere", Private)
        .Function<&ParticleEmitterVolume::ReUpdateCone>("ReUpdateCone", Private)
        .Function<&ParticleEmitterVolume::UpdateConeProperties>("UpdateConeProperties", Private)
        .Function<&ParticleEmitterVolume::MasterUpdateRetiredParticle>("MasterUpdateRetiredParticle", Private)
        .Variable(&ParticleEmitterVolume::tex, "tex", Private | NotSaved)
        .Variable(&ParticleEmitterVolume::EmitterShapeProperties, "EmitterShapeProperties")
        .Variable(&ParticleEmitterVolume::SpawnVolume, "SpawnVolume")
        .Variable(&ParticleEmitterVolume::SphereRadius, "SphereRadius")
        .Variable(&ParticleEmitterVolume::SphereHeightModifier, "SphereHeightModifier")
        .Variable(&ParticleEmitterVolume::SpawnAlongCircumference, "SpawnAlongCircumference")
        .Variable(&ParticleEmitterVolume::CuboidWidth, "CuboidWidth")
        .Variable(&ParticleEmitterVolume::CuboidLength, "CuboidLength")
        .Variable(&ParticleEmitterVolume::CuboidHeight, "CuboidHeight")
        .Variable(&ParticleEmitterVolume::ColorProperties, "ColorProperties")
        .Variable(&ParticleEmitterVolume::particleStartColor, "particleStartColor")
        .Variable(&ParticleEmitterVolume::particleEndColor, "particleEndColor")
        .Variable(&ParticleEmitterVolume::Play, "Play")
        .Variable(&ParticleEmitterVolume::PlayOnAwake, "PlayOnAwake")
        .Variable(&ParticleEmitterVolume::RandomVelocity, "RandomVelocity")
        .Variable(&ParticleEmitterVolume::EaseIn, "EaseIn")
        .Variable(&ParticleEmitterVolume::EaseInTime, "EaseInTime")
        .Variable(&ParticleEmitterVolume::LocalPosition, "LocalPosition")
        .Variable(&ParticleEmitterVolume::LifeTimeRange, "LifeTimeRange")
        .Variable(&ParticleEmitterVolume::Gravity, "Gravity")
        .Variable(&ParticleEmitterVolume::StartSpeed, "StartSpeed")
        .Variable(&ParticleEmitterVolume::EndSpeed, "EndSpeed")
        .Variable(&ParticleEmitterVolume::SpeedOverTime, "SpeedOverTime")
        .Variable(&ParticleEmitterVolume::SpeedModifier, "SpeedModifier")
        .Variable(&ParticleEmitterVolume::StartRotationRange, "StartRotationRange")
        .Variable(&ParticleEmitterVolume::EndRotationRange, "EndRotationRange")
        .Variable(&ParticleEmitterVolume::RotationOverTime, "RotationOverTime")
        .Variable(&ParticleEmitterVolume::StartSize, "StartSize")
        .Variable(&ParticleEmitterVolume::EndSize, "EndSize")
        .Variable(&ParticleEmitterVolume::SizeOverTime, "SizeOverTime")
        .Variable(&ParticleEmitterVolume::MaxParticle, "MaxParticle")
        .Variable(&ParticleEmitterVolume::EmissionRate, "EmissionRate")
        .Variable(&ParticleEmitterVolume::EmissionOverTime, "EmissionOverTime")
        .Variable(&ParticleEmitterVolume::BurstAmount, "BurstAmount")
        .Variable(&ParticleEmitterVolume::Burstintervals, "Burstintervals")
        .Variable(&ParticleEmitterVolume::isBurstOnce, "isBurstOnce")
        .Variable(&ParticleEmitterVolume::useExtDirection, "useExtDirection")
        .Variable(&ParticleEmitterVolume::extDirection, "extDirection")
        .Variable(&ParticleEmitterVolume::MinVelocity, "MinVelocity")
        .Variable(&ParticleEmitterVolume::MaxVelocity, "MaxVelocity")
        .Variable(&ParticleEmitterVolume::VelocityModifier, "VelocityModifier")
        .Variable(&ParticleEmitterVolume::AlphaModifier, "AlphaModifier");
}

// Registers the class with neither base nor members. The call is still needed for its own sake, as
// the chain it returns is simply left unused.
void RenderComponentTypeRegistration::RegisterPlaneShapeProperties(RegistrationRun& run)
{
    RegisterClass<PlaneShapeProperties>(run);
}

// The only class in these blocks whose base is Behaviour; the other components here name
// Component. Putting the wrong one would describe a different inheritance from the one declared in
// C++.
void RenderComponentTypeRegistration::RegisterRopeRenderer(RegistrationRun& run)
{
    // Start is marked Virtual and UpdateRope is not. The variable is registered ahead of the
    // functions, the reverse of most component blocks here.
    RegisterClass<RopeRenderer>(run)
        .Base<Behaviour>()
        .Variable(&RopeRenderer::thickness, "thickness")
        .Function<&RopeRenderer::Start>("Start", Virtual)
        .Function<&RopeRenderer::UpdateRope>("UpdateRope");
}

// NotSaved stands on text, font and dissolveTexture alone; the ten settings from fontSize to
// dissolveEdgeColor are unmarked. This block has no onSerialize or onUnserialize entry, unlike
// those of the emitters and the trail renderer.
void RenderComponentTypeRegistration::RegisterText3DRenderer(RegistrationRun& run)
{
    // Several names are close and must be matched with care: emissive and emissiveColor are two
    // variables, and dissolve is registered apart from dissolveTexture and the two edge settings.
    // If two of them have the same type, swapping their name strings would still compile.
    RegisterClass<Text3DRenderer>(run)
        .Base<Component>()
        .Function<&Text3DRenderer::VirtualOnAwake>("VirtualOnAwake")
        .Function<&Text3DRenderer::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&Text3DRenderer::updateVBO>("updateVBO")
        .Variable(&Text3DRenderer::text, "text", NotSaved)
        .Variable(&Text3DRenderer::font, "font", NotSaved)
        .Variable(&Text3DRenderer::dissolveTexture, "dissolveTexture", NotSaved)
        .Variable(&Text3DRenderer::fontSize, "fontSize")
        .Variable(&Text3DRenderer::textAlignment, "textAlignment")
        .Variable(&Text3DRenderer::castsShadow, "castsShadow")
        .Variable(&Text3DRenderer::ambient, "ambient")
        .Variable(&Text3DRenderer::emissiveColor, "emissiveColor")
        .Variable(&Text3DRenderer::diffuse, "diffuse")
        .Variable(&Text3DRenderer::emissive, "emissive")
        .Variable(&Text3DRenderer::dissolve, "dissolve")
        .Variable(&Text3DRenderer::dissolveEdgeCount, "dissolveEdgeCount")
        .Variable(&Text3DRenderer::dissolveEdgeColor, "dissolveEdgeColor");
}

// The two points alternate with their texture coordinates, vertexPnt1, UV1, vertexPnt2, UV2, and
// each is a variable of its own rather than an element of an array.
void RenderComponentTypeRegistration::RegisterTrailBuffer(RegistrationRun& run)
{
    RegisterClass<TrailBuffer>(run)
        .Variable(&TrailBuffer::vertexPnt1, "vertexPnt1")
        .Variable(&TrailBuffer::UV1, "UV1")
        .Variable(&TrailBuffer::vertexPnt2, "vertexPnt2")
        .Variable(&TrailBuffer::UV2, "UV2");
}

// As with PlaneShapeProperties, the class is registered by name and type alone, and its members,
// if it has any, are not described.
void RenderComponentTypeRegistration::RegisterTrailParticle(RegistrationRun& run)
{
    RegisterClass<TrailParticle>(run);
}

// trailObjs is the single variable, and it is NotSaved. Everything else is functions: the two
// Private hooks and ten unmarked ones, with onSerialize and onUnserialize closing the chain.
void RenderComponentTypeRegistration::RegisterTrailRenderer(RegistrationRun& run)
{
    // The settings of a single trail are not entries of this class; they are described for Trails
    // in the block below, so a new per-trail setting belongs there.
    RegisterClass<TrailRenderer>(run)
        .Base<Component>()
        .Function<&TrailRenderer::VirtualOnAwake>("VirtualOnAwake", Private)
        .Function<&TrailRenderer::VirtualOnDestroy>("VirtualOnDestroy", Private)
        .Variable(&TrailRenderer::trailObjs, "trailObjs", NotSaved)
        .Function<&TrailRenderer::SetTrail>("SetTrail")
        .Function<&TrailRenderer::GetColor>("GetColor")
        .Function<&TrailRenderer::SetColor>("SetColor")
        .Function<&TrailRenderer::SetTrailLifeTime>("SetTrailLifeTime")
        .Function<&TrailRenderer::RemoveTrail>("RemoveTrail")
        .Function<&TrailRenderer::RenderTrail>("RenderTrail")
        .Function<&TrailRenderer::UpdateTrail>("UpdateTrail")
        .Function<&TrailRenderer::DebugDraw>("DebugDraw")
        .Function<&TrailRenderer::onSerialize>("onSerialize")
        .Function<&TrailRenderer::onUnserialize>("onUnserialize");
}

// Nine variables without a base, and tex is the only one with a mark, NotSaved, as the textures of
// the two emitters also have. Here it is not Private as well, so the marks are not interchangeable
// between the blocks.
void RenderComponentTypeRegistration::RegisterTrails(RegistrationRun& run)
{
    RegisterClass<Trails>(run)
        .Variable(&Trails::position, "position")
        .Variable(&Trails::tex, "tex", NotSaved)
        .Variable(&Trails::TrailColor, "TrailColor")
        .Variable(&Trails::spawnDuration, "spawnDuration")
        .Variable(&Trails::lifeTime, "lifeTime")
        .Variable(&Trails::EaseOutScale, "EaseOutScale")
        .Variable(&Trails::InWorldPosition, "InWorldPosition")
        .Variable(&Trails::AlphaTrailing, "AlphaTrailing")
        .Variable(&Trails::TrailScale, "TrailScale");
}
