#pragma once

#include "systems/core/math/easing.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

#include <string>

// One node of the flyer's path; data only, read by the flyer.
class FlightPathNode : public Behaviour
{
public:
    FlightPathNode() = default;

    // The flyer visits the nodes in ascending nodeID.
    int nodeID = 0;
    bool explosionTrigger = false;
    // Zero keeps the flyer's speed factor.
    float speedMod = 0.0f;
    // The message of the level event the flyer sends on reaching the node, when not empty.
    std::string dispatchEventName;
    Math::Easing::FunctionType easeType = static_cast<Math::Easing::FunctionType>(24);

    VESPER_GAMEPLAY_COMPONENT(FlightPathNode, "class FlightPathNode");
};
