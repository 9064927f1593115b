#pragma once

#include <string>

class DataObject;

// What a level file keeps of the renderer: its gamma and the models the level names. The
// renderer installs its own implementation; the stand-in keeps the gamma by itself, so levels
// round-trip without a renderer.
class LevelRendererSettings
{
public:
    virtual ~LevelRendererSettings() = default;

    virtual float GetGamma() const;
    virtual void SetGamma(float gamma);
    // Loads the model at path when the renderer does not know it yet and hands it modelMap
    // (its onUnserialize); path has already been checked to stay inside data/.
    virtual void LoadModel(const std::string& path, const DataObject& modelMap);

    // The installed settings, or the stand-in.
    static LevelRendererSettings& Get();
    // Installs settings (not owned); null restores the stand-in.
    static void Install(LevelRendererSettings* settings);

private:
    // The renderer's default gamma.
    float gamma = 2.5f;
};
