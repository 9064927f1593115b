/*
 * Supplies a light that has no shadow map: UpdateLight is the one override with work to do, while
 * the shadow, matrix and debug calls inherited from Light do nothing or return zero.
 */
#pragma once

#include "systems/graphics/light.h"

// Light from nowhere in particular; with SSAO on, the frame's first ambient light is occluded.
class AmbientLight : public Light
{
public:
    // Assigned in the body, after Light's constructor has run, so 0.25 replaces whatever intensity
    // the base set.
    AmbientLight() : Light(Ambient) { m_intensity = 0.25f; }
    AmbientLight(const AmbientLight&) = default;
    AmbientLight& operator=(const AmbientLight&) = default;
    ~AmbientLight() override = default;

    void InitShadowMap() override {}
    void UpdateLight(const Shader& shader) override;
    void UpdateMatrix() override {}
    void BindShadow(const Shader&) override {}
    void UnbindShadow() override {}
    void DeleteShadowMap() override {}
    void DebugDraw() override {}
    void ReadShadowTexture(const Shader&) override {}
    void UnreadShadowTexture() override {}
    void DebugReadShadowTexture(const Shader&) override {}
    // Zero is OpenGL's name for no texture.
    unsigned DebugGetTexture(const unsigned&) const override { return 0; }
    unsigned DebugGetFbo() const override { return 0; }
    float GetRange() const override { return 0.0f; }

    VESPER_ALLOCATION_FAMILY(AmbientLight, "class AmbientLight");
};
