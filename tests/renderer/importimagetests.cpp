/*
 * Tests the import step that reads a model's images and writes them out as DDS files.
 * LoadImportTexture appends to three parallel global lists, where one index names the same image,
 * file name and texture; SaveImportTexture then takes an entry from the image list, writes it
 * under data/model and gives the texture the new path. The lists outlive a test, so the fixture
 * empties them after each one.
 */
#include "renderer/imagetestsupport.h"

#include "systems/graphics/importimage.h"
#include "systems/graphics/texture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using namespace imagetest;

class ImportImageTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        importImages.clear();
        importNames.clear();
        importTextures.clear();
    }

    ScratchFolder folder;
};

TEST_F(ImportImageTest, ReadImagesJoinTheThreeListsInOrder)
{
    WritePng("models/rock/albedo.png", 3, 2, 3, PatternPixels(3, 2, 3));
    WritePng("models/rock/mask.png", 2, 2, 1, PatternPixels(2, 2, 1));
    // Only their addresses are compared. The list still holds these pointers when the locals die,
    // and TearDown clears it without following them.
    Texture albedo, mask;
    ASSERT_TRUE(LoadImportTexture("albedo.png", "models/rock", &albedo));
    ASSERT_TRUE(LoadImportTexture("mask.png", "models/rock", &mask));
    ASSERT_EQ(importImages.size(), 2u);
    EXPECT_EQ(importNames, (std::vector<std::string>{"albedo.png", "mask.png"}));
    EXPECT_EQ(importTextures, (std::vector<Texture*>{&albedo, &mask}));
    EXPECT_EQ(importImages[0].name, "albedo.png");
    EXPECT_EQ(importImages[0].width, 3);
    EXPECT_EQ(importImages[0].height, 2);
    EXPECT_EQ(importImages[0].channels, 3);
    EXPECT_EQ(importImages[1].channels, 1);
    const std::vector<unsigned char> expected = PatternPixels(3, 2, 3);
    // The decoded buffer carries no length of its own, so the expected 3 x 2 x 3 = 18 bytes set
    // how much is read.
    EXPECT_EQ(std::vector<unsigned char>(importImages[0].pixels.get(), importImages[0].pixels.get() + expected.size()),
              expected);
}

TEST_F(ImportImageTest, AnUnreadableImagePrintsItsReasonAndAddsNothing)
{
    ScratchFolder::Write("models/rock/text.png", "text");
    struct Case
    {
        const char* name;
        std::string reason;
    };
    for (const Case& c : {Case{"gone.png", "Unable to open file"}, Case{"text.png", "unknown image type"}})
    {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(LoadImportTexture(c.name, "models/rock", nullptr));
        // The whole output is matched, so for gone.png it is the filename line, then "Unable to
        // open file" on its own line.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "[ERROR]: Filename: " + std::string(c.name) + "\n" + c.reason + "\n");
    }
    EXPECT_TRUE(importImages.empty());
    EXPECT_TRUE(importNames.empty());
    EXPECT_TRUE(importTextures.empty());
}

TEST_F(ImportImageTest, SavingWritesADdsBesideTheModelAndPointsTheTextureAtIt)
{
    WritePng("models/rock/albedo.png", 4, 4, 4, PatternPixels(4, 4, 4));
    ASSERT_TRUE(LoadImportTexture("albedo.png", "models/rock", nullptr));
    std::filesystem::create_directories("data/model/rock");
    Texture texture;
    ASSERT_TRUE(SaveImportTexture(importImages[0], "rock", "albedo.dds", &texture));
    // A successful save releases the pixels, so an entry can be written only once.
    EXPECT_EQ(importImages[0].pixels, nullptr);
    EXPECT_EQ(texture.GetFilePath(), "data/model/rock/albedo.dds");
    DecodedImage saved = LoadImageFile("data/model/rock/albedo.dds");
    ASSERT_TRUE(saved) << ImageLastResult();
    // Only size and channels are compared, because DXT compression does not keep this varied
    // pattern exactly.
    EXPECT_EQ(saved.width, 4);
    EXPECT_EQ(saved.channels, 4);
}

// Model and texture names come from the model file: only one plain path segment may become part
// of the path written.
TEST_F(ImportImageTest, NamesThatAreNotOnePlainSegmentAreRefusedAndNothingIsWritten)
{
    WritePng("models/rock/albedo.png", 4, 4, 3, PatternPixels(4, 4, 3));
    ASSERT_TRUE(LoadImportTexture("albedo.png", "models/rock", nullptr));
    std::filesystem::create_directories("data/model/rock");
    struct Case
    {
        std::string model, name;
    };
    // Each row breaks one name and keeps the other valid, so a refusal can only come from the
    // broken one.
    const Case cases[] = {{"rock", "../escape.dds"}, {"rock", "sub/a.dds"}, {"rock", "a\\b.dds"}, {"rock", ""},
                          {"rock", "."},             {"rock", ".."},        {"..", "a.dds"},     {"", "a.dds"},
                          {"a/b", "a.dds"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.model + " | " + c.name);
        Texture texture;
        // A known earlier path shows that a refused save leaves the texture untouched.
        texture.SetFilePath("data/before.png");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(SaveImportTexture(importImages[0], c.model, c.name, &texture));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.rfind("[ERROR]: ", 0), 0u) << printed;
        EXPECT_EQ(texture.GetFilePath(), "data/before.png");
        // A refusal keeps the pixels, which lets the same image serve the next case.
        EXPECT_NE(importImages[0].pixels, nullptr);
    }
    // Where "../escape.dds" would land if joined to data/model/rock.
    EXPECT_FALSE(std::filesystem::exists("data/model/escape.dds"));
    EXPECT_TRUE(std::filesystem::is_empty("data/model/rock"));
    EXPECT_TRUE(IsPlainFileName("albedo.dds"));
    // Leading dots alone are allowed; only the exact names "." and ".." are refused.
    EXPECT_TRUE(IsPlainFileName("..hidden"));
}
} // namespace
