#pragma once

#include "systems/graphics/light.h"

// A light in all directions within lightRad, with a cube shadow map.
class PointLight : public Light
{
public:
    struct ShadowCubemap
    {
        std::uint32_t texture = 0;
        bool initialised = false;
    };

    PointLight();
    // The copy takes no texture name: with shadows on it makes its own cube.
    PointLight(const PointLight& other);
    PointLight& operator=(const PointLight& other);
    ~PointLight() override;

    void InitShadowMap() override;
    void UpdateLight(const Shader& shader) override;
    void UpdateMatrix() override {}
    void BindShadow(const Shader& shader) override;
    void UnbindShadow() override;
    void DeleteShadowMap() override;
    void DebugDraw() override;
    void ReadShadowTexture(const Shader& shader) override;
    void UnreadShadowTexture() override;
    void DebugReadShadowTexture(const Shader&) override {}
    unsigned DebugGetTexture(const unsigned&) const override { return m_shdCube.texture; }
    unsigned DebugGetFbo() const override { return pointShadowFbo; }
    float GetRange() const override { return lightRad; }

    // The six face matrices BindShadow uploads: pointShadowProjection * face view * translation.
    void ShadowMatrices(Mtx44 (&matrices)[6]) const;

    Color shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    float shadowStrength = 1.0f;
    // Radius of influence.
    float lightRad = 50.0f;
    // In world units.
    float bias = 100.0f;
    ShadowCubemap m_shdCube;

    VESPER_ALLOCATION_FAMILY(PointLight, "class PointLight");
};

// Spelled as a record of its own, the way the registry has always named it.
VESPER_TYPE_NAME(PointLight::ShadowCubemap, "struct ShadowCubemap");
