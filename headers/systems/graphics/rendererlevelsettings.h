#pragma once

#include "systems/core/serialization/levelrenderersettings.h"

// What a level keeps of the renderer, read and written on the renderer itself: its gamma, and
// the models a level names, loaded through the asset registry. Installed while the renderer
// exists; it never creates one.
class RendererLevelSettings : public LevelRendererSettings
{
public:
    float GetGamma() const override;
    void SetGamma(float gamma) override;
    // Loads the model at path through the asset registry when the renderer does not know it yet,
    // then hands it modelMap through its onUnserialize.
    void LoadModel(const std::string& path, const DataObject& modelMap) override;
};
