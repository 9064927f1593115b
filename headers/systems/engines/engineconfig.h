#pragma once

#include "systems/core/reflection/typename.h"
#include "systems/core/serialization/namedsetting.h"

class GameEngine;
class GraphicEngine;
class Input;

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
    // The input tables; Input reads and writes their settings itself, so this stays null.
    Input* inputEngine = nullptr;
    NamedSettingList settings;
};

VESPER_CLASS_NAME(EngineConfig);
