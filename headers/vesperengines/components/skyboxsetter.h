#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

#include <string>

// Makes a named sky box the renderer's active one when it starts, loading it first when needed.
// It needs no plug-in; the renderer keeps the sky box after the setter is gone.
class SkyboxSetter : public Behaviour
{
public:
    SkyboxSetter() = default;

    // Loads the sky box named filepath from the face list of that path unless it is loaded (a
    // path leaving the data folder is refused and logged), then makes the sky box of that name
    // active when there is one.
    void Start() override;

    // The sky box's name, which is also the path of its face list.
    std::string filepath;

    VESPER_GAMEPLAY_COMPONENT(SkyboxSetter, "class SkyboxSetter");
};
