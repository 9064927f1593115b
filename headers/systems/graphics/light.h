#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/primoraclass.h"

#include <cstdint>
#include <vector>

class ClipVolume;
class GameObject;
class LightComponent;
class Shader;
class Transform;

enum LightsType : std::int32_t
{
    Directional = 0,
    Point = 1,
    Spot = 2,
    Ambient = 3,
};
VESPER_ENUM_NAME(LightsType);

// A light of the deferred lighting pass: its colour and switch, the shadow maps it owns and the
// uniforms it fills in its own lighting program. The renderer's light list owns it; a
// LightComponent gives it its Transform.
class Light : public PrimoraClass
{
public:
    explicit Light(LightsType type);
    // Copies share no shadow textures: each kind's copy makes its own (see the kinds).
    Light(const Light&) = default;
    Light& operator=(const Light&) = default;
    ~Light() override = default;

    // [SECTION] Switch, colour and place
    void setLightActive(bool active) { m_state = active; }
    // True without a component; with one, its object is active in the hierarchy and it is enabled.
    // m_state is not consulted: the passes of the frame check it themselves.
    bool getLightActive() const;
    void setLightIntensity(const float& intensity) { m_intensity = intensity; }
    const float& getLightIntensity() const { return m_intensity; }
    void setLightColor(const Color& color) { m_color = color; }
    const Color& getLightColor() const { return m_color; }
    // Writes position as the transform's local position; nothing without a transform.
    void setLightPos(const Vec3D& position);
    // The transform's world position, or the origin without one.
    Vec3D getLightPos() const;
    // Rewrites the transform's local position into its matrices.
    void FollowUpLightPosition();
    // With a renderer, turning shadows on also makes the shadow map, so the pass has one to draw into.
    void SetCastShadow(bool cast);
    bool& GetCastShadow() { return m_activeShadow; }
    LightsType getLightType() const { return m_type; }
    void SetIndex(int index) { m_Index = index; }
    void SetTransform(Transform* transform) { m_transform = transform; }
    Transform* GetTransform() const { return m_transform; }
    bool GetShowShadow() const { return ShowShadow; }
    LightComponent* getLightComp() { return m_lightComp; }
    void SetLightComp(LightComponent* component) { m_lightComp = component; }

    void editorVarCallback(const ClassMemberVarData& member) override;

    // [SECTION] Per kind
    virtual void InitShadowMap() = 0;
    virtual void UpdateLight(const Shader& shader) = 0;
    virtual void UpdateMatrix() = 0;
    virtual void BindShadow(const Shader& shader) = 0;
    virtual void UnbindShadow() = 0;
    virtual void DeleteShadowMap() = 0;
    virtual void DebugDraw() = 0;
    virtual void ReadShadowTexture(const Shader& shader) = 0;
    virtual void UnreadShadowTexture() = 0;
    virtual void DebugReadShadowTexture(const Shader& shader) = 0;
    virtual unsigned DebugGetTexture(const unsigned& index) const = 0;
    virtual unsigned DebugGetFbo() const = 0;
    virtual float GetRange() const = 0;
    // The index-th entry of occluderList; index must be below its size.
    virtual const GameObject* GetObjectOccluder(unsigned index) const { return occluderList[index]; }
    virtual std::vector<GameObject*>& GetOccluderList() { return occluderList; }

    // Whether a light component is enabled with its object active in the hierarchy; installed
    // by the light component at start-up, so the renderer need not know that class.
    static inline bool (*lightComponentRunning)(const LightComponent& component) = nullptr;
    // The next m_Index a new light takes.
    static std::int32_t PeekNextIndex() { return nextIndex; }

    LightsType m_type;
    float m_intensity = 1.0f;
    // Multiplies colour and intensity; the frame sets it from a point or spot light's distance.
    float m_fade = 1.0f;
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_state = true;
    // The key under which mesh renderers cache whether this light reaches them.
    std::int32_t m_Index = 0;
    // When not empty, only these objects cast this light's shadows.
    std::vector<GameObject*> occluderList;
    Mtx44 m_lightMtx;
    Mtx44 m_lightViewMtx;
    Mtx44 m_lightProjMtx;
    bool m_activeShadow = false;
    Transform* m_transform = nullptr;
    LightComponent* m_lightComp = nullptr;
    bool ShowShadow = false;

    // Abstract: the family creates no Light of its own, only its kinds do.
    VESPER_TYPE_NAME_IN_CLASS(Light, "class Light");

public:
    using AllocationFamilyOwner = Light;
    virtual void deallocate(Light* p) const { Deallocate(p); }
    virtual void deallocateV(void* p) const { DeallocateV(p); }
    Light* allocate() const override { return nullptr; }
    void* allocateV() const override { return nullptr; }
    Light* clone() const override { return nullptr; }
    void* cloneV() const override { return nullptr; }
    static void* operator new(std::size_t size) { return AllocationStorage::Obtain<Light>(size); }
    static void operator delete(void* p) noexcept { AllocationStorage::Release<Light>(p); }
    static void operator delete(void* p, std::size_t) noexcept { AllocationStorage::Release<Light>(p); }

private:
    friend class ::RTTISystem;
    friend struct ::AllocationFamilyAccess;
    static Light* Allocate() { return nullptr; }
    static void* AllocateV() { return nullptr; }
    static void Deallocate(Light* p) { delete p; }
    static void DeallocateV(void* p) { Deallocate(static_cast<Light*>(p)); }

    static std::int32_t nextIndex;
};

// [SECTION] Shadow-map sizes by shadow quality (Low 0, Mid 1, High 2; other values read as High)
unsigned CascadeShadowSize(int quality, unsigned cascade);
unsigned PointShadowSize(int quality);
unsigned SpotShadowSize(int quality);
// The renderer's shadow quality, or High without a renderer.
int CurrentShadowQuality();

// [SECTION] Process-wide shadow objects
// One framebuffer shared by every point light, and one by every spot light; made by the first
// InitShadowMap of the kind, freed by the renderer's Shutdown.
extern std::uint32_t pointShadowFbo;
extern std::uint32_t spotShadowFbo;
// View rotations of the six cube faces in GL face order (+X, -X, +Y, -Y, +Z, -Z).
extern const Mtx44 cubeFaceViews[6];
// Deletes the shared framebuffers and forgets every cached uniform location, so a renderer made
// again in a new context starts clean.
void ReleaseLightResources();

// [SECTION] Helpers the kinds share
namespace LightSupport
{
// Whether the renderer exists on a GL context with its HasShadows setting on.
bool RendererHasShadows();
// Whether GL calls may be made (a renderer with its GL objects).
bool CanCallGL();
// The viewport over the whole render size.
void WindowViewport();
// A row-major matrix uploaded transposed (GL's column order).
void UploadMatrix(int location, const Mtx44& matrix);
// Writes a framebuffer error line for the bound framebuffer when it is incomplete.
void CheckShadowFramebuffer(const char* prefix);
// Draws what casts the light's shadows: the models' casters (only those that reach volume, when
// there is one), then the 3D texts' pre-passes.
void DrawShadowCasters(const Shader& shader, const Light& light, const ClipVolume* volume = nullptr);
// Bumped by ReleaseLightResources: each kind re-reads its cached uniform locations when it changes.
extern unsigned locationGeneration;

// Binds texture to target on unit 6, where the lighting programs read shadows, then makes unit 0
// active again; texture 0 unbinds.
void BindShadowUnit(unsigned target, unsigned texture);
// The filters and the s and t wraps of the texture bound to target.
void SetShadowSampling(unsigned target, int filter, int wrap);
// Closes the set-up of a shadow framebuffer bound with its depth attached: no colour buffers,
// the completeness check (prefix starts its error line), then framebuffer and target unbound.
void FinishShadowFramebuffer(const char* prefix, unsigned target);
// Deletes one texture name when GL calls may be made.
void DeleteTexture(std::uint32_t& name);

// A point or spot light's DeleteShadowMap: the map's texture freed and the map reset.
template<typename Map>
void ForgetShadowMap(Map& map)
{
    if (!map.initialised)
        return;
    DeleteTexture(map.texture);
    map = Map{};
}

// The end of every kind's copy: with shadows on, the copy makes maps of its own.
template<typename Kind>
void MakeMapsOfCopy(Kind& copy)
{
    if (copy.m_activeShadow && CanCallGL())
        copy.Kind::InitShadowMap();
}

// Every kind's copy assignment: its own maps freed, the base and then the kind's settings copied
// by copySettings, and maps of its own made again.
template<typename Kind>
Kind& AssignCopy(Kind& self, const Kind& other, void (*copySettings)(Kind&, const Kind&))
{
    if (&self == &other)
        return self;
    self.Kind::DeleteShadowMap();
    self.Light::operator=(other);
    copySettings(self, other);
    MakeMapsOfCopy(self);
    return self;
}
} // namespace LightSupport
