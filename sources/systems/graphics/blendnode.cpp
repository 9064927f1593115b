/*
 * Holds a clip's play time within its start and end, wrapping or stopping there, and counts frames
 * from the start.
 */
#include "systems/graphics/blendnode.h"

#include <cmath>

void BlendNode::NodeUpdate()
{
    const double start = animCtrl.startAnimation;
    const double end = animCtrl.endAnimation;
    if (forward)
    {
        // Read before the wrap, which would hide that the end was reached.
        PlayedFinish = time >= end;
        if (time > end)
            time = animCtrl.loop ? start : end;
    }
    else
    {
        PlayedFinish = time <= start;
        if (time < start)
            time = animCtrl.loop ? end : start;
    }
}

double BlendNode::GetAnimationFrame() const
{
    return std::floor(animTime - animCtrl.startAnimation);
}

void BlendNode::Jump(double t)
{
    time = t + animCtrl.startAnimation;
}
