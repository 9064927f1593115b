// The butterfly's model and the archetype the guide swarms are made of.

#include "helpers.h"
#include "writers.h"

#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/shaderpair.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace makedata
{
// The butterfly the guide swarm and the flocks are made of, at the engine's scale: a round body
// of radius 4 between two wing quads 16 across, spanning 36, in one mesh, with a wing texture
// and a warm glow texture beside the file.
bool WriteButterflyModel(const fs::path& dataFolder)
{
    const fs::path folder = dataFolder / butterflyFolder;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return false;
    Model model;
    Mesh& mesh = model.GetRootNode().m_meshes.emplace_back();
    AddSphere(mesh, 4.0f, 6, 12);
    const Vec3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    for (float side : {-1.0f, 1.0f})
        AddQuad(mesh, x * (10.0f * side), y, x, -z, 8.0f);

    const auto toByte = [](float value) {
        return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    // Pale gold at the root of the wing, deepening to amber at its rim.
    const std::vector<unsigned char> wing = RadialPixels(32, [&](float d) {
        return std::array<unsigned char, 3>{toByte(0.95f - 0.15f * d), toByte(0.80f - 0.35f * d), toByte(0.45f - 0.30f * d)};
    });
    // Bright in the middle and fading out, so the glow gathers on the body.
    const std::vector<unsigned char> glow = RadialPixels(32, [&](float d) {
        const float light = 1.0f - 0.8f * std::min(d, 1.0f);
        return std::array<unsigned char, 3>{toByte(light), toByte(light * 0.9f), toByte(light * 0.6f)};
    });
    return SaveImagePNG((folder / "Butterfly.png").string(), 32, 32, 3, wing.data()) &&
           SaveImagePNG((folder / "ButterflyGlow.png").string(), 32, 32, 3, glow.data()) &&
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
    ShaderPair set;
    set.ID = 0;
    Materials wings;
    wings.image = &wing;
    wings.type = _DIFFUSE;
    Materials shine;
    shine.image = &glow;
    shine.type = _EMISSIVE;
    // The guide swarm's start glow.
    shine.emission = 2.0f;
    set.sdr.texVec = {wings, shine};
    auto& sets = RegisteredMember<std::vector<ShaderPair>>(*renderer, "mMaterials");
    sets.push_back(set);

    std::error_code error;
    fs::create_directories(dataFolder / "Archetypes", error);
    const bool written =
        !error && Serializer::saveGameObjectToFile(&root, (dataFolder / "Archetypes" / "ButterflyTrail.vpa").string());
    // The textures live on the stack: the renderer must not keep them.
    sets.clear();
    return written;
}
} // namespace makedata
