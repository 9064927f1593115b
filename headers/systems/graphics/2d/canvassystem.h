#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/primoraclass.h"

#include <map>
#include <string>

class Canvas;
class CanvasWidget;
class GameObject;
struct FT_LibraryRec_;
struct FT_FaceRec_;

// One rasterised character of a font.
struct FontGlyph
{
    char character = 0;
    // OpenGL name of the red-only glyph texture.
    unsigned int texture = 0;
    // Bitmap width and rows in pixels.
    Vec2D size;
    // Left and top bearing in pixels.
    Vec2D bearing;
    // Horizontal advance in 1/64 pixel.
    unsigned int advance = 0;
};

// One loaded font: its glyphs and the quad buffer its text is drawn with.
struct FontFaceData
{
    std::map<char, FontGlyph> glyphs;
    unsigned int VAO = 0;
    unsigned int VBO = 0;
};

// The static core of the 2D user interface: the canvases, the unit quad of the flat widgets,
// the fonts, the frame's focus navigation and drawing, and the switches menus and fades set.
class CanvasSystem : public PrimoraClass
{
public:
    // FreeType and the unit quad; called when the renderer is made.
    static void initialize();
    // Rasterises the font at path once (codes 0 to 127 at a pixel height of 512).
    static void loadFont(const std::string& path);
    static void start() { disabled = false; }
    // Releases FreeType.
    static void end();
    // The frame: widget updates, then the navigation keys act on overWidget.
    static void update();
    // Every running canvas draws its widgets into the bound framebuffer.
    static void render();
    // Forgets the canvases without touching them.
    static void unload() { canvases.clear(); }
    static void insertCanvas(Canvas* canvas);
    static void removeCanvas(int id) { canvases.erase(id); }
    static void setCurrWidget(CanvasWidget* widget);
    // The name of currWidget's object, or empty.
    static std::string getCurrWidget();
    // p in half-window units: (p.x / (W/2), p.y / (H/2), 0).
    static Vec3D getPosition(Vec3D p);
    // The given colour-grading table when on, the renderer's default table otherwise.
    static void toggleSaturation(unsigned int texture, bool on);

    // child's widget joins the tree below the widget of child's new parent object.
    static void ReparentWidget(GameObject& child);
    // A widget being freed stops being the focus.
    static void ForgetWidget(const CanvasWidget* widget);

    static std::map<int, Canvas*> canvases;
    static std::map<std::string, FontFaceData> fontLibrary;
    static FT_LibraryRec_* ft;
    static FT_FaceRec_* face;
    static unsigned int VAO;
    static unsigned int VBO;
    static unsigned int EBO;
    static float vertices[20];
    static unsigned int indices[6];
    // The widget a click activates: the one under the mouse, or focused without mouse movement.
    static CanvasWidget* currWidget;
    // The widget in its hover state, which receives the navigation keys.
    static CanvasWidget* overWidget;
    // Set during the update by every button and checkbox; the keys act only then.
    static bool running;
    // The whole UI is frozen.
    static bool disabled;
    // A slider node is being dragged: buttons and checkboxes ignore the mouse.
    static bool overriding;
    static Vec2D prevMousePos;

    VESPER_ALLOCATION_FAMILY(CanvasSystem, "class CanvasSystem");
};
