#include "systems/graphics/renderertyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/enumdata.h"
#include "systems/graphics/ambientlight.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/font.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/model.h"
#include "systems/graphics/modeltyperegistration.h"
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

#include <iterator>

namespace
{
constexpr int Private = AccessPrivate;

void RegisterEnumerations(RTTISystem& registry)
{
    EnumData* colourBuffer = registry.MakeEnumData<COLBUFTYPE>();
    const char* colourBufferNames[] = {"SCENE", "SCENE2", "SCENE3", "SCENE4", "GAME", "FULLSCREEN"};
    for (int value = 0; value < static_cast<int>(std::size(colourBufferNames)); ++value)
        colourBuffer->AddValue(value, colourBufferNames[value]);

    EnumData* shadowQuality = registry.MakeEnumData<SHADOWQUALITY>();
    shadowQuality->AddValue(Low, "Low");
    shadowQuality->AddValue(Mid, "Mid");
    shadowQuality->AddValue(High, "High");

    EnumData* lightsType = registry.MakeEnumData<LightsType>();
    lightsType->AddValue(Directional, "Directional");
    lightsType->AddValue(Point, "Point");
    lightsType->AddValue(Spot, "Spot");
    lightsType->AddValue(Ambient, "Ambient");

    EnumData* shaderType = registry.MakeEnumData<SHADER_TYPE>();
    const char* shaderNames[] = {
        "SDR_DEF_MODEL",   "SDR_DIRLIGHT_MODEL", "SDR_POINTLIGHT_MODEL", "SDR_SPOTLIGHT_MODEL",
        "SDR_AMBIENT_MODEL", "SDR_LINES",        "SDR_MODEL_NOLIGHT",    "SDR_SHADOW_MAP",
        "SDR_SHADOW_CUBEMAP", "SDR_CUBEMAP",     "SDR_FONT",             "SDR_SPRITE2D",
        "SDR_HDR",         "SDR_PINGPONGBLUR",   "SDR_PARTICLESDR",      "SDR_PARTICLESDR2",
        "SDR_PARTICLEBLENDSDR", "SDR_SSAOMAKE",  "SDR_SSAOBLUR",         "SDR_INSTANCED",
        "SDR_TRAILS",      "SDR_UVGEN",          "SDR_BAKED_MODEL",      "_SDRSIZE",
    };
    for (int value = 0; value < static_cast<int>(std::size(shaderNames)); ++value)
        shaderType->AddValue(value, shaderNames[value]);
}
void RegisterLights(RTTISystem& registry)
{
    // Light is abstract: its offsets are measured on one of its kinds.
    const PointLight probe;
    RegisterClass<Light>(registry)
        .MeasuredOn(probe)
        .Base<PrimoraClass>()
        .Variable(&Light::m_intensity, "m_intensity")
        .Variable(&Light::m_color, "m_color")
        .Variable(&Light::m_state, "m_state")
        .Variable(&Light::m_Index, "m_Index")
        .Variable(&Light::occluderList, "occluderList")
        .Variable(&Light::m_activeShadow, "m_activeShadow")
        .Variable(&Light::ShowShadow, "ShowShadow")
        .Function<&Light::setLightActive>("setLightActive")
        .Function<&Light::getLightActive>("getLightActive")
        .Function<&Light::setLightIntensity>("setLightIntensity")
        .Function<&Light::getLightIntensity>("getLightIntensity")
        .Function<&Light::setLightColor>("setLightColor")
        .Function<&Light::getLightColor>("getLightColor")
        .Function<&Light::setLightPos>("setLightPos")
        .Function<&Light::getLightPos>("getLightPos")
        .Function<&Light::FollowUpLightPosition>("FollowUpLightPosition")
        .Function<&Light::SetCastShadow>("SetCastShadow")
        .Function<&Light::GetCastShadow>("GetCastShadow")
        .Function<&Light::getLightType>("getLightType")
        .Function<&Light::SetIndex>("SetIndex")
        .Function<&Light::SetTransform>("SetTransform")
        .Function<&Light::GetShowShadow>("GetShowShadow")
        .Function<&Light::getLightComp>("getLightComp")
        .Function<&Light::InitShadowMap>("InitShadowMap", AccessPublic, true)
        .Function<&Light::UpdateLight>("UpdateLight", AccessPublic, true)
        .Function<&Light::UpdateMatrix>("UpdateMatrix", AccessPublic, true)
        .Function<&Light::BindShadow>("BindShadow", AccessPublic, true)
        .Function<&Light::UnbindShadow>("UnbindShadow", AccessPublic, true)
        .Function<&Light::DeleteShadowMap>("DeleteShadowMap", AccessPublic, true)
        .Function<&Light::DebugDraw>("DebugDraw", AccessPublic, true)
        .Function<&Light::ReadShadowTexture>("ReadShadowTexture", AccessPublic, true)
        .Function<&Light::UnreadShadowTexture>("UnreadShadowTexture", AccessPublic, true)
        .Function<&Light::DebugReadShadowTexture>("DebugReadShadowTexture", AccessPublic, true)
        .Function<&Light::DebugGetTexture>("DebugGetTexture", AccessPublic, true)
        .Function<&Light::DebugGetFbo>("DebugGetFbo", AccessPublic, true)
        .Function<&Light::GetRange>("GetRange", AccessPublic, true)
        .Function<&Light::GetObjectOccluder>("GetObjectOccluder", AccessPublic, true);

    RegisterClass<DirectionalLight>(registry)
        .Base<Light>()
        .Variable(&DirectionalLight::shadowColor, "shadowColor")
        .Variable(&DirectionalLight::shadowStrength, "shadowStrength")
        .Variable(&DirectionalLight::m_Dir, "m_Dir")
        .Variable(&DirectionalLight::bias, "bias")
        .Variable(&DirectionalLight::m_cascades, "m_cascades")
        .Variable(&DirectionalLight::cascadesDistVec, "cascadesDistVec")
        .Function<&DirectionalLight::SetLightDirection>("SetLightDirection")
        .Function<&DirectionalLight::GetNumCascades>("GetNumCascades")
        .Function<&DirectionalLight::voidTarget>("voidTarget");

    RegisterClass<PointLight>(registry)
        .Base<Light>()
        .Variable(&PointLight::shadowColor, "shadowColor")
        .Variable(&PointLight::shadowStrength, "shadowStrength")
        .Variable(&PointLight::lightRad, "lightRad")
        .Variable(&PointLight::bias, "bias");

    RegisterClass<SpotLight>(registry)
        .Base<Light>()
        .Variable(&SpotLight::shadowColor, "shadowColor")
        .Variable(&SpotLight::shadowStrength, "shadowStrength")
        .Variable(&SpotLight::m_outCutoff, "m_outCutoff")
        .Variable(&SpotLight::m_cutoff, "m_cutoff")
        .Variable(&SpotLight::m_lightLen, "m_lightLen")
        .Variable(&SpotLight::bias, "bias")
        .Function<&SpotLight::setSLCutoff>("setSLCutoff")
        .Function<&SpotLight::setSLOuterCutoff>("setSLOuterCutoff");

    RegisterClass<AmbientLight>(registry).Base<Light>();
}

void RegisterGraphicEngine(RTTISystem& registry)
{
        RegisterClass<GraphicEngine>(registry)
        .Variable(&GraphicEngine::m_ModelMap, "m_ModelMap", {Private, false, false})
        .Variable(&GraphicEngine::m_globalTLoaded, "m_globalTLoaded", {Private, false, false})
        .Variable(&GraphicEngine::m_lightList, "m_lightList", {Private, false, false})
        .Variable(&GraphicEngine::m_shaderMap, "m_shaderMap", {Private, false, false})
        .Variable(&GraphicEngine::m_customShaderMap, "m_customShaderMap", {Private, false, false})
        // [renderer] textures: m_cmVec comes here.
        .Variable(&GraphicEngine::m_LightMaps, "m_LightMaps", {Private, false, false})
        .Variable(&GraphicEngine::m_ubo, "m_ubo", {Private, false, false})
        .Variable(&GraphicEngine::m_useSSAO, "m_useSSAO", {Private})
        .Variable(&GraphicEngine::m_useHDR, "m_useHDR", {Private})
        .Variable(&GraphicEngine::m_bloomAmt, "m_bloomAmt", {Private})
        .Variable(&GraphicEngine::m_bloomThreshold, "m_bloomThreshold", {Private})
        .Variable(&GraphicEngine::m_bloomPass1, "m_bloomPass1", {Private})
        .Variable(&GraphicEngine::m_bloomPass2, "m_bloomPass2", {Private})
        .Variable(&GraphicEngine::m_bloomPass3, "m_bloomPass3", {Private})
        .Variable(&GraphicEngine::m_bloomPass4, "m_bloomPass4", {Private})
        .Variable(&GraphicEngine::m_LogTransformConstant, "m_LogTransformConstant", {Private})
        .Variable(&GraphicEngine::m_ShadowConstant, "m_ShadowConstant", {Private})
        .Variable(&GraphicEngine::DOFEnabled, "DOFEnabled", {Private})
        .Variable(&GraphicEngine::DOFNearThreshold, "DOFNearThreshold", {Private})
        .Variable(&GraphicEngine::DOFFarThreshold, "DOFFarThreshold", {Private})
        .Variable(&GraphicEngine::DOFNearBlurIntensity, "DOFNearBlurIntensity", {Private})
        .Variable(&GraphicEngine::DOFFarBlurIntensity, "DOFFarBlurIntensity", {Private})
        .Variable(&GraphicEngine::ShadowQuality, "ShadowQuality", {Private})
        .Variable(&GraphicEngine::hasBakeMap, "hasBakeMap", {Private})
        .Variable(&GraphicEngine::HasShadows, "HasShadows", {Private})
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
        .Function<&GraphicEngine::GetModel>("GetModel")
        .Function<&GraphicEngine::_ApplyHDR>("_ApplyHDR")
        .Function<&GraphicEngine::AddCustomShader>("AddCustomShader")
        .Function<&GraphicEngine::SetActiveCamera>("SetActiveCamera")
        .Function<&GraphicEngine::GetActiveCam>("GetActiveCam")
        .Function<&GraphicEngine::AddLight>("AddLight")
        .Function<&GraphicEngine::RemoveLight>("RemoveLight")
        .Function<&GraphicEngine::SetShadowQuality>("SetShadowQuality")
        .Function<&GraphicEngine::UpdateShadowQuality>("UpdateShadowQuality")
        .Function<&GraphicEngine::GetShadowQuality>("GetShadowQuality")
        .Function<&GraphicEngine::GetHasShadows>("GetHasShadows")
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
        .Function<&GraphicEngine::findMinMaxOfArchetype>("findMinMaxOfArchetype")
        .Function<&GraphicEngine::RenderArchetypeHelper>("RenderArchetypeHelper")
        .Function<&GraphicEngine::LoadLightMaps>("LoadLightMaps")
        .Function<&GraphicEngine::DestroyAllLightMap>("DestroyAllLightMap")
        .Function<&GraphicEngine::BakeLightMaps>("BakeLightMaps")
        .Function<&GraphicEngine::GetObjPixelOnscreen>("GetObjPixelOnscreen")
        .Function<&GraphicEngine::Unload>("Unload")
        .Function<&GraphicEngine::UnloadWeak>("UnloadWeak")
        .Function<&GraphicEngine::GetCustomShaderSize>("GetCustomShaderSize")
        .Function<&GraphicEngine::GetLightSize>("GetLightSize")
        .Variable(&GraphicEngine::currentColourGradingLUT, "currentColourGradingLUT");
}
} // namespace

void RendererTypeRegistration::Register(RTTISystem& registry)
{
    RegisterEnumerations(registry);
    RegisterLights(registry);
    ModelTypeRegistration::Register(registry);

    // The getters of the axes and angles are link-table entries only: the plug-in reaches them,
    // widget events and the editor do not.
    RegisterClass<Camera>(registry)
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
        .Function<&Camera::ChangeHeight>("ChangeHeight")
        .Function<&Camera::ChangeWidth>("ChangeWidth")
        .Function<&Camera::ChangeDistance>("ChangeDistance")
        .Function<&Camera::SetPitchAngle>("SetPitchAngle")
        .Function<&Camera::SetYawAngle>("SetYawAngle")
        .Function<&Camera::ChangeFov>("ChangeFov")
        .Function<&Camera::DrawDebug>("DrawDebug")
        .Variable(&Camera::fieldOfView, "fieldOfView", {Private})
        .Variable(&Camera::m_far, "m_far", {Private})
        .Variable(&Camera::m_near, "m_near", {Private})
        .Variable(&Camera::m_dist, "m_dist", {Private})
        .Variable(&Camera::m_height, "m_height", {Private})
        .Variable(&Camera::m_width, "m_width", {Private})
        .Variable(&Camera::m_back, "m_back", {Private, false, true})
        .Variable(&Camera::m_up, "m_up", {Private, false, true})
        .Variable(&Camera::m_right, "m_right", {Private, false, true})
        .Variable(&Camera::m_pyrAngle, "m_pyrAngle", {Private, false, true})
        .Variable(&Camera::FinalRotMtx, "FinalRotMtx", {Private, false, true})
        .Variable(&Camera::m_projMtx, "m_projMtx", {Private, false, true})
        .Variable(&Camera::m_camMtx, "m_camMtx", {Private, false, true})
        .Variable(&Camera::m_lineInit, "m_lineInit", {Private, false, true})
        .Variable(&Camera::m_lockCam, "m_lockCam", {Private, false, true});

    RegisterClass<ColourGradingLUT>(registry)
        .Base<Asset>()
        .Function<&ColourGradingLUT::AfterFilePathChanged>("AfterFilePathChanged")
        .Function<&ColourGradingLUT::OnLoad>("OnLoad")
        .Function<&ColourGradingLUT::OnUnload>("OnUnload")
        .Variable(&ColourGradingLUT::id, "id");
    RegisterClass<Font>(registry)
        .Base<Asset>()
        .Function<&Font::AfterFilePathChanged>("AfterFilePathChanged")
        .Function<&Font::OnLoad>("OnLoad")
        .Function<&Font::OnUnload>("OnUnload");

    // The static drawing operations are link-table entries only.
    RegisterClass<LineData>(registry)
        .Function<&LineData::RemoveLineSegment>("RemoveLineSegment")
        .Function<&LineData::UpdateLineDataAbsolute>("UpdateLineDataAbsolute")
        .Function<&LineData::UpdateLineData>("UpdateLineData")
        .Function<&LineData::UpdateLineSegment>("UpdateLineSegment")
        .Function<&LineData::Render>("Render")
        .Variable(&LineData::m_lineSegVec, "m_lineSegVec", {Private});

    RegisterClass<Shader>(registry)
        .Function<&Shader::LoadShaderFromFile>("LoadShaderFromFile")
        .Function<&Shader::InitShader>("InitShader")
        .Function<&Shader::LinkShader>("LinkShader")
        .Function<&Shader::ExecuteShader>("ExecuteShader")
        .Function<&Shader::DestroyShaderObject>("DestroyShaderObject")
        .Function<&Shader::DestroyShaderProgram>("DestroyShaderProgram")
        .Function<&Shader::GetUniformLoc>("GetUniformLoc")
        .Variable(&Shader::m_vertSdr, "m_vertSdr", {Private})
        .Variable(&Shader::m_fragSdr, "m_fragSdr", {Private})
        .Variable(&Shader::m_geomSdr, "m_geomSdr", {Private})
        .Variable(&Shader::m_shaderPrg, "m_shaderPrg", {Private})
        .Variable(&Shader::m_success, "m_success", {Private})
        .Variable(&Shader::m_infoLog, "m_infoLog", {Private})
        .Variable(&Shader::m_sdr_type, "m_sdr_type", {Private})
        .Variable(&Shader::m_gotGeom, "m_gotGeom", {Private})
        .Function<&Shader::Debug>("Debug", Private);
    RegisterClass<Texture>(registry)
        .Base<Asset>()
        .Function<&Texture::AfterFilePathChanged>("AfterFilePathChanged")
        .Function<&Texture::OnLoad>("OnLoad")
        .Function<&Texture::OnUnload>("OnUnload")
        .Variable(&Texture::id, "id")
        .Variable(&Texture::width, "width")
        .Variable(&Texture::height, "height")
        .Variable(&Texture::channels, "channels");

    RegisterGraphicEngine(registry);

    RegisterClass<_LineSegment>(registry).Variable(&_LineSegment::start, "start").Variable(&_LineSegment::end, "end");
    RegisterClass<_Point>(registry).Variable(&_Point::pnts, "pnts").Variable(&_Point::col, "col");
}
