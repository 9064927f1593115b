// The pieces the data maker's writers share: objects, lights, sounds, images, meshes, canvas and
// menu widgets, floors and the player, and the parts of level flow every playable level holds.

#pragma once

#include "systems/audio/audiosource.h"
#include "systems/audio/audiostudio.h"
#include "systems/core/reflection/classdata.h"
#include "systems/engines/time.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/fbxqxserializer.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/image.h"
#include "systems/graphics/light.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/button.h"
#include "vesperengines/components/motionrecorder.h"
#include "vesperengines/components/pausemenu.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/shaderpair.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/functionevent.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace makedata
{
// [SECTION] Paths more than one writer names

// The level the main menu's "Play" opens.
inline constexpr const char* hubLevel = "data/levels/hub.vpl";
// The level the game opens on, under the name the plug-in loads the title screen by.
inline constexpr const char* mainMenuLevel = "data/levels/mainMenu.vpl";
inline constexpr const char* kiteLevel = "data/levels/Kite.vpl";
inline constexpr const char* level3Level = "data/levels/Level3.vpl";
// The night sky box's face list, which is also the name the start level loads it under.
inline constexpr const char* nightSkyboxList = "data/skyboxes/night/skyboxRead.file";
inline constexpr const char* butterflyFolder = "model/Butterfly";

// [SECTION] Folders

// Makes folder and those above it, saying on the error stream why it could not.
bool MakeFolder(const fs::path& folder);

// [SECTION] Objects

// An object below parent at position in the parent's space, unturned and unscaled there. Taking
// a child keeps its world place, so the transform is set once the object hangs below parent: set
// before, every position would act as a world position.
GameObject* AddObject(GameObject& parent, const std::string& name, const Vec3D& position);

// An object below parent at the world position, whatever the parent's place: the parent's turn and
// scale still act on it.
GameObject* AddObjectAtWorld(GameObject& parent, const std::string& name, const Vec3D& worldPosition);

// An object showing the model at path, scaled by scale, below parent.
GameObject* AddModelObject(GameObject& parent, const std::string& name, const Vec3D& position, const char* path,
                           const Vec3D& scale);

// The member of object registered under name, for the settings a class keeps private.
template<typename T, typename C>
T& RegisteredMember(C& object, const char* name)
{
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<C>());
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&object) + cls->FindVariable(name)->offset);
}

// [SECTION] Lights and the look of a level

// A light component of the kind on object, holding light (the component owns it from here on).
// Set as a level file sets them: the kind and the saved light, which the wake then lists.
void AddLight(GameObject& object, LightsType type, Light* light);

// How a level is lit and what its distance and sky fade into.
struct LevelLook
{
    float sun = 0.6f;
    Color sunColour{1.0f, 1.0f, 1.0f, 1.0f};
    float lamp = 0.2f;
    float fill = 0.1f;
    Color fogColour = GraphicEngine().fogColor;
    float fogDensity = GraphicEngine().fogDensity;
};

// The playable levels at dusk. Under the configured tone mapping (exposure 1, gamma 2.5, the bloom
// adding about half again) full daylight leaves stone and sky nearly white; a low sun keeps the
// lit ground at about half of white, the ground in shadow at about half of that, and the sky, the
// fog's colour, a deep blue at about the middle of the range.
LevelLook DuskLook(const Color& fogColour);

// A sun high over the level with shadows, slanting down toward -z, a dim warm lamp at lampAt
// reaching lampRadius, and a little fill, as bright as look says.
void AddDaylight(Level& level, const Vec3D& lampAt, float lampRadius, const LevelLook& look = LevelLook());

// The level sets its own look: its fog (by default the fog the renderer starts with) and the
// night sky box, so it is drawn the same whichever level ran before it.
void AddEnvironmentSetters(Level& level, const LevelLook& look = LevelLook());

// [SECTION] Sounds

inline constexpr int soundRate = 22050;
inline constexpr double pi = 3.14159265358979323846;

// The channel groups whose volumes the options page's sliders set: the music and ambience, the
// effects, and the spoken lines.
inline constexpr const char* musicGroup = "BGM";
inline constexpr const char* effectsGroup = "SFX";
inline constexpr const char* voiceGroup = "Voice";

// A source for clips that play once each time they are asked for (clicks, chimes, the
// character's steps and jumps): unlike a new source it does not loop, it keeps quiet until
// played, and it is heard alike wherever the listener stands. It plays among the effects.
AudioSource OneShotSource(const char* clip = "");

// A source that loops clip at volume from the level's start, heard alike wherever the listener
// stands: a level's music or its ambience, played in the music's group.
AudioSource LoopingSource(const char* clip, float volume);

// A fixed-seed generator, so every run writes the same noise.
struct Noise
{
    std::uint32_t state = 0x9E3779B9u;
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// Writes seconds of mono samples made by sample(i, t) with libsndfile.
bool WriteSound(const fs::path& path, double seconds, int format, const std::function<float(long, double)>& sample);

// [SECTION] Images

using Rgba = std::array<unsigned char, 4>;

// A rounded box of w by h in fill with a border of edge, RGBA, the corners' radius a quarter of
// the shorter side unless given. The outline is smoothed over a pixel, so the box stays round at
// the size it is drawn; pixels outside are clear in the edge's colour, so filtering does not
// darken the outline. mark, when given, says where the edge's colour is laid over the fill (an
// arrow).
bool WriteBox(const fs::path& path, int w, int h, Rgba fill, Rgba edge, int radius = -1, float border = 3.0f,
              const std::function<bool(float, float)>& mark = {});

// A square RGB image of size made by colour(d), red, green and blue from 0 to 1, d being the
// distance from the centre, 0 there and 1 at the middle of an edge.
bool WriteRadialImage(const fs::path& path, int size, const std::function<std::array<float, 3>(float)>& colour);

// [SECTION] Meshes

// A vertex of a primitive: position, normal, texture coordinates and tangent, no bones.
Vertex MakeVertex(const Vec3D& position, const Vec3D& normal, float u, float v, const Vec3D& tangent);

// Appends the triangle (a, b, c) to the index list and the face list with its normal.
void AddTriangle(Mesh& mesh, unsigned int a, unsigned int b, unsigned int c);

// A quad of the four vertices corner(u, v) makes at the corners (-1, -1), (1, -1), (1, 1) and
// (-1, 1), as two triangles.
void AddQuadOf(Mesh& mesh, const std::function<Vertex(float, float)>& corner);

// A square of edge 2 * half facing normal, centred on centre; tangent runs along u, t x b = normal.
void AddQuad(Mesh& mesh, const Vec3D& centre, const Vec3D& normal, const Vec3D& tangent, const Vec3D& bitangent,
             float half);

inline const Vec3D unitX(1.0f, 0.0f, 0.0f), unitY(0.0f, 1.0f, 0.0f), unitZ(0.0f, 0.0f, 1.0f);
// The six faces of a cube, each its normal, its tangent and its bitangent. Negated, not written
// as -1 literals: the stored models keep the negative zeros that negation gives.
inline const Vec3D cubeFaces[6][3] = {{unitX, -unitZ, unitY},  {-unitX, unitZ, unitY}, {unitY, unitX, -unitZ},
                                      {-unitY, unitX, unitZ}, {unitZ, unitX, unitY},  {-unitZ, -unitX, unitY}};

// A cube of edge 2 * half on centre as six quads of its own.
void AddUnitCube(Mesh& mesh, const Vec3D& centre, float half);

// A sphere of radius on the origin in stacks from pole to pole and slices round, appended to mesh.
void AddSphere(Mesh& mesh, float radius, int stacks, int slices);

// Writes a model built in memory below folder as name.qx, with its asset path.
bool WriteModel(Model& model, const fs::path& folder, const std::string& name, const std::string& assetPath);

// [SECTION] Canvas, text and menu widgets

inline constexpr const char* titleFont = "data/fonts/DejaVuSans.ttf";

// A widget's object says it lies under a canvas already, so it lists itself there when it starts
// instead of making a canvas of its own.
void MarkUnderCanvas(GameObject& object);

// A line of text in the title font, centred on its object at position below parent.
GameObject* AddText(GameObject& parent, const std::string& name, const Vec3D& position, const char* words, float size);

// How to play, the same on the main menu's page and the pause page: a line each from top down by
// spacing, named namePrefix and its number from 1.
void AddHowToPlayLines(GameObject& page, const std::string& namePrefix, float top, float spacing, float size);

// A stored call of target's registered method, as a widget's event list holds it, with the
// arguments given as text.
FunctionEvent CallOf(Behaviour* target, const char* method, std::initializer_list<std::pair<TypeData*, const char*>> arguments = {});

// An object under the canvas, below parent; hidden unless shown.
GameObject* AddCanvasObject(GameObject& parent, const std::string& name, const Vec3D& position, bool shown = true);

// A page of widgets: a panel without a background, so the widgets below it join the canvas
// through it.
GameObject* AddPage(GameObject& parent, const std::string& name, bool shown);

// A button with its word over it, in the title font at wordSize, below parent.
Button* AddButton(GameObject& parent, const std::string& name, const Vec3D& position, const char* words,
                  float wordSize = 56.0f);

// A sprite of path at position below parent, scaled, tinted and on its layer.
GameObject* AddMenuSprite(GameObject& parent, const std::string& name, const Vec3D& position, const Vec3D& scale,
                          const char* path, const Color& color, int layer = 0);

inline constexpr const char* menuClick = "data/sounds/ui_beep.wav";

// A button of the menu: its click plays the menu's sound, then calls the operation.
Button* AddMenuButton(GameObject& parent, const std::string& name, const Vec3D& position, const char* words,
                      Behaviour* menu, FunctionEvent call);

// Links a page's widgets for the arrow keys, the d-pad and the stick: up and down through them in
// their order, from the last round to the first. A slider's left and right step its own value.
void LinkColumn(const std::vector<InteractiveWidget*>& column);

// Two widgets side by side: left and right go between them.
void LinkRow(InteractiveWidget* left, InteractiveWidget* right);

// [SECTION] Floors, blocks and the player

inline constexpr const char* avennaModel = "data/model/Avenna/Avenna.qx";

// A solid block from the cube primitive: drawn at its scale and collided with as a box.
GameObject* AddBlock(GameObject& parent, const std::string& name, const Vec3D& centre, const Vec3D& size);

// A square lit floor of the plane primitive below parent, centred at centre and reaching halfSize
// every way: the "Ground" object every level's other blocks are put under.
GameObject* AddFloor(GameObject& parent, const Vec3D& centre, float halfSize);

// The player's mass. The rope's pull toward its lantern is 39 * speed^2 * frame time, acting for
// one physics step, so it holds a circle of radius mass / (39 * physics step): at 48.75 that is
// the rope length the swing eases toward. A lighter body flies off the rope within frames.
inline constexpr float playerRopeLength = 300.0f;
inline constexpr float playerMass = 39.0f * fixedPhysicsStep * playerRopeLength;

// A force tunable of the player as it would be for a body of mass 1: every push on the player
// divides by her mass, so her running, jumping and steering stay as they were tuned.
inline constexpr float PlayerForce(float massOneValue)
{
    return massOneValue * playerMass;
}

// A running jump carries a share of the take-off speed forward. The jump pushes with that speed
// times the carry times 100000 for one physics step, so the carry that adds share * speed is
// share * mass / (100000 * step); the plain share would fling her dozens of times her speed.
inline constexpr float PlayerJumpCarry(float share)
{
    return share * playerMass / (100000.0f * fixedPhysicsStep);
}

// The player object as every level holds it: the controller with its body, capsule and voice,
// and the children the controller looks for. The camera is moved in from the level's default.
GameObject* AddPlayer(Level& level, const Vec3D& position, GameObject* camera);

// The camera of the hub: an arm of 420 (the ideal less the 5-unit pull-in each frame balancing
// its easing) at 70 above the player, a view that widens from 70 to 95 degrees between 600 and
// 1500 units a second, and 40 degrees of pitch down but 25 up: looking up further, the arm meets
// the ground and the camera sees sky over her head.
void TuneHubCamera(PlayerCamera& camera);

// [SECTION] Level flow: pits, screen sprites and fades, the pause menu, triggers and checkpoints

// The reset volumes' centres lie this far below a course's floor: their tops 300 below it, so a
// fall off any edge blacks out within a second.
inline constexpr float pitDepth = -350.0f;

// A reset volume of size round centre below parent.
void AddPit(GameObject& parent, const std::string& name, const Vec3D& centre, const Vec3D& size);

inline constexpr const char* whiteImage = "data/images/default.png";
// A checkpoint's stone and its glow: pale grey and a teal glow that stays below white at the
// checkpoint's brightest pulse, where she may stand for a while.
inline constexpr const char* checkpointStoneImage = "data/images/checkpoint_stone.png";
inline constexpr const char* checkpointGlowImage = "data/images/checkpoint_glow.png";

// A black sprite of the white image over the canvas's whole working area, at alpha.
GameObject* AddScreenSprite(GameObject& canvas, const std::string& name, float alpha);

// A screen sprite named name below canvas with a fade to black that ends in the loading screen
// and the load of level (none when empty).
void AddLoadingFade(GameObject& canvas, const std::string& name, const std::string& level);

// The screen sprites every playable level has below its "GameCanvas": the splash the death and
// the transitions black out with, and the fade that ends in the loading screen.
void AddScreenFades(GameObject& canvas);

// A page of the pause menu below canvas, hidden until the menu shows it: a dark card, a heading
// and the page's buttons, each a (name, words, PauseMenu operation).
GameObject* AddPausePage(GameObject& canvas, PauseMenu* menu, const std::string& name, const char* heading,
                         std::initializer_list<std::tuple<const char*, const char*, const char*>> buttons);

// The pause menu every playable level has below its "GameCanvas": the menu with its sound, the
// pause page, how to play, the two confirmations, and the fader that loads the main menu. The
// paused scene is graded grey.
void AddPauseMenu(GameObject& canvas);

// An invisible box the player passes through: trigger contacts only.
GameObject* AddGhostVolume(GameObject& parent, const std::string& name, const Vec3D& centre, const Vec3D& size);

// A trigger below parent (the level script, or the cinematics that listen to it) that announces
// eventName when the player enters it.
void AddLevelTrigger(GameObject& parent, const std::string& name, const std::string& eventName, const Vec3D& centre,
                     const Vec3D& size);

// One mesh's two materials: image lit as its face, and glow, shining at emission, the one the
// behaviours light up.
ShaderPair GlowingMaterials(Texture* image, Texture* glow, float emission);

// A mesh renderer of the cube with a lit face and a second, glowing material the checkpoint pulses.
void AddGlowingCube(GameObject& object, const char* image = whiteImage, const char* glow = whiteImage);

// A checkpoint pad at centre on the floor: its glowing pad, four pillars at its corners, each
// with sparks to start, the respawn marker turned by yaw (180 faces +z, 90 faces -x), and its
// chime.
void AddCheckpoint(GameObject& parent, const std::string& name, const Vec3D& centre, float yaw = 180.0f);

// [SECTION] The playable levels

// The parts of a playable level that every one of them holds: the player with the hub's camera,
// facing +z, the level's music on its code, the level script with its sequencer, and the game
// canvas with its screen fades. The canvas and the script are handed back for the level's own.
struct PlayableParts
{
    GameObject* avenna = nullptr;
    GameObject* script = nullptr;
    GameObject* canvas = nullptr;
};

PlayableParts AddPlayableParts(Level& level, const Vec3D& start, AC_LEVELREFERENCE music);

// The guide swarm of fifteen butterflies that flies a level's course.
void AddGuideSwarm(Level& level);

// What every playable level ends with: the pause menu on its game canvas, and the dusk look
// under a sky of skyColour with the sun, a warm lamp and a little fill.
void AddPauseMenuAndDusk(Level& level, GameObject& canvas, const Color& skyColour);

// Saves level below the data folder's levels/ under the file name of levelPath, then frees it.
bool SaveMadeLevel(Level* level, const fs::path& dataFolder, const char* levelPath);

// Saves root as the archetype file of archetypePath ("data/Archetypes/<name>.vpa") below the
// data folder.
bool SaveArchetype(GameObject& root, const fs::path& dataFolder, const char* archetypePath);
} // namespace makedata
