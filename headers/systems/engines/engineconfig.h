#pragma once

#include "systems/core/serialization/namedsetting.h"

class GameEngine;
class GraphicEngine;

// Binds the names of the engine configuration to the members they set; the input tables'
// settings ("inputMap", "playerProfile") are read and written by Input itself.
class EngineConfig
{
public:
    // Binds the game engine's settings (the live game engine when gameEngine is null), then the 25
    // graphics settings of graphics when it is given; needs an engine object.
    explicit EngineConfig(GameEngine* gameEngine, GraphicEngine* graphics = nullptr);

    GameEngine* gameEngine = nullptr;
    GraphicEngine* graphicEngine = nullptr;
    NamedSettingList settings;
};
