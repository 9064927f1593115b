#include "systems/graphics/renderertyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/enumdata.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/font.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/modeltyperegistration.h"
#include "systems/graphics/shader.h"
#include "systems/graphics/texture.h"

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
}
