/*
 * Lays a string out as pointers to glyphs and draws them as textured quads on a canvas. setText
 * looks each character up in CanvasSystem::fontLibrary under fontPath and keeps the pointers in
 * glyphs; render walks that list, cuts it into lines, aligns each line and draws one quad per
 * glyph. setFont has to come before setText, because the path it stores is the key of the lookup.
 * The text member is what gets saved, in escaped form, and VirtualOnStart lays it out after
 * loading.
 */
#include "vesperengines/components/textrenderer.h"

#include "systems/core/debug/debug.h"
#include "systems/core/debug/exceptionmessage.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/font.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/uniformlocation.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/textescape.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <stdexcept>
#include <vector>

namespace
{
// A glyph's advance in whole pixels times the scale, cut to a whole number.
float AdvanceOf(const FontGlyph& glyph, float scale)
{
    // Measuring and drawing both go through this, so a line's width matches what is drawn. An
    // advance of 1300 is 20 whole pixels, and at scale 0.33 the 6.6 is cut to 6.
    return static_cast<float>(static_cast<int>(static_cast<float>(glyph.advance >> 6) * scale));
}
} // namespace

// [SECTION] Life

void TextRenderer::VirtualOnStart()
{
    ClaimWidgetSlot("No multiple renderers allowed");
    if (!InLevel())
        return;
    // A parent equal to the object itself counts as no parent, here and again below.
    GameObject* object = GetGameObject();
    GameObject* parent = object->GetParent();
    const bool hasParent = parent != nullptr && parent != object;
    if (hasParent)
        CanvasIdSlot(*object) = CanvasIdSlot(*parent);
    // A negative id means no canvas was inherited, so the object has to attach itself; otherwise
    // it joins the parent's widget, if there is one.
    if (CanvasIdSlot(*object) < 0)
        AttachToCanvas();
    else if (hasParent)
        if (CanvasWidget* above = parent->GetComponent<CanvasWidget>())
            above->insertWidget(this);
    // The parent is read again so that the id follows the hierarchy as it stands after
    // AttachToCanvas.
    parent = object->GetParent();
    if (parent != nullptr && parent != object)
        CanvasIdSlot(*object) = static_cast<std::int32_t>(parent->getID());
    setFont(fontPath);
    // A text that cannot be laid out keeps the component (a later save still holds it).
    try
    {
        setText(text);
    }
    catch (const std::exception& error)
    {
        const std::string message = ExceptionMessage(error);
        Debug::Log(Debug::Warning, message.c_str(), "TextRenderer::VirtualOnStart", __FILE__, __LINE__);
    }
}

void TextRenderer::VirtualOnDestroy()
{
    if (InLevel())
        DetachFromTree(children);
}

// [SECTION] Settings

void TextRenderer::setFont(const std::string& path)
{
    // Only the font and its path change here. The laid-out glyphs still belong to the former font
    // until setText runs again.
    font = AssetEngine::Load<Font>(path);
    fontPath = path;
}

void TextRenderer::setText(const std::string& value)
{
    if (fontPath.empty())
        return;
    // Looked up exactly as written: an entry without glyphs is made for a path never loaded.
    FontFaceData& face = CanvasSystem::fontLibrary[fontPath];
    // Built aside and moved in at the end, so a character without a glyph throws and leaves the
    // former layout whole. A newline is looked up like the others and needs an entry too.
    std::list<FontGlyph*> laidOut;
    for (char c : value)
    {
        auto found = face.glyphs.find(c);
        if (found == face.glyphs.end())
            throw std::runtime_error(std::string("Trying to print non-existent character [") + c + "]");
        laidOut.push_back(&found->second);
    }
    glyphs = std::move(laidOut);
}

void TextRenderer::setHorizontalAlignment(const TextAlignment& alignment)
{
    // Top and bottom have no meaning on this axis and become left; left, center and right pass
    // through.
    horizontalAlignment =
        alignment == TextAlignment::TopAlign || alignment == TextAlignment::BottomAlign ? TextAlignment::LeftAlign
                                                                                       : alignment;
}

void TextRenderer::setVerticalAlignment(const TextAlignment& alignment)
{
    // The mirror case: left and right become top, while center is valid on both axes.
    verticalAlignment =
        alignment == TextAlignment::LeftAlign || alignment == TextAlignment::RightAlign ? TextAlignment::TopAlign
                                                                                       : alignment;
}

void TextRenderer::toggleDrawmode()
{
    drawMode = drawMode == DrawMode::LocalPosition ? DrawMode::ScreenPosition : DrawMode::LocalPosition;
}

void TextRenderer::toggleAlignment()
{
    if (horizontalAlignment == TextAlignment::LeftAlign)
        horizontalAlignment = TextAlignment::CenterAlign;
    else if (horizontalAlignment == TextAlignment::CenterAlign)
        horizontalAlignment = TextAlignment::RightAlign;
    else
        horizontalAlignment = TextAlignment::LeftAlign;
}

std::string TextRenderer::alignmentToString() const
{
    if (horizontalAlignment == TextAlignment::LeftAlign)
        return "Left Align";
    if (horizontalAlignment == TextAlignment::CenterAlign)
        return "Center Align";
    return "Right Align";
}

std::string TextRenderer::drawModeToString() const
{
    return drawMode == DrawMode::LocalPosition ? "Local Position" : "Screen Position";
}

std::string TextRenderer::rendererTypeToString() const
{
    return rendererType == RendererType::SpriteText ? "Sprite Text" : "UI Text";
}

void TextRenderer::setColor(float r, float g, float b, float a)
{
    color = Color(r, g, b, a);
}

void TextRenderer::editorVarCallback(const ClassMemberVarData&)
{
    // The editor may have changed the font pointer directly, so the path is taken from it and the
    // text laid out anew. With no font the old glyphs stay in the list, but render returns before
    // using them.
    if (font != nullptr)
    {
        fontPath = font->GetFilePath();
        setText(text);
    }
    else
        fontPath.clear();
    // Feeding the current values back through the setters replaces those that belong to the other
    // axis.
    setHorizontalAlignment(horizontalAlignment);
    setVerticalAlignment(verticalAlignment);
    ResortInParent();
}

// [SECTION] The "text" element

void TextRenderer::onSerialize(DataObject& element)
{
    DataObject& child = element.createChild();
    child.name = "text";
    child.set("value", TextEscape::Escape(text));
}

void TextRenderer::onUnserialize(const DataObject& element)
{
    // The element replaces whatever the object held (a copy made from a prototype included).
    std::string read;
    // Several "text" children are joined in order, and none at all leaves the text empty. The
    // glyphs are not rebuilt here.
    for (const DataObject* child : element.getChildren())
        if (child != nullptr && child->name == "text")
            read += TextEscape::Unescape(child->get("value", ""));
    text = read;
}

// [SECTION] Drawing

void TextRenderer::render(Canvas* canvas)
{
    if (font == nullptr || canvas == nullptr || !GraphicEngine::HasGLObjects())
        return;
    // Uses find, not the index operator, so that drawing never adds an empty entry. A VAO of 0
    // means there is nothing to draw with.
    auto entry = CanvasSystem::fontLibrary.find(fontPath);
    if (entry == CanvasSystem::fontLibrary.end() || entry->second.VAO == 0)
        return;
    const FontFaceData& face = entry->second;
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    renderer->_UseShader(SDR_FONT);
    const Shader& shader = renderer->m_shaderMap[SDR_FONT];
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Coordinates run from minus to plus the working resolution, which is why world positions are
    // doubled below. At a width of 1920, world x 960 becomes 1920 and lands on 1.0, the right
    // edge.
    const float projection[16] = {1.0f / canvas->workingResolution.x, 0, 0, 0, 0, 1.0f / canvas->workingResolution.y,
                                  0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static UniformLocation projectionLocation("projection");
    static UniformLocation textColorLocation("textColor");
    glUniformMatrix4fv(projectionLocation.In(shader), 1, GL_TRUE, projection);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(face.VAO);
    glUniform4f(textColorLocation.In(shader), color.r, color.g, color.b, color.a);

    const Transform* t = GetGameObject()->GetTransform();
    const float sx = fontSize * t->GetLocalScale().x / 512.0f;
    const float sy = fontSize * t->GetLocalScale().y / 512.0f;
    const float x0 = 2.0f * t->GetWorldPosition().x;
    float y = 2.0f * t->GetWorldPosition().y;
    // The shift is a quarter of the font size, whatever the local scale or the number of lines.
    if (verticalAlignment == TextAlignment::TopAlign)
        y += fontSize / 4.0f;
    else if (verticalAlignment == TextAlignment::BottomAlign)
        y -= fontSize / 4.0f;
    // The 512 cancels out: font size 64 at local scale 2 gives sy 0.25 and a line height of 128.
    const float lineHeight = 512.0f * sy;
    const float wrap = boundingBox.x;

    // The list is copied to a vector because wrapping has to step back and reread glyphs by index.
    const std::vector<FontGlyph*> all(glyphs.begin(), glyphs.end());
    std::size_t i = 0;
    while (i < all.size())
    {
        std::size_t end = i;
        float width = 0.0f;
        // Without a positive box width, lines break only at newlines.
        if (wrap <= 0.0f)
        {
            for (; end < all.size() && all[end]->character != '\n'; ++end)
                width += AdvanceOf(*all[end], sx);
        }
        else
        {
            // The width is tested before the next glyph is added, so the line can overshoot. With
            // wrap 100 and advances of 30 it takes four glyphs and measures 120.
            for (; end < all.size() && width < wrap && all[end]->character != '\n'; ++end)
                width += AdvanceOf(*all[end], sx);
            if (width >= wrap)
            {
                std::size_t space = end;
                for (std::size_t k = i; k < end; ++k)
                    if (all[k]->character == ' ')
                        space = k;
                // A space at the line's start is kept, so every line takes at least one glyph.
                if (space != end && space > i)
                {
                    // The part from the last space on moves to the next line, space included. For
                    // "ab cd" with advances of 30 and wrap 100, the first pass ends after c at
                    // 120; the tail is 60, so the line becomes "ab" with width 60.
                    float tail = 0.0f;
                    for (std::size_t k = space; k < end; ++k)
                        tail += AdvanceOf(*all[k], sx);
                    // A tail as wide as the box would not fit the next line either, so the
                    // overshooting break is kept.
                    if (tail < wrap)
                    {
                        end = space;
                        width -= tail;
                    }
                }
            }
        }

        float x = x0;
        if (horizontalAlignment == TextAlignment::CenterAlign)
            x = x0 - width / 2.0f;
        else if (horizontalAlignment == TextAlignment::RightAlign)
            x = x0 - width;
        for (std::size_t k = i; k < end; ++k)
        {
            const FontGlyph& g = *all[k];
            const float xpos = x + g.bearing.x * sx;
            // y is the baseline: the quad starts below it by the part of the glyph that hangs
            // under, 6 units for a height of 20 and a bearing of 14, before scaling.
            const float ypos = y - (g.size.y - g.bearing.y) * sy;
            const float w = g.size.x * sx;
            const float h = g.size.y * sy;
            // Both triangles run counterclockwise, as the culling set above demands. Texture v is
            // 0 at the top edge.
            const float quad[6][4] = {{xpos, ypos + h, 0.0f, 0.0f},    {xpos, ypos, 0.0f, 1.0f},
                                      {xpos + w, ypos, 1.0f, 1.0f},    {xpos, ypos + h, 0.0f, 0.0f},
                                      {xpos + w, ypos, 1.0f, 1.0f},    {xpos + w, ypos + h, 1.0f, 0.0f}};
            glBindBuffer(GL_ARRAY_BUFFER, face.VBO);
            // Every glyph overwrites the same 96 bytes, so each must be drawn before the next
            // upload.
            glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(quad), quad);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glBindTexture(GL_TEXTURE_2D, g.texture);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            x += AdvanceOf(g, sx);
        }
        i = end;
        // The newline is consumed without being drawn. Two in a row give an empty line, since the
        // second one starts a line of no glyphs and still moves y down.
        if (i < all.size() && all[i]->character == '\n')
            ++i;
        y -= lineHeight;
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}
