/*
 * Checks the renderer's GLSL programs against a live GL context: the built-in set made with the
 * graphic engine, and programs loaded from text files. The base fixture obtains the engine while
 * capturing its printed output, so tests can judge the set-up as well as its result. Expectations
 * are read back from GL rather than from the sources, which makes the tables of locations, units
 * and attributes a contract with code that uses those fixed numbers. The derived fixture writes
 * shader files into a scratch folder and drives Shader through load, link, stage removal and
 * program removal, in that order.
 */
#include "rendererfixture.h"

#include "support/scratchfolder.h"

#include "systems/core/usage/usagereport.h"
#include "systems/graphics/shadersources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

namespace
{
using namespace renderertest;

class ShaderProgramTest : public RendererTest
{
protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // tested again here before anything needs the GL context. GoogleTest then leaves out the test
    // body, and renderer stays null.
    void SetUp() override
    {
        RendererTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The capture starts before the engine is requested, since compile and link reports are
        // printed during that call. GL errors are drained straight afterwards, so those of the
        // set-up are kept apart from those a test causes.
        StdoutCapture output;
        renderer = GraphicEngine::GetGraphicEngine();
        setUpOutput = output.Take();
        setUpError = DrainErrors();
    }

    // Uses at() rather than operator[], so a type missing from the map throws and fails the test
    // instead of adding an empty entry.
    GLuint Program(SHADER_TYPE type) { return renderer->m_shaderMap.at(type).GetProgram(); }

    GraphicEngine* renderer = nullptr;
    std::string setUpOutput;
    GLenum setUpError = GL_NO_ERROR;
};

// The map's size is asserted first, because the loop below would pass without checking a thing on
// an empty map.
TEST_F(ShaderProgramTest, TheSetUpLinksAll23ProgramsSilentlyAndDeletesTheirStages)
{
    // This text begins a compile or link report, so its absence means that no stage or program
    // complained.
    EXPECT_EQ(setUpOutput.find("Shader type:"), std::string::npos) << setUpOutput;
    EXPECT_EQ(setUpError, static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_EQ(renderer->m_shaderMap.size(), 23u);
    for (const auto& [type, shader] : renderer->m_shaderMap)
    {
        SCOPED_TRACE(testing::Message() << "type " << type);
        EXPECT_EQ(shader.GetType(), type);
        GLint linked = 0;
        glGetProgramiv(shader.GetProgram(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        // Starts at -1 because 0 is the expected answer: a query that fails and writes nothing
        // can't pass for a program without stages.
        GLint attached = -1;
        glGetProgramiv(shader.GetProgram(), GL_ATTACHED_SHADERS, &attached);
        EXPECT_EQ(attached, 0);
        // Shader keeps the stage names after the GL objects are gone. GL still counts a deleted
        // shader as one while it is attached to a program, so false here needs both the detaching
        // and the deletion.
        EXPECT_FALSE(glIsShader(shader.GetVertexStage()));
        EXPECT_FALSE(glIsShader(shader.GetFragmentStage()));
        EXPECT_EQ(shader.HasGeometryStage(), type == SDR_SHADOW_CUBEMAP);
        if (shader.HasGeometryStage())
        {
            // glIsShader(0) is also false, so the name must be shown to be nonzero before the next
            // check proves a deletion.
            EXPECT_NE(shader.GetGeometryStage(), 0u);
            EXPECT_FALSE(glIsShader(shader.GetGeometryStage()));
        }
        else
            EXPECT_EQ(shader.GetGeometryStage(), 0u);

        // The camera block sits at point 0 wherever a stage declares it.
        const GLuint block = glGetUniformBlockIndex(shader.GetProgram(), "camViewProj");
        // Eight types are listed as doing without the camera block, which leaves 15 of the 23 that
        // must have it. The comparison below works both ways: a block that vanishes fails, and so
        // does one that appears in a listed type. A new program without the block has to be added
        // here.
        const bool needsCamera = type != SDR_HDR && type != SDR_PINGPONGBLUR && type != SDR_FONT &&
                                 type != SDR_SPRITE2D && type != SDR_CUBEMAP && type != SDR_SHADOW_MAP &&
                                 type != SDR_SHADOW_CUBEMAP && type != SDR_UVGEN;
        EXPECT_EQ(block != GL_INVALID_INDEX, needsCamera);
        if (block != GL_INVALID_INDEX)
        {
            GLint binding = -1, size = 0;
            glGetActiveUniformBlockiv(shader.GetProgram(), block, GL_UNIFORM_BLOCK_BINDING, &binding);
            glGetActiveUniformBlockiv(shader.GetProgram(), block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
            EXPECT_EQ(binding, 0);
            // std140: a mat4 and a vec3, rounded up to a vec4.
            EXPECT_EQ(size, 80);
        }
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderProgramTest, FixedLocationsBindingsAndAttributesAreWhatGLReports)
{
    // One row per uniform, keyed by program as well as name, since numbers are reused between
    // programs: 22 is normalMtx in SDR_DEF_MODEL but LightMatrix in SDR_SHADOW_MAP.
    struct Uniform
    {
        SHADER_TYPE type;
        const char* name;
        GLint location;
    };
    // Array elements take consecutive locations, so checking both ends fixes the whole range:
    // bone[0] at 30 puts bone[149] at 30 + 149 = 179, and shadowMatrices[0] at 220 puts [5] at
    // 225. A uniform placed between 30 and 179 in a program with those bones would collide.
    const Uniform uniforms[] = {
        {SDR_DEF_MODEL, "Anim", 20},           {SDR_DEF_MODEL, "modelMtx", 21},
        {SDR_DEF_MODEL, "normalMtx", 22},      {SDR_DEF_MODEL, "boneLessNode", 23},
        {SDR_DEF_MODEL, "useBonelessNode", 24}, {SDR_DEF_MODEL, "rootPosition", 25},
        {SDR_DEF_MODEL, "rippleDensity", 26},  {SDR_DEF_MODEL, "rippleSpeed", 27},
        {SDR_DEF_MODEL, "rippleAmplitude", 28}, {SDR_DEF_MODEL, "time", 29},
        {SDR_DEF_MODEL, "bone[0]", 30},        {SDR_DEF_MODEL, "bone[149]", 179},
        {SDR_MODEL_NOLIGHT, "modelMtx", 21},   {SDR_MODEL_NOLIGHT, "bone[0]", 30},
        {SDR_SHADOW_MAP, "Anim", 20},          {SDR_SHADOW_MAP, "modelMtx", 21},
        {SDR_SHADOW_MAP, "LightMatrix", 22},   {SDR_SHADOW_MAP, "boneLessNode", 23},
        {SDR_SHADOW_MAP, "rippleAmplitude", 28}, {SDR_SHADOW_MAP, "time", 29},
        {SDR_SHADOW_MAP, "bone[0]", 30},       {SDR_SHADOW_MAP, "hasAlpha", 7},
        {SDR_SHADOW_MAP, "hasDissolve", 8},    {SDR_SHADOW_MAP, "dissVal", 9},
        {SDR_SHADOW_MAP, "tiling", 10},        {SDR_SHADOW_CUBEMAP, "Anim", 20},
        {SDR_SHADOW_CUBEMAP, "modelMtx", 21},  {SDR_SHADOW_CUBEMAP, "useBonelessNode", 24},
        {SDR_SHADOW_CUBEMAP, "bone[0]", 30},   {SDR_SHADOW_CUBEMAP, "shadowMatrices[0]", 220},
        {SDR_SHADOW_CUBEMAP, "shadowMatrices[5]", 225}, {SDR_SHADOW_CUBEMAP, "hasAlpha", 7},
        {SDR_SHADOW_CUBEMAP, "tiling", 10},    {SDR_DIRLIGHT_MODEL, "lightEffect", 10},
        {SDR_POINTLIGHT_MODEL, "lightEffect", 10}, {SDR_SPOTLIGHT_MODEL, "lightEffect", 10},
        {SDR_AMBIENT_MODEL, "lightEffect", 10}, {SDR_PARTICLESDR, "right", 11},
        {SDR_PARTICLESDR, "up", 12},           {SDR_PARTICLESDR, "inID", 13},
        {SDR_PARTICLESDR, "texScale", 14},     {SDR_PARTICLESDR, "hasTextureSlice", 15},
        {SDR_PARTICLESDR2, "right", 11},       {SDR_PARTICLESDR2, "hasTextureSlice", 15},
        {SDR_SSAOMAKE, "projection", 300},     {SDR_SSAOMAKE, "camView", 310},
        {SDR_UVGEN, "modelMtx", 21},           {SDR_UVGEN, "normalMtx", 22},
    };
    for (const Uniform& u : uniforms)
    {
        SCOPED_TRACE(testing::Message() << "type " << u.type << " " << u.name);
        // GL answers -1 for a name the linker dropped as unused, so a match also shows that the
        // uniform is still active.
        EXPECT_EQ(glGetUniformLocation(Program(u.type), u.name), u.location);
    }

    // A sampler's value is the texture unit it reads. Units belong to each program separately, so
    // unit 6 can serve gShadowMap, gSSAO, uniTexture and colourLUT in different rows.
    struct Binding
    {
        SHADER_TYPE type;
        const char* sampler;
        GLint unit;
    };
    const Binding bindings[] = {
        {SDR_SHADOW_MAP, "texture_Alpha", 5},    {SDR_SHADOW_MAP, "texture_Dissolve", 6},
        {SDR_SHADOW_CUBEMAP, "texture_Alpha", 5}, {SDR_SHADOW_CUBEMAP, "texture_Dissolve", 6},
        {SDR_DIRLIGHT_MODEL, "gPosition", 0},    {SDR_DIRLIGHT_MODEL, "gNormal", 1},
        {SDR_DIRLIGHT_MODEL, "gDiffuse", 2},     {SDR_DIRLIGHT_MODEL, "gSpecular", 3},
        {SDR_DIRLIGHT_MODEL, "gAmbient", 4},     {SDR_DIRLIGHT_MODEL, "gShadowMap", 6},
        {SDR_POINTLIGHT_MODEL, "gdepthMap", 6},
        {SDR_SPOTLIGHT_MODEL, "gShadowMap", 6},  {SDR_AMBIENT_MODEL, "gSSAO", 6},
        {SDR_AMBIENT_MODEL, "gDiffuse", 2},      {SDR_BAKED_MODEL, "gObjAndLM", 5},
        {SDR_BAKED_MODEL, "gAmbient", 4},        {SDR_SSAOMAKE, "gPosition", 0},
        {SDR_SSAOMAKE, "gNormal", 1},            {SDR_SSAOMAKE, "texNoise", 2},
        {SDR_PARTICLESDR, "uniTexture", 6},      {SDR_PARTICLESDR2, "uniTexture", 6},
        {SDR_PARTICLESDR2, "gBufferDepth", 7},   {SDR_PARTICLEBLENDSDR, "particleTex", 8},
        {SDR_PARTICLEBLENDSDR, "particleBright", 9}, {SDR_PARTICLEBLENDSDR, "partDepthTex", 10},
        {SDR_PARTICLEBLENDSDR, "sceneTex", 11},  {SDR_PARTICLEBLENDSDR, "sceneDepthTex", 12},
        {SDR_PARTICLEBLENDSDR, "scenePosTex", 13}, {SDR_HDR, "hdrBuff", 0},
        {SDR_HDR, "bloomBlurPart4", 4},          {SDR_HDR, "depthBuff", 5},
        {SDR_HDR, "colourLUT", 6},               {SDR_HDR, "particleDB", 7},
    };
    for (const Binding& b : bindings)
    {
        SCOPED_TRACE(testing::Message() << "type " << b.type << " " << b.sampler);
        const GLint location = glGetUniformLocation(Program(b.type), b.sampler);
        // Fatal, because querying a value at location -1 is a GL error. It ends the whole test, so
        // the remaining samplers and the attributes go unchecked.
        ASSERT_NE(location, -1);
        // Unit 0 is a valid expectation and also GL's default for a sampler, so the start value
        // has to be something else.
        GLint unit = -1;
        glGetUniformiv(Program(b.type), location, &unit);
        EXPECT_EQ(unit, b.unit);
    }

    struct Attribute
    {
        SHADER_TYPE type;
        const char* name;
        GLint location;
    };
    // Vertex layouts must agree with these numbers, and they differ by program: texCoord is 2 in
    // SDR_DEF_MODEL but 1 in SDR_PARTICLESDR. In SDR_INSTANCED, modelMtx1 at 3 and modelMtx4 at 6
    // leave 4 and 5 between them, and color follows at 7.
    const Attribute attributes[] = {
        {SDR_DEF_MODEL, "position", 0},      {SDR_DEF_MODEL, "normal", 1},     {SDR_DEF_MODEL, "texCoord", 2},
        {SDR_DEF_MODEL, "BoneId", 3},        {SDR_DEF_MODEL, "Weights", 4},    {SDR_DEF_MODEL, "tangent", 5},
        {SDR_SHADOW_MAP, "BoneId", 3},       {SDR_SHADOW_CUBEMAP, "Weights", 4}, {SDR_UVGEN, "tangent", 5},
        {SDR_UVGEN, "texCoord", 2},          {SDR_LINES, "position", 0},       {SDR_LINES, "inColor", 1},
        {SDR_CUBEMAP, "aPos", 0},            {SDR_TRAILS, "position", 0},      {SDR_TRAILS, "coord", 1},
        {SDR_FONT, "vertex", 0},             {SDR_SPRITE2D, "aPos", 0},        {SDR_SPRITE2D, "uv", 1},
        {SDR_HDR, "aPos", 0},                {SDR_PINGPONGBLUR, "aTexCoords", 1}, {SDR_AMBIENT_MODEL, "position", 0},
        {SDR_SSAOBLUR, "coord", 1},          {SDR_INSTANCED, "position", 0},   {SDR_INSTANCED, "normal", 1},
        {SDR_INSTANCED, "texCoord", 2},      {SDR_INSTANCED, "modelMtx1", 3},  {SDR_INSTANCED, "modelMtx4", 6},
        {SDR_INSTANCED, "color", 7},         {SDR_INSTANCED, "emissiveColor", 8}, {SDR_PARTICLESDR, "position", 0},
        {SDR_PARTICLESDR, "texCoord", 1},    {SDR_PARTICLESDR, "offset", 2},   {SDR_PARTICLESDR, "onOff", 3},
        {SDR_PARTICLESDR2, "color", 4},      {SDR_PARTICLESDR, "size", 5},     {SDR_PARTICLESDR, "rotation", 6},
        {SDR_PARTICLESDR, "randomIndex", 7},
    };
    for (const Attribute& a : attributes)
    {
        SCOPED_TRACE(testing::Message() << "type " << a.type << " " << a.name);
        EXPECT_EQ(glGetAttribLocation(Program(a.type), a.name), a.location);
    }
}

// [SECTION] Shader on its own

TEST_F(ShaderProgramTest, ATypeOutsideTheTableBuildsNothing)
{
    // One value below the range, the first one past the 23 built-in types, and one well beyond it.
    for (int type : {-1, 23, 40})
    {
        Shader shader;
        EXPECT_FALSE(shader.InitShader(static_cast<SHADER_TYPE>(type)));
        EXPECT_EQ(shader.GetVertexStage(), 0u);
        EXPECT_EQ(shader.GetFragmentStage(), 0u);
        EXPECT_EQ(shader.GetGeometryStage(), 0u);
        EXPECT_EQ(shader.GetProgram(), 0u);
    }
    // The source table is asked directly as well, so the refusal is seen there and not only in
    // InitShader.
    EXPECT_EQ(BuiltInShaderSources(_SDRSIZE).vertex, nullptr);
}

// Adds a folder for shader files and three small valid stages to combine. The folder is a member,
// so it exists before SetUp runs and lasts until after TearDown.
class ShaderFileTest : public ShaderProgramTest
{
protected:
    // The temporary stream closes at the end of its statement, so the file is complete before a
    // loader opens it. Writing the same name again replaces the content, which lets a loop reuse
    // one name.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = folder.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Sections of a file are split at "~", so none of these sources may contain that character.
    // Each is compiled by itself and therefore carries its own #version line.
    static constexpr const char* vertex = "#version 430 core\nlayout(location = 0) in vec3 p;\n"
                                          "void main() { gl_Position = vec4(p, 1.0); }\n";
    static constexpr const char* geometry = "#version 430 core\nlayout(triangles) in;\n"
                                            "layout(triangle_strip, max_vertices = 3) out;\n"
                                            "void main() { for (int i = 0; i < 3; ++i) { gl_Position = "
                                            "gl_in[i].gl_Position; EmitVertex(); } EndPrimitive(); }\n";
    // The output is taken from tint so that the linker keeps the uniform and its location can be
    // looked up.
    static constexpr const char* fragment = "#version 430 core\nout vec4 c;\nuniform vec4 tint;\n"
                                            "void main() { c = tint; }\n";
    ScratchFolder folder;
};

TEST_F(ShaderFileTest, TwoOrThreeSectionsBuildTwoOrThreeStages)
{
    struct Case
    {
        std::string text;
        bool geometry;
    };
    // The number of sections is the number of separators plus one, and with three the geometry
    // stage stands in the middle.
    const Case cases[] = {
        {std::string(vertex) + "~" + fragment, false},
        {std::string(vertex) + "~" + geometry + "~" + fragment, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.geometry ? "three sections" : "two sections");
        StdoutCapture output;
        Shader shader;
        shader.LoadShaderFromFile(Write("custom.shader", c.text).c_str());
        EXPECT_EQ(shader.HasGeometryStage(), c.geometry);
        EXPECT_NE(shader.GetVertexStage(), 0u);
        EXPECT_NE(shader.GetFragmentStage(), 0u);
        EXPECT_EQ(shader.GetGeometryStage() != 0, c.geometry);
        shader.LinkShader();
        GLint linked = 0, attached = 0;
        glGetProgramiv(shader.GetProgram(), GL_LINK_STATUS, &linked);
        glGetProgramiv(shader.GetProgram(), GL_ATTACHED_SHADERS, &attached);
        EXPECT_EQ(linked, GL_TRUE);
        // Linking leaves the stages attached; they go only with DestroyShaderObject below. The
        // program must still exist then, as it is queried once more before DestroyShaderProgram.
        EXPECT_EQ(attached, c.geometry ? 3 : 2);
        EXPECT_NE(shader.GetUniformLoc("tint"), -1);
        shader.DestroyShaderObject();
        glGetProgramiv(shader.GetProgram(), GL_ATTACHED_SHADERS, &attached);
        EXPECT_EQ(attached, 0);
        EXPECT_FALSE(glIsShader(shader.GetVertexStage()));
        // With two sections the geometry name is 0, for which glIsShader also answers false, so
        // one check serves both cases.
        EXPECT_EQ(glIsShader(shader.GetGeometryStage()), GL_FALSE);
        shader.DestroyShaderProgram();
        EXPECT_EQ(output.Take(), "");
        EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(ShaderFileTest, OtherSectionCountsAndUnopenableFilesBuildNothing)
{
    const std::string one = Write("one.shader", vertex);
    // The closing "~" is followed by nothing, yet that empty piece counts: three separators make
    // four sections.
    const std::string four = Write("four.shader", std::string(vertex) + "~" + geometry + "~" + fragment + "~");
    const std::string missing = (folder.Path() / "missing.shader").string();
    struct Case
    {
        std::string path;
        std::string line;
    };
    const Case cases[] = {
        {one, "[ERROR] - Shader file " + one + " holds 1 sections, 2 or 3 expected\n"},
        {four, "[ERROR] - Shader file " + four + " holds 4 sections, 2 or 3 expected\n"},
        {missing, "[ERROR] - Failed to load shader file: " + missing + "\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        StdoutCapture output;
        Shader shader;
        shader.LoadShaderFromFile(c.path.c_str());
        // Compares the whole output, so a second message, such as a compile report, would fail
        // too.
        EXPECT_EQ(output.Take(), c.line);
        EXPECT_EQ(shader.GetVertexStage(), 0u);
        EXPECT_EQ(shader.GetFragmentStage(), 0u);
    }
}

// The vertex stage is valid and the fragment stage uses an undeclared name. LinkShader still runs
// and leaves a nonzero program, but the status of 0 shows that the link did not succeed.
TEST_F(ShaderFileTest, ABrokenStageIsReportedAndTheProgramStillLinks)
{
    StdoutCapture output;
    Shader shader;
    shader.LoadShaderFromFile(Write("broken.shader", std::string(vertex) + "~#version 430 core\nvoid main() { nope; }\n").c_str());
    shader.LinkShader();
    const std::string text = output.Take();
    // Type 23: a file's program has no built-in type. The compile report, then the link report.
    EXPECT_EQ(text.rfind("Shader type: 23\n", 0), 0u) << text;
    // The wording of a compile log depends on the driver, so only the offending identifier is
    // looked for.
    EXPECT_NE(text.find("nope"), std::string::npos);
    EXPECT_NE(shader.GetProgram(), 0u);
    EXPECT_EQ(shader.GetStatus(), 0);
    EXPECT_LT(std::strlen(shader.GetInfoLog()), static_cast<std::size_t>(Shader::infoLogSize));
    // Destroying a Shader does not delete its GL program, so both are released by hand. The errors
    // drained afterwards are dropped on purpose, not checked.
    shader.DestroyShaderObject();
    shader.DestroyShaderProgram();
    DrainErrors();
}

TEST_F(ShaderFileTest, CustomShadersTakeKeysFromOneCounterAndTheCountIsReported)
{
    const std::string path = Write("custom.shader", std::string(vertex) + "~" + fragment);
    // Counts are compared with this starting value, so the test holds whether or not custom
    // shaders already exist.
    const unsigned before = renderer->GetCustomShaderSize();
    StdoutCapture output;
    // The same path three times must give three separate entries, not one shared program.
    renderer->AddCustomShader(path.c_str());
    renderer->AddCustomShader(path.c_str());
    renderer->AddCustomShader(path.c_str());
    EXPECT_EQ(output.Take(), "");
    EXPECT_EQ(renderer->GetCustomShaderSize(), before + 3);
    EXPECT_NE(GetGameInfoText().find("\nShaders(Custom): " + std::to_string(before + 3) + "\n"), std::string::npos);
    // The map is ordered, so its last key is the newest. If that is 7, first is 5 and the loop
    // visits 5, 6 and 7, which proves that the keys are consecutive.
    const int first = renderer->m_customShaderMap.rbegin()->first - 2;
    for (int key = first; key < first + 3; ++key)
    {
        ASSERT_EQ(renderer->m_customShaderMap.count(key), 1u);
        const Shader& shader = renderer->m_customShaderMap.at(key);
        GLint linked = 0, attached = -1;
        glGetProgramiv(shader.GetProgram(), GL_LINK_STATUS, &linked);
        glGetProgramiv(shader.GetProgram(), GL_ATTACHED_SHADERS, &attached);
        EXPECT_EQ(linked, GL_TRUE);
        // Unlike a bare LoadShaderFromFile, AddCustomShader has already linked the program and
        // removed its stages.
        EXPECT_EQ(attached, 0);
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// Copies of a Shader share one GL program name, and the destructor must leave that program alone,
// or destroying any copy would break the entry in the map.
TEST_F(ShaderProgramTest, ACopyOutlivesItsDestroyedTwinAndUseMakesAnAbsentEntry)
{
    GLuint program = 0;
    {
        Shader copy = renderer->m_shaderMap.at(SDR_HDR);
        program = copy.GetProgram();
        Shader* heapCopy = new Shader(copy);
        delete heapCopy;
    }
    EXPECT_TRUE(glIsProgram(program));
    renderer->_UseShader(SDR_HDR);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), program);

    // An entry removed (a failed build) comes back empty, and using it unbinds the program.
    renderer->m_shaderMap.erase(SDR_TRAILS);
    // The entry was just erased, so the lookup inside has to create a default one, with program 0
    // and type _SDRSIZE. Making program 0 current is valid in GL and raises no error, as the last
    // check confirms.
    renderer->_UseShader(SDR_TRAILS);
    EXPECT_EQ(renderer->m_shaderMap.at(SDR_TRAILS).GetProgram(), 0u);
    EXPECT_EQ(renderer->m_shaderMap.at(SDR_TRAILS).GetType(), _SDRSIZE);
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
