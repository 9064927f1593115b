#pragma once

class Canvas;
class Texture;
union Color;
union Mtx44;
union Vec2D;

// Draws the canvas system's unit quad with SDR_SPRITE2D: texture's pixel size scaled by the
// world matrix, centred at position (canvas pixels from the screen's centre). The z
// translation is kept only when keepZ is set. Does nothing without a GL renderer.
void DrawFlatQuad(const Mtx44& world, const Vec2D& position, const Texture& texture, const Color& color, bool flipX,
                  const Canvas& canvas, bool keepZ);
// Lets go of the picture kept of the last quad that covered its whole target (drawn again with
// the same texture, transform, colour and target, it is copied back rather than drawn).
void ReleaseKeptFlatQuad();
// Source-alpha blending for colour, one and one minus source alpha for alpha.
void UseWidgetBlending();
// Whether the unit quad under transform (row-major, to clip space) shows a texture of
// textureWidth by textureHeight texels over a viewport of the given pixels with every texel
// wider and taller than a pixel and no turn or perspective: each pixel then samples the
// texture's first level with its magnification filter, whatever the minification filter says.
bool QuadOnlyMagnifies(const Mtx44& transform, int textureWidth, int textureHeight, int viewportWidth,
                       int viewportHeight);
