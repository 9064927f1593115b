/*
 * Builds a plain text report of loaded graphics resources, running tasks and game objects from the
 * engines' own containers. A missing engine counts as zero, so the text can be built before either
 * exists.
 */
#include "systems/core/usage/usagereport.h"

#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"

namespace
{
// The swap interval the window was granted and how the game loop paces its frames; nothing
// while there is no window.
std::string SwapLine()
{
    const PlatformWindow* window = VesperEngine::GetWindow();
    if (!window)
        return {};
    // Zero is the case in which FramePacer does the waiting, since EndFrame tells it then that the
    // swap does not.
    const int interval = window->GetContextInfo().swapInterval;
    return "\nSwap Interval: " + std::to_string(interval) +
           (interval == 0 ? ", paced to 60 Hz after the swap" : ", paced by the swap");
}
} // namespace

std::string GetGameInfoText()
{
    // Read without creating the renderer: the report may be asked for before it exists.
    const GraphicEngine* renderer = GraphicEngine::GetExisting();
    const unsigned textures = renderer ? static_cast<unsigned>(renderer->m_globalTLoaded.size()) : 0;
    const unsigned models = renderer ? static_cast<unsigned>(renderer->m_ModelMap.size()) : 0;
    const unsigned lights = renderer ? renderer->GetLightSize() : 0;
    const unsigned customShaders = renderer ? renderer->GetCustomShaderSize() : 0;
    std::size_t tasks = 0;
    std::size_t objects = 0;
    const GameEngine* game = GameEngine::gameEngine;
    if (game)
    {
        tasks = game->taskList.size();
        // Objects are grouped by name, so the group sizes are summed: three under one name and one
        // under another give 4.
        for (const auto& [name, named] : game->objectsByName)
            objects += named.size();
    }
    // SwapLine brings its own leading line break, so without a window its line vanishes instead of
    // staying blank.
    std::string text = "Graphics Usage: \nTextures: " + std::to_string(textures) +
                       "\nShaders(Custom): " + std::to_string(customShaders) + "\nModels: " + std::to_string(models) +
                       "\nLights: " + std::to_string(lights) + SwapLine() +
                       "\n\nCurrent Running Threads: " + std::to_string(tasks) +
                       "\nIn Game Usage: \nGameObjects: " + std::to_string(objects);
    if (game)
        for (const auto& [typeName, components] : game->componentsByType)
        {
            // Drops what stands before the first blank: "class Light" has it at 5, so substr(6)
            // leaves "Light". A name without a blank is kept whole.
            const std::size_t blank = typeName.find(' ');
            text += "\n";
            text += blank == std::string::npos ? typeName : typeName.substr(blank + 1);
            text += ": " + std::to_string(components.size());
        }
    return text;
}
