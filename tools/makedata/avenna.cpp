// The player's figure, Avenna, with her skeleton and her one clip.

#include "helpers.h"
#include "writers.h"

#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/texture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace makedata
{
namespace
{
// Avenna, about 100 units tall and facing +z, made of boxes on a skeleton of 69 nodes numbered
// in pre-order: hips 0, spine 1, chest 2, neck 3, head 4, the two headband chains 5-14 and
// 15-24, the left arm 25-30 ending in its hand (30), the right hand 31 with its forearm, upper
// arm and shoulder 32-34, the legs 35-40 and 41-46, a cloak chain 47-67 and the trail anchor 68
// at the small of the back. Every node is a bone with translation keys only.
constexpr int avennaNodes = 69;
constexpr double avennaFrame = 0.033334;
constexpr int avennaFrames = 431;

struct FigureNode
{
    int parent;
    Vec3D bind; // model space
};

std::vector<FigureNode> AvennaSkeleton()
{
    std::vector<FigureNode> nodes(avennaNodes);
    const auto set = [&](int i, int parent, Vec3D at) { nodes[i] = {parent, at}; };
    set(0, -1, Vec3D(0, 50, 0));
    set(1, 0, Vec3D(0, 62, 0));
    set(2, 1, Vec3D(0, 75, 0));
    set(3, 2, Vec3D(0, 85, 0));
    set(4, 3, Vec3D(0, 92, 0));
    // The headband's two tails trail back from the head.
    for (int k = 0; k < 10; ++k)
    {
        set(5 + k, k == 0 ? 4 : 4 + k, Vec3D(-2.0f, 95.0f - k * 1.5f, -8.0f - k * 3.0f));
        set(15 + k, k == 0 ? 4 : 14 + k, Vec3D(2.0f, 95.0f - k * 1.5f, -8.0f - k * 3.0f));
    }
    set(25, 2, Vec3D(9, 82, 0));
    set(26, 25, Vec3D(13, 80, 0));
    set(27, 26, Vec3D(15, 68, 0));
    set(28, 27, Vec3D(16, 57, 0));
    set(29, 28, Vec3D(16, 54, 0));
    set(30, 29, Vec3D(16, 51, 0));
    set(31, 2, Vec3D(-16, 51, 0));
    set(32, 2, Vec3D(-15, 68, 0));
    set(33, 2, Vec3D(-13, 80, 0));
    set(34, 2, Vec3D(-9, 82, 0));
    for (int side = 0; side < 2; ++side)
    {
        const float x = side == 0 ? 6.0f : -6.0f;
        const int first = 35 + side * 6;
        const float heights[6] = {48, 26, 5, 3, 2, 1};
        for (int k = 0; k < 6; ++k)
            set(first + k, k == 0 ? 0 : first + k - 1, Vec3D(x, heights[k], k < 3 ? 0.0f : 2.0f + 3.0f * k));
    }
    for (int k = 0; k < 21; ++k)
        set(47 + k, k == 0 ? 2 : 46 + k, Vec3D(0.0f, 80.0f - k * 2.0f, -7.0f - k * 0.3f));
    set(68, 0, Vec3D(0, 55, -8));
    return nodes;
}

// The figure's pose at a frame: offsets in model space of the moving nodes from their bind
// places, each window of the track table with a pose of its own.
struct FigurePose
{
    float bob = 0.0f, crouch = 0.0f, legSwing = 0.0f, armSwing = 0.0f, armsUp = 0.0f, lean = 0.0f;
};

FigurePose AvennaPose(double frame)
{
    const auto cycle = [frame](double start, double length) {
        return static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * (frame - start) / length));
    };
    const auto ramp = [frame](double start, double end) {
        return static_cast<float>(std::clamp((frame - start) / (end - start), 0.0, 1.0));
    };
    FigurePose pose;
    if (frame < 20.5) // Run
    {
        pose.legSwing = 14.0f * cycle(0, 20);
        pose.armSwing = -10.0f * cycle(0, 20);
        pose.bob = 2.0f * std::fabs(cycle(0, 20));
        pose.lean = 6.0f;
    }
    else if (frame < 57) // the two running jumps: lift, hang, fall, rise
    {
        const double start = frame < 39 ? 20.5 : 39;
        const float side = frame < 39 ? 1.0f : -1.0f;
        pose.legSwing = side * 10.0f;
        pose.armsUp = 12.0f * ramp(start, start + 8);
        pose.crouch = 6.0f * (1.0f - ramp(start, start + 4));
    }
    else if (frame < 90) // Walk
    {
        pose.legSwing = 8.0f * cycle(57, 32);
        pose.armSwing = -5.0f * cycle(57, 32);
        pose.bob = std::fabs(cycle(57, 32));
    }
    else if (frame < 120.5) // IdleTense
    {
        pose.bob = 0.8f * cycle(90, 30);
        pose.crouch = 2.0f;
    }
    else if (frame < 168) // the standing jump's lift to frame 128; from there the relaxed idle
    {
        // The idle's window also holds the standing jump's hang and landing (to 140) and the
        // grapple (from 152.5): the arms stay down, and the jump reads by its crouch and legs.
        if (frame < 128)
            pose.crouch = 8.0f * cycle(120.5, 15);
        else
            pose.bob = 0.5f * cycle(128, 40);
        if (frame < 140)
        {
            pose.armsUp = 4.0f * ramp(120.5, 128);
            pose.legSwing = 6.0f * ramp(120.5, 128) * (1.0f - ramp(134, 140));
        }
        pose.armSwing = frame >= 140 ? 2.0f * cycle(140, 28) : 0.0f;
    }
    else if (frame < 229) // FwdSwing, BakSwing: hands up on the rope, legs swinging
    {
        pose.armsUp = 22.0f;
        pose.legSwing = 12.0f * cycle(168, 60);
    }
    else if (frame < 268) // LaunchLanding
        pose.crouch = 10.0f * std::sin(3.14159265358979323846 * ramp(230, 267));
    else if (frame < 285) // Deathfall
    {
        pose.crouch = 20.0f * ramp(270, 278);
        pose.lean = 25.0f * ramp(270, 284);
    }
    else if (frame < 318) // the high fall: arms out, legs apart, then the heavy landing
    {
        pose.armsUp = 10.0f + 4.0f * cycle(292, 10);
        pose.legSwing = 6.0f * cycle(285, 16);
        pose.crouch = frame > 302 ? 14.0f * std::sin(3.14159265358979323846 * ramp(302.5, 317.5)) : 0.0f;
    }
    else if (frame < 408) // Respawn: up from a crouch
    {
        pose.crouch = 25.0f * (1.0f - ramp(320, 380));
        pose.armsUp = 6.0f * (1.0f - ramp(360, 407.5));
    }
    else // CollideFall
    {
        pose.lean = -20.0f * ramp(410, 420);
        pose.crouch = 12.0f * ramp(415, 430);
    }
    return pose;
}

// The model-space offset of node i in pose.
Vec3D AvennaOffset(int i, const FigurePose& pose)
{
    const bool upper = i >= 1 && i <= 34;
    const bool leftLeg = i >= 35 && i <= 40, rightLeg = i >= 41 && i <= 46;
    const bool leftArm = i >= 26 && i <= 30, rightArm = i >= 31 && i <= 33;
    Vec3D offset(0.0f, pose.bob - pose.crouch, 0.0f);
    if (leftLeg || rightLeg)
    {
        // The feet stay on the floor as the hips sink; the swing moves them forward and back.
        const float share = (i - (leftLeg ? 35 : 41)) / 5.0f;
        offset.y = (pose.bob - pose.crouch) * (1.0f - share);
        offset.z = (leftLeg ? pose.legSwing : -pose.legSwing) * share;
    }
    if (upper)
        offset.z += pose.lean * (i <= 4 ? i / 4.0f : 1.0f) * 0.5f;
    if (leftArm || rightArm)
    {
        const float reach = leftArm ? (i - 25) / 5.0f : (34 - i) / 3.0f;
        offset.z += (leftArm ? pose.armSwing : -pose.armSwing) * reach;
        offset.y += pose.armsUp * 2.0f * reach;
    }
    return offset;
}

// A box from low to high on bone, appended to mesh.
void AddFigureBox(Mesh& mesh, const Vec3D& low, const Vec3D& high, int bone)
{
    const Vec3D centre = (low + high) * 0.5f;
    const Vec3D half = (high - low) * 0.5f;
    const auto along = [&](const Vec3D& axis) { return std::fabs(axis.x) * half.x + std::fabs(axis.y) * half.y + std::fabs(axis.z) * half.z; };
    for (const auto& face : cubeFaces)
        AddQuadOf(mesh, [&](float u, float v) {
            Vertex vertex = MakeVertex(centre + face[0] * along(face[0]) + face[1] * (u * along(face[1])) +
                                           face[2] * (v * along(face[2])),
                                       face[0], (u + 1.0f) * 0.5f, (v + 1.0f) * 0.5f, face[1]);
            vertex.AddData(bone, 1.0f);
            return vertex;
        });
}

// A capsule-like limb between two points on bone: a box along the segment, rounded at its ends
// by two smaller boxes.
void AddFigureLimb(Mesh& mesh, const Vec3D& a, const Vec3D& b, float radius, int bone)
{
    Vec3D low(std::min(a.x, b.x) - radius, std::min(a.y, b.y), std::min(a.z, b.z) - radius);
    Vec3D high(std::max(a.x, b.x) + radius, std::max(a.y, b.y), std::max(a.z, b.z) + radius);
    AddFigureBox(mesh, low, high, bone);
    const Vec3D cap(radius * 0.7f, radius * 0.7f, radius * 0.7f);
    AddFigureBox(mesh, low + Vec3D(radius * 0.3f, -radius * 0.7f, radius * 0.3f),
                 Vec3D(high.x - radius * 0.3f, low.y, high.z - radius * 0.3f), bone);
    AddFigureBox(mesh, Vec3D(low.x + radius * 0.3f, high.y, low.z + radius * 0.3f),
                 high - Vec3D(radius * 0.3f, -radius * 0.7f, radius * 0.3f), bone);
}
} // namespace

bool WriteAvennaModel(const fs::path& dataFolder)
{
    const std::string name = "Avenna";
    const fs::path folder = dataFolder / "model" / name;
    if (!MakeFolder(folder))
        return false;
    const std::vector<FigureNode> skeleton = AvennaSkeleton();

    Model model;
    // Pre-order: each node's children follow it, so a stack of open nodes builds the tree.
    std::vector<NodeHierarchy*> placed(avennaNodes, nullptr);
    // The root's own transform stays the identity: the pose is evaluated under it, so the hips'
    // place, which their keys give, would count twice and lift the figure off the ground.
    placed[0] = &model.GetRootNode();
    placed[0]->m_nodeIndexRef = 0;
    for (int i = 1; i < avennaNodes; ++i)
    {
        NodeHierarchy& parent = *placed[static_cast<std::size_t>(skeleton[i].parent)];
        NodeHierarchy& node = parent.m_children.emplace_back();
        node.m_nodeIndexRef = i;
        mtx44Translate(node.m_transform, skeleton[i].bind - skeleton[skeleton[i].parent].bind);
        placed[i] = &node;
    }

    Mesh& mesh = model.GetRootNode().m_meshes.emplace_back();
    AddFigureBox(mesh, Vec3D(-9, 44, -6), Vec3D(9, 58, 6), 0);   // hips
    AddFigureBox(mesh, Vec3D(-10, 58, -6), Vec3D(10, 72, 6), 1); // waist
    AddFigureBox(mesh, Vec3D(-12, 72, -7), Vec3D(12, 85, 7), 2); // chest
    AddFigureLimb(mesh, Vec3D(0, 85, 0), Vec3D(0, 88, 0), 3.0f, 3);
    AddFigureBox(mesh, Vec3D(-6, 88, -6), Vec3D(6, 100, 6), 4); // head
    AddFigureBox(mesh, Vec3D(-6.5f, 94.0f, -6.5f), Vec3D(6.5f, 96.0f, 6.5f), 4); // the headband
    for (int k = 0; k < 10; ++k)
        for (int tail = 0; tail < 2; ++tail)
        {
            const Vec3D at = skeleton[5 + tail * 10 + k].bind;
            AddFigureBox(mesh, at - Vec3D(0.8f, 0.6f, 1.5f), at + Vec3D(0.8f, 0.6f, 1.5f), 5 + tail * 10 + k);
        }
    AddFigureLimb(mesh, skeleton[27].bind, skeleton[26].bind, 3.5f, 26);
    AddFigureLimb(mesh, skeleton[28].bind, skeleton[27].bind, 3.0f, 27);
    AddFigureBox(mesh, skeleton[30].bind - Vec3D(2.5f, 3.0f, 2.5f), skeleton[30].bind + Vec3D(2.5f, 3.0f, 2.5f), 30);
    AddFigureLimb(mesh, skeleton[32].bind, skeleton[33].bind, 3.5f, 33);
    AddFigureLimb(mesh, skeleton[31].bind + Vec3D(0, 5, 0), skeleton[32].bind, 3.0f, 32);
    AddFigureBox(mesh, skeleton[31].bind - Vec3D(2.5f, 3.0f, 2.5f), skeleton[31].bind + Vec3D(2.5f, 3.0f, 2.5f), 31);
    for (int side = 0; side < 2; ++side)
    {
        const int first = 35 + side * 6;
        AddFigureLimb(mesh, skeleton[first + 1].bind, skeleton[first].bind, 4.5f, first);
        AddFigureLimb(mesh, skeleton[first + 2].bind, skeleton[first + 1].bind, 4.0f, first + 1);
        const Vec3D ankle = skeleton[first + 2].bind;
        AddFigureBox(mesh, Vec3D(ankle.x - 3.5f, 0.0f, -4.0f), Vec3D(ankle.x + 3.5f, 5.0f, 10.0f), first + 3);
    }
    for (int k = 0; k < 21; k += 3)
    {
        const Vec3D at = skeleton[47 + k].bind;
        AddFigureBox(mesh, at - Vec3D(9.0f, 3.0f, 0.8f), at + Vec3D(9.0f, 3.0f, 0.8f), 47 + k);
    }

    // Bone i's offset takes a model-space point to the bone's bind frame.
    model.GetBoneOffsets().resize(avennaNodes);
    for (int i = 0; i < avennaNodes; ++i)
        mtx44Translate(model.GetBoneOffsets()[static_cast<std::size_t>(i)], -skeleton[i].bind);

    Animation clip;
    clip.m_tps = 1.0 / avennaFrame;
    clip.m_durationTicks = avennaFrames;
    clip.m_durationReal = avennaFrames * avennaFrame;
    // A key at every tick: the sampler takes the key pair by the tick's whole number.
    constexpr int keyStep = 1;
    for (int i = 0; i < avennaNodes; ++i)
    {
        AnimationChannel& channel = clip.m_channels[i];
        channel.m_boneAssoc = i;
        channel.m_rotKeys.push_back({0.0, Quaternion4D()});
        channel.m_scaleKeys.push_back({0.0, Vec3D(1.0f, 1.0f, 1.0f)});
        const int parent = skeleton[i].parent;
        for (int frame = 0; frame <= avennaFrames; frame += keyStep)
        {
            const FigurePose pose = AvennaPose(frame);
            Vec3D local = skeleton[i].bind + AvennaOffset(i, pose);
            if (parent >= 0)
                local -= skeleton[parent].bind + AvennaOffset(parent, pose);
            channel.m_posKeys.push_back({static_cast<double>(frame), local});
        }
    }
    model.GetAnimations().push_back(clip);
    model.setGotAnim(true);
    model.SetGotBone(true);

    // Her cloth: a warm red of her own, so she stands out from the grey stone of every level.
    constexpr int clothSize = 4;
    std::vector<unsigned char> cloth(clothSize * clothSize * 3);
    for (std::size_t k = 0; k < cloth.size(); k += 3)
    {
        cloth[k] = 200;
        cloth[k + 1] = 34;
        cloth[k + 2] = 26;
    }
    // A model's textures are kept beside it as DDS files.
    if (!SaveImageDDS((folder / "AvennaCloth.dds").string(), clothSize, clothSize, 3, cloth.data()))
        return false;
    Texture texture;
    texture.SetFilePath("data/model/" + name + "/AvennaCloth.dds");
    Materials material;
    material.image = &texture;
    mesh.m_textures.push_back(material);
    const bool written = WriteModel(model, folder, name, "data/model/" + name + "/" + name + ".qx");
    // The texture lives on the stack: the model must not keep it.
    mesh.m_textures.clear();
    return written;
}
} // namespace makedata
