// The helpers the writers share; helpers.h says what each makes.

#include "helpers.h"

#include "systems/audio/audiolistener.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/graphics/ambientlight.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/pointlight.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/components/audiocontroller.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/capsulecollider.h"
#include "vesperengines/components/checkpoint.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/fogsetter.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/panel.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particleemittervolume.h"
#include "vesperengines/components/resetzone.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/roperenderer.h"
#include "vesperengines/components/shaderpair.h"
#include "vesperengines/components/skyboxsetter.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/transform.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

namespace makedata
{
// [SECTION] Folders

bool MakeFolder(const fs::path& folder)
{
    // create_directories returns false when the folder already exists, so success is judged by the
    // error code and not by the returned value; making a folder twice counts as success.
    std::error_code error;
    if (fs::create_directories(folder, error); !error)
        return true;
    std::fprintf(stderr, "makedata: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return false;
}

// [SECTION] Objects

GameObject* AddObject(GameObject& parent, const std::string& name, const Vec3D& position)
{
    auto* object = new GameObject();
    object->SetName(name);
    // The transform goes on before the object is attached, and its local values are set after
    // that, so the position given is relative to parent. The caller gets the pointer for further
    // set-up, while the object stays in the parent's tree.
    auto* transform = object->AddComponent<Transform>();
    parent.AddChildren(object);
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(Vec3D(0.0f, 0.0f, 0.0f));
    transform->SetLocalScale(Vec3D(1.0f, 1.0f, 1.0f));
    return object;
}

// Takes a world position but leaves the local rotation and scale at identity, so the parent's turn
// and stretch still reach the new object. AddCheckpoint therefore sets a world scale on what it
// puts under its flattened pad.
GameObject* AddObjectAtWorld(GameObject& parent, const std::string& name, const Vec3D& worldPosition)
{
    GameObject* object = AddObject(parent, name, Vec3D(0.0f, 0.0f, 0.0f));
    object->GetTransform()->SetWorldPosition(worldPosition);
    return object;
}

GameObject* AddModelObject(GameObject& parent, const std::string& name, const Vec3D& position, const char* path,
                           const Vec3D& scale)
{
    // The parts are built as a local MeshRenderer and handed to AddComponent, the pattern most
    // helpers here use: fields are filled in first, then the component is added in one call.
    GameObject* object = AddObject(parent, name, position);
    object->GetTransform()->SetLocalScale(scale);
    MeshRenderer shown;
    // Named only: the model is loaded when the level wakes in the game.
    shown.GetModelName() = path;
    object->AddComponent(shown);
    return object;
}

// [SECTION] Lights and the look of a level

void AddLight(GameObject& object, LightsType type, Light* light)
{
    // Type and light are written straight into the component through the offsets its reflection
    // data gives. Both names must be registered members of LightComponent, since each lookup is
    // dereferenced at once. Nothing here ties type to the class of light, so the caller has to
    // pass a matching pair. The component stores the bare pointer, so the light has to be on the
    // heap or otherwise outlive it.
    auto* component = object.AddComponent<LightComponent>();
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<LightComponent>());
    char* base = reinterpret_cast<char*>(component);
    *reinterpret_cast<LightsType*>(base + cls->FindVariable("mType")->offset) = type;
    *reinterpret_cast<Light**>(base + cls->FindVariable("mLight")->offset) = light;
}

LevelLook DuskLook(const Color& fogColour)
{
    // Fields not set here, such as fogDensity, keep the defaults of LevelLook, and
    // AddEnvironmentSetters reads them from there.
    LevelLook look;
    look.sun = 0.14f;
    look.sunColour = Color(1.0f, 0.92f, 0.8f, 1.0f);
    look.lamp = 0.08f;
    look.fill = 0.025f;
    look.fogColour = fogColour;
    return look;
}

void AddDaylight(Level& level, const Vec3D& lampAt, float lampRadius, const LevelLook& look)
{
    // The look decides how strong the three lights are and the sun's colour; the lamp's warm
    // colour is fixed here and the fill keeps its class's own. The sun is the one light whose
    // shadow is switched on here.
    auto* sun = new DirectionalLight(Vec3D(-0.4f, -0.8f, -0.45f));
    sun->m_activeShadow = true;
    sun->m_intensity = look.sun;
    sun->m_color = look.sunColour;
    AddLight(*AddObject(level.root, "Directional Light", Vec3D(0.0f, 1000.0f, 0.0f)), Directional, sun);
    auto* lamp = new PointLight();
    lamp->lightRad = lampRadius;
    lamp->m_color = Color(1.0f, 0.85f, 0.6f, 1.0f);
    lamp->m_intensity = look.lamp;
    AddLight(*AddObject(level.root, "Point Light", lampAt), Point, lamp);
    auto* fill = new AmbientLight();
    fill->m_intensity = look.fill;
    AddLight(*AddObject(level.root, "Ambient Light", Vec3D(0.0f, 0.0f, 0.0f)), Ambient, fill);
}

void AddEnvironmentSetters(Level& level, const LevelLook& look)
{
    // A default-made GraphicEngine supplies the minimum clamp and the three ground fog values, so
    // a level follows the renderer's defaults if those change. The look decides just the fog's
    // colour and density.
    const GraphicEngine drawnWith;
    FogSetter fog;
    fog.fogColor = look.fogColour;
    fog.fogDensity = look.fogDensity;
    fog.setFogMinClamp = true;
    fog.fogMinClamp = drawnWith.minFogClampValue;
    fog.groundFogColor = drawnWith.GroundFogColor;
    fog.groundFogAltitude = drawnWith.GroundFogAltitude;
    fog.groundFogScale = drawnWith.GroundFogScale;
    GameObject* environment = AddObject(level.root, "Environment", Vec3D(0.0f, 0.0f, 0.0f));
    environment->AddComponent(fog);
    SkyboxSetter sky;
    sky.filepath = nightSkyboxList;
    environment->AddComponent(sky);
}

// [SECTION] Sounds

AudioSource OneShotSource(const char* clip)
{
    // Both loop and playOnAwake are off, so something else has to start the sound: a menu's
    // playSound call, for instance. AddPlayer calls this without a clip and gets the default from
    // the declaration.
    AudioSource source;
    source.soundPath = clip;
    source.loop = false;
    source.playOnAwake = false;
    source.spatialBlend = 0.0f;
    source.channelGroup = effectsGroup;
    return source;
}

// Unlike OneShotSource, this one starts by itself and repeats, takes its volume from the caller
// and goes to the music group, so the two kinds are mixed apart.
AudioSource LoopingSource(const char* clip, float volume)
{
    AudioSource source;
    source.soundPath = clip;
    source.loop = true;
    source.playOnAwake = true;
    source.spatialBlend = 0.0f;
    source.volume = volume;
    source.channelGroup = musicGroup;
    return source;
}

bool WriteSound(const fs::path& path, double seconds, int format, const std::function<float(long, double)>& sample)
{
    // libsndfile wants the unused fields of SF_INFO at zero before an open; for writing, the rate,
    // the channel count and the format are what it needs.
    SF_INFO info{};
    info.samplerate = soundRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!out)
    {
        // With no handle to ask, sf_strerror(nullptr) gives the reason the last open failed.
        std::fprintf(stderr, "makedata: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // The cast drops a part frame at the end, so the clip may be shorter than seconds by less than
    // one sample.
    const auto frames = static_cast<long>(seconds * soundRate);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    // sample is called once a frame, in order from 0, with the frame's index and its time in
    // seconds. Callers that draw from a Noise depend on this: another order or a second call for a
    // frame would change the sound. The clamp keeps a loud mix from leaving the -1 to 1 range that
    // float samples have to stay in for 16-bit output.
    for (long i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] =
            std::clamp(sample(i, static_cast<double>(i) / soundRate), -1.0f, 1.0f);
    // With one channel a frame is one sample, so the vector's length is the frame count. A short
    // write gives false, and the file is closed either way.
    const bool written = sf_writef_float(out, samples.data(), frames) == frames;
    sf_close(out);
    return written;
}

// [SECTION] Images

bool WriteBox(const fs::path& path, int w, int h, Rgba fill, Rgba edge, int radius, float border,
              const std::function<bool(float, float)>& mark)
{
    // A negative radius asks for a quarter of the shorter side: a box of 200 x 80 gets corners of
    // 20.
    if (radius < 0)
        radius = std::min(w, h) / 4;
    const float r = static_cast<float>(radius);
    const float halfW = static_cast<float>(w) / 2.0f, halfH = static_cast<float>(h) / 2.0f;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Distances are taken at pixel centres, which keeps the box symmetrical: in a width of
            // 64 the first and last columns lie at 0.5 and 63.5, both 31.5 from the middle.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The distance from the outline, below 0 inside.
            const float qx = std::fabs(px - halfW) - (halfW - r), qy = std::fabs(py - halfH) - (halfH - r);
            // For 64 x 32 with radius 8, the pixel at column 0, row 16 has qx = 31.5 - 24 = 7.5
            // and qy = 0.5 - 8 = -7.5, so outside = 7.5 - 8 = -0.5, just inside. The corner pixel
            // has 7.5 on both axes, so outside is about 10.6 - 8 = 2.6 and it is left clear.
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            // A ramp one pixel wide smooths the outline: full cover at -0.5, half on the outline
            // itself, none from 0.5 outwards.
            const float cover = std::clamp(0.5f - outside, 0.0f, 1.0f);
            // The same ramp, moved inwards by border, parts the edge colour from the fill. With a
            // border of 3 the share is 0 at a depth of 3.5, one half at 3 and 1 from 2.5 outwards.
            float edgeShare = std::clamp(outside + border + 0.5f, 0.0f, 1.0f);
            // mark may be empty, and calling an empty std::function throws, hence the test. It is
            // given pixel coordinates counted from the top left corner, not the -1 to 1 range that
            // the masks in grappleassets.cpp use.
            if (mark)
            {
                // Four by four samples of the mark in the pixel.
                int inked = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        inked += mark(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                                      static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f)
                                     ? 1
                                     : 0;
                // The larger share wins, so a mark that reaches the border cannot thin it. A pixel
                // with 8 of its 16 samples inked is at least half edge colour.
                edgeShare = std::max(edgeShare, static_cast<float>(inked) / 16.0f);
            }
            unsigned char* pixel = &pixels[static_cast<std::size_t>((y * w + x) * 4)];
            // The colour is mixed without regard to cover, which goes into alpha alone. Clear
            // pixels round the corners thus keep the edge's colour, and filtering the image does
            // not pull a foreign tint into its outline.
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<unsigned char>(std::lround(fill[static_cast<std::size_t>(c)] * (1.0f - edgeShare) +
                                                                  edge[static_cast<std::size_t>(c)] * edgeShare));
            // With a fill alpha of 200, an edge alpha of 255, an edge share of 0.5 and a cover of
            // 0.5, this gives 227.5, stored as 114 after the cover.
            const float alpha = fill[3] * (1.0f - edgeShare) + edge[3] * edgeShare;
            pixel[3] = static_cast<unsigned char>(std::lround(alpha * cover));
        }
    return SaveImagePNG(path.string(), w, h, 4, pixels.data());
}

// colour is given the distance from the centre, where 1 is the middle of a side. Corners lie
// beyond that, at about 1.37 for a size of 32, so the function has to give sensible values past 1.
// Its results are clamped to 0 to 1, and the image has no alpha.
bool WriteRadialImage(const fs::path& path, int size, const std::function<std::array<float, 3>(float)>& colour)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * 3));
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
        {
            const float dx = (column + 0.5f) / size * 2.0f - 1.0f, dy = (row + 0.5f) / size * 2.0f - 1.0f;
            const std::array<float, 3> rgb = colour(std::sqrt(dx * dx + dy * dy));
            unsigned char* pixel = &pixels[static_cast<std::size_t>((row * size + column) * 3)];
            for (std::size_t c = 0; c < 3; ++c)
                pixel[c] = static_cast<unsigned char>(std::lround(std::clamp(rgb[c], 0.0f, 1.0f) * 255.0f));
        }
    return SaveImagePNG(path.string(), size, size, 3, pixels.data());
}

// [SECTION] Meshes

Vertex MakeVertex(const Vec3D& position, const Vec3D& normal, float u, float v, const Vec3D& tangent)
{
    Vertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.texCoords = Vec2D(u, v);
    vertex.tangent = tangent;
    return vertex;
}

// Keeps the index list and the face list in step, one face for three indices. The three vertices
// must already be in the mesh, as their positions are read here.
void AddTriangle(Mesh& mesh, unsigned int a, unsigned int b, unsigned int c)
{
    mesh.m_indices.insert(mesh.m_indices.end(), {a, b, c});
    Meshfaces face;
    face.mInd[0] = a;
    face.mInd[1] = b;
    face.mInd[2] = c;
    // The face's normal comes from the winding: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1),
    // and swapping two of them turns it round. The corners must span an area, since a zero cross
    // product has no direction to normalise.
    const Vec3D& p0 = mesh.m_vertices[a].position;
    Vec3D normal;
    vec3Normalize(normal, vec3CrossProduct(mesh.m_vertices[b].position - p0, mesh.m_vertices[c].position - p0));
    face.mNormal = Vec4D(normal, 0.0f);
    mesh.m_faceMesh.push_back(face);
}

// corner is called for (-1,-1), (1,-1), (1,1) and (-1,1), in that order round the quad, and
// returns the vertex for it.
void AddQuadOf(Mesh& mesh, const std::function<Vertex(float, float)>& corner)
{
    // Indices count from the vertices already there, so quads can be added to a mesh one after
    // another. With four vertices present, the new triangles are 4, 5, 6 and 4, 6, 7, sharing a
    // diagonal.
    const auto first = static_cast<unsigned int>(mesh.m_vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& [u, v] : corners)
        mesh.m_vertices.push_back(corner(u, v));
    AddTriangle(mesh, first, first + 1, first + 2);
    AddTriangle(mesh, first, first + 2, first + 3);
}

void AddQuad(Mesh& mesh, const Vec3D& centre, const Vec3D& normal, const Vec3D& tangent, const Vec3D& bitangent,
             float half)
{
    // tangent cross bitangent has to point along normal, because AddTriangle works out the face
    // normal from the corner order, while the vertices take normal as given. Texture coordinates
    // run from 0 to 1 along the two directions.
    AddQuadOf(mesh, [&](float u, float v) {
        return MakeVertex(centre + tangent * (u * half) + bitangent * (v * half), normal, (u + 1.0f) * 0.5f,
                          (v + 1.0f) * 0.5f, tangent);
    });
}

void AddUnitCube(Mesh& mesh, const Vec3D& centre, float half)
{
    // A row of cubeFaces holds a face's normal, tangent and bitangent. half is half the edge, so
    // 0.5 makes a cube one unit across. Faces share no vertices, which keeps their normals flat
    // and gives each the whole image.
    for (const auto& face : cubeFaces)
        AddQuad(mesh, centre + face[0] * half, face[0], face[1], face[2], half);
}

void AddSphere(Mesh& mesh, float radius, int stacks, int slices)
{
    const auto first = static_cast<unsigned int>(mesh.m_vertices.size());
    const double pi = 3.14159265358979323846;
    // Both loops run one past the count. The extra column repeats the seam's positions with u = 1,
    // so the image does not run backwards across the last slice. With 8 stacks and 16 slices this
    // makes 9 x 17 = 153 vertices.
    for (int i = 0; i <= stacks; ++i)
        for (int j = 0; j <= slices; ++j)
        {
            // theta goes from the pole at +y down to the one at -y, while v falls from 1 to 0.
            const double theta = pi * i / stacks;
            const double phi = 2.0 * pi * j / slices;
            const Vec3D normal(static_cast<float>(std::sin(theta) * std::cos(phi)), static_cast<float>(std::cos(theta)),
                               static_cast<float>(std::sin(theta) * std::sin(phi)));
            // Taken from phi alone, the tangent keeps its unit length at the poles, where the step
            // from one slice to the next shrinks to nothing.
            const Vec3D tangent(static_cast<float>(-std::sin(phi)), 0.0f, static_cast<float>(std::cos(phi)));
            mesh.m_vertices.push_back(MakeVertex(normal * radius, normal, static_cast<float>(j) / slices,
                                                 1.0f - static_cast<float>(i) / stacks, tangent));
        }
    // Corners are ordered so that the face normals point outwards. Each cell gives two triangles,
    // apart from the first and last stack, which give one: 8 stacks of 16 slices make 224.
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j)
        {
            // A row holds slices + 1 vertices, not slices: with 16 slices, stack 1 and slice 2 is
            // vertex 1 x 17 + 2 = 19 after first.
            const auto at = [&](int stack, int slice) {
                return first + static_cast<unsigned int>(stack * (slices + 1) + slice);
            };
            // The triangles that would collapse onto a pole are left out.
            if (i != stacks - 1)
                AddTriangle(mesh, at(i, j), at(i + 1, j + 1), at(i + 1, j));
            if (i != 0)
                AddTriangle(mesh, at(i, j), at(i, j + 1), at(i + 1, j + 1));
        }
}

bool WriteModel(Model& model, const fs::path& folder, const std::string& name, const std::string& assetPath)
{
    // assetPath is the model's name within the game, beginning with data/, while folder and name
    // say where the tool writes the file. The two have to describe the same place. The result is
    // that of Close, so the model counts as written only once the file is finished.
    model.SetAssetPath(assetPath);
    FBXQXSerializer writer(name, folder.string());
    writer.WriteModel(model);
    return writer.Close();
}

// [SECTION] Canvas, text and menu widgets

void MarkUnderCanvas(GameObject& object)
{
    // canvasId is reached through its reflected offset and written as a 32-bit integer. The cast
    // bypasses type checks, so the member's declared type has to stay that wide.
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<GameObject>());
    const ClassMemberVarData* member = cls->FindVariable("canvasId");
    *reinterpret_cast<std::int32_t*>(reinterpret_cast<char*>(&object) + member->offset) = 0;
}

// The text is centred on its position, so x = 0 puts it in the middle of its parent whatever its
// length.
GameObject* AddText(GameObject& parent, const std::string& name, const Vec3D& position, const char* words, float size)
{
    GameObject* object = AddObject(parent, name, position);
    MarkUnderCanvas(*object);
    TextRenderer text;
    text.fontPath = titleFont;
    text.fontSize = size;
    text.horizontalAlignment = TextAlignment::CenterAlign;
    text.text = words;
    object->AddComponent(text);
    return object;
}

void AddHowToPlayLines(GameObject& page, const std::string& namePrefix, float top, float spacing, float size)
{
    // The grapple's rule is a new press for each lantern: holding on after a swing catches nothing.
    const char* lines[] = {"Run with WASD or the left stick, look with the mouse",
                           "Jump with Space or pad A",
                           "A ring shows the lantern you can catch",
                           "Hold the left mouse button (pad RB) to swing on it",
                           "Let go at the swing's forward end to fly on",
                           "Press again to catch the next lantern",
                           "A reel pulls you up: look where to go, let go",
                           "Pause with P or Escape"};
    // The lines go down from top. On the pause page, 160 and a spacing of 42 put the eighth at 160
    // - 7 x 42 = -134, above the Back button at -200; a ninth would come at -176, so adding one
    // means checking the pages that show them.
    float y = top;
    for (std::size_t k = 0; k < std::size(lines); ++k)
    {
        AddText(page, namePrefix + std::to_string(k + 1), Vec3D(0.0f, y, 0.0f), lines[k], size);
        y -= spacing;
    }
}

FunctionEvent CallOf(Behaviour* target, const char* method, std::initializer_list<std::pair<TypeData*, const char*>> arguments)
{
    // typeid of the object itself gives its real class, so a method registered for a derived class
    // is found through the Behaviour pointer. The method's name has to be one registered for that
    // class.
    const auto* cls = static_cast<const ClassData*>(VesperEngine::RTTISys().FindTypeByIndex(typeid(*target)));
    FunctionEvent call;
    call.SetTarget(target);
    call.SetFunction(const_cast<ClassMemberFunctionData*>(cls->FindFunction(method)));
    // Arguments are passed as text with the type to read them as, in the order given.
    for (const auto& [type, text] : arguments)
        call.AddArgument(type, text);
    return call;
}

GameObject* AddCanvasObject(GameObject& parent, const std::string& name, const Vec3D& position, bool shown)
{
    GameObject* object = AddObject(parent, name, position);
    MarkUnderCanvas(*object);
    // This sets the new object's own flag; what is added below it later has a flag of its own.
    object->SetActive(shown);
    return object;
}

GameObject* AddPage(GameObject& parent, const std::string& name, bool shown)
{
    GameObject* page = AddCanvasObject(parent, name, Vec3D(0.0f, 0.0f, 0.0f), shown);
    page->AddComponent<Panel>();
    return page;
}

Button* AddButton(GameObject& parent, const std::string& name, const Vec3D& position, const char* words, float wordSize)
{
    GameObject* object = AddCanvasObject(parent, name, position);
    Button button;
    button.defaultPath = "data/textures/ui/button_default.png";
    button.hoverPath = "data/textures/ui/button_hover.png";
    button.disabledPath = "data/textures/ui/button_disabled.png";
    // Go on with the component AddComponent returns and not with the local one, which ends with
    // this function: callers put click events and neighbour links on it.
    auto* added = static_cast<Button*>(object->AddComponent(button));
    // Set a little low, as the text stands on its line.
    AddText(*object, "Text", Vec3D(0.0f, -15.0f, 0.0f), words, wordSize);
    return added;
}

// Sprites with a higher layer are drawn over lower ones: the pause card uses -1 to lie behind its
// buttons, and the screen sprites use 10 to cover the rest.
GameObject* AddMenuSprite(GameObject& parent, const std::string& name, const Vec3D& position, const Vec3D& scale,
                          const char* path, const Color& color, int layer)
{
    GameObject* object = AddCanvasObject(parent, name, position);
    object->GetTransform()->SetLocalScale(scale);
    SpriteRenderer2D sprite;
    sprite.spritePath = path;
    sprite.color = color;
    sprite.setLayer(layer);
    object->AddComponent(sprite);
    return object;
}

Button* AddMenuButton(GameObject& parent, const std::string& name, const Vec3D& position, const char* words,
                      Behaviour* menu, FunctionEvent call)
{
    TypeData* text = VesperEngine::RTTISys().LookupType<std::string>();
    Button* button = AddButton(parent, name, position, words);
    // The click's sound is listed ahead of the button's own action. menu's class must therefore
    // register a playSound method that takes one string, whatever call does.
    button->onClick.push_back(CallOf(menu, "playSound", {{text, menuClick}}));
    button->onClick.push_back(std::move(call));
    return button;
}

void LinkColumn(const std::vector<InteractiveWidget*>& column)
{
    // A lone widget would become its own neighbour, and an empty column, as the How to play page
    // passes, has nothing to link.
    if (column.size() < 2)
        return;
    for (std::size_t k = 0; k < column.size(); ++k)
    {
        // The remainder joins the ends: in a column of four, the one below the last is the first.
        // In a column of two, each is both above and below the other.
        InteractiveWidget* next = column[(k + 1) % column.size()];
        column[k]->downNeighbour = next;
        next->upNeighbour = column[k];
    }
}

// Links the two in one direction each and does not wrap round, unlike LinkColumn.
void LinkRow(InteractiveWidget* left, InteractiveWidget* right)
{
    left->rightNeighbour = right;
    right->leftNeighbour = left;
}

// [SECTION] Floors, blocks and the player

GameObject* AddBlock(GameObject& parent, const std::string& name, const Vec3D& centre, const Vec3D& size)
{
    // The cube primitive is 100 across, hence the hundredth: a size of (400, 50, 400) becomes a
    // scale of (4, 0.5, 4), and the collider's 100 units are stretched to the same 400, 50 and
    // 400.
    GameObject* block = AddModelObject(parent, name, centre, "data/primitives/Cube.qx", size * 0.01f);
    // The collider's size is in the model's units, which the object's scale turns into size.
    block->AddComponent<BoxCollider>()->size = Vec3D(100.0f, 100.0f, 100.0f);
    return block;
}

GameObject* AddFloor(GameObject& parent, const Vec3D& centre, float halfSize)
{
    GameObject* ground = AddObject(parent, "Ground", centre);
    // The plane primitive is 100 across.
    const float across = halfSize / 50.0f;
    // A halfSize of 500 gives a scale of 10, which makes the plane 1000 across.
    AddModelObject(*ground, "Floor", Vec3D(0.0f, 0.0f, 0.0f), "data/primitives/Plane.qx", Vec3D(across, 1.0f, across));
    // The plane has no thickness to stand on: a box of the floor's size under it.
    GameObject* below = AddObject(*ground, "FloorCollider", Vec3D(0.0f, -50.0f, 0.0f));
    // The scale carries the box's measurements, as the collider keeps its default size. A height
    // of 100 centred 50 below the plane brings the box's top level with it, so both numbers must
    // change together.
    below->GetTransform()->SetLocalScale(Vec3D(2.0f * halfSize, 100.0f, 2.0f * halfSize));
    below->AddComponent<BoxCollider>();
    return ground;
}

GameObject* AddPlayer(Level& level, const Vec3D& position, GameObject* camera)
{
    // camera must be an object in the root's list; it ends up as a child of the player. The
    // controller is added before the body, which takes its gravity and drag from it.
    GameObject* avenna = AddObject(level.root, "Avenna", position);
    RegisteredMember<std::string>(*avenna, "tag") = "Player";
    auto* controller = avenna->AddComponent<ThirdPersonController>();
    // These two scale the component's own defaults, so a change to those carries over here; jump
    // strength and move speed below are numbers of their own.
    controller->moveAcceleration = PlayerForce(controller->moveAcceleration);
    controller->airSpeedWhileFloating = PlayerForce(controller->airSpeedWhileFloating);
    // A jump rises about 180, a little under twice her height, and a running jump with the
    // forward key held carries about 600: over Kite's gaps of 200, onto the next platform. The
    // defaults rose about 580 and carried about 3000 under this body's air drag.
    controller->jumpStrength = PlayerForce(2.76f);
    controller->moveSpeed = PlayerForce(0.64f);
    controller->horiVeloPercAddedToJump = PlayerJumpCarry(controller->horiVeloPercAddedToJump);
    controller->swingIdealLength = playerRopeLength;
    // The rope's pull grows with speed alone, so at the swing's turn-arounds nothing holds her
    // weight: a tenth of the overshoot taken back each frame keeps her from sinking swing by swing.
    controller->resistIfRopeTooLong = 0.1f;
    auto* body = avenna->AddComponent<Rigidbody3D>();
    body->mass = playerMass;
    // As on the ground, where the level starts her: the first jump rises as every later one.
    body->gravityScale = controller->idealGravityScale;
    body->drag = controller->dragOnGround;
    // The capsule's foot is 40 below the object's origin, well inside the 50-unit ground ray.
    CapsuleCollider capsule;
    // The model and the landing emitter are placed at -40 to match this capsule's foot, half of
    // the height of 80. A new height has to move them too.
    capsule.radius = 20.0f;
    capsule.height = 80.0f;
    avenna->AddComponent(capsule);
    // Her steps, jumps, landings and the reel's launch.
    avenna->AddComponent(OneShotSource());

    // Off the root's list first: the level's root holds its objects by that list alone.
    level.GetRootGameObjectList().remove(camera);
    avenna->AddChildren(camera);
    camera->SetName("PlayerCamera");
    // A light on the camera would travel with her from here on, so it is taken off.
    camera->RemoveComponent(camera->GetComponent<LightComponent>());
    // Where the camera's arm holds it at rest, in her own frame, which the levels turn half round
    // to face +z: behind her and above her pivot, looking the way she faces.
    camera->GetTransform()->SetLocalPosition(Vec3D(0.0f, 70.0f, 415.0f));
    camera->GetTransform()->SetLocalRotation(Vec3D(0.0f, 0.0f, 0.0f));
    camera->AddComponent<PlayerCamera>();
    camera->AddComponent<AudioListener>();

    GameObject* model = AddModelObject(*avenna, "CharacterModel", Vec3D(0.0f, -40.0f, 0.0f), avennaModel,
                                       Vec3D(1.0f, 1.0f, 1.0f));
    model->AddComponent<AnimationBlendController>();
    model->AddComponent<AvennaAnimController>();
    AddObject(*avenna, "Rope", Vec3D(0.0f, 0.0f, 0.0f))->AddComponent<RopeRenderer>();
    // Positions are in her own frame: the hook's point at x = 16 and the second trail at x = -16
    // mirror each other about her middle.
    AddObject(*avenna, "HookPosition", Vec3D(16.0f, 11.0f, 0.0f));
    AddObject(*avenna, "LandingEmitter", Vec3D(0.0f, -40.0f, 0.0f))->AddComponent<ParticleEmitter>();
    AddObject(*avenna, "Trail1", Vec3D(0.0f, 15.0f, -8.0f))->AddComponent<TrailRenderer>();
    AddObject(*avenna, "Trail2", Vec3D(-16.0f, 11.0f, 0.0f))->AddComponent<TrailRenderer>();
    return avenna;
}

void TuneHubCamera(PlayerCamera& camera)
{
    camera.idealArmLength = 520.0f;
    camera.idealArmHeight = 70.0f;
    // Both fields of view get the same value, so the camera starts at rest and not on its way to
    // another angle.
    camera.idealFOV = 70.0f;
    camera.currentFOV = 70.0f;
    camera.maximumFOV = 95.0f;
    camera.fovVelocityLowerLimit = 600.0f;
    camera.fovVelocityUpperLimit = 900.0f;
    camera.upperVerticalRotationLimit = 25.0f;
    camera.lowerVerticalRotationLimit = 40.0f;
    camera.maxWaitingOnGround = 3.0f;
    camera.maxWaitingInAir = 1.0f;
}

// [SECTION] Level flow: pits, screen sprites and fades, the pause menu, triggers and checkpoints

void AddPit(GameObject& parent, const std::string& name, const Vec3D& centre, const Vec3D& size)
{
    AddGhostVolume(parent, name, centre, size)->AddComponent<ResetZone>();
}

GameObject* AddScreenSprite(GameObject& canvas, const std::string& name, float alpha)
{
    // A default-made Canvas is read for its working resolution, so the sprite follows a change of
    // that default. The white image is 16 pixels across, and scaling it by the longer side covers
    // the shorter too: on a 1920 x 1080 canvas the scale is 120.
    const Vec2D area = Canvas().workingResolution;
    const float cover = std::max(area.x, area.y) / 16.0f;
    // Over everything else on the canvas.
    return AddMenuSprite(canvas, name, Vec3D(0.0f, 0.0f, 0.0f), Vec3D(cover, cover, 1.0f), whiteImage,
                         Color(0.0f, 0.0f, 0.0f, alpha), 10);
}

void AddLoadingFade(GameObject& canvas, const std::string& name, const std::string& level)
{
    GameObject* loading = AddScreenSprite(canvas, name, 0.0f);
    ImageFade fade;
    fade.imagePath = whiteImage;
    fade.fadeDuration = 0.5f;
    // Start and end scale both repeat the sprite's own, so the fade changes nothing but the alpha,
    // from clear to solid black in half a second.
    const float cover = loading->GetTransform()->GetLocalScale().x;
    fade.startScale = fade.endScale = cover;
    fade.startColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    fade.endColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    fade.loadingImagePosition = Vec2D(0.0f, 0.0f);
    fade.levelToLoad = level;
    loading->AddComponent(fade);
}

void AddScreenFades(GameObject& canvas)
{
    AddScreenSprite(canvas, "Splash", 0.0f);
    AddLoadingFade(canvas, "LoadingFade", "");
}

GameObject* AddPausePage(GameObject& canvas, PauseMenu* menu, const std::string& name, const char* heading,
                         std::initializer_list<std::tuple<const char*, const char*, const char*>> buttons)
{
    // Pages are made hidden. A button's tuple holds its object name, its words and the PauseMenu
    // method it calls, which has to be registered and take no arguments.
    GameObject* page = AddPage(canvas, name, false);
    AddMenuSprite(*page, name + " Card", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(1.0f, 1.0f, 1.0f),
                  "data/textures/ui/pause_card.png", Color(1.0f, 1.0f, 1.0f, 0.9f), -1);
    AddText(*page, name + " Heading", Vec3D(0.0f, 220.0f, 0.0f), heading, 72.0f);
    // Buttons go down in steps of 120 from 90, so the main page's four lie at 90, -30, -150 and
    // -270, clear of the heading at 220.
    float y = 90.0f;
    std::vector<InteractiveWidget*> column;
    for (const auto& [button, words, operation] : buttons)
    {
        column.push_back(AddMenuButton(*page, button, Vec3D(0.0f, y, 0.0f), words, menu, CallOf(menu, operation)));
        y -= 120.0f;
    }
    LinkColumn(column);
    return page;
}

void AddPauseMenu(GameObject& canvas)
{
    GameObject* object = AddCanvasObject(canvas, "PauseMenu", Vec3D(0.0f, 0.0f, 0.0f));
    // Named only: the level stores the table by its path when it is saved, after this returns.
    struct NamedTable : ColourGradingLUT
    {
        NamedTable() { SetFullFilePath("data/lut_grey"); }
    };
    // Static, because the menu holds a pointer to it that has to stay good after this function
    // returns.
    static NamedTable grey;
    PauseMenu prototype;
    prototype.colorGrading = &grey;
    prototype.fadeDuration = 0.25f;
    // The buttons' calls store this pointer as their target, so it must be the component on the
    // object and not the prototype, which ends with this function.
    auto* menu = static_cast<PauseMenu*>(object->AddComponent(prototype));
    object->AddComponent(OneShotSource(menuClick));

    AddPausePage(canvas, menu, "Main", "Paused",
                 {{"p_Main_Resume", "Resume", "resume"}, {"p_Main_HTP", "How to play", "toggleHTP"},
                  {"p_Main_QTM", "Main menu", "toggleQTM"}, {"p_Main_QTD", "Quit", "toggleQTD"}});
    // The page gets no buttons from the list, as its lines fill that space; its Back button is
    // placed by hand below them.
    GameObject* howToPlay = AddPausePage(canvas, menu, "p_HTP", "How to play", {});
    AddHowToPlayLines(*howToPlay, "p_HTP Line ", 160.0f, 42.0f, 44.0f);
    AddMenuButton(*howToPlay, "p_HTP_Back", Vec3D(0.0f, -200.0f, 0.0f), "Back", menu, CallOf(menu, "HTP_Back"));
    // No calls the same HTP_Back as the How to play page's Back button, here and on the page
    // below.
    AddPausePage(canvas, menu, "QuitToMainMenu_Confirmation", "Quit to the main menu?",
                 {{"p_QTM_Yes", "Yes", "QTM_Yes"}, {"p_QTM_No", "No", "HTP_Back"}});
    AddPausePage(canvas, menu, "QuitToDesktop_Confirmation", "Quit the game?",
                 {{"p_QTD_Yes", "Yes", "QTD_Yes"}, {"p_QTD_No", "No", "HTP_Back"}});

    AddLoadingFade(canvas, "p_Fader", mainMenuLevel);
    // Last below the canvas: a level wakes its objects in order, and the menu's Awake finds its
    // pages by name, so they must be there before it.
    canvas.AddChildren(object);
}

GameObject* AddGhostVolume(GameObject& parent, const std::string& name, const Vec3D& centre, const Vec3D& size)
{
    GameObject* volume = AddObject(parent, name, centre);
    // The size sits in the object's scale and the collider keeps its default, so anything placed
    // under a volume is stretched along with it.
    volume->GetTransform()->SetLocalScale(size);
    volume->AddComponent<BoxCollider>()->isGhost = true;
    return volume;
}

void AddLevelTrigger(GameObject& parent, const std::string& name, const std::string& eventName, const Vec3D& centre,
                     const Vec3D& size)
{
    LevelEventTrigger trigger;
    trigger.eventName = eventName;
    AddGhostVolume(parent, name, centre, size)->AddComponent(trigger);
}

ShaderPair GlowingMaterials(Texture* image, Texture* glow, float emission)
{
    // The face comes first and the glow second, and emission goes to the glow alone. The set keeps
    // the two texture pointers, so the textures must outlive whatever uses it.
    ShaderPair set;
    set.ID = 0;
    Materials face;
    face.image = image;
    face.type = _DIFFUSE;
    Materials shine;
    shine.image = glow;
    shine.type = _EMISSIVE;
    shine.emission = emission;
    set.sdr.texVec = {face, shine};
    return set;
}

void AddGlowingCube(GameObject& object, const char* image, const char* glow)
{
    MeshRenderer shown;
    shown.GetModelName() = "data/primitives/Cube.qx";
    // Saved by their paths only; the level's load reads the images. They outlive every level written here.
    static std::map<std::string, Texture> stored;
    // A map's elements stay where they are as others are added, so pointers handed out earlier
    // remain good. The same path gives the same Texture again.
    const auto texture = [](const char* path) {
        Texture& held = stored[path];
        held.SetFilePath(path);
        return &held;
    };
    // An emission of 0 starts the cube with its glow dark.
    RegisteredMember<std::vector<ShaderPair>>(shown, "mMaterials").push_back(GlowingMaterials(texture(image), texture(glow), 0.0f));
    object.AddComponent(shown);
}

void AddCheckpoint(GameObject& parent, const std::string& name, const Vec3D& centre, float yaw)
{
    // centre serves as the pad's position within parent and, for the pillars and the spawn point,
    // as a world position. The two agree only under a parent at the origin with no turn or
    // stretch.
    GameObject* pad = AddObject(parent, name, centre);
    // On a cube 100 across this makes a pad of 200 x 20 x 200.
    pad->GetTransform()->SetLocalScale(Vec3D(2.0f, 0.2f, 2.0f));
    AddGlowingCube(*pad, checkpointStoneImage, checkpointGlowImage);
    pad->AddComponent<BoxCollider>()->size = Vec3D(100.0f, 100.0f, 100.0f);
    pad->GetComponent<BoxCollider>()->isGhost = true;
    pad->AddComponent(OneShotSource("data/sounds/chime.wav"));
    for (int corner = 0; corner < 4; ++corner)
    {
        // Bit 0 of corner picks the side along x and bit 1 the side along z, so 0 to 3 give (-90,
        // -90), (90, -90), (-90, 90) and (90, 90). A pillar is 20 wide and 150 tall: at 90 its
        // outer faces meet the pad's edge at 100, and at a height of 75 it stands on the pad's
        // middle plane.
        const Vec3D at = centre + Vec3D(corner & 1 ? 90.0f : -90.0f, 75.0f, corner & 2 ? 90.0f : -90.0f);
        GameObject* pillar = AddObjectAtWorld(*pad, "Pillar" + std::to_string(corner + 1), at);
        // Set in world terms to undo the pad's scale, which would otherwise squash the pillar to a
        // fifth of its height and double its width.
        pillar->GetTransform()->SetWorldScale(Vec3D(0.2f, 1.5f, 0.2f));
        AddGlowingCube(*pillar, checkpointStoneImage, checkpointGlowImage);
        // The pillar's top is 75 above its centre, so the sparks start 5 above it.
        GameObject* sparks = AddObjectAtWorld(*pillar, "Sparks", at + Vec3D(0.0f, 80.0f, 0.0f));
        sparks->GetTransform()->SetWorldScale(Vec3D(1.0f, 1.0f, 1.0f));
        ParticleEmitterVolume emitter;
        // Both flags are off, so the sparks stay still until something plays them.
        emitter.Play = false;
        emitter.PlayOnAwake = false;
        sparks->AddComponent(emitter);
    }
    // A player placed here has the capsule's foot, 40 below her origin, 5 above the pad's centre.
    // The object's rotation holds the way she is to face.
    GameObject* spawn = AddObjectAtWorld(*pad, "SpawnRotation", centre + Vec3D(0.0f, 45.0f, 0.0f));
    spawn->GetTransform()->SetWorldScale(Vec3D(1.0f, 1.0f, 1.0f));
    spawn->GetTransform()->SetWorldRotation(Vec3D(0.0f, yaw, 0.0f));
    pad->AddComponent<Checkpoint>();
}

// [SECTION] The playable levels

PlayableParts AddPlayableParts(Level& level, const Vec3D& start, AC_LEVELREFERENCE music)
{
    PlayableParts parts;
    // The camera is taken to be the first object in the root's list, as MakeStartLevel's callers
    // expect. AddPlayer moves it off that list, so this has to run once, before anything else
    // disturbs the front.
    GameObject* camera = level.GetRootGameObjectList().front();
    parts.avenna = AddPlayer(level, start, camera);
    // The half turn takes her local +z to world -z, so the camera at 415 along her own z ends up
    // 415 behind her as she faces +z.
    parts.avenna->GetTransform()->SetLocalRotation(Vec3D(0.0f, 180.0f, 0.0f));
    // The PlayerCamera looked up here is the one AddPlayer has just added, so the tuning has to
    // follow that call.
    TuneHubCamera(*camera->GetComponent<PlayerCamera>());
    AudioController controller;
    controller.currentLevelCode = music;
    AddObject(level.root, "AudioController", Vec3D(0.0f, 0.0f, 0.0f))->AddComponent(controller);
    parts.script = AddObject(level.root, "LevelScript", Vec3D(0.0f, 0.0f, 0.0f));
    parts.script->AddComponent<LevelScript>();
    parts.script->AddComponent<CinematicSequencer>();
    parts.canvas = AddObject(level.root, "GameCanvas", Vec3D(0.0f, 0.0f, 0.0f));
    parts.canvas->AddComponent<Canvas>();
    MarkUnderCanvas(*parts.canvas);
    AddScreenFades(*parts.canvas);
    return parts;
}

void AddGuideSwarm(Level& level)
{
    GuideManager guides;
    guides.numOfBflies = 15;
    AddObject(level.root, "GuideManager", Vec3D(0.0f, 0.0f, 0.0f))->AddComponent(guides);
}

void AddPauseMenuAndDusk(Level& level, GameObject& canvas, const Color& skyColour)
{
    AddPauseMenu(canvas);
    // skyColour becomes the fog's colour; the sun, lamp and fill keep the dusk values.
    const LevelLook look = DuskLook(skyColour);
    AddDaylight(level, Vec3D(-200.0f, 250.0f, 300.0f), 900.0f, look);
    AddEnvironmentSetters(level, look);
}

bool SaveMadeLevel(Level* level, const fs::path& dataFolder, const char* levelPath)
{
    // Only the file name of levelPath is used: data/levels/Firetest.vpl goes to
    // levels/Firetest.vpl in dataFolder. That folder must exist already, as it is not made here.
    const bool written =
        Serializer::saveLevelToFile(level, (dataFolder / "levels" / fs::path(levelPath).filename()).string());
    // The level is deleted whether or not it was written, so the caller must not use it
    // afterwards, nor pointers to its objects such as those in PlayableParts.
    delete level;
    return written;
}

bool SaveArchetype(GameObject& root, const fs::path& dataFolder, const char* archetypePath)
{
    // Unlike SaveMadeLevel this keeps the folders below data/, making them as needed, so
    // archetypePath has to begin with data. root stays with the caller.
    const fs::path file = dataFolder / fs::path(archetypePath).lexically_relative("data");
    return MakeFolder(file.parent_path()) && Serializer::saveGameObjectToFile(&root, file.string());
}
} // namespace makedata
