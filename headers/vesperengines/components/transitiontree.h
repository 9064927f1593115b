#pragma once

#include "systems/core/memory/allocationfamily.h"

// One live state of the blend controller: a layer and the progress of the transition into it.
struct TransitionTree
{
    TransitionTree() = default;
    TransitionTree(int layer, double progress, double speed, bool finished)
        : id(layer), transitDT(progress), transitSpeed(speed), timesUp(finished)
    {
    }
    TransitionTree(const TransitionTree&) = default;
    TransitionTree(TransitionTree&&) = default;
    TransitionTree& operator=(const TransitionTree&) = default;
    TransitionTree& operator=(TransitionTree&&) = default;
    virtual ~TransitionTree() = default;

    // The layer id of the state.
    int id = 0;
    // 0 when just entered, 1 when the transition into this state is complete.
    double transitDT = 0.0;
    // Progress per second of unscaled frame time.
    double transitSpeed = 0.0;
    // A newer state's transition completed over this one, which is about to go.
    bool timesUp = false;

    VESPER_ALLOCATION_FAMILY(TransitionTree, "struct TransitionTree");
};
