/*
 * Runs components that name a sky box, a grading table or an image by path, and checks which GL
 * object or asset each path ends up as. A test builds a component by hand or gets it from the
 * shipped level, calls its lifecycle method directly, then reads the outcome from the renderer,
 * the loaded asset or the debug log. The renderer, the asset engine and the game engine's pointer
 * are global, so the fixtures and the level test undo what they set. Paths are relative to the
 * scratch folder, so files must be in place before anything loads them.
 */
#include "renderer/imagetestsupport.h"

#include "systems/core/debug/debug.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/colourgradingstrip.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/fogsetter.h"
#include "vesperengines/components/colourgradingtrigger.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/skyboxsetter.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/sceneservices.h"

#include "support/recordingblock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace
{
using namespace imagetest;
using renderertest::StdoutCapture;

// Serves both as a file path on disk and as the key of the renderer's sky box map, so it must
// match the text stored in the shipped start level exactly.
constexpr const char* nightList = "data/skyboxes/night/skyboxRead.file";

// Compares the whole text, not a part of it, so a reworded message fails the tests that call this.
// Position and repeats in the log do not matter.
bool LogHolds(Debug::Type type, const std::string& text)
{
    for (const Debug* entry : Debug::logList)
        if (entry->type == type && entry->text == text)
            return true;
    return false;
}

// The renderer made in a scratch folder that holds the shipped sky box and colour-grading tables.
class EnvironmentAssetTest : public GlImageTest
{
protected:
    // A skip or fatal failure inside the base SetUp only returns from that function, so it is
    // checked here before files are copied and the renderer is asked for.
    void SetUp() override
    {
        GlImageTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const fs::path source = fs::path(VESPER_SOURCE_DIR) / "data";
        fs::create_directories("data/skyboxes");
        fs::copy(source / "skyboxes", "data/skyboxes", fs::copy_options::recursive);
        for (const char* table : {"lut_default", "lut_grey"})
            fs::copy_file(source / table, fs::path("data") / table);
        StdoutCapture quiet;
        renderer = GraphicEngine::GetGraphicEngine();
        quiet.Take();
        ASSERT_TRUE(GraphicEngine::HasGLObjects());
    }

    // Assets go first, while what the base fixture set up still stands. Googletest also calls this
    // after a skipped SetUp, when the test has loaded nothing.
    void TearDown() override
    {
        AssetEngine::UnloadAll();
        GlImageTest::TearDown();
    }

    GraphicEngine* renderer = nullptr;
};

TEST_F(EnvironmentAssetTest, ASkyBoxIsLoadedOnceThenOnlySwitchedTo)
{
    const Cubemap* before = renderer->m_activeCubemap;
    SkyboxSetter first;
    first.filepath = nightList;
    first.Start();
    ASSERT_EQ(renderer->m_cmVec.count(nightList), 1u);
    // The address of the map's own entry is kept, so the later comparisons show that the same
    // entry is used again, not an equal copy.
    Cubemap* loaded = &renderer->m_cmVec.at(nightList);
    EXPECT_NE(loaded, before);
    EXPECT_EQ(renderer->m_activeCubemap, loaded);
    EXPECT_TRUE(glIsTexture(loaded->texID));
    const unsigned int texture = loaded->texID;

    // With the list gone, a second setter of the name reads nothing: a read would fail and say so.
    fs::remove(nightList);
    // Cleared so that the second setter has to make the switch itself; otherwise the pointer left
    // by the first would satisfy the check below.
    renderer->m_activeCubemap = nullptr;
    SkyboxSetter second;
    second.filepath = nightList;
    StdoutCapture printed;
    second.Start();
    EXPECT_EQ(printed.Take(), "");
    EXPECT_EQ(renderer->m_activeCubemap, loaded);
    EXPECT_EQ(loaded->texID, texture);
}

TEST_F(EnvironmentAssetTest, AFaceListOutsideTheDataFolderIsNotLoaded)
{
    Cubemap* before = renderer->m_activeCubemap;
    // Both paths lead to a face list that exists, and the second even resolves back into the data
    // folder. The refusal therefore rests on how the path is written, not on a missing file. Each
    // message ends with its own path, so the first round's log entry cannot satisfy the second.
    for (const std::string& path : {fs::absolute(nightList).string(), std::string("data/skyboxes/../skyboxes/night/skyboxRead.file")})
    {
        SCOPED_TRACE(path);
        SkyboxSetter setter;
        setter.filepath = path;
        setter.Start();
        EXPECT_EQ(renderer->m_cmVec.count(path), 0u);
        EXPECT_EQ(renderer->m_activeCubemap, before);
        EXPECT_TRUE(LogHolds(Debug::Error, "Path leaves the data folder, refused: " + path));
    }
}

// The pause menu's table: the paused scene grey and dimmed by a fifth, so its whites do not clip.
TEST_F(EnvironmentAssetTest, TheShippedGreyTableGivesEveryColourFourFifthsOfItsLuma)
{
    ColourGradingLUT* grey = AssetEngine::Load<ColourGradingLUT>("data/lut_grey");
    ASSERT_NE(grey, nullptr);
    const std::vector<unsigned char> texels =
        ReadTexture(GL_TEXTURE_3D, GL_TEXTURE_3D, grey->id, GL_RGB, 3);
    ASSERT_EQ(texels.size(), 32u * 32u * 32u * 3u);
    // Samples 7 * 11 * 5 = 385 of the 32768 texels.
    for (int z = 0; z < 32; z += 5)
        for (int y = 0; y < 32; y += 3)
            for (int x = 0; x < 32; x += 7)
            {
                // Red runs fastest, then green, then blue, with three bytes per texel: x 7, y 3, z
                // 5 gives (5 * 32 + 3) * 32 + 7 = 5223, so byte 15669.
                const unsigned char* texel = &texels[static_cast<std::size_t>(((z * 32 + y) * 32 + x) * 3)];
                // An index stands for the colour value index * 8. The weights add up to 1000, so 4
                // / 5000 is four fifths of the luma, and 2500 rounds to nearest. For x 28, y 30, z
                // 30 the weighted sum is 235216; times 4 plus 2500 is 943364, which divides down
                // to 188.
                const int luma = (4 * (299 * x * 8 + 587 * y * 8 + 114 * z * 8) + 2500) / 5000;
                ASSERT_EQ(texel[0], luma) << x << " " << y << " " << z;
                ASSERT_EQ(texel[1], luma);
                ASSERT_EQ(texel[2], luma);
            }
}

TEST_F(EnvironmentAssetTest, ATriggersTableIsSavedByPathAndReadBackAsTheSameLoadedTable)
{
    ColourGradingTrigger trigger;
    // Loaded without the folder prefix, yet saved with it below: the written path comes from the
    // loaded table, not from the text passed here.
    trigger.colourGrade = AssetEngine::Load<ColourGradingLUT>("lut_grey");
    ASSERT_NE(trigger.colourGrade, nullptr);
    DataObject element;
    trigger.onSerialize(element);
    EXPECT_EQ(element.get("LUT", ""), "data/lut_grey");

    ColourGradingTrigger read;
    read.onUnserialize(element);
    EXPECT_EQ(read.colourGrade, trigger.colourGrade);

    // Entering switches to it; a trigger without a table goes back to the default.
    BoxCollider anyone;
    read.OnGhostCollisionEnter3D(anyone);
    // The renderer holds the table's GL texture name, not the asset, hence the comparison with id.
    EXPECT_EQ(renderer->currentColourGradingLUT, trigger.colourGrade->id);
    ColourGradingTrigger plain;
    // The grey table is still current here, so the default can only come back through this call.
    plain.OnGhostCollisionEnter3D(anyone);
    EXPECT_EQ(renderer->currentColourGradingLUT, defaultColourGradingLUT);
    // Rules out that the check above passed with both names at zero.
    EXPECT_NE(defaultColourGradingLUT, 0u);
}

// The shipped start level, read and woken as the game enters it, sets its own look: the fog and
// the sky box its two setters name.
TEST_F(EnvironmentAssetTest, TheShippedStartLevelSetsTheFogAndSkyBoxItsSettersName)
{
    const fs::path source = fs::path(VESPER_SOURCE_DIR) / "data";
    // SetUp has already copied the sky boxes and two tables; without skip_existing the copy would
    // throw on the first of them.
    fs::copy(source, "data", fs::copy_options::recursive | fs::copy_options::skip_existing);
    engine->rttiSys().Initialize();
    auto game = std::make_unique<GameEngine>();
    GameEngine::gameEngine = game.get();
    GameEngine::loadState = 1;
    SceneServices::Install(&EngineSceneServices::Instance());
    // A fog unlike the level's, so only its setter can put the level's back.
    renderer->fogColor = Color(0.9f, 0.1f, 0.1f, 1.0f);
    renderer->fogDensity = 0.5f;
    renderer->minFogClampValue = 0.75f;
    renderer->GroundFogColor = Color(0.1f, 0.9f, 0.1f, 1.0f);
    renderer->GroundFogAltitude = 20.0f;
    renderer->GroundFogScale = 7.0f;

    StdoutCapture quiet;
    LevelManager::LoadLevel("data/levels/Start.vpl");
    // The result tells whether the level was entered. Output is released before the assertions, so
    // that a failure message is not swallowed by the capture.
    const bool entered = game->UpdateLevelChange();
    quiet.Take();
    ASSERT_TRUE(entered);
    ASSERT_NE(game->currentLevel, nullptr);
    GameObject* environment = GameObject::Find("Environment");
    ASSERT_NE(environment, nullptr);
    const auto* fog = environment->GetComponent<FogSetter>();
    const auto* sky = environment->GetComponent<SkyboxSetter>();
    ASSERT_NE(fog, nullptr);
    ASSERT_NE(sky, nullptr);

    EXPECT_EQ(sky->filepath, nightList);
    ASSERT_EQ(renderer->m_cmVec.count(nightList), 1u);
    EXPECT_EQ(renderer->m_activeCubemap, &renderer->m_cmVec.at(nightList));
    EXPECT_TRUE(glIsTexture(renderer->m_activeCubemap->texID));
    // The level is drawn with the fog the renderer starts with.
    const GraphicEngine fresh;
    // Colours are compared through their string form and the numbers exactly, so a changed
    // renderer default or level value breaks this test until both agree again.
    EXPECT_EQ(std::string(renderer->fogColor), std::string(fresh.fogColor));
    EXPECT_EQ(renderer->fogDensity, fresh.fogDensity);
    EXPECT_EQ(renderer->minFogClampValue, fresh.minFogClampValue);
    EXPECT_EQ(std::string(renderer->GroundFogColor), std::string(fresh.GroundFogColor));
    EXPECT_EQ(renderer->GroundFogAltitude, fresh.GroundFogAltitude);
    EXPECT_EQ(renderer->GroundFogScale, fresh.GroundFogScale);

    // This game engine belongs to the test alone and the fixture's TearDown knows nothing of it,
    // so it is destroyed and the globals reset here, before the assets are unloaded.
    game.reset();
    GameEngine::gameEngine = nullptr;
    GameEngine::loadState = 0;
    SceneServices::Install(nullptr);
}

// Adds two images that differ in size and channel count, so a mix-up of the two shows in width or
// height.
class ImageFadeTextureTest : public EnvironmentAssetTest
{
protected:
    void SetUp() override
    {
        EnvironmentAssetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        WritePng("data/images/a.png", 4, 4, 4, PatternPixels(4, 4, 4, 1));
        WritePng("data/images/b.png", 8, 2, 3, PatternPixels(8, 2, 3, 2));
    }
};

TEST_F(ImageFadeTextureTest, AwakeLoadsBothTexturesFromTheirPaths)
{
    ImageFade fade;
    fade.imagePath = "data/images/a.png";
    // Given without the data prefix; the loaded texture reports the full path.
    fade.nowLoadingPath = "images/b.png";
    StdoutCapture quiet;
    fade.Awake();
    quiet.Take();
    ASSERT_NE(fade.image, nullptr);
    ASSERT_NE(fade.nowLoadingImage, nullptr);
    EXPECT_EQ(fade.image->width, 4);
    EXPECT_EQ(fade.nowLoadingImage->GetFilePath(), "data/images/b.png");
    EXPECT_TRUE(glIsTexture(fade.image->id));

    // Without paths the textures set before stay.
    ImageFade unnamed;
    unnamed.image = fade.image;
    unnamed.Awake();
    EXPECT_EQ(unnamed.image, fade.image);
    EXPECT_EQ(unnamed.nowLoadingImage, nullptr);

    // A path that does not load gives null, said by the asset engine.
    ImageFade missing;
    missing.imagePath = "data/images/none.png";
    // Set beforehand so that the null below proves Awake overwrites the old texture when a named
    // file fails to load, unlike the case with no path.
    missing.image = fade.image;
    missing.Awake();
    EXPECT_EQ(missing.image, nullptr);
    EXPECT_TRUE(LogHolds(Debug::Warning, "File does not exist: data/images/none.png"));
}

TEST_F(ImageFadeTextureTest, ThePlugInsWakeFindsBothTexturesLoaded)
{
    recording::RecordingBlock block;
    block.Bind();
    ImageFade fade;
    fade.imagePath = "data/images/a.png";
    fade.nowLoadingPath = "data/images/b.png";
    const Texture* imageSeen = nullptr;
    const Texture* loadingSeen = nullptr;
    // Runs inside the recorded slot call, so it notes the textures as the plug-in would find them
    // at that moment, not as they are once Awake has returned.
    block.during = [&](recording::SlotCall&) {
        imageSeen = fade.image;
        loadingSeen = fade.nowLoadingImage;
    };
    StdoutCapture quiet;
    fade.Awake();
    quiet.Take();
    // The callback writes to locals by reference; clearing it keeps later calls from changing what
    // was seen.
    block.during = nullptr;
    ASSERT_EQ(block.calls.size(), 1u);
    EXPECT_EQ(block.calls[0].slot, dllslot::ImageFade_Awake);
    EXPECT_EQ(block.calls[0].component, static_cast<const void*>(&fade));
    // Checked for null first, since two null pointers would also compare equal.
    ASSERT_NE(imageSeen, nullptr);
    EXPECT_EQ(imageSeen, fade.image);
    ASSERT_NE(loadingSeen, nullptr);
    EXPECT_EQ(loadingSeen, fade.nowLoadingImage);
}

TEST_F(ImageFadeTextureTest, AnImageChildSetsThePathAndLoadsTheImageAtOnce)
{
    DataObject element;
    DataObject& image = element.createChild();
    image.name = "image";
    image.set("filepath", "data/images/a.png");
    DataObject& loading = element.createChild();
    loading.name = "loading";
    loading.set("filepath", "data/images/b.png");

    ImageFade fade;
    // Names a file that was never written, so the path and texture found afterwards must come from
    // the child element.
    fade.imagePath = "data/images/typed.png";
    StdoutCapture quiet;
    fade.onUnserialize(element);
    quiet.Take();
    EXPECT_EQ(fade.imagePath, "data/images/a.png");
    ASSERT_NE(fade.image, nullptr);
    EXPECT_EQ(fade.image->GetFilePath(), "data/images/a.png");
    ASSERT_NE(fade.nowLoadingImage, nullptr);
    EXPECT_EQ(fade.nowLoadingImage->height, 2);

    // Saved again, the loading child names the loaded texture, and an edit keeps the paths in step.
    DataObject saved;
    fade.onSerialize(saved);
    // Only the loading texture is saved as a child; the image gets none, although it was read from
    // one.
    ASSERT_EQ(saved.getChildren().size(), 1u);
    EXPECT_EQ(saved.getChildren()[0]->get("filepath", ""), "data/images/b.png");
    fade.imagePath = "typed over";
    // With the image still loaded, the callback replaces the typed text by that image's own path.
    fade.editorVarCallback(ClassMemberVarData());
    EXPECT_EQ(fade.imagePath, "data/images/a.png");
}
} // namespace
