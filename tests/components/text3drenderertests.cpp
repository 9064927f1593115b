/*
 * Checks how 3D text turns a string, a font, a size and an alignment into six vertices per glyph,
 * and when that geometry is rebuilt, kept or dropped. The fixture puts glyph metrics straight into
 * the static CanvasSystem::fontLibrary under the path its Font carries, so no font file has to be
 * parsed. Laid assigns font, size and alignment before the text, because setText lays out with
 * whatever is set at that moment, and Corner reads the result back from the vertex list. Later
 * tests take the same component through saving, loading, listing by the renderer and copying.
 */
#include "componentfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/font.h"
#include "vesperengines/components/text3drenderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace
{
using namespace componenttest;

constexpr const char* fontPath = "data/fonts/layout.ttf";

// A font library entry of three hand-made glyphs, so layouts have round numbers: at a pixel
// height of 512 and fontSize 512 one pixel is one world unit.
class Text3DRendererTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        FontFaceData& face = CanvasSystem::fontLibrary[fontPath];
        // The bearing's y is the height of the glyph's top above the baseline. For A it equals the
        // glyph's height of 400, so the quad stands exactly on the baseline at y = 0.
        face.glyphs['A'] = Glyph('A', 300, Vec2D(200.0f, 400.0f), Vec2D(10.0f, 400.0f));
        face.glyphs['B'] = Glyph('B', 100, Vec2D(80.0f, 300.0f), Vec2D(5.0f, 250.0f));
        // A newline is counted as a glyph like other characters and gets a quad too, so in "AB\nA"
        // the A of the second line is glyph 3, not 2.
        face.glyphs['\n'] = Glyph('\n', 0, Vec2D(0.0f, 0.0f), Vec2D(0.0f, 0.0f));
        // The backslash and the n serve the test of stored texts, where both occur as ordinary
        // characters.
        face.glyphs['\\'] = Glyph('\\', 150, Vec2D(100.0f, 400.0f), Vec2D(0.0f, 400.0f));
        face.glyphs['n'] = Glyph('n', 250, Vec2D(200.0f, 300.0f), Vec2D(0.0f, 300.0f));
        font = AllocationFamilyAccess::Allocate<Font>();
        font->fontName = fontPath;
    }

    void TearDown() override
    {
        // SetUp allocated the font, so the fixture deletes it. Renderers only borrow the pointer,
        // as the test with a Font on the stack shows.
        delete font;
        AssetEngine::UnloadAll();
        CanvasSystem::fontLibrary.clear();
        ComponentTest::TearDown();
    }

    // Takes the advance in whole pixels and stores it in sixty-fourths of a pixel, the unit the
    // glyph record uses: 300 becomes 19200.
    static FontGlyph Glyph(char c, unsigned pixels, Vec2D size, Vec2D bearing)
    {
        FontGlyph glyph;
        glyph.character = c;
        glyph.advance = pixels * 64;
        glyph.size = size;
        glyph.bearing = bearing;
        return glyph;
    }

    Text3DRenderer Laid(const std::string& text, float fontSize, TextAlignment alignment)
    {
        Text3DRenderer renderer;
        renderer.font = font;
        renderer.fontSize = fontSize;
        renderer.textAlignment = alignment;
        renderer.setText(text);
        return renderer;
    }

    // The lower-left corner of glyph i's quad (its second vertex).
    static Vec3D Corner(const Text3DRenderer& renderer, std::size_t glyph)
    {
        // Six vertices per glyph: glyph 3 reads vertex 19. A missing glyph makes at() throw
        // instead of reading past the end.
        return renderer.vertices.at(6 * glyph + 1).position;
    }

    Font* font = nullptr;
};

struct AlignmentCase
{
    TextAlignment alignment;
    // The shorter line has 400 - 300 = 100 units to spare. Centring moves it by half of them,
    // right alignment by all, and the other three alignments by none.
    float secondLineShift;
};

TEST_F(Text3DRendererTest, LinesAlignToTheWidestLine)
{
    // "AB" is 400 wide, "A" 300.
    const AlignmentCase cases[] = {
        {TextAlignment::LeftAlign, 0.0f},   {TextAlignment::CenterAlign, 50.0f}, {TextAlignment::RightAlign, 100.0f},
        {TextAlignment::TopAlign, 0.0f},    {TextAlignment::BottomAlign, 0.0f},
    };
    for (const AlignmentCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const Text3DRenderer text = Laid("AB\nA", 512.0f, c.alignment);
        ASSERT_EQ(text.glyphs.size(), 4u);
        ASSERT_EQ(text.vertices.size(), 24u);
        // The widest line is never moved; the pen moves by whole-pixel advances.
        EXPECT_EQ(Corner(text, 0), Vec3D(10.0f, 0.0f, 0.0f));
        // B starts after A's advance of 300 plus its own bearing of 5. Its top is at 250 and it is
        // 300 high, so its lower edge hangs at -50.
        EXPECT_EQ(Corner(text, 1), Vec3D(305.0f, -50.0f, 0.0f));
        // The second line starts one line height down, shifted against the widest line.
        EXPECT_EQ(Corner(text, 3), Vec3D(10.0f + c.secondLineShift, -512.0f, 0.0f));
    }
}

TEST_F(Text3DRendererTest, GlyphQuadsCarryTheirCornersTextureCoordinatesAndAFlatNormal)
{
    const Text3DRenderer text = Laid("A", 512.0f, TextAlignment::LeftAlign);
    ASSERT_EQ(text.vertices.size(), 6u);
    // Each row is x, y, u, v. The two triangles share the diagonal from the upper left to the
    // lower right corner; the left edge is the bearing of 10, the right edge 10 + 200, and v runs
    // from 0 at the top to 1 at the bottom.
    const float expected[6][4] = {{10, 400, 0, 0}, {10, 0, 0, 1}, {210, 0, 1, 1},
                                  {10, 400, 0, 0}, {210, 0, 1, 1}, {210, 400, 1, 0}};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        const Vertex& v = text.vertices[i];
        EXPECT_EQ(v.position, Vec3D(expected[i][0], expected[i][1], 0.0f));
        EXPECT_EQ(v.texCoords.x, expected[i][2]);
        EXPECT_EQ(v.texCoords.y, expected[i][3]);
        EXPECT_EQ(v.normal, Vec3D(0.0f, 0.0f, 1.0f));
        EXPECT_EQ(v.tangent, Vec3D(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(v.m_boneId[0] + v.m_boneId[3], 0u);
        EXPECT_EQ(v.m_weight[0], 0.0f);
    }
}

TEST_F(Text3DRendererTest, LineWidthsTruncateToWholeUnits)
{
    // fontSize 12: advances 7.03 and 2.34 measure 7 and 2, so the lines are 9 and 7 wide; the
    // second baseline lies one fontSize down.
    const Text3DRenderer twelve = Laid("AB\nA", 12.0f, TextAlignment::CenterAlign);
    const float scale = 12.0f / 512.0f;
    // The shift is half the difference of the truncated widths, (9 - 7) / 2 = 1. Exact widths
    // would give about 1.17.
    EXPECT_FLOAT_EQ(Corner(twelve, 3).x, 10.0f * scale + 1.0f);
    EXPECT_FLOAT_EQ(Corner(twelve, 3).y, -12.0f);
    // The pen itself is not truncated.
    EXPECT_FLOAT_EQ(Corner(twelve, 1).x, 5.0f * scale + 300.0f * scale);

    // At fontSize 0.5 every advance measures 0: no line is shifted, whatever the alignment.
    for (TextAlignment alignment : {TextAlignment::CenterAlign, TextAlignment::RightAlign})
    {
        const Text3DRenderer tiny = Laid("AB\nA", 0.5f, alignment);
        EXPECT_FLOAT_EQ(Corner(tiny, 3).x, 10.0f * 0.5f / 512.0f);
        EXPECT_FLOAT_EQ(Corner(tiny, 3).y, -0.5f);
    }
}

TEST_F(Text3DRendererTest, ARefusedCharacterKeepsTheOldGlyphs)
{
    Text3DRenderer text = Laid("AB", 512.0f, TextAlignment::LeftAlign);
    const std::vector<Vertex> before = text.vertices;
    // The text is looked up byte by byte, so a two-byte UTF-8 character is refused at its first
    // byte, after the A before it was already found.
    const std::string twoBytes = "A\xC3\xA9";
    try
    {
        text.setText(twoBytes);
        // Reached only if nothing was thrown. FAIL also leaves the test, so the checks below run
        // only after a refusal.
        FAIL() << "a byte above 127 has no glyph";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "Trying to print non-existent character [\xC3]");
    }
    // The string is stored before the layout is tried. After a refusal the text is therefore the
    // new one, while glyphs and vertices still describe "AB".
    EXPECT_EQ(text.text, twoBytes);
    ASSERT_EQ(text.glyphs.size(), 2u);
    EXPECT_EQ(text.glyphs[1]->character, 'B');
    ASSERT_EQ(text.vertices.size(), before.size());
    // Vertex 7 is the lower-left corner of the second glyph, so B's quad itself is unchanged and
    // not merely the number of vertices.
    EXPECT_EQ(text.vertices[7].position, before[7].position);

    // A font the library never loaded has no glyph at all.
    Font unknown;
    unknown.fontName = "data/fonts/missing.ttf";
    text.font = &unknown;
    EXPECT_THROW(text.setText("A"), std::runtime_error);
    EXPECT_EQ(text.glyphs.size(), 2u);

    // Without a font the text is kept and nothing is laid out; empty text empties the geometry.
    text.font = nullptr;
    text.setText("anything");
    EXPECT_EQ(text.text, "anything");
    EXPECT_EQ(text.glyphs.size(), 2u);
    text.font = font;
    text.setText("");
    EXPECT_TRUE(text.glyphs.empty());
    EXPECT_TRUE(text.vertices.empty());
}

TEST_F(Text3DRendererTest, LayoutEditsRebuildAndOtherEditsWait)
{
    Text3DRenderer text = Laid("A", 512.0f, TextAlignment::LeftAlign);
    ClassMemberVarData member;
    // A plain assignment rebuilds nothing; the callback decides by the member's name. After
    // "diffuse" the quad is still the one laid out at 512, after "fontSize" it is laid out at half
    // the size and the bearing of 10 becomes 5.
    text.fontSize = 256.0f;
    member.name = "diffuse";
    text.editorVarCallback(member);
    EXPECT_EQ(Corner(text, 0).x, 10.0f);
    member.name = "fontSize";
    text.editorVarCallback(member);
    EXPECT_EQ(Corner(text, 0).x, 5.0f);
}

TEST_F(Text3DRendererTest, TheStoredTextReadsBackAsItWasWritten)
{
    struct EscapeCase
    {
        const char* name;
        std::string text;
        std::string stored;
    };
    // A newline is stored as a backslash and an n, and a real backslash is doubled so that the two
    // cannot be confused. In the last row a backslash and a newline become three backslashes and
    // an n, which read back in pairs from the left.
    const EscapeCase cases[] = {
        {"a newline", "A\nB", "A\\nB"},
        {"a literal backslash and n", "A\\nB", "A\\\\nB"},
        {"a final backslash", "A\\", "A\\\\"},
        {"both", "\\\n", "\\\\\\n"},
    };
    ScratchFolder folder;
    // These bytes are no font, so the glyphs of the text read below have to come from the library
    // entry that SetUp made.
    ScratchFolder::Write(fontPath, "not read without a renderer");
    for (const EscapeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Text3DRenderer text = Laid(c.text, 512.0f, TextAlignment::LeftAlign);
        DataObject element;
        text.onSerialize(element);
        EXPECT_EQ(element.get("text", ""), c.stored);
        EXPECT_EQ(element.get("font", ""), fontPath);
        EXPECT_FALSE(element.exists("dissolveTexture"));

        Text3DRenderer read;
        read.onUnserialize(element);
        EXPECT_EQ(read.text, c.text);
        ASSERT_NE(read.font, nullptr);
        EXPECT_EQ(read.glyphs.size(), c.text.size());
    }

    // Texts stored before backslashes were doubled read as they did, a lone backslash kept.
    DataObject older;
    // The stored characters are A, backslash, n, B, backslash. The pair becomes a newline; the
    // last backslash has nothing after it and stays.
    older.set("text", "A\\nB\\");
    Text3DRenderer read;
    read.onUnserialize(older);
    EXPECT_EQ(read.text, "A\nB\\");
}

TEST_F(Text3DRendererTest, ALoadedTextWhoseCharacterIsMissingFailsTheLoad)
{
    ScratchFolder folder;
    ScratchFolder::Write(fontPath, "not read without a renderer");
    DataObject element;
    element.set("font", fontPath);
    // The fixture has no glyph for Z. The exception passes through onUnserialize, yet the text was
    // already assigned and remains.
    element.set("text", "AZ");
    Text3DRenderer read;
    EXPECT_THROW(read.onUnserialize(element), std::runtime_error);
    EXPECT_EQ(read.text, "AZ");
}

TEST_F(Text3DRendererTest, JoinsTheRendererOnceAndARefusedWakeLeavesNoTrace)
{
    // Counts the entries instead of looking for one, so a component listed twice shows up as 2.
    const auto listed = [this](const Text3DRenderer* text) {
        const auto& list = Renderer().m_text3DRendererComp;
        return std::count(list.begin(), list.end(), text);
    };
    GameObject* owner = Object("sign");
    Text3DRenderer prototype;
    prototype.font = font;
    // Assigned directly, so the prototype itself has no glyphs. The two found on the added
    // component were laid out while it was being added.
    prototype.text = "AB";
    auto* text = static_cast<Text3DRenderer*>(owner->AddComponent(prototype));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(listed(text), 1);
    EXPECT_EQ(text->glyphs.size(), 2u);
    Call(text, "VirtualOnAwake");
    EXPECT_EQ(listed(text), 1);
    Call(text, "VirtualOnDestroy");
    EXPECT_EQ(listed(text), 0);

    // The wake's refusal discards the component before it is ever listed for a draw.
    GameObject* other = Object("bad sign");
    prototype.text = "AZ";
    EXPECT_EQ(other->AddComponent(prototype), nullptr);
    EXPECT_TRUE(Renderer().m_text3DRendererComp.empty());
    EXPECT_EQ(other->GetComponent<Text3DRenderer>(), nullptr);
}

TEST_F(Text3DRendererTest, ACopyKeepsTheLayoutButNotTheGLObjects)
{
    Text3DRenderer text = Laid("AB", 512.0f, TextAlignment::RightAlign);
    text.vao = 11;
    text.emissiveTexture = 12;
    Text3DRenderer copy(text);
    // Two components naming the same GL objects would both be responsible for them, so a copy
    // starts with none.
    EXPECT_EQ(copy.vao, 0u);
    EXPECT_EQ(copy.emissiveTexture, 0u);
    EXPECT_EQ(copy.vertices.size(), 12u);
    // The elements are pointers, so equality means that the copy refers to the very same glyph
    // entries.
    EXPECT_EQ(copy.glyphs, text.glyphs);
    EXPECT_EQ(copy.textAlignment, TextAlignment::RightAlign);
    // The numbers name no real GL objects and are taken back before the destructor of text can see
    // them.
    text.vao = 0;
    text.emissiveTexture = 0;
}
} // namespace
