#pragma once

#include <string>
#include <vector>

class GameEngine;
struct TypeData;

// One named setting: where its value lives and how the reflection reads and writes it.
struct NamedSetting
{
    void* address = nullptr;
    const TypeData* type = nullptr;
    std::string name;
};

using NamedSettings = std::vector<NamedSetting>;

// Binds the names of the engine configuration to the members they set.
class EngineConfig
{
public:
    // Binds the game engine's settings (the live game engine when gameEngine is null); needs an engine object.
    explicit EngineConfig(GameEngine* gameEngine);

    GameEngine* gameEngine = nullptr;
    NamedSettings settings;
};
