// The built-in primitives and the editor's two test models.

#include "helpers.h"
#include "writers.h"

#include "systems/graphics/materials.h"
#include "systems/graphics/texture.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace makedata
{
// The built-in primitives at engine scale: a cube of edge 100, a plane of 100 x 100 facing +Y
// and a sphere of radius 50, each one mesh with normals, texture coordinates and tangents.
bool WritePrimitives(const fs::path& dataFolder)
{
    const fs::path folder = dataFolder / "primitives";
    constexpr float half = 50.0f;
    const Vec3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);

    Model cube;
    Mesh& cubeMesh = cube.GetRootNode().m_meshes.emplace_back();
    AddUnitCube(cubeMesh, Vec3D(), half);

    Model plane;
    AddQuad(plane.GetRootNode().m_meshes.emplace_back(), Vec3D(), y, x, -z, half);

    Model sphere;
    AddSphere(sphere.GetRootNode().m_meshes.emplace_back(), half, 12, 24);

    return MakeFolder(folder) && WriteModel(cube, folder, "Cube", "data/primitives/Cube.qx") &&
           WriteModel(plane, folder, "Plane", "data/primitives/Plane.qx") &&
           WriteModel(sphere, folder, "Sphere", "data/primitives/Sphere.qx");
}

// Three meshes side by side in one model, a box, a ball and a tile, so the material editor has a
// list of meshes to choose from, each with its own materials.
bool WriteThreeMeshModel(const fs::path& dataFolder)
{
    const std::string name = "ThreeMeshes";
    const fs::path folder = dataFolder / "model" / name;
    if (!MakeFolder(folder))
        return false;
    const Vec3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    Model model;
    std::vector<Mesh>& meshes = model.GetRootNode().m_meshes;
    Mesh& box = meshes.emplace_back();
    AddUnitCube(box, -x * 70.0f, 25.0f);
    Mesh& ball = meshes.emplace_back();
    AddSphere(ball, 25.0f, 8, 16);
    Mesh& tile = meshes.emplace_back();
    AddQuad(tile, x * 70.0f, y, x, -z, 25.0f);
    return WriteModel(model, folder, name, "data/model/" + name + "/" + name + ".qx");
}

// A bar of two bones, 20 x 100 x 20 standing on the origin: node 0 (bone 0) at its foot holds
// the mesh, node 1 (bone 1) at half height bends the upper half about z and back in one clip of
// ten keys, with one DDS texture beside the file.
bool WriteTwoBoneModel(const fs::path& dataFolder)
{
    const std::string name = "TwoBone";
    const fs::path folder = dataFolder / "model" / name;
    if (!MakeFolder(folder.parent_path()))
        return false;

    Model model;
    NodeHierarchy& root = model.GetRootNode();
    root.m_nodeIndexRef = 0;
    Mesh& mesh = root.m_meshes.emplace_back();
    NodeHierarchy& joint = root.m_children.emplace_back();
    joint.m_nodeIndexRef = 1;
    mtx44Translate(joint.m_transform, 0.0f, 50.0f, 0.0f);

    const Vec3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    const float width = 10.0f;
    const Vec3D sides[4][2] = {{z, x}, {x, -z}, {-z, -x}, {-x, z}};
    for (int segment = 0; segment < 2; ++segment)
        for (const auto& side : sides)
        {
            const Vec3D centre = side[0] * width + y * (25.0f + 50.0f * segment);
            AddQuadOf(mesh, [&](float u, float v) {
                Vertex vertex = MakeVertex(centre + side[1] * (u * width) + y * (v * 25.0f), side[0], (u + 1.0f) * 0.5f,
                                           (segment + (v + 1.0f) * 0.5f) * 0.5f, side[1]);
                // Weights by height: the foot follows bone 0, the top bone 1, the middle both.
                const float heightShare = vertex.position.y / 100.0f;
                vertex.AddData(0, 1.0f - heightShare);
                vertex.AddData(1, heightShare);
                return vertex;
            });
        }

    constexpr int textureSize = 16;
    std::vector<unsigned char> pixels(textureSize * textureSize * 3);
    for (int row = 0; row < textureSize; ++row)
        for (int column = 0; column < textureSize; ++column)
        {
            const bool light = ((row / 4) + (column / 4)) % 2 == 0;
            unsigned char* pixel = &pixels[static_cast<std::size_t>((row * textureSize + column) * 3)];
            pixel[0] = light ? 220 : 60;
            pixel[1] = light ? 180 : 40;
            pixel[2] = light ? 120 : 30;
        }
    const std::string texturePath = "data/model/" + name + "/" + name + ".dds";
    if (!MakeFolder(folder) || !SaveImageDDS((folder / (name + ".dds")).string(), textureSize, textureSize, 3, pixels.data()))
        return false;
    Texture texture;
    texture.SetFilePath(texturePath);
    Materials material;
    material.image = &texture;
    mesh.m_textures.push_back(material);

    Animation clip;
    clip.m_tps = 25.0;
    clip.m_durationTicks = 9.0;
    clip.m_durationReal = 9.0 / 25.0;
    AnimationChannel foot;
    foot.m_boneAssoc = 0;
    AnimationChannel bend;
    bend.m_boneAssoc = 1;
    for (int key = 0; key < 10; ++key)
    {
        const double tick = key;
        foot.m_posKeys.push_back({tick, Vec3D()});
        foot.m_scaleKeys.push_back({tick, Vec3D(1.0f, 1.0f, 1.0f)});
        foot.m_rotKeys.push_back({tick, Quaternion4D()});
        // Up to 60 degrees and back.
        const double angle = (60.0 * 3.14159265358979323846 / 180.0) * std::sin(3.14159265358979323846 * key / 9.0);
        bend.m_posKeys.push_back({tick, Vec3D(0.0f, 50.0f, 0.0f)});
        bend.m_scaleKeys.push_back({tick, Vec3D(1.0f, 1.0f, 1.0f)});
        bend.m_rotKeys.push_back(
            {tick, Quaternion4D(0.0f, 0.0f, static_cast<float>(std::sin(angle / 2)), static_cast<float>(std::cos(angle / 2)))});
    }
    clip.m_channels[0] = foot;
    clip.m_channels[1] = bend;
    model.GetAnimations().push_back(clip);
    Mtx44 footOffset, jointOffset;
    mtx44Translate(jointOffset, 0.0f, -50.0f, 0.0f);
    model.GetBoneOffsets() = {footOffset, jointOffset};
    model.setGotAnim(true);
    model.SetGotBone(true);
    const bool written = WriteModel(model, folder, name, "data/model/" + name + "/" + name + ".qx");
    // The texture lives on the stack: the model must not keep it.
    mesh.m_textures.clear();
    return written;
}
} // namespace makedata
