// The butterfly's model and the archetype the guide swarms are made of.

#include "helpers.h"
#include "writers.h"

#include "systems/graphics/texture.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/shaderpair.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace makedata
{
// The butterfly the guide swarm and the flocks are made of, at the engine's scale: a round body
// of radius 4 between two wing quads 16 across, spanning 36, in one mesh, with a wing texture
// and a warm glow texture beside the file.
bool WriteButterflyModel(const fs::path& dataFolder)
{
    const fs::path folder = dataFolder / butterflyFolder;
    if (!MakeFolder(folder))
        return false;
    Model model;
    Mesh& mesh = model.GetRootNode().m_meshes.emplace_back();
    AddSphere(mesh, 4.0f, 6, 12);
    const Vec3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    for (float side : {-1.0f, 1.0f})
        AddQuad(mesh, x * (10.0f * side), y, x, -z, 8.0f);

    // Pale gold at the root of the wing, deepening to amber at its rim.
    return WriteRadialImage(folder / "Butterfly.png", 32,
                            [](float d) {
                                return std::array<float, 3>{0.95f - 0.15f * d, 0.80f - 0.35f * d, 0.45f - 0.30f * d};
                            }) &&
           // Bright in the middle and fading out, so the glow gathers on the body.
           WriteRadialImage(folder / "ButterflyGlow.png", 32,
                            [](float d) {
                                const float light = 1.0f - 0.8f * std::min(d, 1.0f);
                                return std::array<float, 3>{light, light * 0.9f, light * 0.6f};
                            }) &&
           WriteModel(model, folder, "Butterfly", "data/" + std::string(butterflyFolder) + "/Butterfly.qx");
}

// The butterfly archetype the plug-in makes its swarms of: a root whose first child shows the
// butterfly, its mesh 0 with the wings as material 0 and the glow the behaviours drive as
// material 1, seen from both sides.
bool WriteButterflyArchetype(const fs::path& dataFolder)
{
    GameObject root;
    root.SetName("ButterflyTrail");
    root.AddComponent<Transform>();
    const std::string modelPath = "data/" + std::string(butterflyFolder) + "/Butterfly.qx";
    GameObject* body = AddModelObject(root, "Butterfly", Vec3D(), modelPath.c_str(), Vec3D(1.0f, 1.0f, 1.0f));
    auto* renderer = body->GetComponent<MeshRenderer>();
    RegisteredMember<bool>(*renderer, "showBackFaces") = true;

    Texture wing, glow;
    wing.SetFilePath("data/" + std::string(butterflyFolder) + "/Butterfly.png");
    glow.SetFilePath("data/" + std::string(butterflyFolder) + "/ButterflyGlow.png");
    auto& sets = RegisteredMember<std::vector<ShaderPair>>(*renderer, "mMaterials");
    // Glowing at the guide swarm's start glow.
    sets.push_back(GlowingMaterials(&wing, &glow, 2.0f));

    const bool written = SaveArchetype(root, dataFolder, "data/Archetypes/ButterflyTrail.vpa");
    // The textures live on the stack: the renderer must not keep them.
    sets.clear();
    return written;
}
} // namespace makedata
