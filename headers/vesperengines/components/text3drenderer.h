#pragma once

#include "systems/core/math/color.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/graphics/vertex.h"
#include "vesperengines/component.h"
#include "vesperengines/components/textalignment.h"

#include <cstdint>
#include <string>
#include <vector>

class DataObject;
class Font;
class Shader;
class Texture;
struct ClassMemberVarData;
struct FontGlyph;

// Text as geometry in the scene: one quad per character in the owner's local x-y plane, drawn
// into the G-buffer like a model and, when asked, into the shadow maps. The glyphs come from the
// canvas system's font library, the same tables the 2D text widgets use.
class Text3DRenderer : public Component
{
public:
    Text3DRenderer() = default;
    // Copies settings, text and layout; the GL objects stay with the source (a copy has none).
    Text3DRenderer(const Text3DRenderer& other);
    // Releases this renderer's own GL objects first.
    Text3DRenderer& operator=(const Text3DRenderer& other);
    ~Text3DRenderer() override;

    // Stores value and, with a font, rebuilds glyphs and geometry. Throws std::runtime_error
    // for a character the font has none for, keeping the previous glyphs and geometry.
    void setText(const std::string& value);
    // Lays the glyphs out (line height fontSize, lines aligned to the widest) and uploads them.
    void updateVBO();
    // The shadow pass: draws the glyphs with the shadow program when castsShadow.
    void RenderPrepass(const Shader& shader);
    // The geometry pass: draws the glyphs with the model program.
    void Render(const Shader& shader);
    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    // Rebuilds after an edit of "text", "font", "fontSize" or "textAlignment".
    void editorVarCallback(const ClassMemberVarData& member) override;
    void onSerialize(DataObject& element) override;
    void onUnserialize(const DataObject& element) override;

    // Newline starts a new line.
    std::string text;
    // Not owned.
    Font* font = nullptr;
    // Noise for the dissolve effect; not owned.
    Texture* dissolveTexture = nullptr;
    // Line height in world units.
    float fontSize = 12.0f;
    // Only CenterAlign and RightAlign move lines.
    TextAlignment textAlignment = TextAlignment::CenterAlign;
    bool castsShadow = false;
    Color ambient{1.0f, 1.0f, 1.0f, 1.0f};
    // Fills the 1 x 1 emissive texture at every draw.
    Color emissiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    float emissive = 0.0f;
    // 0 fully shown, 1 dissolved.
    float dissolve = 0.0f;
    std::int32_t dissolveEdgeCount = 0;
    Color dissolveEdgeColor{1.0f, 1.0f, 1.0f, 1.0f};
    // GL names, 0 until the wake: 1 x 1 RGB float textures of emissiveColor and of black (the
    // text's light map), the vertex array and the glyph quads.
    unsigned int emissiveTexture = 0;
    unsigned int lightMapTexture = 0;
    unsigned int vao = 0;
    unsigned int vbo = 0;
    // Six a glyph; glyph i owns vertices 6i to 6i + 5.
    std::vector<Vertex> vertices;
    // One per character of text, pointing into the font library (not owned).
    std::vector<FontGlyph*> glyphs;

private:
    friend struct RenderComponentTypeRegistration;

    // Fills vertices from glyphs; needs no GL.
    void LayOut();
    // Deletes the GL objects this renderer made and clears their names.
    void ReleaseGL();
    // Enabled, owner active in the hierarchy, with a font and text.
    bool Drawable() const;

    VESPER_ALLOCATION_FAMILY(Text3DRenderer, "class Text3DRenderer");
};
