/*
 * Runs the canvas interface: it keeps the canvases by object ID, updates and renders them, and
 * turns keyboard, pad and mouse input into at most one call per frame on the focused widget. The
 * update clears the running flag before the canvases run and reads it together with overWidget
 * afterwards, so input reaches a widget only if the flag was set during that pass. A shared quad
 * and one texture per glyph are built once and kept until end() releases them. The focus pointers
 * are raw, so a widget that goes away must be reported through ForgetWidget.
 */
#include "systems/graphics/2d/canvassystem.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/2d/flatquad.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/gamepad.h"
#include "systems/input/input.h"
#include "systems/input/inputprofile.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/gameobject.h"

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>

FT_LibraryRec_* CanvasSystem::ft = nullptr;
FT_FaceRec_* CanvasSystem::face = nullptr;
unsigned int CanvasSystem::VAO = 0;
unsigned int CanvasSystem::VBO = 0;
unsigned int CanvasSystem::EBO = 0;
// Unit quad around the origin, five floats per corner: x, y, z, then u, v. The corners run bottom
// left, bottom right, top left, top right, and the indices below count on that order.
float CanvasSystem::vertices[20] = {
    -0.5f, -0.5f, 0.0f, 0.0f, 0.0f, //
    0.5f,  -0.5f, 0.0f, 1.0f, 0.0f, //
    -0.5f, 0.5f,  0.0f, 0.0f, 1.0f, //
    0.5f,  0.5f,  0.0f, 1.0f, 1.0f,
};
// Two triangles sharing the diagonal from corner 0 to corner 3, both wound counter-clockwise.
unsigned int CanvasSystem::indices[6] = {0, 1, 3, 0, 3, 2};
CanvasWidget* CanvasSystem::currWidget = nullptr;
CanvasWidget* CanvasSystem::overWidget = nullptr;
bool CanvasSystem::running = false;
bool CanvasSystem::disabled = false;
bool CanvasSystem::overriding = false;
Vec2D CanvasSystem::prevMousePos;

// [SECTION] Set-up and fonts

void CanvasSystem::initialize()
{
    // Each half can be repeated without harm: FreeType is opened only while ft is null, and the
    // quad is built only while VAO is 0. A call made before the GL context exists can therefore be
    // followed by one that builds the quad.
    if (ft == nullptr && FT_Init_FreeType(&ft) != 0)
    {
        ft = nullptr;
        Debug::Log(Debug::Message, "Could not initialize FreeType.", "CanvasSystem::initialize", __FILE__, __LINE__);
    }
    if (!HasGLContext() || VAO != 0)
        return;
    glGenVertexArrays(1, &VAO);
    glGenBuffers(1, &VBO);
    glGenBuffers(1, &EBO);
    glBindVertexArray(VAO);
    glBindBuffer(GL_ARRAY_BUFFER, VBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    // This binding is recorded in the bound VAO, so it must come after glBindVertexArray; drawing
    // then needs only the VAO.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, EBO);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    // Texture coordinates follow three position floats: byte offset 12 in a stride of 20.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
}

void CanvasSystem::end()
{
    if (ft != nullptr)
        FT_Done_FreeType(ft);
    ft = nullptr;
    // The GL names die with the context; a renderer made again builds its own.
    if (HasGLContext())
    {
        for (auto& [path, font] : fontLibrary)
        {
            for (auto& [code, glyph] : font.glyphs)
                glDeleteTextures(1, &glyph.texture);
            glDeleteBuffers(1, &font.VBO);
            glDeleteVertexArrays(1, &font.VAO);
        }
        glDeleteBuffers(1, &VBO);
        glDeleteBuffers(1, &EBO);
        glDeleteVertexArrays(1, &VAO);
    }
    ReleaseKeptFlatQuad();
    // loadFont skips a path that is already listed, so the list has to be emptied before the fonts
    // can be built again.
    fontLibrary.clear();
    // Zero is what initialize tests before it builds a new quad.
    VAO = VBO = EBO = 0;
}

void CanvasSystem::loadFont(const std::string& path)
{
    if (fontLibrary.count(path) != 0)
        return;
    // Without a GL renderer nothing is stored, so a renderer made later still builds the glyphs.
    if (!GraphicEngine::HasGLObjects())
        return;
    // The entry is made before the face is opened, so a font that fails is not tried again, or
    // logged again, until end() clears the library.
    FontFaceData& font = fontLibrary[path];

    GraphicEngine* renderer = GraphicEngine::GetExisting();
    renderer->_UseShader(SDR_FONT);
    // Scales x by 1/1920 and y by 1/1080 with the origin in the centre: x = 960 lands at 0.5, and
    // the visible range is -1920 to 1920 by -1080 to 1080. GL_TRUE matches the row-by-row layout.
    const float projection[16] = {1.0f / 1920.0f, 0, 0, 0, 0, 1.0f / 1080.0f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glUniformMatrix4fv(renderer->m_shaderMap[SDR_FONT].GetUniformLoc("projection"), 1, GL_TRUE, projection);

    if (ft == nullptr || FT_New_Face(ft, path.c_str(), 0, &face) != 0)
    {
        face = nullptr;
        const std::string message = "Could not initialize font face [" + path + ".";
        Debug::Log(Debug::Message, message.c_str(), "CanvasSystem::loadFont", __FILE__, __LINE__);
        // A face that did not open builds nothing: the font stays without glyphs.
        return;
    }
    // A width of 0 lets FreeType take it from the height, so glyphs are rasterised for a 512-pixel
    // size.
    FT_Set_Pixel_Sizes(face, 0, 512);
    // Glyph rows are one byte per pixel without padding. Under GL's default alignment of 4, a row
    // 13 pixels wide would be read as 16 bytes and the glyph would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int failedGlyphs = 0;
    for (int code = 0; code < 128; ++code)
    {
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0)
        {
            // Left out rather than built from the previous character's bitmap.
            ++failedGlyphs;
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        unsigned int texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, static_cast<GLsizei>(slot->bitmap.width),
                     static_cast<GLsizei>(slot->bitmap.rows), 0, GL_RED, GL_UNSIGNED_BYTE, slot->bitmap.buffer);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        FontGlyph glyph;
        glyph.character = static_cast<char>(code);
        glyph.texture = texture;
        glyph.size = Vec2D(static_cast<float>(slot->bitmap.width), static_cast<float>(slot->bitmap.rows));
        glyph.bearing = Vec2D(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
        // FreeType counts advances in 1/64 pixel and the value is stored unconverted: 640 means 10
        // pixels.
        glyph.advance = static_cast<unsigned int>(slot->advance.x);
        font.glyphs[glyph.character] = glyph;
    }
    // One line for the font: a damaged face fails every character alike.
    if (failedGlyphs > 0)
    {
        const std::string message = "Failed to load glyph: " + std::to_string(failedGlyphs) + " of 128 characters of font [" +
                                    path + "] are left out";
        Debug::Log(Debug::Message, message.c_str(), "CanvasSystem::loadFont", __FILE__, __LINE__);
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &font.VAO);
    glGenBuffers(1, &font.VBO);
    glBindVertexArray(font.VAO);
    glBindBuffer(GL_ARRAY_BUFFER, font.VBO);
    // Reserves room for one glyph quad, six vertices of four floats or 96 bytes, without filling
    // it.
    glBufferData(GL_ARRAY_BUFFER, 6 * 4 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);

    // The bitmaps have been copied into textures, so the face can be closed; ft stays open for
    // further fonts.
    FT_Done_Face(face);
    face = nullptr;
}

// [SECTION] The frame

namespace
{
// Lets a push of the stick be tested beside the arrow keys in update.
enum class StickPush
{
    None,
    Up,
    Down,
    Left,
    Right
};

// Where the player's left stick points once pushed past half way, along its larger axis.
StickPush StickDirection()
{
    Gamepad* pad = Input::playerProfile.GetGamepad();
    if (pad == nullptr || !pad->IsConnected())
        return StickPush::None;
    const float x = pad->GetAxis("Horizontal");
    const float y = pad->GetAxis("Vertical");
    constexpr float halfWay = 0.5f;
    if (std::fabs(x) < halfWay && std::fabs(y) < halfWay)
        return StickPush::None;
    // Ties go to the vertical axis: x = 0.6 with y = 0.6 gives Up, while x = 0.9 with y = 0.6
    // gives Right.
    if (std::fabs(y) >= std::fabs(x))
        return y > 0.0f ? StickPush::Up : StickPush::Down;
    return x > 0.0f ? StickPush::Right : StickPush::Left;
}

// The stick's direction when it got there this frame, as a key's press: a stick held there
// moves the focus once.
StickPush StickPushed()
{
    // Kept between calls, so this must be called once per update: a second call in the same frame
    // would report None. Swinging straight from Up to Right counts as a new push.
    static StickPush held = StickPush::None;
    const StickPush now = StickDirection();
    const StickPush pushed = now != held ? now : StickPush::None;
    held = now;
    return pushed;
}

// The pad's A went down this frame: it confirms on every pad, though the input profile names it
// "ActionDown", which cancels.
bool PadConfirmed()
{
    const Gamepad* pad = Input::playerProfile.GetGamepad();
    return pad != nullptr && pad->GetButton(KeyCode::GP_A).keystate == KeyState::Pressed;
}
} // namespace

void CanvasSystem::update()
{
    // prevMousePos is not refreshed while disabled, so a mouse moved in the meantime counts as
    // moved on the first update afterwards.
    if (disabled)
    {
        currWidget = nullptr;
        return;
    }
    running = false;
    const Vec2D mouse = Input::mousePosition;
    // Moving the mouse drops the current widget; unless it is set again while the canvases update,
    // a click below finds no match.
    if (mouse.x != prevMousePos.x || mouse.y != prevMousePos.y)
        currWidget = nullptr;

    if (!canvases.empty())
    {
        // A copy: an update may destroy or add a canvas.
        const std::map<int, Canvas*> snapshot = canvases;
        // The ID is looked up in the live map before the canvas is used, because an earlier canvas
        // in this loop may have removed it and left the copied pointer dangling.
        for (const auto& [id, canvas] : snapshot)
            if (canvas != nullptr && canvases.count(id) != 0 && canvas->IsWidgetRunning())
                canvas->update();

        // Read in every update, so a push made while no widget listens is not taken later.
        const StickPush stick = StickPushed();
        if (running && overWidget != nullptr)
        {
            InputProfile& profile = Input::playerProfile;
            CanvasWidget* target = overWidget;
            // One chain, so only the first match acts: Up wins when Up and Down go down in the
            // same frame, and a direction wins over confirm.
            if (profile.GetKeyDown("Up") || Input::GetKeyDown(KeyCode::UpArrow) || stick == StickPush::Up)
            {
                const std::string line = "Moving up from " + target->GetName() + "\n";
                std::fputs(line.c_str(), stdout);
                target->up();
            }
            else if (profile.GetKeyDown("Down") || Input::GetKeyDown(KeyCode::DownArrow) || stick == StickPush::Down)
                target->down();
            else if (profile.GetKeyDown("Left") || Input::GetKeyDown(KeyCode::LeftArrow) || stick == StickPush::Left)
                target->left();
            else if (profile.GetKeyDown("Right") || Input::GetKeyDown(KeyCode::RightArrow) || stick == StickPush::Right)
                target->right();
            else if (profile.GetKeyDown("ActionRight") || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                     Input::GetKeyDown(KeyCode::Space) || PadConfirmed())
                target->activate();
            else if (profile.GetKeyDown("ActionDown") || Input::GetKeyDown(KeyCode::Escape))
                target->cancel();
            // A slider takes its clicks in its own update (an arrow steps, the node drags):
            // activated here as well, a click on an arrow would step twice.
            else if (Input::GetKeyDown(KeyCode::Mouse0) && overWidget == currWidget &&
                     dynamic_cast<Slider*>(target) == nullptr)
                target->activate();
        }
    }
    prevMousePos = mouse;
}

void CanvasSystem::render()
{
    // Walks the registry itself in rising ID order, not a copy as update does, so rendering must
    // not remove a canvas.
    for (const auto& [id, canvas] : canvases)
        if (canvas != nullptr && canvas->IsWidgetRunning())
            canvas->render();
}

// [SECTION] Registry and focus

void CanvasSystem::insertCanvas(Canvas* canvas)
{
    GameObject* object = canvas->GetGameObject();
    // A canvas without an object has no ID to be filed under and is left out. Filing a second
    // canvas under the same ID replaces the first.
    if (object == nullptr)
        return;
    const int id = static_cast<int>(object->getID());
    CanvasWidget::CanvasIdSlot(*object) = id;
    canvases[id] = canvas;
}

// Hands the change to the widget itself; null is ignored and does not clear the focus.
void CanvasSystem::setCurrWidget(CanvasWidget* widget)
{
    if (widget != nullptr)
        widget->setCurrWidget(false);
}

// The name belongs to the widget's game object. An empty string means no current widget or one
// without an object.
std::string CanvasSystem::getCurrWidget()
{
    if (currWidget == nullptr || currWidget->GetGameObject() == nullptr)
        return "";
    return currWidget->GetGameObject()->GetName();
}

Vec3D CanvasSystem::getPosition(Vec3D p)
{
    const Vec2D window = VesperEngine::GetWindowSize();
    // Turns an offset in pixels from the window's centre into the -1 to 1 range and drops z: in a
    // window 1920 wide, x = 480 gives 0.5.
    return Vec3D(p.x / (window.x / 2.0f), p.y / (window.y / 2.0f), 0.0f);
}

// Turning it off restores the renderer's own table, and the texture argument is then unused.
void CanvasSystem::toggleSaturation(unsigned int texture, bool on)
{
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    if (renderer == nullptr)
        return;
    if (on)
        renderer->currentColourGradingLUT = texture;
    else
        renderer->ResetColourGradingLUT();
}

void CanvasSystem::ReparentWidget(GameObject& child)
{
    if (CanvasWidget* widget = CanvasWidget::WidgetSlot(child))
        widget->reparent();
}

// Only compares addresses and never reads the widget, so it may be called during its destruction.
// Both pointers are checked, since one widget can be current and focused at once; a pointer left
// behind would be used by the next update.
void CanvasSystem::ForgetWidget(const CanvasWidget* widget)
{
    if (currWidget == widget)
        currWidget = nullptr;
    if (overWidget == widget)
        overWidget = nullptr;
}
