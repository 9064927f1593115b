#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/components/canvaswidget.h"
#include "vesperengines/components/textalignment.h"

#include <cstdint>
#include <list>
#include <string>

class Font;
struct FontGlyph;

// Stored only.
enum class DrawMode : std::uint8_t
{
    LocalPosition = 0,
    ScreenPosition = 1,
};
VESPER_ENUM_NAME(DrawMode);

// Stored only.
enum class RendererType : std::uint8_t
{
    SpriteText = 0,
    UIText = 1,
};
VESPER_ENUM_NAME(RendererType);

// Text drawn with a font of the canvas system: size, colour, alignment and word wrapping in
// a bounding width; newlines break lines.
class TextRenderer : public CanvasWidget
{
public:
    TextRenderer() = default;
    TextRenderer(const TextRenderer&) = default;
    TextRenderer& operator=(const TextRenderer&) = default;
    ~TextRenderer() override = default;

    void editorVarCallback(const ClassMemberVarData& member) override;

    void render(Canvas* canvas) override;
    void setColor(float r, float g, float b, float a) override;

    // Lays out the glyphs of text (text itself is not stored); nothing without a font path.
    // Throws for a byte the font has no glyph for, keeping the previous glyphs.
    void setText(const std::string& value);
    void setFont(const std::string& path);
    void setFontSize(const float& size) { fontSize = size; }
    // TopAlign and BottomAlign become LeftAlign.
    void setHorizontalAlignment(const TextAlignment& alignment);
    // LeftAlign and RightAlign become TopAlign.
    void setVerticalAlignment(const TextAlignment& alignment);
    void setBoundingBox(const Vec2D& box) { boundingBox = box; }
    void setBoundingBox(float x, float y) { boundingBox = Vec2D(x, y); }
    void setDrawmode(const DrawMode& mode) { drawMode = mode; }
    void setRendererMode(const RendererType& type) { rendererType = type; }
    void toggleDrawmode();
    // Left to centre, centre to right, anything else to left.
    void toggleAlignment();
    std::string alignmentToString() const;
    std::string drawModeToString() const;
    std::string rendererTypeToString() const;
    void setColour(const Color& c) { color = c; }
    void setColour(float r, float g, float b, float a) { color = Color(r, g, b, a); }

    TextAlignment GetHorizontalAlignment() const { return horizontalAlignment; }
    TextAlignment GetVerticalAlignment() const { return verticalAlignment; }
    const std::string& GetFontPath() const { return fontPath; }
    float GetFontSize() const { return fontSize; }

    // The laid-out characters; they point into the canvas system's font library.
    std::list<FontGlyph*> glyphs;

private:
    friend struct CanvasTypeRegistration;

    void onSerialize(DataObject& element) override;
    void onUnserialize(const DataObject& element) override;
    void VirtualOnStart() override;
    void VirtualOnDestroy() override;

public:
    // Registered private; public here for the plug-in and the data tool, as the slider's are.
    Vec2D boundingBox{0.0f, 0.0f};
    DrawMode drawMode = DrawMode::LocalPosition;
    RendererType rendererType = RendererType::SpriteText;
    float fontSize = 512.0f;
    TextAlignment horizontalAlignment = TextAlignment::LeftAlign;
    TextAlignment verticalAlignment = TextAlignment::CenterAlign;
    std::string fontPath;
    Font* font = nullptr;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string text;

    VESPER_ALLOCATION_FAMILY(TextRenderer, "class TextRenderer");
};
