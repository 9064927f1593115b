#include "systems/graphics/renderertyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/enumdata.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/font.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/modeltyperegistration.h"
#include "systems/graphics/shader.h"
#include "systems/graphics/texture.h"
#include "vesperengines/gameobject.h"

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
} // namespace

void RendererTypeRegistration::Register(RTTISystem& registry)
{
    RegisterEnumerations(registry);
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

    RegisterClass<_LineSegment>(registry).Variable(&_LineSegment::start, "start").Variable(&_LineSegment::end, "end");
    RegisterClass<_Point>(registry).Variable(&_Point::pnts, "pnts").Variable(&_Point::col, "col");
}
