// The pause menu stores the table that grades the paused scene by its path under "LUT", and
// reads it back through the serializer as the same loaded table.

#include "renderer/imagetestsupport.h"

#include "systems/core/reflection/classdata.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/components/pausemenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
namespace fs = std::filesystem;
using namespace imagetest;
using renderertest::StdoutCapture;

bool FileHolds(const fs::path& path, const std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return content.find(text) != std::string::npos;
}

class PauseMenuTableTest : public GlImageTest
{
protected:
    void SetUp() override
    {
        GlImageTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        engine->rttiSys().Initialize();
        fs::create_directories("data");
        fs::copy_file(fs::path(VESPER_SOURCE_DIR) / "data" / "lut_grey", "data/lut_grey");
        StdoutCapture quiet;
        ASSERT_NE(GraphicEngine::GetGraphicEngine(), nullptr);
        quiet.Take();
        ASSERT_TRUE(GraphicEngine::HasGLObjects());
    }

    void TearDown() override
    {
        AssetEngine::UnloadAll();
        GlImageTest::TearDown();
    }
};

TEST_F(PauseMenuTableTest, TheTableIsWrittenOnlyWhenSetAndReadBackAsTheSameLoadedTable)
{
    const auto* cls = static_cast<const ClassData*>(engine->rttiSys().LookupType<PauseMenu>());
    ASSERT_NE(cls, nullptr);

    PauseMenu plain;
    ASSERT_TRUE(Serializer::saveToFile(&plain, *cls, "data/plain.vpo", false));
    EXPECT_FALSE(FileHolds("data/plain.vpo", "LUT"));

    PauseMenu graded;
    graded.colorGrading = AssetEngine::Load<ColourGradingLUT>("data/lut_grey");
    ASSERT_NE(graded.colorGrading, nullptr);
    graded.fadeDuration = 0.75f;
    ASSERT_TRUE(Serializer::saveToFile(&graded, *cls, "data/graded.vpo", false));
    EXPECT_TRUE(FileHolds("data/graded.vpo", "LUT=\"data/lut_grey\""));

    // The read runs the menu's own onUnserialize through the registration every class inherits.
    PauseMenu read;
    ASSERT_TRUE(Serializer::loadFromFile(&read, *cls, "data/graded.vpo", false));
    EXPECT_EQ(read.colorGrading, graded.colorGrading);
    EXPECT_EQ(read.fadeDuration, 0.75f);
    // Without the attribute, the table already held is kept.
    ASSERT_TRUE(Serializer::loadFromFile(&read, *cls, "data/plain.vpo", false));
    EXPECT_EQ(read.colorGrading, graded.colorGrading);
}
} // namespace
