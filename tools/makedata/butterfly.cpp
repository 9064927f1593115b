// The butterfly's model and the archetype the guide swarms are made of.

#include "guideparts.h"
#include "helpers.h"
#include "writers.h"

#include "systems/graphics/animation.h"
#include "systems/graphics/image.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/shaderpair.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace makedata
{
namespace
{
// The wing pictures are drawn on one wing's square: u from the root (0) out to the tip (1), v
// from the tail (0) to the head (1). Both wings take the same pictures, mirrored by their quads.
constexpr int wingImageSize = 64;

// How far inside an ellipse centred on (cu, cv) with radii (ru, rv), turned by angle, the point
// (u, v) lies: 1 at its centre, 0 on its rim, negative outside.
float EllipseDepth(float u, float v, float cu, float cv, float ru, float rv, float angle)
{
    const float du = u - cu, dv = v - cv;
    const float a = (du * std::cos(angle) + dv * std::sin(angle)) / ru;
    const float b = (-du * std::sin(angle) + dv * std::cos(angle)) / rv;
    return 1.0f - std::sqrt(a * a + b * b);
}

// How deep inside the wing (u, v) lies: a long forewing swept toward the head over a rounder
// hind wing, both meeting at the root; negative outside.
float WingDepth(float u, float v)
{
    return std::max(EllipseDepth(u, v, 0.48f, 0.64f, 0.52f, 0.27f, 0.35f),
                    EllipseDepth(u, v, 0.33f, 0.30f, 0.34f, 0.27f, -0.25f));
}

// The body's own patch of the pictures, at the wings' root, where the body mesh takes its colour.
bool OnBody(float u, float v)
{
    return u < 0.06f && std::fabs(v - 0.5f) < 0.3f;
}
constexpr float bodyU = 0.02f, bodyV = 0.5f;

// The veins fanning out from the root.
bool Vein(float u, float v)
{
    const float angle = std::atan2(v - 0.5f, u + 0.05f);
    return std::fabs(std::sin(angle * 9.0f)) < 0.12f && u > 0.15f;
}

bool WriteWingImage(const fs::path& path, const std::function<std::array<float, 3>(float, float)>& colour)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(wingImageSize * wingImageSize * 3));
    for (int row = 0; row < wingImageSize; ++row)
        for (int column = 0; column < wingImageSize; ++column)
        {
            // The picture's first row is its top, v = 1.
            const float u = (column + 0.5f) / wingImageSize, v = 1.0f - (row + 0.5f) / wingImageSize;
            const std::array<float, 3> rgb = colour(u, v);
            unsigned char* pixel = &pixels[static_cast<std::size_t>((row * wingImageSize + column) * 3)];
            for (std::size_t c = 0; c < 3; ++c)
                pixel[c] = static_cast<unsigned char>(std::lround(std::clamp(rgb[c], 0.0f, 1.0f) * 255.0f));
        }
    return SaveImagePNG(path.string(), wingImageSize, wingImageSize, 3, pixels.data());
}

// Amber wings, paler at the root, with dark veins fanning out from it and a dark rim, so the
// shape reads against the sky and the ground; the body dark.
std::array<float, 3> WingColour(float u, float v)
{
    if (OnBody(u, v))
        return {0.22f, 0.14f, 0.08f};
    const float depth = WingDepth(u, v);
    if (depth < 0.16f)
        return {0.28f, 0.14f, 0.05f};
    if (Vein(u, v))
        return {0.45f, 0.25f, 0.08f};
    const float root = std::clamp(1.0f - u * 1.6f, 0.0f, 1.0f);
    return {0.98f, 0.70f + 0.15f * root, 0.22f + 0.30f * root};
}

// The glow is faint in the picture: the guide swarm's glow rises to an emission of 100, which the
// picture must bring to a warm gold below white. It fills the wings, a little stronger at the root
// and on the body, and leaves their rim and veins dark, so the glowing shape is a butterfly's.
std::array<float, 3> GlowColour(float u, float v)
{
    if (OnBody(u, v))
        return {3.0f / 255.0f, 2.0f / 255.0f, 0.0f};
    if (WingDepth(u, v) < 0.16f || Vein(u, v))
        return {0.0f, 0.0f, 0.0f};
    return {(u < 0.4f ? 3.0f : 2.0f) / 255.0f, 1.0f / 255.0f, 0.0f};
}

// The wing's outline as the alpha test reads it: white inside, black outside.
std::array<float, 3> WingMask(float u, float v)
{
    const float inside = OnBody(u, v) || WingDepth(u, v) > 0.0f ? 1.0f : 0.0f;
    return {inside, inside, inside};
}

// The wings' rest: raised by this angle (radians) above the level.
constexpr float wingLift = 0.5f;

// Which way the wing of bone 1 or 2 reaches out along x.
float WingSide(int bone)
{
    return bone == 1 ? 1.0f : -1.0f;
}

// Where the wing of bone 1 or 2 is hinged: on a line along the body, half a unit beside its axis.
Vec3D WingHinge(int bone)
{
    return Vec3D(WingSide(bone) * 0.5f, 0.0f, 0.0f);
}

// The wing beat. A renderer plays its model's first clip on a track 0.34 s of animation time long
// and starts the track again at its end, so a whole number of beats fills the track and the wrap
// never shows. The swarm sets an animation speed of its flying speed x 0.25 / 2000, 0.2 to 0.25 at
// its cruising speeds of 1600 to 2000, so six beats to the track last 0.23 to 0.28 s each; near a
// lantern, at a quarter of the speed, the wings slow with it.
constexpr double trackLength = 0.34;
constexpr int beatsPerTrack = 6;
constexpr int keysPerBeat = 12;
constexpr double pi = 3.14159265358979323846;

// The wing's angle above the level at phase (0 to 1) of a beat: up at 60 degrees at the start,
// down at 30 at the middle.
double WingAngle(double phase)
{
    return (15.0 + 45.0 * std::cos(2.0 * pi * phase)) * pi / 180.0;
}

// One beat: the body's bone stands still and each wing turns about its hinge, the left wing
// mirroring the right.
Animation WingBeat()
{
    Animation clip;
    const double beat = trackLength / beatsPerTrack;
    clip.m_durationTicks = keysPerBeat;
    clip.m_tps = keysPerBeat / beat;
    clip.m_durationReal = beat;
    AnimationChannel& body = clip.m_channels[0];
    body.m_boneAssoc = 0;
    body.m_posKeys.push_back({0.0, Vec3D()});
    body.m_scaleKeys.push_back({0.0, Vec3D(1.0f, 1.0f, 1.0f)});
    body.m_rotKeys.push_back({0.0, Quaternion4D()});
    for (int bone = 1; bone <= 2; ++bone)
    {
        const float side = WingSide(bone);
        AnimationChannel& wing = clip.m_channels[bone];
        wing.m_boneAssoc = bone;
        wing.m_posKeys.push_back({0.0, WingHinge(bone)});
        wing.m_scaleKeys.push_back({0.0, Vec3D(1.0f, 1.0f, 1.0f)});
        // A key at every tick, the last one the first again: the sampler takes key k at tick k.
        for (int key = 0; key <= keysPerBeat; ++key)
        {
            // About +z a turn lifts the right wing's +x tip; the left wing turns the other way.
            const double turn = side * (WingAngle(static_cast<double>(key) / keysPerBeat) - wingLift);
            wing.m_rotKeys.push_back({static_cast<double>(key),
                                      Quaternion4D(0.0f, 0.0f, static_cast<float>(std::sin(turn / 2.0)),
                                                   static_cast<float>(std::cos(turn / 2.0)))});
        }
    }
    return clip;
}

std::string ButterflyPath(const char* file)
{
    return "data/" + std::string(butterflyFolder) + "/" + file;
}
} // namespace

// The butterfly the guide swarm and the flocks are made of, at the engine's scale, where the
// player stands 100 tall: a slender body 7 long along +z, its head, and two wings 7 long
// raised in a shallow V, spanning 13, in one mesh. The wings are square quads cut to shape by
// the outline picture beside the file, with a wing picture and a faint warm glow picture. Three
// bones: the body (0, the root) and the wings on hinges beside it, the right (+x) wing 1 and the
// left 2, which one clip beats together, mirrored, about the body's long axis.
bool WriteButterflyModel(const fs::path& dataFolder)
{
    const fs::path folder = dataFolder / butterflyFolder;
    if (!MakeFolder(folder))
        return false;
    Model model;
    NodeHierarchy& body = model.GetRootNode();
    body.m_nodeIndexRef = 0;
    Mesh& mesh = body.m_meshes.emplace_back();
    AddSphere(mesh, 1.0f, 6, 10);
    for (Vertex& vertex : mesh.m_vertices)
    {
        vertex.position = Vec3D(vertex.position.x * 0.8f, vertex.position.y * 0.8f, vertex.position.z * 3.5f);
        vertex.texCoords = Vec2D(bodyU, bodyV);
        vertex.AddData(0, 1.0f);
    }
    const float chord = 4.5f, length = 7.0f;
    const Vec3D head(0.0f, 0.0f, 1.0f);
    model.GetBoneOffsets().resize(3);
    for (int bone = 1; bone <= 2; ++bone)
    {
        const float side = WingSide(bone);
        const Vec3D out(side * std::cos(wingLift), std::sin(wingLift), 0.0f);
        // Up out of the wing, whichever side it is on.
        const Vec3D normal = side > 0.0f ? vec3CrossProduct(head, out) : vec3CrossProduct(out, head);
        const Vec3D hinge = WingHinge(bone);
        AddQuadOf(mesh, [&](float a, float b) {
            const float u = (a + 1.0f) * 0.5f, v = (b + 1.0f) * 0.5f;
            Vertex vertex = MakeVertex(hinge + out * (u * length) + head * (b * chord), normal, u, v, out);
            vertex.AddData(static_cast<unsigned>(bone), 1.0f);
            return vertex;
        });
        NodeHierarchy& wing = body.m_children.emplace_back();
        wing.m_nodeIndexRef = bone;
        mtx44Translate(wing.m_transform, hinge);
        // The bone's offset takes the wing from the model's frame into its hinge's.
        mtx44Translate(model.GetBoneOffsets()[static_cast<std::size_t>(bone)], -hinge);
    }
    model.GetAnimations().push_back(WingBeat());
    model.setGotAnim(true);
    model.SetGotBone(true);

    return WriteWingImage(folder / "Butterfly.png", WingColour) &&
           WriteWingImage(folder / "ButterflyGlow.png", GlowColour) &&
           WriteWingImage(folder / "ButterflyWings.png", WingMask) &&
           WriteModel(model, folder, "Butterfly", ButterflyPath("Butterfly.qx"));
}

ShaderPair ButterflyMaterials(float emission)
{
    // Saved by their paths only; they outlive every level and archetype written here.
    static Texture wing, glow, outline;
    wing.SetFilePath(ButterflyPath("Butterfly.png"));
    glow.SetFilePath(ButterflyPath("ButterflyGlow.png"));
    outline.SetFilePath(ButterflyPath("ButterflyWings.png"));
    ShaderPair set = GlowingMaterials(&wing, &glow, emission);
    Materials cut;
    cut.image = &outline;
    cut.type = _ALPHAS;
    set.sdr.texVec.push_back(cut);
    return set;
}

void BeatButterflyWings(MeshRenderer& renderer, float animationSpeed)
{
    RegisteredMember<bool>(renderer, "mPlayLoop") = true;
    RegisteredMember<float>(renderer, "AnimationSpeed") = animationSpeed;
}

// The butterfly archetype the plug-in makes its swarms of: a root whose first child shows the
// butterfly, its mesh 0 with the wings as material 0, the glow the behaviours drive as material 1
// and the wings' outline as material 2, seen from both sides, its wing beat playing.
bool WriteButterflyArchetype(const fs::path& dataFolder)
{
    GameObject root;
    root.SetName("ButterflyTrail");
    root.AddComponent<Transform>();
    GameObject* body = AddModelObject(root, "Butterfly", Vec3D(), ButterflyPath("Butterfly.qx").c_str(), Vec3D(1.0f, 1.0f, 1.0f));
    auto* renderer = body->GetComponent<MeshRenderer>();
    RegisteredMember<bool>(*renderer, "showBackFaces") = true;
    // The behaviours set the pace from the flying speed; an instance without one beats at the
    // pace of the swarm's fastest cruise.
    BeatButterflyWings(*renderer, 0.25f);
    // Glowing at the guide swarm's start glow.
    RegisteredMember<std::vector<ShaderPair>>(*renderer, "mMaterials").push_back(ButterflyMaterials(2.0f));
    return SaveArchetype(root, dataFolder, "data/Archetypes/ButterflyTrail.vpa");
}
} // namespace makedata
