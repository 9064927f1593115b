// The text renderer without drawing: alignment setters, the saved "text" element through a
// level file, and a text that cannot be laid out at its start.

#include "canvasfixture.h"

#include "systems/core/serialization/serializer.h"
#include "vesperengines/components/panel.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"

using namespace canvastest;

namespace
{
// Each setter takes the shared TextAlignment type but stores only values of its own axis, so a
// value of the other axis has to end up as something valid.
TEST(TextRendererSettingsTest, AlignmentSettersKeepEachAxisToItsOwnValues)
{
    TextRenderer text;
    EXPECT_EQ(text.GetFontSize(), 512.0f);
    EXPECT_EQ(text.GetVerticalAlignment(), TextAlignment::CenterAlign);
    text.setHorizontalAlignment(TextAlignment::TopAlign);
    EXPECT_EQ(text.GetHorizontalAlignment(), TextAlignment::LeftAlign);
    text.setHorizontalAlignment(TextAlignment::RightAlign);
    EXPECT_EQ(text.GetHorizontalAlignment(), TextAlignment::RightAlign);
    EXPECT_EQ(text.alignmentToString(), "Right Align");
    // Toggling steps through the horizontal values and wraps: RightAlign goes to LeftAlign, then
    // to CenterAlign. The label from alignmentToString follows the horizontal axis.
    text.toggleAlignment();
    EXPECT_EQ(text.GetHorizontalAlignment(), TextAlignment::LeftAlign);
    text.toggleAlignment();
    EXPECT_EQ(text.alignmentToString(), "Center Align");
    // The vertical axis started at CenterAlign, so ending at TopAlign shows that a value of the
    // horizontal axis is replaced and not merely ignored.
    text.setVerticalAlignment(TextAlignment::RightAlign);
    EXPECT_EQ(text.GetVerticalAlignment(), TextAlignment::TopAlign);
    text.setVerticalAlignment(TextAlignment::BottomAlign);
    EXPECT_EQ(text.GetVerticalAlignment(), TextAlignment::BottomAlign);
    EXPECT_EQ(text.drawModeToString(), "Local Position");
    text.toggleDrawmode();
    EXPECT_EQ(text.drawModeToString(), "Screen Position");
    EXPECT_EQ(text.rendererTypeToString(), "Sprite Text");
    // Without a font path nothing is laid out, and nothing throws.
    text.setText("anything");
    EXPECT_TRUE(text.glyphs.empty());
}

// Saving has to keep a real line break apart from a backslash followed by the letter n, and must
// survive a backslash as the very last character.
TEST_F(CanvasTest, TextWithNewlinesAndABackslashRoundTripsThroughALevelFile)
{
    GameObject* object = ObjectAt("Title", 0.0f, 0.0f);
    TextRenderer prototype;
    // In memory this is a newline after "Quill", then a backslash and an n before " end", then one
    // closing backslash. Without escaping the backslash itself, the middle pair would come back as
    // a line break.
    prototype.text = "Quill\nmere \\n end\\";
    ASSERT_NE(object->AddComponent(prototype), nullptr);
    ASSERT_TRUE(Serializer::saveLevelToFile(level, "title.vpl"));

    Level* read = nullptr;
    ASSERT_TRUE(Serializer::loadLevelFile(read, "title.vpl"));
    ASSERT_NE(read, nullptr);
    std::vector<TextRenderer*> texts;
    // A started widget may sit below an automatically made "Canvas" object, so the whole tree is
    // searched with an explicit stack instead of looking only at the root's direct children.
    std::vector<GameObject*> pending{&read->root};
    while (!pending.empty())
    {
        GameObject* current = pending.back();
        pending.pop_back();
        for (TextRenderer* t : current->GetComponents<TextRenderer>())
            texts.push_back(t);
        for (GameObject* child : current->GetChildrens())
            pending.push_back(child);
    }
    // This must stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->text, "Quill\nmere \\n end\\");
    // The loaded level is a second one beside the fixture's, and the test has to free it.
    delete read;
}

TEST_F(CanvasTest, ATextThatCannotBeLaidOutIsKeptAndLogged)
{
    GameObject* object = ObjectAt("Title", 0.0f, 0.0f);
    TextRenderer prototype;
    prototype.setFont("fonts/missing.ttf");
    // The text goes straight into the field and not through setText, so the failing layout happens
    // when the component starts.
    prototype.text = "Hi";
    // Emptied first, so that a match below can only come from the start of this component.
    Debug::logList.clear();
    auto* text = static_cast<TextRenderer*>(object->AddComponent(prototype));
    ASSERT_NE(text, nullptr);
    bool logged = false;
    for (const auto* entry : Debug::logList)
        logged = logged || entry->text.find("Trying to print non-existent character [H]") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(text->GetFontPath(), "fonts/missing.ttf");
    EXPECT_EQ(object->GetParent()->GetName(), "Canvas");
    // The same failure that is only logged at the start reaches the caller as an exception when
    // the text is set later.
    EXPECT_THROW(text->setText("H"), std::runtime_error);
    // The font library is shared state that outlives this test, so the entry for the missing font
    // is taken out again.
    CanvasSystem::fontLibrary.erase("fonts/missing.ttf");
}

TEST_F(CanvasTest, PanelsAndSpritesJoinTheTreeAndRefuseASecondWidget)
{
    GameObject* panelObject = ObjectAt("Backdrop", 0.0f, 0.0f);
    auto* panel = panelObject->AddComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    auto* canvas = panelObject->GetParent()->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(panel->GetParentWidget(), canvas);
    // The panel already fills the object's one widget slot, so the call answers null and the
    // reason goes to the log.
    EXPECT_EQ(panelObject->AddComponent<SpriteRenderer2D>(), nullptr);
    bool logged = false;
    for (const auto* entry : Debug::logList)
        logged = logged || entry->text.find("No multiple renderers allowed") != std::string::npos;
    EXPECT_TRUE(logged);

    GameObject* iconObject = ObjectAt("Icon", 0.0f, 0.0f);
    // The parent is set before the sprite is added, so the sprite finds the panel above it at its
    // start and joins that instead of getting a canvas of its own.
    iconObject->SetParent(panelObject);
    auto* icon = iconObject->AddComponent<SpriteRenderer2D>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetParentWidget(), panel);
    EXPECT_EQ(panel->widgets.at(0), std::list<CanvasWidget*>{icon});
    EXPECT_EQ(icon->getCanvas(), canvas);

    // A panel on an object that already holds a widget is refused with its own message.
    GameObject* busy = ObjectAt("Busy", 0.0f, 0.0f);
    busy->AddComponent<Button>();
    EXPECT_EQ(busy->AddComponent<Panel>(), nullptr);
    // The log still holds the earlier refusal, but the text searched for here is a different one,
    // so the old entry cannot satisfy it.
    logged = false;
    for (const auto* entry : Debug::logList)
        logged = logged || entry->text.find("Only one panel or widget per gameobject!") != std::string::npos;
    EXPECT_TRUE(logged);

    // Destroy only queues the object; the sprite leaves the panel's list when the queue is worked
    // off. The layer's entry itself stays, since at(0) would throw without it.
    GameObject::Destroy(iconObject);
    game->DestroyQueuedObjects();
    EXPECT_TRUE(panel->widgets.at(0).empty());
}
} // namespace
