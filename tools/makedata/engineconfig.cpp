// The engine configuration the game starts with.

#include "helpers.h"
#include "writers.h"

#include "systems/engines/engineconfig.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/settingsfiles.h"

#include <filesystem>

namespace makedata
{
bool WriteEngineConfig(const fs::path& dataFolder)
{
    GameEngine game;
    game.defaultLevel = mainMenuLevel;
    game.windowSize = Vec2D(1280.0f, 720.0f);
    game.runInFullScreen = false;
    // The renderer's defaults, written so the file lists every graphics setting.
    GraphicEngine graphics;
    // Shipped lighter than the renderer's own defaults, so that the levels draw at 12.5 frames a
    // second on a software rasteriser: shadow maps of half the size, no depth of field and no
    // ambient occlusion. The editor's settings window offers the rest.
    graphics.ShadowQuality = Mid;
    graphics.DOFEnabled = false;
    graphics.m_useSSAO = false;
    EngineConfig config(&game, &graphics);
    return SaveEngineConfig(config, (dataFolder / fs::path(engineConfigFile).filename()).string());
}
} // namespace makedata
