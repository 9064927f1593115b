#pragma once

#include "systems/core/memory/allocationfamily.h"

#include <cstdint>

// The built-in programs; the number is the key of the renderer's shader map.
enum SHADER_TYPE : std::int32_t
{
    SDR_DEF_MODEL = 0,
    SDR_DIRLIGHT_MODEL,
    SDR_POINTLIGHT_MODEL,
    SDR_SPOTLIGHT_MODEL,
    SDR_AMBIENT_MODEL,
    SDR_LINES,
    SDR_MODEL_NOLIGHT,
    SDR_SHADOW_MAP,
    SDR_SHADOW_CUBEMAP,
    SDR_CUBEMAP,
    SDR_FONT,
    SDR_SPRITE2D,
    SDR_HDR,
    SDR_PINGPONGBLUR,
    SDR_PARTICLESDR,
    SDR_PARTICLESDR2,
    SDR_PARTICLEBLENDSDR,
    SDR_SSAOMAKE,
    SDR_SSAOBLUR,
    SDR_INSTANCED,
    SDR_TRAILS,
    SDR_UVGEN,
    SDR_BAKED_MODEL,
    _SDRSIZE,
};
VESPER_ENUM_NAME(SHADER_TYPE);

// One GL program with the stages it was built from. A value: copies share the GL names, and
// destroying a Shader releases nothing (only DestroyShaderObject and DestroyShaderProgram do).
class Shader
{
public:
    Shader() = default;
    Shader(const Shader&) = default;
    Shader& operator=(const Shader&) = default;
    virtual ~Shader() = default;

    // Reads a file of two (vertex, fragment) or three (vertex, geometry, fragment) sources
    // separated by '~' and compiles the stages; does not link.
    void LoadShaderFromFile(const char* path);
    // Compiles the built-in stages of type; false, compiling nothing, outside 0 to 22. Does not link.
    bool InitShader(SHADER_TYPE type);
    // The same with the fragment stage replaced by fragment: a specialised build of the program.
    bool InitShaderVariant(SHADER_TYPE type, const char* fragment);
    // Links the compiled stages and binds the block camViewProj to uniform-buffer point 0.
    void LinkShader();
    // Makes the program current.
    void ExecuteShader() const;
    // Detaches the stages from the program and deletes them.
    void DestroyShaderObject();
    void DestroyShaderProgram();
    int GetUniformLoc(const char* name) const;

    unsigned int GetProgram() const { return m_shaderPrg; }
    unsigned int GetVertexStage() const { return m_vertSdr; }
    unsigned int GetGeometryStage() const { return m_geomSdr; }
    unsigned int GetFragmentStage() const { return m_fragSdr; }
    SHADER_TYPE GetType() const { return m_sdr_type; }
    bool HasGeometryStage() const { return m_gotGeom; }
    // Status of the last compile or link check, and its info log.
    int GetStatus() const { return m_success; }
    const char* GetInfoLog() const { return m_infoLog; }

    // Status kinds of Debug.
    static constexpr int compileStatus = 0;
    static constexpr int linkStatus = 1;
    static constexpr int infoLogSize = 512;

private:
    friend struct RendererTypeRegistration;

    // Reads the compile (or link) status and log of object and reports a failure under type.
    void Debug(unsigned int object, int statusKind, SHADER_TYPE type);
    // Compiles the stages from their sources; geometry may be null.
    void CompileStages(const char* vertex, const char* geometry, const char* fragment);
    unsigned int CompileStage(unsigned int stageKind, const char* source);

    std::uint32_t m_vertSdr = 0;
    std::uint32_t m_fragSdr = 0;
    std::uint32_t m_geomSdr = 0;
    std::uint32_t m_shaderPrg = 0;
    std::int32_t m_success = 0;
    char m_infoLog[infoLogSize] = {};
    SHADER_TYPE m_sdr_type = _SDRSIZE;
    bool m_gotGeom = false;

    VESPER_ALLOCATION_FAMILY(Shader, "class Shader");
};
