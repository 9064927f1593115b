#pragma once

#include "systems/graphics/light.h"

#include <map>
#include <string>

class Camera;
class Model;
class Text3DRenderer;

// Sunlight: one direction, shadows in up to five cascades fitted along the camera's view.
class DirectionalLight : public Light
{
public:
    // The cascade depth maps: one framebuffer and one array texture with a layer per cascade,
    // each layer the size of the largest cascade; textures holds a 2D view of each layer (0 for
    // the cascades beyond m_cascades).
    struct CascadedShadowMaps
    {
        std::uint32_t fbo = 0;
        std::uint32_t* textures = nullptr;
        bool initialised = false;
        std::uint32_t array = 0;
    };

    DirectionalLight() : DirectionalLight(Vec3D(0.0f, -0.5f, -0.5f)) {}
    explicit DirectionalLight(const Vec3D& direction);
    // The copy takes no texture names: with shadows on it makes its own maps.
    DirectionalLight(const DirectionalLight& other);
    DirectionalLight& operator=(const DirectionalLight& other);
    ~DirectionalLight() override;

    void SetLightDirection(const Vec3D& direction) { m_Dir = direction; }
    unsigned GetNumCascades() const { return m_cascades; }
    void voidTarget() {}
    // Fits every cascade to the camera (the active one when camera is null) and draws the
    // shadow casters of models and 3D texts into it with shader current.
    void RenderShadowPass(const Shader& shader, std::map<std::string, Model*>& models,
                          std::vector<Text3DRenderer*>& texts, Camera* camera);

    void InitShadowMap() override;
    void UpdateLight(const Shader& shader) override;
    void UpdateMatrix() override;
    void BindShadow(const Shader&) override {}
    void UnbindShadow() override;
    void DeleteShadowMap() override;
    void DebugDraw() override;
    void ReadShadowTexture(const Shader& shader) override;
    void UnreadShadowTexture() override;
    void DebugReadShadowTexture(const Shader&) override {}
    unsigned DebugGetTexture(const unsigned& index) const override;
    unsigned DebugGetFbo() const override { return m_shadowMaps.fbo; }
    float GetRange() const override { return 0.0f; }

    // The shaders hold at most this many cascades.
    static constexpr unsigned maxCascades = 5;
    // The side of the cascade layers at a shadow quality: that of the largest cascade.
    static unsigned LayerSize(int quality);

    Color shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    float shadowStrength = 1.0f;
    // The direction the light travels.
    Vec3D m_Dir;
    double bias[maxCascades] = {0.00003, 0.00005, 0.00012, 0.0002, 0.0002};
    // 1 to 5.
    std::uint32_t m_cascades = maxCascades;
    CascadedShadowMaps m_shadowMaps;
    // Cascade i covers cascadesDistVec[i] to cascadesDistVec[i + 1] of view distance.
    std::vector<float> cascadesDistVec;
    // The clip-space depth of each cascade's far distance.
    std::vector<float> m_cascadeClipDist;
    std::vector<Mtx44> m_lightMtxArray;

    VESPER_ALLOCATION_FAMILY(DirectionalLight, "class DirectionalLight");
};
