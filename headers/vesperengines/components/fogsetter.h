#pragma once

#include "systems/core/math/color.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

// Overrides the renderer's distance fog and ground fog from its start for as long as the level
// wants, and can put the values it found back when it is destroyed. It needs no plug-in.
class FogSetter : public Behaviour
{
public:
    FogSetter() = default;

    // Changes nothing; it only logs that it does not.
    void SetFog(Color color, float density);
    // Saves the renderer's six fog values, then applies each override whose flag is set.
    void Start() override;
    // Writes back the saved distance fog and ground fog, each group when its restore flag is set;
    // nothing once the renderer is gone.
    void OnDestroy() override;

private:
    friend struct EnvironmentTypeRegistration;

    // What the renderer held when Start ran.
    Color initFogColor;
    float initFogDensity = 0.0f;
    float initFogClamp = 0.0f;
    Color initGroundFogColor;
    float initGroundFogAltitude = 0.0f;
    float initGroundFogScale = 0.0f;

public:
    // Colour, density and clamp of the distance fog.
    bool restoreEngineFogOnExit = false;
    // Colour, altitude and scale of the ground fog.
    bool restoreEngineGroundFogOnExit = false;
    bool setFogColor = true;
    Color fogColor;
    bool setFogDensity = true;
    float fogDensity = 0.0f;
    bool setFogMinClamp = false;
    float fogMinClamp = 0.0f;
    bool setGroundFogColor = true;
    Color groundFogColor;
    bool setGroundFogAltitude = true;
    float groundFogAltitude = -1000000.0f;
    bool setGroundFogScale = true;
    float groundFogScale = 1.0f;

    VESPER_GAMEPLAY_COMPONENT(FogSetter, "class FogSetter");
};
