// Debug lines drawn with the lines program into the G-buffer.

#include "drawingsupport.h"
#include "rendererfixture.h"

#include "systems/graphics/linedata.h"

namespace
{
using namespace renderertest;

class LineDrawTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        if (IsSkipped())
            return;
        renderer = GraphicEngine::GetGraphicEngine();
        LineData::RenderedDataClean();
    }
    void TearDown() override
    {
        LineData::RenderedDataClean();
        RendererTest::TearDown();
    }

    GraphicEngine* renderer = nullptr;
};

TEST_F(LineDrawTest, TheSetUpKeepsTheLinesProgramAndMakesTheSharedBuffers)
{
    EXPECT_EQ(LineData::mShader, &renderer->m_shaderMap[SDR_LINES]);
    EXPECT_NE(LineData::mShader->GetProgram(), 0u);
    // Named now, made at their first bind by the first draw.
    EXPECT_NE(LineData::m_vbo, 0u);
    EXPECT_NE(LineData::m_vao, 0u);
    EXPECT_GE(frameLines.m_lineSegVec.capacity(), 250u);
}

TEST_F(LineDrawTest, ASegmentLandsOnTheGBufferAsAnUnlitSurfaceOfItsColour)
{
    CameraRig rig(Vec3D(0.0f, 0.0f, 10.0f));
    BindClearedGBuffer(width, height);
    LineData::DrawLine(Vec3D(-3.0f, 0.0f, 0.0f), Vec3D(3.0f, 0.0f, 0.0f), Vec4D(1.0f, 0.5f, 0.25f, 0.0f));
    renderer->_UseShader(SDR_LINES);
    EXPECT_EQ(PrimitivesOf([] { LineData::RenderLines(); }), 1u);

    // Across the middle row: the ends project to x = +-0.52 in device space, pixels 15 to 48.
    const auto onLine = GBufferPixel(2, width / 2, height / 2);
    EXPECT_EQ(onLine, (std::array<float, 4>{1.0f, 0.5f, 0.25f, -1.0f}));
    EXPECT_EQ(GBufferPixel(2, 20, height / 2)[3], -1.0f);
    // Beyond the ends and away from the row nothing is written.
    EXPECT_EQ(GBufferPixel(2, 8, height / 2), (std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(GBufferPixel(2, width / 2, height / 2 + 8), (std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(LineDrawTest, AnEmptyBatchDrawsNothingAndAnObjectsOwnSetDrawsItsSegments)
{
    CameraRig rig(Vec3D(0.0f, 0.0f, 10.0f));
    BindClearedGBuffer(width, height);
    renderer->_UseShader(SDR_LINES);
    EXPECT_EQ(PrimitivesOf([] { LineData::RenderLines(); }), 0u);

    LineData own;
    own.AddLineSegment(Vec3D(0.0f, -2.0f, 0.0f), Vec3D(0.0f, 2.0f, 0.0f));
    own.AddLineSegment(Vec3D(-2.0f, 1.0f, 0.0f), Vec3D(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(PrimitivesOf([&] { own.Render(); }), 2u);
    // Black segments are unlit surfaces of colour zero.
    EXPECT_EQ(GBufferPixel(2, width / 2, height / 2), (std::array<float, 4>{0.0f, 0.0f, 0.0f, -1.0f}));
    // The batch stays empty: an object's set is its own.
    EXPECT_TRUE(frameLines.m_lineSegVec.empty());
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(LineDrawTest, CleanupEmptiesTheBatchAndShutDownReleasesTheLineBuffers)
{
    LineData::DrawSphere(Vec3D(0.0f, 0.0f, 0.0f), 1.0f, Vec3D(1.0f, 1.0f, 1.0f));
    renderer->Cleanup();
    EXPECT_TRUE(frameLines.m_lineSegVec.empty());
    GraphicEngine::Shutdown();
    EXPECT_EQ(LineData::m_vbo, 0u);
    EXPECT_EQ(LineData::m_vao, 0u);
}
} // namespace
