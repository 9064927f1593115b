#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

#include <vector>

class TextRenderer;

// The credits roll: the plug-in's Update fades the j-th heading and the j-th name in and out
// together, each pair in its own window of time.
class CreditsController : public Behaviour
{
public:
    CreditsController() = default;

    void Update() override;

    // Seconds of scaled game time since the credits began; never saved, so a reloaded credits
    // level starts from the beginning.
    float timer = 0.0f;
    // The headings and the names under them, in the same order; not owned.
    std::vector<TextRenderer*> headers;
    std::vector<TextRenderer*> names;

    VESPER_GAMEPLAY_COMPONENT(CreditsController, "class CreditsController");
};
