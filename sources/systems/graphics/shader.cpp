/*
 * Compiles GLSL stages from built-in sources or from a '~'-divided file, links them into a GL
 * program and looks up uniform locations in it. Compiling stores the stage names in members,
 * LinkShader attaches those to a new program, and ExecuteShader and GetUniformLoc then work on
 * that program. Compile and link results both pass through Debug, which prints a failure to stdout
 * and lets the sequence go on. The GL calls need a current context.
 */
#include "systems/graphics/shader.h"

#include "systems/graphics/light.h"
#include "systems/graphics/shaderfile.h"
#include "systems/graphics/shadersources.h"
#include "systems/graphics/uniformlocation.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
void WriteLine(const std::string& text)
{
    // Flushed at once, so the message is out even if the process dies soon after.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}
} // namespace

// [SECTION] Building

bool Shader::InitShader(SHADER_TYPE type)
{
    return InitShaderVariant(type, nullptr);
}

// A non-null fragment replaces only the built-in fragment stage; the vertex and geometry stages
// still come from the type. True means sources were found, not that they compiled: that result is
// in m_success and the log.
bool Shader::InitShaderVariant(SHADER_TYPE type, const char* fragment)
{
    m_sdr_type = type;
    if (type < SDR_DEF_MODEL || type >= _SDRSIZE)
        return false;
    const ShaderSources sources = BuiltInShaderSources(type);
    if (!sources.vertex || !sources.fragment)
        return false;
    CompileStages(sources.vertex, sources.geometry, fragment ? fragment : sources.fragment);
    return true;
}

void Shader::LoadShaderFromFile(const char* path)
{
    std::ifstream file(path ? path : "");
    if (!path || !file)
    {
        WriteLine(std::string("[ERROR] - Failed to load shader file: ") + (path ? path : "") + "\n");
        return;
    }
    std::ostringstream content;
    content << file.rdbuf();
    const std::string text = content.str();

    const std::vector<std::string> sections = SplitShaderFile(text);

    // Only two and three sections name their stages; anything else would compile text under the wrong stage.
    if (sections.size() != 2 && sections.size() != 3)
    {
        WriteLine(std::string("[ERROR] - Shader file ") + path + " holds " + std::to_string(sections.size()) +
                  " sections, 2 or 3 expected\n");
        return;
    }
    // The pointers stay valid because sections outlives the call, and GL copies the text.
    if (sections.size() == 2)
        CompileStages(sections[0].c_str(), nullptr, sections[1].c_str());
    else
        CompileStages(sections[0].c_str(), sections[1].c_str(), sections[2].c_str());
}

void Shader::CompileStages(const char* vertex, const char* geometry, const char* fragment)
{
    m_gotGeom = geometry != nullptr;
    m_vertSdr = CompileStage(GL_VERTEX_SHADER, vertex);
    if (m_gotGeom)
        m_geomSdr = CompileStage(GL_GEOMETRY_SHADER, geometry);
    m_fragSdr = CompileStage(GL_FRAGMENT_SHADER, fragment);
}

unsigned int Shader::CompileStage(unsigned int stageKind, const char* source)
{
    const GLuint stage = glCreateShader(stageKind);
    glShaderSource(stage, 1, &source, nullptr);
    glCompileShader(stage);
    Debug(stage, compileStatus, m_sdr_type);
    return stage;
}

void Shader::LinkShader()
{
    m_shaderPrg = glCreateProgram();
    // A stage never made (an unreadable file) is not attached: GL refuses the name 0.
    if (m_vertSdr)
        glAttachShader(m_shaderPrg, m_vertSdr);
    if (m_gotGeom && m_geomSdr)
        glAttachShader(m_shaderPrg, m_geomSdr);
    if (m_fragSdr)
        glAttachShader(m_shaderPrg, m_fragSdr);
    glLinkProgram(m_shaderPrg);
    Debug(m_shaderPrg, linkStatus, m_sdr_type);
    // Programs without the camera block (post-processing, font, sprite) are left alone, so
    // binding raises no GL error.
    const GLuint block = glGetUniformBlockIndex(m_shaderPrg, "camViewProj");
    if (block != GL_INVALID_INDEX)
        glUniformBlockBinding(m_shaderPrg, block, 0);
}

// m_infoLog and m_success are shared by the stages and the link, so they hold just the latest
// result: after LinkShader, that of the link.
void Shader::Debug(unsigned int object, int statusKind, SHADER_TYPE type)
{
    GLint status = 0;
    GLsizei length = 0;
    std::memset(m_infoLog, 0, sizeof(m_infoLog));
    if (statusKind == compileStatus)
    {
        glGetShaderiv(object, GL_COMPILE_STATUS, &status);
        glGetShaderInfoLog(object, infoLogSize, &length, m_infoLog);
    }
    else
    {
        glGetProgramiv(object, GL_LINK_STATUS, &status);
        glGetProgramInfoLog(object, infoLogSize, &length, m_infoLog);
    }
    m_success = status;
    if (m_success == 0)
        WriteLine("Shader type: " + std::to_string(static_cast<int>(type)) + "\n" + m_infoLog + "\n");
}

// [SECTION] Use and release

void Shader::ExecuteShader() const
{
    glUseProgram(m_shaderPrg);
}

int Shader::GetUniformLoc(const char* name) const
{
    return glGetUniformLocation(m_shaderPrg, name);
}

// Asks GL again only when the program or the generation has changed, and otherwise returns the
// stored number. A name the program lacks gives -1, which is stored like any other location.
int UniformLocation::In(const Shader& shader)
{
    // Program names come back after a renderer is torn down: the caches' generation tells them apart.
    if (shader.GetProgram() != program || generation != LightSupport::locationGeneration)
    {
        program = shader.GetProgram();
        generation = LightSupport::locationGeneration;
        location = shader.GetUniformLoc(name);
    }
    return location;
}

// Call this before DestroyShaderProgram, as detaching needs the program to exist.
void Shader::DestroyShaderObject()
{
    const auto release = [this](std::uint32_t stage) {
        if (!stage)
            return;
        // GL keeps a deleted stage alive while it is attached, so detaching first lets it be freed
        // now.
        if (m_shaderPrg)
            glDetachShader(m_shaderPrg, stage);
        glDeleteShader(stage);
    };
    release(m_vertSdr);
    release(m_fragSdr);
    if (m_gotGeom)
        release(m_geomSdr);
}

void Shader::DestroyShaderProgram()
{
    // GL ignores the name 0 here, and keeps a program that is current until another replaces it.
    glDeleteProgram(m_shaderPrg);
}
