#include "vesperengines/components/lightcomponent.h"

#include "systems/core/reflection/classmemberdata.h"
#include "systems/graphics/ambientlight.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/pointlight.h"
#include "systems/graphics/spotlight.h"
#include "vesperengines/gameobject.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace
{
// A clone of light through its own class that belongs to owner and holds no shadow maps.
Light* CloneLight(const Light* light, LightComponent* owner)
{
    if (light == nullptr)
        return nullptr;
    Light* copy = light->clone();
    if (copy == nullptr)
        return nullptr;
    copy->DeleteShadowMap();
    copy->SetTransform(nullptr);
    copy->SetLightComp(owner);
    return copy;
}

bool Listed(const GraphicEngine& renderer, const Light* light)
{
    return std::find(renderer.m_lightList.begin(), renderer.m_lightList.end(), light) != renderer.m_lightList.end();
}

// One preview window of a shadow map, drawn upright at 640 x 360.
void ShadowMapWindow(const std::string& title, unsigned texture)
{
    ImGui::Begin(title.c_str());
    ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)), ImVec2(640.0f, 360.0f),
                 ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f), ImVec4(1.0f, 1.0f, 1.0f, 1.0f), ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
    ImGui::End();
}
} // namespace

// [SECTION] Copy and lifetime

LightComponent::LightComponent(const LightComponent& other)
    : Component(other), mType(other.mType), mLight(CloneLight(other.mLight, this)), Baked(other.Baked)
{
}

LightComponent& LightComponent::operator=(const LightComponent& other)
{
    if (this == &other)
        return *this;
    Light* copy = CloneLight(other.mLight, this);
    ReleaseLights();
    Component::operator=(other);
    mType = other.mType;
    mLight = copy;
    Baked = other.Baked;
    return *this;
}

LightComponent::~LightComponent()
{
    ReleaseLights();
}

void LightComponent::ReleaseLights()
{
    // A component deleted without its destroy hook (its object deleted outright) must not leave
    // the renderer listing a freed light.
    Unlist(mLight);
    delete mLight;
    mLight = nullptr;
    for (Light* stashed : mLightStash)
    {
        Unlist(stashed);
        delete stashed;
    }
    mLightStash.clear();
}

Light* LightComponent::CreateLight(LightsType type)
{
    switch (type)
    {
    case Directional: return new DirectionalLight(Vec3D(0.0f, -0.5f, -0.5f));
    case Point: return new PointLight();
    case Spot: return new SpotLight();
    case Ambient: return new AmbientLight();
    }
    return nullptr;
}

bool LightComponent::IsRunning(const LightComponent& component)
{
    return component.IsComponentRunning();
}

namespace
{
// The renderer asks this of a light that has a component without knowing the class; a light gets
// a component only through this file's code, so the check is in place before any light needs it.
[[maybe_unused]] const bool lightComponentCheckInstalled = [] {
    Light::lightComponentRunning = &LightComponent::IsRunning;
    return true;
}();
} // namespace

// [SECTION] Lifecycle

void LightComponent::List(Light* light)
{
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    // A second wake lists the light once, so destroying the component leaves no entry behind.
    if (!Listed(*renderer, light))
        renderer->AddLight(light);
}

void LightComponent::Bind(Light* light)
{
    light->SetTransform(GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr);
    light->SetLightComp(this);
}

void LightComponent::Unlist(Light* light)
{
    if (light == nullptr)
        return;
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        renderer->RemoveLight(light);
}

void LightComponent::VirtualOnAwake()
{
    GameObject* owner = GetGameObject();
    if (owner->lightComp != nullptr && owner->lightComp != this)
        throw std::runtime_error("No Multiple Light Component");
    owner->lightComp = this;

    if (IsObjectAnArchetype())
    {
        // A prototype's light is made but lights nothing.
        if (mLight == nullptr)
            mLight = CreateLight(mType);
        return;
    }
    if (mLight == nullptr)
    {
        // A new light casts no shadows, so it needs no shadow map yet.
        mLight = CreateLight(mType);
        if (mLight != nullptr)
        {
            List(mLight);
            Bind(mLight);
        }
        return;
    }
    if (mLight->getLightType() != mType)
    {
        Unlist(mLight);
        delete mLight;
        mLight = CreateLight(mType);
    }
    if (mLight == nullptr)
        return;
    List(mLight);
    Bind(mLight);
    if (mLight->m_activeShadow && !Baked)
        mLight->InitShadowMap();
}

void LightComponent::VirtualOnDestroy()
{
    GameObject* owner = GetGameObject();
    if (owner != nullptr && owner->lightComp == this)
        owner->lightComp = nullptr;
    // The light stays with the component, which deletes it.
    Unlist(mLight);
}

// [SECTION] Switching lights

void LightComponent::SetLight(LightsType type)
{
    if (mLight == nullptr || mLight->getLightType() == type)
        return;
    Unlist(mLight);
    Light* replaced = mLight;
    if (!mLightStash.empty() && mLightStash.back() != nullptr && mLightStash.back()->getLightType() == type)
    {
        // The reused light keeps its settings, transform and owner from before.
        mLight = mLightStash.back();
        mLightStash.pop_back();
        mLightStash.push_back(replaced);
        mType = type;
        if (!IsObjectAnArchetype())
            List(mLight);
        return;
    }
    mLightStash.push_back(replaced);
    mLight = CreateLight(type);
    mType = type;
    if (mLight == nullptr)
        return;
    // A prototype's lights stay off the renderer's list, as its wake keeps them.
    if (!IsObjectAnArchetype())
        List(mLight);
    Bind(mLight);
}

void LightComponent::editorVarCallback(const ClassMemberVarData&)
{
    if (!IsObjectAnArchetype())
        SetLight(mType);
}

// [SECTION] Debug view

void LightComponent::DebugDraw()
{
    if (mLight == nullptr)
        return;
    mLight->DebugDraw();
    if (!mLight->m_activeShadow || !mLight->ShowShadow)
        return;
    if (mType == Spot)
        ShadowMapWindow("Shadow Map", mLight->DebugGetTexture(0));
    else if (mType == Directional)
        if (auto* directional = dynamic_cast<DirectionalLight*>(mLight))
            for (unsigned i = 0; i < directional->m_cascades; ++i)
                ShadowMapWindow("Shadow Map " + std::to_string(i), directional->DebugGetTexture(i));
}
