#pragma once

#include "systems/graphics/light.h"

// A cone of light along its transform's forward vector, with one perspective shadow map.
class SpotLight : public Light
{
public:
    struct ShadowMap
    {
        std::uint32_t texture = 0;
        bool initialised = false;
    };

    SpotLight();
    // The copy takes no texture name: with shadows on it makes its own map.
    SpotLight(const SpotLight& other);
    SpotLight& operator=(const SpotLight& other);
    ~SpotLight() override;

    void setSLCutoff(float cutoff) { m_cutoff = cutoff; }
    void setSLOuterCutoff(float cutoff) { m_outCutoff = cutoff; }

    void InitShadowMap() override;
    void UpdateLight(const Shader& shader) override;
    void UpdateMatrix() override;
    void BindShadow(const Shader& shader) override;
    void UnbindShadow() override;
    void DeleteShadowMap() override;
    void DebugDraw() override;
    void ReadShadowTexture(const Shader& shader) override;
    void UnreadShadowTexture() override;
    void DebugReadShadowTexture(const Shader& shader) override;
    unsigned DebugGetTexture(const unsigned&) const override { return m_shwMap.texture; }
    unsigned DebugGetFbo() const override { return spotShadowFbo; }
    float GetRange() const override { return m_lightLen; }

    Color shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    float shadowStrength = 1.0f;
    // Full inner and outer cone angles in degrees.
    float m_cutoff = 1.0f;
    float m_outCutoff = 15.0f;
    // Range.
    float m_lightLen = 50.0f;
    float bias = 0.0001f;
    ShadowMap m_shwMap;

    VESPER_ALLOCATION_FAMILY(SpotLight, "class SpotLight");
};

// cos of half a full cone angle in degrees: the cutoff uniforms of the spot program.
float SpotCosine(float fullAngleDegrees);

// Spelled as a record of its own, the way the registry has always named it.
VESPER_TYPE_NAME(SpotLight::ShadowMap, "struct ShadowMap");
