#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/graphics/animationcontroller.h"

// One clip being played by the blend controller, with its clock.
struct BlendNode
{
    BlendNode() = default;
    BlendNode(const BlendNode&) = default;
    BlendNode(BlendNode&&) = default;
    BlendNode& operator=(const BlendNode&) = default;
    BlendNode& operator=(BlendNode&&) = default;
    virtual ~BlendNode() = default;

    // Keeps time inside the clip and tells whether it reached the end it runs towards; does not
    // advance the clock.
    void NodeUpdate();
    // The sampled tick less the clip start, rounded down.
    double GetAnimationFrame() const;
    // Sets the clock to t measured from the clip start.
    void Jump(double t);

    AnimationController animCtrl;
    // Seconds of the animation.
    double time = 0.0;
    // The tick the node is sampled at.
    double animTime = 0.0;
    double animSpeed = 1.0;
    float Weight_Uniform = 0.0f;
    bool active = true;
    bool forward = true;
    bool HasUniformWeight = false;
    bool PlayedFinish = false;

    VESPER_ALLOCATION_FAMILY(BlendNode, "struct BlendNode");
};
