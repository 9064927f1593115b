/*
 * Checks how the renderer singleton is made with and without an OpenGL context. The first test
 * creates it with no context, calls it, and shuts it down; the second uses the fixture's context
 * and expects GL objects, no GL errors and no shader output on further requests.
 */
#include "rendererfixture.h"

#include "systems/core/memory/heapcounter.h"
#include "systems/graphics/colorbuffer.h"

#include <gtest/gtest.h>

namespace
{
using namespace renderertest;

TEST(GraphicEngineWithoutContextTest, IsMadeWithoutGLObjectsAndSaysSo)
{
    // Holds only while no earlier code in this process has left an engine alive.
    ASSERT_EQ(GraphicEngine::GetExisting(), nullptr);
    StdoutCapture output;
    const std::int64_t before = totalHeapBytes.load();
    // Bound by reference to the singleton's own pointer, so the null that Shutdown stores is
    // visible through it below.
    GraphicEngine*& renderer = GraphicEngine::GetGraphicEngine();
    // Allocated through the global byte counter.
    EXPECT_GE(totalHeapBytes.load() - before, static_cast<std::int64_t>(sizeof(GraphicEngine)));
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(&GraphicEngine::GetGraphicEngine(), &renderer);
    EXPECT_EQ(GraphicEngine::GetExisting(), renderer);
    EXPECT_FALSE(GraphicEngine::HasGLObjects());
    EXPECT_TRUE(renderer->m_shaderMap.empty());
    EXPECT_EQ(output.Take(), "[ERROR]: No OpenGL context: the renderer is made without its GL objects\n");

    // Nothing here reaches GL without a context.
    renderer->_UseShader(SDR_HDR);
    EXPECT_EQ(renderer->m_shaderMap.count(SDR_HDR), 1u);
    renderer->_renderQuadScreen();
    GraphicEngine::Shutdown();
    EXPECT_EQ(GraphicEngine::GetExisting(), nullptr);
    EXPECT_EQ(renderer, nullptr);
}

TEST_F(RendererTest, TheSetUpRunsOnceOnTheWindowsContext)
{
    StdoutCapture output;
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(GraphicEngine::HasGLObjects());
    EXPECT_EQ(GraphicEngine::GetGraphicEngine(), renderer);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(output.Take().find("Shader type:"), std::string::npos);
}
} // namespace
