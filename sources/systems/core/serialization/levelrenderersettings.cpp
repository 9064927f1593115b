/*
 * Keeps one settings object reachable from everywhere: Get hands out the installed one, or a
 * built-in fallback while none is installed, so callers can use the reference without a check.
 */
#include "systems/core/serialization/levelrenderersettings.h"

namespace
{
LevelRendererSettings standIn;
LevelRendererSettings* installed = nullptr;
} // namespace

float LevelRendererSettings::GetGamma() const
{
    return gamma;
}

void LevelRendererSettings::SetGamma(float value)
{
    gamma = value;
}

void LevelRendererSettings::LoadModel(const std::string&, const DataObject&)
{
}

LevelRendererSettings& LevelRendererSettings::Get()
{
    return installed != nullptr ? *installed : standIn;
}

void LevelRendererSettings::Install(LevelRendererSettings* settings)
{
    installed = settings;
}
