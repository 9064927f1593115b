// The canvas UI drawn under Xvfb into a framebuffer of our own: textured quads (position, size,
// world scale, flipX, colour), layer order by overlap, glyph textures made once per font and
// text pixels where alignment, wrapping and newlines put them.

#include "drawingsupport.h"
#include "rendererfixture.h"

#include "systems/core/debug/debug.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/2d/flatquad.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include "support/scratchfolder.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace renderertest;

namespace
{
constexpr const char* fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class CanvasDrawTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        engine->rttiSys().Initialize();
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        level = new Level();
        game->currentLevel = level;
        game->allLevels.push_back(level);
        GameEngine::loadState = 1;
        ASSERT_TRUE(GraphicEngine::GetGraphicEngine() != nullptr);
        ASSERT_TRUE(GraphicEngine::HasGLObjects());
        ASSERT_NE(CanvasSystem::VAO, 0u);

        canvasObject = GameObject::InstantiateEmpty("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        // One canvas pixel is one pixel of the target.
        canvas->workingResolution = Vec2D(static_cast<float>(width), static_cast<float>(height));

        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Without mipmaps, as the renderer's targets.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }

    void TearDown() override
    {
        if (game)
        {
            game->UnloadAll();
            AssetEngine::UnloadAll();
            GameEngine::loadState = 0;
            game.reset();
            GameEngine::gameEngine = nullptr;
        }
        for (Texture& t : textures)
            if (t.id != 0)
                glDeleteTextures(1, &t.id);
        if (fbo != 0)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &fbo);
            glDeleteTextures(1, &target);
        }
        CanvasSystem::currWidget = nullptr;
        CanvasSystem::overWidget = nullptr;
        RendererTest::TearDown();
    }

    // A texture of w by h pixels: the left half in left, the right half in right (RGBA bytes).
    Texture* MakeTexture(int w, int h, std::array<std::uint8_t, 4> left, std::array<std::uint8_t, 4> right)
    {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (std::uint8_t byte : (x < w / 2 ? left : right))
                    pixels.push_back(byte);
        Texture& t = textures[used++];
        t.width = w;
        t.height = h;
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        return &t;
    }

    SpriteRenderer2D* SpriteAt(const std::string& name, float x, float y, Texture* texture, int layer = 0)
    {
        GameObject* object = GameObject::InstantiateEmpty(name);
        object->SetParent(canvasObject);
        object->GetTransform()->SetWorldPosition(Vec3D(x, y, 0.0f));
        SpriteRenderer2D prototype;
        prototype.layer = layer;
        auto* sprite = static_cast<SpriteRenderer2D*>(object->AddComponent(prototype));
        sprite->setSprite(texture);
        return sprite;
    }

    // Clears the target to black, draws the canvases and reads the pixels back (row 0 at the bottom).
    void Draw()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        CanvasSystem::render();
        glFinish();
        pixels.assign(static_cast<std::size_t>(width * height * 4), 0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    }

    std::array<int, 3> At(int x, int y) const
    {
        const std::size_t i = static_cast<std::size_t>((y * width + x) * 4);
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    bool Lit(int x, int y) const
    {
        const auto p = At(x, y);
        return p[0] + p[1] + p[2] > 60;
    }

    // The lit pixels' bounding box: {min x, min y, max x, max y}, or all -1 when nothing is lit.
    std::array<int, 4> LitBox() const
    {
        std::array<int, 4> box{-1, -1, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Lit(x, y))
                {
                    if (box[0] < 0 || x < box[0])
                        box[0] = x;
                    if (box[1] < 0 || y < box[1])
                        box[1] = y;
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        return box;
    }

    std::unique_ptr<GameEngine> game;
    Level* level = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    unsigned int fbo = 0;
    unsigned int target = 0;
    std::array<Texture, 8> textures;
    std::size_t used = 0;
    std::vector<std::uint8_t> pixels;
};

constexpr std::array<std::uint8_t, 4> white{255, 255, 255, 255};
constexpr std::array<std::uint8_t, 4> red{255, 0, 0, 255};
constexpr std::array<std::uint8_t, 4> green{0, 255, 0, 255};
constexpr std::array<std::uint8_t, 4> blue{0, 0, 255, 255};

TEST_F(CanvasDrawTest, ASpriteCoversItsTexturesPixelsAroundItsPositionScaledByTheWorldScale)
{
    SpriteRenderer2D* sprite = SpriteAt("Sprite", 0.0f, 0.0f, MakeTexture(20, 10, white, white));
    Draw();
    EXPECT_EQ(LitBox(), (std::array<int, 4>{22, 19, 41, 28}));

    sprite->GetGameObject()->GetTransform()->SetWorldPosition(Vec3D(-10.0f, 5.0f, 0.0f));
    sprite->GetGameObject()->GetTransform()->SetLocalScale(Vec3D(2.0f, 1.0f, 1.0f));
    sprite->setColor(0.0f, 1.0f, 0.0f, 1.0f);
    Draw();
    EXPECT_EQ(LitBox(), (std::array<int, 4>{2, 24, 41, 33}));
    EXPECT_EQ(At(20, 28), (std::array<int, 3>{0, 255, 0}));

    // Half transparent over black.
    sprite->setColor(1.0f, 1.0f, 1.0f, 0.5f);
    Draw();
    EXPECT_NEAR(At(20, 28)[0], 128, 3);

    // Wholly transparent, as the screen fades wait: no draw at all, and the target as it was.
    sprite->setColor(1.0f, 1.0f, 1.0f, 0.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    EXPECT_EQ(PrimitivesOf([] { CanvasSystem::render(); }), 0u);
    Draw();
    EXPECT_EQ(LitBox()[0], -1);

    // Without a texture nothing is drawn.
    sprite->setSprite(static_cast<Texture*>(nullptr));
    Draw();
    EXPECT_EQ(LitBox()[0], -1);
}

TEST_F(CanvasDrawTest, FlipXMirrorsTheSprite)
{
    SpriteRenderer2D* sprite = SpriteAt("Sprite", 0.0f, 0.0f, MakeTexture(20, 10, red, blue));
    Draw();
    EXPECT_EQ(At(25, 24), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(At(38, 24), (std::array<int, 3>{0, 0, 255}));
    sprite->flipX = true;
    Draw();
    EXPECT_EQ(At(25, 24), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(At(38, 24), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(CanvasDrawTest, HigherLayersDrawOverLowerOnesAndALayerInInsertionOrder)
{
    SpriteAt("Top", 0.0f, 0.0f, MakeTexture(20, 10, red, red), 1);
    SpriteAt("Bottom", 4.0f, 0.0f, MakeTexture(20, 10, green, green), 0);
    Draw();
    EXPECT_EQ(At(32, 24), (std::array<int, 3>{255, 0, 0}));
    SpriteAt("Later", 8.0f, 0.0f, MakeTexture(20, 10, blue, blue), 1);
    Draw();
    EXPECT_EQ(At(32, 24), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(At(24, 24), (std::array<int, 3>{255, 0, 0}));

    // An inactive canvas draws nothing.
    canvasObject->SetActive(false);
    Draw();
    EXPECT_EQ(LitBox()[0], -1);
}

TEST(FlatQuadSampling, AQuadOnlyMagnifiesWhenEveryTexelSpansMoreThanAPixelWithoutTurnOrPerspective)
{
    // A 100 by 50 texture over the whole of a 400 by 100 viewport: four pixels a texel across, two up.
    Mtx44 whole;
    whole.m[0] = 2.0f;
    whole.m[5] = 2.0f;
    EXPECT_TRUE(QuadOnlyMagnifies(whole, 100, 50, 400, 100));
    // Flipped, it samples alike.
    Mtx44 flipped = whole;
    flipped.m[0] = -2.0f;
    EXPECT_TRUE(QuadOnlyMagnifies(flipped, 100, 50, 400, 100));
    // One texel a pixel up: the level estimate may reach the second level.
    EXPECT_FALSE(QuadOnlyMagnifies(whole, 100, 100, 400, 100));
    // Smaller than its texels.
    EXPECT_FALSE(QuadOnlyMagnifies(whole, 800, 50, 400, 100));
    // Turned, sheared or in perspective, the estimate is not the axes' own.
    Mtx44 turned = whole;
    turned.m[1] = 0.5f;
    EXPECT_FALSE(QuadOnlyMagnifies(turned, 100, 50, 400, 100));
    Mtx44 sheared = whole;
    sheared.m[4] = 0.5f;
    EXPECT_FALSE(QuadOnlyMagnifies(sheared, 100, 50, 400, 100));
    Mtx44 perspective = whole;
    perspective.m[14] = 1.0f;
    EXPECT_FALSE(QuadOnlyMagnifies(perspective, 100, 50, 400, 100));
    EXPECT_FALSE(QuadOnlyMagnifies(whole, 0, 50, 400, 100));
}

TEST_F(CanvasDrawTest, AnOpaqueMagnifiedSpriteShowsItsFirstLevelAndLeavesTheBlendingAndFiltersAsTheyWere)
{
    // A 4 by 2 RGB texture, green then blue, whose second level is red: a pixel that read the
    // mipmaps would show red.
    Texture& t = textures[used++];
    t.width = 4;
    t.height = 2;
    const std::uint8_t first[] = {0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255,
                                  0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255};
    const std::uint8_t second[] = {255, 0, 0, 255, 0, 0};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, first);
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGB, 2, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, second);
    glTexImage2D(GL_TEXTURE_2D, 2, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, second);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Four pixels a texel: 16 by 8 pixels about the centre, over the black of the target.
    SpriteRenderer2D* sprite = SpriteAt("Sprite", 0.0f, 0.0f, &t);
    sprite->GetGameObject()->GetTransform()->SetLocalScale(Vec3D(4.0f, 4.0f, 1.0f));
    Draw();
    EXPECT_EQ(LitBox(), (std::array<int, 4>{24, 20, 39, 27}));
    EXPECT_EQ(At(26, 23), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(At(37, 23), (std::array<int, 3>{0, 0, 255}));
    int redPixels = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            redPixels += At(x, y)[0] > 0 ? 1 : 0;
    EXPECT_EQ(redPixels, 0);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint minFilter = 0;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(minFilter, GL_NEAREST_MIPMAP_NEAREST);

    // Half transparent it still blends over the black.
    sprite->setColor(1.0f, 1.0f, 1.0f, 0.5f);
    Draw();
    EXPECT_NEAR(At(26, 23)[1], 128, 3);

    // Shrunk to half a pixel a texel it reads the second level.
    sprite->setColor(1.0f, 1.0f, 1.0f, 1.0f);
    sprite->GetGameObject()->GetTransform()->SetLocalScale(Vec3D(0.5f, 0.5f, 1.0f));
    Draw();
    const std::array<int, 4> box = LitBox();
    ASSERT_GE(box[0], 0);
    EXPECT_EQ(At(box[0], box[1]), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(CanvasDrawTest, AnOpaqueSpriteOverTheWholeTargetDrawnAgainGivesTheSamePictureAndAnyChangeShows)
{
    // RGB textures, green then blue and red then green, five pixels a texel: 80 by 60 pixels over
    // the 64 by 48 target.
    const auto opaque = [this](std::array<std::uint8_t, 3> left, std::array<std::uint8_t, 3> right) {
        Texture& t = textures[used++];
        t.width = 16;
        t.height = 12;
        std::vector<std::uint8_t> texels;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                for (std::uint8_t byte : (x < t.width / 2 ? left : right))
                    texels.push_back(byte);
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, t.width, t.height, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        return &t;
    };
    Texture* first = opaque({0, 255, 0}, {0, 0, 255});
    Texture* second = opaque({255, 0, 0}, {0, 255, 0});
    SpriteRenderer2D* background = SpriteAt("Background", 0.0f, 0.0f, first);
    background->GetGameObject()->GetTransform()->SetLocalScale(Vec3D(5.0f, 5.0f, 1.0f));
    Draw();
    const std::vector<std::uint8_t> drawn = pixels;
    EXPECT_EQ(At(5, 24), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(At(60, 24), (std::array<int, 3>{0, 0, 255}));

    // Again over a red target: the same texels, and no primitive drawn for them.
    const auto again = [this] {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, width, height);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const GLuint primitives = PrimitivesOf([] { CanvasSystem::render(); });
        pixels.assign(static_cast<std::size_t>(width * height * 4), 0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return primitives;
    };
    EXPECT_EQ(again(), 0u);
    EXPECT_EQ(pixels, drawn);

    // A half-transparent sprite above it blends over it in every frame.
    SpriteRenderer2D* above = SpriteAt("Above", 0.0f, 0.0f, MakeTexture(20, 10, white, white), 1);
    above->setColor(1.0f, 1.0f, 1.0f, 0.5f);
    Draw();
    const std::vector<std::uint8_t> both = pixels;
    EXPECT_NEAR(At(30, 24)[0], 128, 3);
    EXPECT_EQ(At(5, 24), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(again(), 2u);
    EXPECT_EQ(pixels, both);
    above->GetGameObject()->SetActive(false);

    // Each change is drawn: another colour, another texture and back, a place that leaves the
    // target's edge uncovered.
    background->setColor(1.0f, 0.5f, 1.0f, 1.0f);
    Draw();
    EXPECT_NEAR(At(5, 24)[1], 128, 1);
    background->setColor(1.0f, 1.0f, 1.0f, 1.0f);
    background->setSprite(second);
    Draw();
    EXPECT_EQ(At(5, 24), (std::array<int, 3>{255, 0, 0}));
    background->setSprite(first);
    Draw();
    EXPECT_EQ(pixels, drawn);
    background->GetGameObject()->GetTransform()->SetWorldPosition(Vec3D(20.0f, 0.0f, 0.0f));
    Draw();
    EXPECT_EQ(At(2, 24), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(At(40, 24), (std::array<int, 3>{0, 255, 0}));
}

class CanvasTextTest : public CanvasDrawTest
{
protected:
    void SetUp() override
    {
        CanvasDrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        std::filesystem::create_directories("data/fonts");
        std::filesystem::copy_file(fontFile, "data/fonts/DejaVuSans.ttf");
    }

    TextRenderer* TextAt(const std::string& value, TextAlignment alignment, float wrap = 0.0f)
    {
        GameObject* object = GameObject::InstantiateEmpty("Text");
        object->SetParent(canvasObject);
        TextRenderer prototype;
        prototype.setFont("data/fonts/DejaVuSans.ttf");
        prototype.setFontSize(40.0f);
        prototype.setHorizontalAlignment(alignment);
        prototype.setBoundingBox(wrap, 0.0f);
        prototype.text = value;
        return static_cast<TextRenderer*>(object->AddComponent(prototype));
    }

    ScratchFolder folder;
};

TEST_F(CanvasTextTest, AFontIsRasterisedOncePerPath)
{
    TextAt("H", TextAlignment::LeftAlign);
    ASSERT_EQ(CanvasSystem::fontLibrary.count("data/fonts/DejaVuSans.ttf"), 1u);
    const FontFaceData& face = CanvasSystem::fontLibrary.at("data/fonts/DejaVuSans.ttf");
    EXPECT_GE(face.glyphs.size(), 95u);
    const unsigned int h = face.glyphs.at('H').texture;
    EXPECT_NE(h, 0u);
    EXPECT_GT(face.glyphs.at('H').advance, 0u);
    CanvasSystem::loadFont("data/fonts/DejaVuSans.ttf");
    EXPECT_EQ(CanvasSystem::fontLibrary.at("data/fonts/DejaVuSans.ttf").glyphs.at('H').texture, h);

    // A face that does not open builds no glyphs.
    ScratchFolder::Write("data/fonts/broken.ttf", "not a font");
    CanvasSystem::loadFont("data/fonts/broken.ttf");
    EXPECT_TRUE(CanvasSystem::fontLibrary.at("data/fonts/broken.ttf").glyphs.empty());
}

// A face that opens but whose hinting program is damaged fails every character: one line names
// the font and the count, in place of one line per character.
TEST_F(CanvasTextTest, AFontWhoseGlyphsFailIsReportedOnceWithTheCount)
{
    std::ifstream in(fontFile, std::ios::binary);
    std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(font.size(), 12u);
    // The table directory: the count at 4, then 16 bytes per table (tag, sum, offset, length).
    const auto word = [&](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | static_cast<unsigned char>(font[at + static_cast<std::size_t>(i)]);
        return value;
    };
    bool damaged = false;
    for (std::uint32_t table = 0; table < word(4, 2); ++table)
    {
        const std::size_t entry = 12 + 16 * static_cast<std::size_t>(table);
        if (font.compare(entry, 4, "fpgm") == 0)
        {
            font.replace(word(entry + 8, 4), word(entry + 12, 4), word(entry + 12, 4), '\xff');
            damaged = true;
        }
    }
    ASSERT_TRUE(damaged);
    ScratchFolder::Write("data/fonts/damaged.ttf", font);
    Debug::logList.clear();
    Debug::logIDList.clear();
    CanvasSystem::loadFont("data/fonts/damaged.ttf");
    const FontFaceData& face = CanvasSystem::fontLibrary.at("data/fonts/damaged.ttf");
    const std::size_t failed = 128 - face.glyphs.size();
    ASSERT_GT(failed, 0u);
    unsigned int lines = 0;
    for (const Debug* entry : Debug::logList)
        if (entry->text.find("Failed to load glyph") != std::string::npos)
        {
            lines += entry->count;
            EXPECT_EQ(entry->text, "Failed to load glyph: " + std::to_string(failed) +
                                       " of 128 characters of font [data/fonts/damaged.ttf] are left out");
        }
    EXPECT_EQ(lines, 1u);
}

TEST_F(CanvasTextTest, AlignmentPlacesTheLineAgainstThePen)
{
    TextRenderer* text = TextAt("HH", TextAlignment::LeftAlign);
    Draw();
    const auto left = LitBox();
    ASSERT_GE(left[0], 0);
    EXPECT_GE(left[0], 32);
    EXPECT_GE(left[1], 24);

    text->setHorizontalAlignment(TextAlignment::RightAlign);
    Draw();
    const auto right = LitBox();
    EXPECT_LE(right[2], 32);

    text->setHorizontalAlignment(TextAlignment::CenterAlign);
    Draw();
    const auto centre = LitBox();
    EXPECT_LT(centre[0], 32);
    EXPECT_GT(centre[2], 32);
    EXPECT_EQ(centre[1], left[1]);
}

TEST_F(CanvasTextTest, NewlinesAndWrappingStartLinesOneLineHeightLower)
{
    TextRenderer* text = TextAt("H", TextAlignment::LeftAlign);
    Draw();
    const auto one = LitBox();
    ASSERT_GE(one[0], 0);

    text->setText("H\nH");
    Draw();
    const auto two = LitBox();
    // The line height is the font size in text units: 20 target pixels.
    EXPECT_EQ(two[3], one[3]);
    EXPECT_NEAR(two[1], one[1] - 20, 1);
    EXPECT_EQ(two[2], one[2]);

    // Wrapping at a width the second word reaches moves it to the next line, with its space.
    text->setBoundingBox(30.0f, 0.0f);
    text->setText("H H");
    Draw();
    const auto wrapped = LitBox();
    EXPECT_NEAR(wrapped[1], one[1] - 20, 1);
    EXPECT_GT(wrapped[2], one[2]);
}

TEST_F(CanvasTextTest, ACharacterWithoutAGlyphThrowsAndKeepsTheText)
{
    TextRenderer* text = TextAt("H", TextAlignment::LeftAlign);
    const std::string high(1, static_cast<char>(200));
    EXPECT_THROW(text->setText(high), std::runtime_error);
    EXPECT_EQ(text->glyphs.size(), 1u);

    // A path spelled apart from the library's key finds an empty entry.
    GameObject* object = GameObject::InstantiateEmpty("Other");
    object->SetParent(canvasObject);
    TextRenderer prototype;
    prototype.setFont("fonts/DejaVuSans.ttf");
    prototype.text = "Hi";
    auto* other = static_cast<TextRenderer*>(object->AddComponent(prototype));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->glyphs.empty());
    EXPECT_THROW(other->setText("H"), std::runtime_error);
}
} // namespace
