#pragma once

#include "systems/core/serialization/namedsetting.h"

class GameEngine;

// Binds the names of the engine configuration to the members they set; the input tables'
// settings ("inputMap", "playerProfile") are read and written by Input itself.
class EngineConfig
{
public:
    // Binds the game engine's settings (the live game engine when gameEngine is null); needs an engine object.
    explicit EngineConfig(GameEngine* gameEngine);

    GameEngine* gameEngine = nullptr;
    NamedSettingList settings;
};
