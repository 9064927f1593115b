/*
 * Describes the renderer's classes to the reflection system by listing bases, methods and fields
 * under text names. Each function covers one type: it passes the caller's RegistrationRun to
 * RegisterClass and chains a call per member, so the functions share nothing but that run.
 * Instance members go in as member pointers and static ones as ordinary pointers, with marks
 * joined by |. The lists are kept by hand: renaming or deleting a listed member stops the build
 * here, while a new member stays unregistered until a line is added.
 */
#include "systems/graphics/renderertyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/graphics/ambientlight.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/font.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/model.h"
#include "systems/graphics/pointlight.h"
#include "systems/graphics/shader.h"
#include "systems/graphics/spotlight.h"
#include "systems/graphics/texture.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/instancedrenderer.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particleemittervolume.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

using namespace RegistrationMarks;

// Registers the fourteen methods that RegisterLight marks Virtual and no fields. The Virtual mark
// stands only in the Light entry, so the entries here carry no marks. A further virtual method on
// Light needs a line there and one in each light that should list its own version.
void RendererTypeRegistration::RegisterAmbientLight(RegistrationRun& run)
{
    // Function takes the method as a template argument, so its address must name exactly one
    // function. Giving one of these methods an overload makes the expression ambiguous, and the
    // entry then needs a cast to the wanted signature.
    RegisterClass<AmbientLight>(run)
        .Base<Light>()
        .Function<&AmbientLight::UpdateLight>("UpdateLight")
        .Function<&AmbientLight::UpdateMatrix>("UpdateMatrix")
        .Function<&AmbientLight::BindShadow>("BindShadow")
        .Function<&AmbientLight::UnbindShadow>("UnbindShadow")
        .Function<&AmbientLight::DeleteShadowMap>("DeleteShadowMap")
        .Function<&AmbientLight::ReadShadowTexture>("ReadShadowTexture")
        .Function<&AmbientLight::UnreadShadowTexture>("UnreadShadowTexture")
        .Function<&AmbientLight::DebugReadShadowTexture>("DebugReadShadowTexture")
        .Function<&AmbientLight::DebugGetTexture>("DebugGetTexture")
        .Function<&AmbientLight::DebugGetFbo>("DebugGetFbo")
        .Function<&AmbientLight::DebugDraw>("DebugDraw")
        .Function<&AmbientLight::GetRange>("GetRange")
        .Function<&AmbientLight::InitShadowMap>("InitShadowMap")
        .Function<&AmbientLight::GetObjectOccluder>("GetObjectOccluder");
}

// The fields fall into two groups. The six from fieldOfView to m_width are marked Private alone,
// while the nine from m_back to m_lockCam also carry Hidden. Neither group uses NotSaved, so a new
// field that must not be saved needs that mark added rather than copied from a neighbour.
void RendererTypeRegistration::RegisterCamera(RegistrationRun& run)
{
    // GetRight, GetUp, GetBack, GetPitchAngle and GetYawAngle go through LinkFunction, while
    // neighbours such as GetEye use Function. These are different registrar calls, so keep the
    // choice when moving or copying entries. SetPitchAngle and SetYawAngle are plain Function
    // entries even though their getters are not.
    RegisterClass<Camera>(run)
        .Base<Component>()
        .Function<&Camera::ComputeProjMtx>("ComputeProjMtx")
        .Function<&Camera::UpdateCamera>("UpdateCamera")
        .Function<&Camera::GetViewportGeometry>("GetViewportGeometry")
        .Function<&Camera::GetCameraMtx>("GetCameraMtx")
        .Function<&Camera::GetPersProjMtx>("GetPersProjMtx")
        .Function<&Camera::GetCamPersProjMtx>("GetCamPersProjMtx")
        .Function<&Camera::CameraDraw>("CameraDraw")
        .Function<&Camera::GetFrustumPoints>("GetFrustumPoints")
        .Function<&Camera::LookAt>("LookAt")
        .Function<&Camera::ScreenToWorldPoint>("ScreenToWorldPoint")
        .Function<&Camera::WorldToScreenPoint>("WorldToScreenPoint")
        .Function<&Camera::SetLockCam>("SetLockCam")
        .Function<&Camera::GetLockCam>("GetLockCam")
        .Function<&Camera::StartInterpolate>("StartInterpolate")
        .Function<&Camera::CamInterpolate>("CamInterpolate")
        .Function<&Camera::GetStartInterpolate>("GetStartInterpolate")
        .Function<&Camera::GetEye>("GetEye")
        .LinkFunction<&Camera::GetRight>("GetRight")
        .LinkFunction<&Camera::GetUp>("GetUp")
        .LinkFunction<&Camera::GetBack>("GetBack")
        .LinkFunction<&Camera::GetPitchAngle>("GetPitchAngle")
        .LinkFunction<&Camera::GetYawAngle>("GetYawAngle")
        .Function<&Camera::ChangeHeight>("ChangeHeight")
        .Function<&Camera::ChangeWidth>("ChangeWidth")
        .Function<&Camera::ChangeDistance>("ChangeDistance")
        .Function<&Camera::SetPitchAngle>("SetPitchAngle")
        .Function<&Camera::SetYawAngle>("SetYawAngle")
        .Function<&Camera::ChangeFov>("ChangeFov")
        .Function<&Camera::DrawDebug>("DrawDebug")
        .Variable(&Camera::fieldOfView, "fieldOfView", Private)
        .Variable(&Camera::m_far, "m_far", Private)
        .Variable(&Camera::m_near, "m_near", Private)
        .Variable(&Camera::m_dist, "m_dist", Private)
        .Variable(&Camera::m_height, "m_height", Private)
        .Variable(&Camera::m_width, "m_width", Private)
        .Variable(&Camera::m_back, "m_back", Private | Hidden)
        .Variable(&Camera::m_up, "m_up", Private | Hidden)
        .Variable(&Camera::m_right, "m_right", Private | Hidden)
        .Variable(&Camera::m_pyrAngle, "m_pyrAngle", Private | Hidden)
        .Variable(&Camera::FinalRotMtx, "FinalRotMtx", Private | Hidden)
        .Variable(&Camera::m_projMtx, "m_projMtx", Private | Hidden)
        .Variable(&Camera::m_camMtx, "m_camMtx", Private | Hidden)
        .Variable(&Camera::m_lineInit, "m_lineInit", Private | Hidden)
        .Variable(&Camera::m_lockCam, "m_lockCam", Private | Hidden);
}

// Lists the same three methods as the other Asset types here, Font and Texture. A change to the
// signature of one of them in Asset therefore touches all three registrations.
void RendererTypeRegistration::RegisterColourGradingLUT(RegistrationRun& run)
{
    // The field id is given without a marks argument, unlike the many fields in this file that
    // state Private.
    RegisterClass<ColourGradingLUT>(run)
        .Base<Asset>()
        .Function<&ColourGradingLUT::AfterFilePathChanged>("AfterFilePathChanged")
        .Function<&ColourGradingLUT::OnLoad>("OnLoad")
        .Function<&ColourGradingLUT::OnUnload>("OnUnload")
        .Variable(&ColourGradingLUT::id, "id");
}

// Adds SetLightDirection, voidTarget, RenderShadowPass and GetNumCascades to the fourteen methods
// every light registers. These four have no counterpart in the Light entry, so they are found only
// through the description of DirectionalLight.
void RendererTypeRegistration::RegisterDirectionalLight(RegistrationRun& run)
{
    // Here bias is marked NotSaved, although the point and spot lights register their own bias
    // without it, so marks should not be copied from one light to another. cascadesDistVec is
    // NotSaved as well, while m_cascades is not. Access and saving are separate choices, which is
    // why the two marks are joined.
    RegisterClass<DirectionalLight>(run)
        .Base<Light>()
        .Function<&DirectionalLight::SetLightDirection>("SetLightDirection")
        .Function<&DirectionalLight::UpdateLight>("UpdateLight")
        .Function<&DirectionalLight::UpdateMatrix>("UpdateMatrix")
        .Function<&DirectionalLight::BindShadow>("BindShadow")
        .Function<&DirectionalLight::UnbindShadow>("UnbindShadow")
        .Function<&DirectionalLight::DeleteShadowMap>("DeleteShadowMap")
        .Function<&DirectionalLight::InitShadowMap>("InitShadowMap")
        .Function<&DirectionalLight::ReadShadowTexture>("ReadShadowTexture")
        .Function<&DirectionalLight::UnreadShadowTexture>("UnreadShadowTexture")
        .Function<&DirectionalLight::DebugReadShadowTexture>("DebugReadShadowTexture")
        .Function<&DirectionalLight::DebugGetTexture>("DebugGetTexture")
        .Function<&DirectionalLight::DebugGetFbo>("DebugGetFbo")
        .Function<&DirectionalLight::DebugDraw>("DebugDraw")
        .Function<&DirectionalLight::GetRange>("GetRange")
        .Function<&DirectionalLight::voidTarget>("voidTarget")
        .Function<&DirectionalLight::RenderShadowPass>("RenderShadowPass")
        .Function<&DirectionalLight::GetNumCascades>("GetNumCascades")
        .Function<&DirectionalLight::GetObjectOccluder>("GetObjectOccluder")
        .Variable(&DirectionalLight::shadowColor, "shadowColor", Private)
        .Variable(&DirectionalLight::shadowStrength, "shadowStrength", Private)
        .Variable(&DirectionalLight::m_Dir, "m_Dir", Private)
        .Variable(&DirectionalLight::bias, "bias", Private | NotSaved)
        .Variable(&DirectionalLight::m_cascades, "m_cascades", Private)
        .Variable(&DirectionalLight::cascadesDistVec, "cascadesDistVec", Private | NotSaved);
}

// Registers no fields, so the data a Font holds cannot be reached by name through this entry. A
// field that should become visible needs a Variable line of its own.
void RendererTypeRegistration::RegisterFont(RegistrationRun& run)
{
    RegisterClass<Font>(run)
        .Base<Asset>()
        .Function<&Font::AfterFilePathChanged>("AfterFilePathChanged")
        .Function<&Font::OnLoad>("OnLoad")
        .Function<&Font::OnUnload>("OnUnload");
}

// The list runs from fields marked Private, through the Private methods _loadShader, _UseShader
// and _renderQuadScreen, to unmarked members. Position carries no meaning for access, so a line
// moved between the groups needs its mark changed by hand. A leading underscore decides nothing
// either: _ValidateModel and _ApplyHDR are unmarked. Among the unmarked fields is m_gamma, which
// RendererLevelSettings reads and writes directly, and currentColourGradingLUT stands apart near
// the end.
void RendererTypeRegistration::RegisterGraphicEngine(RegistrationRun& run)
{
    // There is no Base call, in contrast to the lights and assets. For a static member such as
    // instance, the address is an ordinary pointer to the one variable and needs no object, hence
    // StaticData. Shutdown, LightAffectsObject and GetWindowSize use StaticFunction for the same
    // reason. Turning one of them into an instance member means changing the registrar call as
    // well as the class.
    RegisterClass<GraphicEngine>(run)
        .StaticData(&GraphicEngine::instance, "instance")
        .Variable(&GraphicEngine::m_ModelMap, "m_ModelMap", Private)
        .Variable(&GraphicEngine::m_globalTLoaded, "m_globalTLoaded", Private)
        .Variable(&GraphicEngine::m_lightList, "m_lightList", Private)
        .Variable(&GraphicEngine::m_shaderMap, "m_shaderMap", Private)
        .Variable(&GraphicEngine::m_customShaderMap, "m_customShaderMap", Private)
        .Variable(&GraphicEngine::m_cmVec, "m_cmVec", Private)
        .Variable(&GraphicEngine::m_LightMaps, "m_LightMaps", Private)
        .Variable(&GraphicEngine::m_particleComp, "m_particleComp", Private)
        .Variable(&GraphicEngine::m_particleVolComp, "m_particleVolComp", Private)
        .Variable(&GraphicEngine::m_particleCloud, "m_particleCloud", Private)
        .Variable(&GraphicEngine::m_instancedRendererComp, "m_instancedRendererComp", Private)
        .Variable(&GraphicEngine::m_text3DRendererComp, "m_text3DRendererComp", Private)
        .Variable(&GraphicEngine::m_TrailRendererComp, "m_TrailRendererComp", Private)
        .Variable(&GraphicEngine::m_ubo, "m_ubo", Private)
        .Variable(&GraphicEngine::m_activeCam, "m_activeCam", Private)
        .Variable(&GraphicEngine::m_activeCubemap, "m_activeCubemap", Private)
        .Variable(&GraphicEngine::m_useSSAO, "m_useSSAO", Private)
        .Variable(&GraphicEngine::m_useHDR, "m_useHDR", Private)
        .Variable(&GraphicEngine::m_bloomAmt, "m_bloomAmt", Private)
        .Variable(&GraphicEngine::m_bloomThreshold, "m_bloomThreshold", Private)
        .Variable(&GraphicEngine::m_bloomPass1, "m_bloomPass1", Private)
        .Variable(&GraphicEngine::m_bloomPass2, "m_bloomPass2", Private)
        .Variable(&GraphicEngine::m_bloomPass3, "m_bloomPass3", Private)
        .Variable(&GraphicEngine::m_bloomPass4, "m_bloomPass4", Private)
        .Variable(&GraphicEngine::m_LogTransformConstant, "m_LogTransformConstant", Private)
        .Variable(&GraphicEngine::m_ShadowConstant, "m_ShadowConstant", Private)
        .Variable(&GraphicEngine::DOFEnabled, "DOFEnabled", Private)
        .Variable(&GraphicEngine::DOFNearThreshold, "DOFNearThreshold", Private)
        .Variable(&GraphicEngine::DOFFarThreshold, "DOFFarThreshold", Private)
        .Variable(&GraphicEngine::DOFNearBlurIntensity, "DOFNearBlurIntensity", Private)
        .Variable(&GraphicEngine::DOFFarBlurIntensity, "DOFFarBlurIntensity", Private)
        .Variable(&GraphicEngine::ShadowQuality, "ShadowQuality", Private)
        .Variable(&GraphicEngine::hasBakeMap, "hasBakeMap", Private)
        .Variable(&GraphicEngine::HasShadows, "HasShadows", Private)
        .Function<&GraphicEngine::_loadShader>("_loadShader", Private)
        .Function<&GraphicEngine::_UseShader>("_UseShader", Private)
        .Function<&GraphicEngine::_renderQuadScreen>("_renderQuadScreen", Private)
        .Variable(&GraphicEngine::m_gamma, "m_gamma")
        .Variable(&GraphicEngine::m_exposure, "m_exposure")
        .Variable(&GraphicEngine::fogColor, "fogColor")
        .Variable(&GraphicEngine::fogDensity, "fogDensity")
        .Variable(&GraphicEngine::minFogClampValue, "minFogClampValue")
        .Variable(&GraphicEngine::GroundFogAltitude, "GroundFogAltitude")
        .Variable(&GraphicEngine::GroundFogScale, "GroundFogScale")
        .Variable(&GraphicEngine::GroundFogColor, "GroundFogColor")
        .Variable(&GraphicEngine::particleClippingBlendThreshold, "particleClippingBlendThreshold")
        .StaticFunction(&GraphicEngine::Shutdown, "Shutdown")
        .Function<&GraphicEngine::LoadModel>("LoadModel")
        .Function<&GraphicEngine::RemoveModel>("RemoveModel")
        .Function<&GraphicEngine::GetModel>("GetModel")
        .Function<&GraphicEngine::LoadFBXModel>("LoadFBXModel")
        .Function<&GraphicEngine::_ValidateModel>("_ValidateModel")
        .Function<&GraphicEngine::_ApplyHDR>("_ApplyHDR")
        .Function<&GraphicEngine::GetCube>("GetCube")
        .Function<&GraphicEngine::GetSphere>("GetSphere")
        .Function<&GraphicEngine::GetPlane>("GetPlane")
        .Function<&GraphicEngine::AddCustomShader>("AddCustomShader")
        .Function<&GraphicEngine::SetActiveCamera>("SetActiveCamera")
        .Function<&GraphicEngine::GetActiveCam>("GetActiveCam")
        .Function<&GraphicEngine::LoadCubemap>("LoadCubemap")
        .Function<&GraphicEngine::UnloadCubemap>("UnloadCubemap")
        .Function<&GraphicEngine::SetActiveCubemap>("SetActiveCubemap")
        .Function<&GraphicEngine::AddLight>("AddLight")
        .Function<&GraphicEngine::RemoveLight>("RemoveLight")
        .Function<&GraphicEngine::SetShadowQuality>("SetShadowQuality")
        .Function<&GraphicEngine::UpdateShadowQuality>("UpdateShadowQuality")
        .Function<&GraphicEngine::GetShadowQuality>("GetShadowQuality")
        .Function<&GraphicEngine::GetHasShadows>("GetHasShadows")
        .Function<&GraphicEngine::AddTextureFromFile>("AddTextureFromFile")
        .Function<&GraphicEngine::AddTexture>("AddTexture")
        .Function<&GraphicEngine::GetTexture>("GetTexture")
        .Function<&GraphicEngine::CheckTexture>("CheckTexture")
        .Function<&GraphicEngine::AddTrailRenderer>("AddTrailRenderer")
        .Function<&GraphicEngine::RemoveTrailRenderer>("RemoveTrailRenderer")
        .Function<&GraphicEngine::AddParticleEmitter>("AddParticleEmitter")
        .Function<&GraphicEngine::RemoveParticleEmitter>("RemoveParticleEmitter")
        .Function<&GraphicEngine::AddParticleVolume>("AddParticleVolume")
        .Function<&GraphicEngine::RemoveParticleVolume>("RemoveParticleVolume")
        .Function<&GraphicEngine::AddCloudParticle>("AddCloudParticle")
        .Function<&GraphicEngine::RemoveCloudParticle>("RemoveCloudParticle")
        .Function<&GraphicEngine::AddInstancedRenderer>("AddInstancedRenderer")
        .Function<&GraphicEngine::RemoveInstancedRenderer>("RemoveInstancedRenderer")
        .Function<&GraphicEngine::AddText3DRenderer>("AddText3DRenderer")
        .Function<&GraphicEngine::RemoveText3DRenderer>("RemoveText3DRenderer")
        .Function<&GraphicEngine::ModelRendererUpdate>("ModelRendererUpdate")
        .Function<&GraphicEngine::ModelRendererPostUpdate>("ModelRendererPostUpdate")
        .Function<&GraphicEngine::Render>("Render")
        .Function<&GraphicEngine::RenderInSceneWindow>("RenderInSceneWindow")
        .Function<&GraphicEngine::RenderFinal>("RenderFinal")
        .Function<&GraphicEngine::Cleanup>("Cleanup")
        .Function<&GraphicEngine::SaveColourGradingScreenshot>("SaveColourGradingScreenshot")
        .Function<&GraphicEngine::LoadColourGradingScreenshot>("LoadColourGradingScreenshot")
        .Function<&GraphicEngine::SetColourGradingLUT>("SetColourGradingLUT")
        .Function<&GraphicEngine::ResetColourGradingLUT>("ResetColourGradingLUT")
        .Function<&GraphicEngine::TakeModelSnapshot>("TakeModelSnapshot")
        .Function<&GraphicEngine::TakeArchtypeSnapshot>("TakeArchtypeSnapshot")
        .Function<&GraphicEngine::RenderObject>("RenderObject")
        .Function<&GraphicEngine::GraphicPreprocess>("GraphicPreprocess")
        .Function<&GraphicEngine::LoadLightMaps>("LoadLightMaps")
        .Function<&GraphicEngine::DestroyAllLightMap>("DestroyAllLightMap")
        .Function<&GraphicEngine::Unload>("Unload")
        .Function<&GraphicEngine::UnloadWeak>("UnloadWeak")
        .Function<&GraphicEngine::GetColorBuffer>("GetColorBuffer")
        .Function<&GraphicEngine::GetObjPixelOnscreen>("GetObjPixelOnscreen")
        .Function<&GraphicEngine::GetTextureSize>("GetTextureSize")
        .Function<&GraphicEngine::GetCustomShaderSize>("GetCustomShaderSize")
        .Function<&GraphicEngine::GetModelSize>("GetModelSize")
        .Function<&GraphicEngine::GetLightSize>("GetLightSize")
        .StaticFunction(&GraphicEngine::LightAffectsObject, "LightAffectsObject")
        .Function<&GraphicEngine::findMinMaxOfArchetype>("findMinMaxOfArchetype")
        .Function<&GraphicEngine::RenderArchetypeHelper>("RenderArchetypeHelper")
        .Variable(&GraphicEngine::currentColourGradingLUT, "currentColourGradingLUT")
        .StaticFunction(&GraphicEngine::GetWindowSize, "GetWindowSize");
}

// The ambient, directional, point and spot lights all name this type in their Base call. The
// methods they have in common are marked Virtual here. A pointer to a virtual member function
// still selects the override of the actual object, so calling UpdateLight through the Light
// pointer on a point light runs PointLight::UpdateLight.
void RendererTypeRegistration::RegisterLight(RegistrationRun& run)
{
    // The methods from setLightActive to getLightComp have no Virtual mark and are not listed
    // again by the derived lights, which reach them through Base. Fields are marked Protected
    // rather than Private, in line with PointLight using m_color, m_intensity and m_activeShadow
    // directly. ShowShadow alone is also NotSaved; m_activeShadow, which PointLight tests before
    // it binds its shadow texture, has no such mark.
    RegisterClass<Light>(run)
        .Base<PrimoraClass>()
        .Function<&Light::setLightActive>("setLightActive")
        .Function<&Light::setLightIntensity>("setLightIntensity")
        .Function<&Light::setLightColor>("setLightColor")
        .Function<&Light::getLightActive>("getLightActive")
        .Function<&Light::setLightPos>("setLightPos")
        .Function<&Light::SetCastShadow>("SetCastShadow")
        .Function<&Light::getLightPos>("getLightPos")
        .Function<&Light::getLightType>("getLightType")
        .Function<&Light::SetIndex>("SetIndex")
        .Function<&Light::FollowUpLightPosition>("FollowUpLightPosition")
        .Function<&Light::SetTransform>("SetTransform")
        .Function<&Light::GetShowShadow>("GetShowShadow")
        .Function<&Light::getLightComp>("getLightComp")
        .Function<&Light::InitShadowMap>("InitShadowMap", Virtual)
        .Function<&Light::UpdateLight>("UpdateLight", Virtual)
        .Function<&Light::UpdateMatrix>("UpdateMatrix", Virtual)
        .Function<&Light::BindShadow>("BindShadow", Virtual)
        .Function<&Light::UnbindShadow>("UnbindShadow", Virtual)
        .Function<&Light::DeleteShadowMap>("DeleteShadowMap", Virtual)
        .Function<&Light::DebugDraw>("DebugDraw", Virtual)
        .Function<&Light::ReadShadowTexture>("ReadShadowTexture", Virtual)
        .Function<&Light::UnreadShadowTexture>("UnreadShadowTexture", Virtual)
        .Function<&Light::DebugReadShadowTexture>("DebugReadShadowTexture", Virtual)
        .Function<&Light::DebugGetTexture>("DebugGetTexture", Virtual)
        .Function<&Light::DebugGetFbo>("DebugGetFbo", Virtual)
        .Function<&Light::GetRange>("GetRange", Virtual)
        .Function<&Light::GetObjectOccluder>("GetObjectOccluder", Virtual)
        .Variable(&Light::m_intensity, "m_intensity", Protected)
        .Variable(&Light::m_color, "m_color", Protected)
        .Variable(&Light::m_state, "m_state", Protected)
        .Variable(&Light::m_Index, "m_Index", Protected)
        .Variable(&Light::occluderList, "occluderList", Protected)
        .Variable(&Light::m_activeShadow, "m_activeShadow", Protected)
        .Variable(&Light::ShowShadow, "ShowShadow", Protected | NotSaved);
}

// Mixes shared and per-object members. The Draw functions are static, which is why
// PointLight::DebugDraw can call DrawSphere without holding a LineData, while the segment list
// m_lineSegVec belongs to one object and the methods that update or remove segments need an
// instance.
void RendererTypeRegistration::RegisterLineData(RegistrationRun& run)
{
    // Render and RenderLines are easy to confuse: the first is an instance method and uses
    // Function, the second is static and uses StaticFunction. mShader, m_vbo and m_vao are static
    // data, so every LineData shares them, and they are registered without an access mark, unlike
    // m_lineSegVec.
    RegisterClass<LineData>(run)
        .StaticFunction(&LineData::InitLineData, "InitLineData")
        .StaticFunction(&LineData::DeleteBuffer, "DeleteBuffer")
        .StaticFunction(&LineData::DrawLine, "DrawLine")
        .StaticFunction(&LineData::DrawSphere, "DrawSphere")
        .StaticFunction(&LineData::DrawCapsule, "DrawCapsule")
        .StaticFunction(&LineData::DrawCone, "DrawCone")
        .Function<&LineData::RemoveLineSegment>("RemoveLineSegment")
        .Function<&LineData::UpdateLineDataAbsolute>("UpdateLineDataAbsolute")
        .Function<&LineData::UpdateLineData>("UpdateLineData")
        .Function<&LineData::UpdateLineSegment>("UpdateLineSegment")
        .Function<&LineData::Render>("Render")
        .StaticFunction(&LineData::RenderLines, "RenderLines")
        .StaticFunction(&LineData::RenderedDataClean, "RenderedDataClean")
        .Variable(&LineData::m_lineSegVec, "m_lineSegVec", Private)
        .StaticData(&LineData::mShader, "mShader")
        .StaticData(&LineData::m_vbo, "m_vbo")
        .StaticData(&LineData::m_vao, "m_vao");
}

// The fields shadowColor, shadowStrength, lightRad and bias are the same four that CopySettings
// carries over when a light is copied. A new setting usually needs a line in both places, or it
// will be registered but lost on copying.
void RendererTypeRegistration::RegisterPointLight(RegistrationRun& run)
{
    // m_shdCube is NotSaved because it holds a GL texture handle, which means nothing outside the
    // context that created it. InitShadowMap makes a new one when initialised is false, so a
    // stored value could wrongly suggest that a map exists.
    RegisterClass<PointLight>(run)
        .Base<Light>()
        .Function<&PointLight::InitShadowMap>("InitShadowMap")
        .Function<&PointLight::UpdateLight>("UpdateLight")
        .Function<&PointLight::UpdateMatrix>("UpdateMatrix")
        .Function<&PointLight::BindShadow>("BindShadow")
        .Function<&PointLight::UnbindShadow>("UnbindShadow")
        .Function<&PointLight::ReadShadowTexture>("ReadShadowTexture")
        .Function<&PointLight::UnreadShadowTexture>("UnreadShadowTexture")
        .Function<&PointLight::DebugReadShadowTexture>("DebugReadShadowTexture")
        .Function<&PointLight::DeleteShadowMap>("DeleteShadowMap")
        .Function<&PointLight::DebugGetTexture>("DebugGetTexture")
        .Function<&PointLight::DebugGetFbo>("DebugGetFbo")
        .Function<&PointLight::DebugDraw>("DebugDraw")
        .Function<&PointLight::GetRange>("GetRange")
        .Function<&PointLight::GetObjectOccluder>("GetObjectOccluder")
        .Variable(&PointLight::shadowColor, "shadowColor", Private)
        .Variable(&PointLight::shadowStrength, "shadowStrength", Private)
        .Variable(&PointLight::lightRad, "lightRad", Private)
        .Variable(&PointLight::bias, "bias", Private)
        .Variable(&PointLight::m_shdCube, "m_shdCube", Private | NotSaved);
}

// Registered on its own, with no Base call, although the other file-backed types here derive from
// Asset. Marks follow a simple split: the fields and Debug are Private, and the remaining methods
// are unmarked.
void RendererTypeRegistration::RegisterShader(RegistrationRun& run)
{
    // GetUniformLoc is the method the point light uses to fill its cached locations, and its
    // string argument must match the name in the shader source. Debug stands after the fields,
    // apart from the other methods, so look at the end of the chain before adding it a second
    // time. Each field is passed as a pointer to member, which C++ does not allow for a bit-field
    // or a reference, so none of them can become one while it is listed.
    RegisterClass<Shader>(run)
        .Function<&Shader::LoadShaderFromFile>("LoadShaderFromFile")
        .Function<&Shader::InitShader>("InitShader")
        .Function<&Shader::LinkShader>("LinkShader")
        .Function<&Shader::ExecuteShader>("ExecuteShader")
        .Function<&Shader::DestroyShaderObject>("DestroyShaderObject")
        .Function<&Shader::DestroyShaderProgram>("DestroyShaderProgram")
        .Function<&Shader::GetUniformLoc>("GetUniformLoc")
        .Variable(&Shader::m_vertSdr, "m_vertSdr", Private)
        .Variable(&Shader::m_fragSdr, "m_fragSdr", Private)
        .Variable(&Shader::m_geomSdr, "m_geomSdr", Private)
        .Variable(&Shader::m_shaderPrg, "m_shaderPrg", Private)
        .Variable(&Shader::m_success, "m_success", Private)
        .Variable(&Shader::m_infoLog, "m_infoLog", Private)
        .Variable(&Shader::m_sdr_type, "m_sdr_type", Private)
        .Variable(&Shader::m_gotGeom, "m_gotGeom", Private)
        .Function<&Shader::Debug>("Debug", Private);
}

// Adds setSLCutoff and setSLOuterCutoff to the fourteen methods every light registers. The setters
// are unmarked, while the fields m_cutoff and m_outCutoff are Private.
void RendererTypeRegistration::RegisterSpotLight(RegistrationRun& run)
{
    // m_shwMap carries three marks, Private, Hidden and NotSaved, whereas the point light's
    // m_shdCube has no Hidden. The other fields are only Private, including bias. shadowColor and
    // shadowStrength are registered separately by the directional, point and spot lights, because
    // they are not part of the Light entry; moving them into Light would mean removing all three
    // pairs and adding one there.
    RegisterClass<SpotLight>(run)
        .Base<Light>()
        .Function<&SpotLight::setSLCutoff>("setSLCutoff")
        .Function<&SpotLight::setSLOuterCutoff>("setSLOuterCutoff")
        .Function<&SpotLight::DebugGetTexture>("DebugGetTexture")
        .Function<&SpotLight::DebugGetFbo>("DebugGetFbo")
        .Function<&SpotLight::DebugDraw>("DebugDraw")
        .Function<&SpotLight::GetRange>("GetRange")
        .Function<&SpotLight::UpdateLight>("UpdateLight")
        .Function<&SpotLight::UpdateMatrix>("UpdateMatrix")
        .Function<&SpotLight::BindShadow>("BindShadow")
        .Function<&SpotLight::UnbindShadow>("UnbindShadow")
        .Function<&SpotLight::ReadShadowTexture>("ReadShadowTexture")
        .Function<&SpotLight::UnreadShadowTexture>("UnreadShadowTexture")
        .Function<&SpotLight::DebugReadShadowTexture>("DebugReadShadowTexture")
        .Function<&SpotLight::DeleteShadowMap>("DeleteShadowMap")
        .Function<&SpotLight::InitShadowMap>("InitShadowMap")
        .Function<&SpotLight::GetObjectOccluder>("GetObjectOccluder")
        .Variable(&SpotLight::shadowColor, "shadowColor", Private)
        .Variable(&SpotLight::shadowStrength, "shadowStrength", Private)
        .Variable(&SpotLight::m_outCutoff, "m_outCutoff", Private)
        .Variable(&SpotLight::m_cutoff, "m_cutoff", Private)
        .Variable(&SpotLight::m_lightLen, "m_lightLen", Private)
        .Variable(&SpotLight::bias, "bias", Private)
        .Variable(&SpotLight::m_shwMap, "m_shwMap", Private | Hidden | NotSaved);
}

// Unlike Font, this asset also lists fields: its id, its size and its channels, all without marks.
void RendererTypeRegistration::RegisterTexture(RegistrationRun& run)
{
    // The strings are plain text that the compiler does not compare with the member beside them.
    // Swapping "width" and "height" would still build and would register each field under the
    // other's name, so check both halves of a line when editing.
    RegisterClass<Texture>(run)
        .Base<Asset>()
        .Function<&Texture::AfterFilePathChanged>("AfterFilePathChanged")
        .Function<&Texture::OnLoad>("OnLoad")
        .Function<&Texture::OnUnload>("OnUnload")
        .Variable(&Texture::id, "id")
        .Variable(&Texture::width, "width")
        .Variable(&Texture::height, "height")
        .Variable(&Texture::channels, "channels");
}

// The underscore is part of the type name, so it appears in the function name as well. This type
// has no Base call and no methods, only two fields without marks.
void RendererTypeRegistration::Register_LineSegment(RegistrationRun& run)
{
    RegisterClass<_LineSegment>(run)
        .Variable(&_LineSegment::start, "start")
        .Variable(&_LineSegment::end, "end");
}

// Another plain data entry of two unmarked fields. The short names pnts and col are the registered
// names too, so anything that looks them up must use these exact spellings.
void RendererTypeRegistration::Register_Point(RegistrationRun& run)
{
    RegisterClass<_Point>(run)
        .Variable(&_Point::pnts, "pnts")
        .Variable(&_Point::col, "col");
}

// Lists five fields, no base and no methods. Each Variable call takes its type from the member
// pointer, so changing the type of a field needs no edit here, but the registrar must be able to
// handle the new type.
void RendererTypeRegistration::Register_SphereSegment(RegistrationRun& run)
{
    RegisterClass<_SphereSegment>(run)
        .Variable(&_SphereSegment::radius, "radius")
        .Variable(&_SphereSegment::iterations, "iterations")
        .Variable(&_SphereSegment::angle, "angle")
        .Variable(&_SphereSegment::position, "position")
        .Variable(&_SphereSegment::color, "color");
}
