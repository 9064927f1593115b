#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/graphics/light.h"
#include "vesperengines/component.h"

#include <deque>

struct ClassMemberVarData;

// Puts one light of the renderer at its game object: the component owns the light of the kind
// mType names, lists it with the renderer while it lives in a level, ties it to the object's
// Transform and sets up its shadow map unless it is baked. A game object carries at most one.
// Lights replaced by SetLight wait in a stash, so switching back reuses them.
class LightComponent : public Component
{
public:
    LightComponent() = default;
    // The copy owns a clone of the light made through the light's own class, without shadow
    // maps (the next wake makes them), and an empty stash: no light is ever shared.
    LightComponent(const LightComponent& other);
    LightComponent& operator=(const LightComponent& other);
    // Deletes the light and the stashed lights, taking any of them off the renderer's list first.
    ~LightComponent() override;

    // A new light of the kind with its class's defaults, or null for a value outside LightsType.
    static Light* CreateLight(LightsType type);
    // Whether the component is enabled with its object active in the hierarchy: the renderer's
    // test of a light that has a component.
    static bool IsRunning(const LightComponent& component);

    // Replaces the light by one of that kind, the newest stashed one when it is of that kind.
    void SetLight(LightsType type);
    Light* GetLight() { return mLight; }
    LightsType getLightType() { return mType; }
    // Takes effect at the next wake: a baked light gets no shadow map.
    void SetBaked(bool baked) { Baked = baked; }
    bool GetBaked() const { return Baked; }
    // Newest at the back.
    const std::deque<Light*>& GetLightStash() const { return mLightStash; }
    // The light's gizmo, and the editor's "Shadow Map" windows of a spot or directional light
    // whose shadows are shown.
    void DebugDraw() override;

private:
    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    // Whatever was edited, a component in a level makes its light follow mType.
    void editorVarCallback(const ClassMemberVarData& member) override;

    // Lists light with the renderer, once however often it is asked.
    void List(Light* light);
    // Ties light to the object's Transform and to this component.
    void Bind(Light* light);
    void Unlist(Light* light);
    // Off the renderer's list and deleted: the light and every stashed one.
    void ReleaseLights();

    LightsType mType = Directional;
    Light* mLight = nullptr;
    bool Baked = false;
    std::deque<Light*> mLightStash;

    friend struct RenderComponentTypeRegistration;
    friend struct LightComponentTestAccess;

    VESPER_ALLOCATION_FAMILY(LightComponent, "class LightComponent");
};
