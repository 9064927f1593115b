#include "support/scratchfolder.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/font.h"
#include "vesperengines/sceneservices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Stands in for the canvas system: records each font handed over.
class FontRecordingServices : public SceneServices
{
public:
    void LoadFont(const std::string& path) override { handedOver.push_back(path); }
    std::vector<std::string> handedOver;
};

class FontTest : public ::testing::Test
{
protected:
    void SetUp() override { SceneServices::Install(&services); }
    void TearDown() override
    {
        AssetEngine::UnloadAll();
        SceneServices::Install(nullptr);
    }

    ScratchFolder folder;
    FontRecordingServices services;
};

TEST_F(FontTest, EachLoadHandsTheFilePathToTheCanvasOnce)
{
    // Not a font at all: the canvas reports that, and the asset still counts as loaded.
    ScratchFolder::Write("data/fonts/plain.ttf", "not a font");
    testing::internal::CaptureStdout();
    Font* font = AssetEngine::Load<Font>("fonts\\plain.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsLoaded());
    EXPECT_EQ(font->fontName, "data/fonts/plain.ttf");
    EXPECT_EQ(services.handedOver, (std::vector<std::string>{"data/fonts/plain.ttf"}));

    EXPECT_EQ(AssetEngine::Load<Font>("data/fonts/plain.ttf"), font);
    EXPECT_EQ(services.handedOver.size(), 1u);
    EXPECT_TRUE(font->OnLoad());
    EXPECT_EQ(services.handedOver.size(), 2u);

    // Unloading leaves the glyphs with the canvas and prints nothing.
    font->OnUnload();
    font->AfterFilePathChanged();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(services.handedOver.size(), 2u);
}

TEST_F(FontTest, ACopyKeepsTheFontName)
{
    Font font;
    font.fontName = "data/fonts/a.ttf";
    const Font copy(font);
    EXPECT_EQ(copy.fontName, "data/fonts/a.ttf");
}
} // namespace
