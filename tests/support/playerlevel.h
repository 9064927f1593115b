#pragma once

// The pieces of a level built in code that the real Game plays: the player's figure (an
// in-memory model without GL), the player object with every part her controller looks up, and a
// butterfly archetype for the guide swarm. Shared by the Game tests and the gameplay benchmark.

#include "systems/audio/audiosource.h"
#include "systems/core/serialization/serializer.h"
#include "systems/graphics/animation.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/capsulecollider.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <filesystem>
#include <string>

namespace playerlevel
{
// One bone and one animation of 431 frames of the character's frame length, registered under path.
inline void MakeFigure(Model& figure, const std::string& path)
{
    figure.SetAssetPath(path);
    figure.setGotAnim(true);
    NodeHierarchy& root = figure.GetRootNode();
    root.m_nodeIndexRef = 0;
    root.m_children.emplace_back().m_nodeIndexRef = 1;
    figure.GetBoneOffsets().assign(1, Mtx44());
    Animation animation;
    animation.m_tps = 1.0 / 0.033334;
    animation.m_durationTicks = 431.0;
    animation.m_durationReal = 431.0 * 0.033334;
    AnimationChannel& hip = animation.m_channels[1];
    hip.m_boneAssoc = 0;
    hip.m_posKeys.push_back({0.0, Vec3D(0.0f, 0.0f, 0.0f)});
    hip.m_posKeys.push_back({431.0, Vec3D(0.0f, 10.0f, 0.0f)});
    hip.m_rotKeys.push_back({0.0, Quaternion4D()});
    hip.m_scaleKeys.push_back({0.0, Vec3D(1.0f, 1.0f, 1.0f)});
    figure.GetAnimations().push_back(animation);
    GraphicEngine::GetGraphicEngine()->m_ModelMap[path] = &figure;
}

// A static box collider of size round centre.
inline GameObject* Box(const std::string& name, const Vec3D& centre, const Vec3D& size)
{
    GameObject* box = GameObject::InstantiateEmpty(name);
    box->GetTransform()->SetWorldPosition(centre);
    box->GetTransform()->SetWorldScale(size);
    box->AddComponent<BoxCollider>();
    return box;
}

// What MakePlayer made, for the callers that drive or watch it.
struct PlayerParts
{
    GameObject* avenna = nullptr;
    MeshRenderer* character = nullptr;
    AvennaAnimController* anim = nullptr;
    Rigidbody3D* body = nullptr;
    AudioSource* audio = nullptr;
    ThirdPersonController* controller = nullptr;
};

// "Avenna" at position with her camera, her figure of the model at figurePath and the children
// the controller looks up.
inline PlayerParts MakePlayer(const Vec3D& position, const std::string& figurePath)
{
    PlayerParts parts;
    parts.avenna = GameObject::InstantiateEmpty("Avenna");
    parts.avenna->GetTransform()->SetWorldPosition(position);
    GameObject* camera = GameObject::InstantiateEmpty("PlayerCamera");
    camera->SetParent(parts.avenna);
    camera->AddComponent<Camera>();
    camera->AddComponent<PlayerCamera>();
    GameObject* model = GameObject::InstantiateEmpty("CharacterModel");
    model->SetParent(parts.avenna);
    MeshRenderer prototype;
    prototype.GetModelName() = figurePath;
    parts.character = static_cast<MeshRenderer*>(model->AddComponent(prototype));
    model->AddComponent<AnimationBlendController>();
    parts.anim = model->AddComponent<AvennaAnimController>();
    for (const char* name : {"HookPosition", "Rope", "LandingEmitter"})
        GameObject::InstantiateEmpty(name)->SetParent(parts.avenna);

    parts.body = parts.avenna->AddComponent<Rigidbody3D>();
    auto* capsule = parts.avenna->AddComponent<CapsuleCollider>();
    capsule->radius = 20.0f;
    capsule->height = 60.0f;
    parts.audio = parts.avenna->AddComponent<AudioSource>();
    parts.controller = parts.avenna->AddComponent<ThirdPersonController>();
    return parts;
}

// "data/Archetypes/ButterflyTrail.vpa" below the working folder: a root and its body, which shows
// the model at wingsPath when one is given.
inline bool WriteButterflyArchetype(const std::string& wingsPath = std::string())
{
    GameObject root;
    root.SetName("ButterflyTrail");
    root.AddComponent<Transform>();
    auto* body = new GameObject();
    body->SetName("Butterfly");
    body->AddComponent<Transform>();
    if (!wingsPath.empty())
    {
        MeshRenderer shown;
        shown.GetModelName() = wingsPath;
        body->AddComponent(shown);
    }
    root.AddChildren(body);
    std::filesystem::create_directories("data/Archetypes");
    return Serializer::saveGameObjectToFile(&root, "data/Archetypes/ButterflyTrail.vpa");
}
} // namespace playerlevel
