/*
 * Saves a level whose one added object carries two trails and a 3D text, loads it back through the
 * level manager and compares the settings, the rebuilt text geometry and the renderer's lists. The
 * fixture installs the engine's scene services and makes the glyphs itself. The order in the test
 * matters: the first level is written and deleted and the renderer's lists are emptied before the
 * load, so what is found afterwards comes from the file.
 */
#include "componentfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/font.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/sceneservices.h"

#include <algorithm>
#include <filesystem>

namespace
{
using namespace componenttest;

constexpr const char* signFont = "data/fonts/sign.ttf";

class TrailTextSavedLevelTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        SceneServices::Install(&EngineSceneServices::Instance());
        // Without a renderer the font file is not read: its glyphs are made here.
        ScratchFolder::Write(signFont, "glyphs made by the test");
        // Covers each character of the sign's text. The newline and the backslash need glyphs too,
        // since the glyph count is compared with the text length.
        for (char c : std::string("Hi!\n\\"))
        {
            FontGlyph glyph;
            glyph.character = c;
            glyph.advance = 256 * 64;
            glyph.size = Vec2D(200.0f, 300.0f);
            glyph.bearing = Vec2D(10.0f, 300.0f);
            CanvasSystem::fontLibrary[signFont].glyphs[c] = glyph;
        }
    }

    void TearDown() override
    {
        // The text in the loaded level still points to the font, so the game goes before the
        // assets are unloaded.
        game.reset();
        SceneServices::Install(nullptr);
        AssetEngine::UnloadAll();
        CanvasSystem::fontLibrary.clear();
        ComponentTest::TearDown();
    }

    ScratchFolder folder;
};

TEST_F(TrailTextSavedLevelTest, TrailsAndTextComeBackWithTheirSettings)
{
    Level* square = Level::CreateDefault("Square");
    auto* lantern = new GameObject();
    lantern->SetName("Lantern");
    lantern->AddComponent<Transform>();
    TrailRenderer trails;
    trails.SetTrail(Vec3D(0.0f, 2.0f, 0.0f));
    trails.trailObjs[0].TrailScale = Vec2D(3.0f, 4.0f);
    trails.trailObjs[0].AlphaTrailing = true;
    trails.SetTrail(Vec3D(5.0f, 0.0f, 0.0f));
    // The object gets a component of its own; the local trails remains separate and ends with the
    // test.
    lantern->AddComponent(trails);
    Text3DRenderer sign;
    sign.font = AssetEngine::Load<Font>(signFont);
    ASSERT_NE(sign.font, nullptr);
    // A backslash directly followed by a real newline: stored as three backslashes and an n, it
    // comes back intact only if the pairs are read from the left.
    sign.text = "Hi\\\nHi!";
    sign.fontSize = 3.0f;
    sign.textAlignment = TextAlignment::RightAlign;
    sign.emissiveColor = Color(0.5f, 0.25f, 0.0f, 1.0f);
    sign.castsShadow = true;
    lantern->AddComponent(sign);
    square->GetRootGameObjectList().push_back(lantern);

    std::filesystem::create_directories("data/levels");
    // The result is kept and asserted after the delete, because a failing ASSERT leaves the
    // function and would leak the level.
    const bool saved = Serializer::saveLevelToFile(square, "data/levels/Square.vpl");
    delete square;
    ASSERT_TRUE(saved);
    // Emptied so that the entries counted at the end were made by the load.
    Renderer().m_TrailRendererComp.clear();
    Renderer().m_text3DRendererComp.clear();

    LevelManager::LoadLevel("data/levels/Square.vpl");
    // LoadLevel alone does not complete the switch; this call carries it out and reports whether
    // it happened.
    ASSERT_TRUE(game->UpdateLevelChange());
    GameObject* read = GameObject::Find("Lantern");
    ASSERT_NE(read, nullptr);

    auto* readTrails = read->GetComponent<TrailRenderer>();
    ASSERT_NE(readTrails, nullptr);
    ASSERT_EQ(readTrails->trailObjs.size(), 2u);
    EXPECT_EQ(readTrails->trailObjs[0].position, Vec3D(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(readTrails->trailObjs[0].TrailScale.y, 4.0f);
    EXPECT_TRUE(readTrails->trailObjs[0].AlphaTrailing);
    EXPECT_EQ(readTrails->trailObjs[1].position.x, 5.0f);

    auto* readSign = read->GetComponent<Text3DRenderer>();
    ASSERT_NE(readSign, nullptr);
    EXPECT_EQ(readSign->text, "Hi\\\nHi!");
    ASSERT_NE(readSign->font, nullptr);
    EXPECT_EQ(readSign->font->GetFilePath(), signFont);
    EXPECT_EQ(readSign->fontSize, 3.0f);
    EXPECT_EQ(readSign->textAlignment, TextAlignment::RightAlign);
    EXPECT_EQ(readSign->emissiveColor.g, 0.25f);
    EXPECT_TRUE(readSign->castsShadow);
    EXPECT_EQ(readSign->glyphs.size(), readSign->text.size());
    // Seven characters give 42 vertices. The geometry is not compared with saved data but must
    // have been laid out again from text and font.
    EXPECT_EQ(readSign->vertices.size(), 6 * readSign->text.size());

    // The running copy's components are the ones listed, once each.
    const auto& trailList = Renderer().m_TrailRendererComp;
    const auto& textList = Renderer().m_text3DRendererComp;
    EXPECT_EQ(std::count(trailList.begin(), trailList.end(), readTrails), 1);
    EXPECT_EQ(std::count(textList.begin(), textList.end(), readSign), 1);
}
} // namespace
