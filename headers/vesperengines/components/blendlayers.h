#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/graphics/animationcontroller.h"
#include "systems/graphics/blendnode.h"
#include "systems/graphics/blendweight.h"

#include <deque>

// One animation state of the blend controller: its clips (the first is the base, the second is
// mixed into it), the mixing value and the per-bone weights in force and at either end of it.
struct BlendLayers
{
    BlendLayers() = default;
    explicit BlendLayers(int id) : layerId(id) {}
    BlendLayers(const BlendLayers&) = default;
    BlendLayers(BlendLayers&&) = default;
    // The nodes and weights are copied; the layer keeps its own id.
    BlendLayers& operator=(const BlendLayers& other);
    BlendLayers& operator=(BlendLayers&& other);
    virtual ~BlendLayers() = default;

    // Appends a node; with a clip, the node plays its range and starts at its start.
    BlendNode* AddNode(AnimationController* clip);
    // Null when index is outside the node list.
    BlendNode* GetNode(int index);
    void Interpolate(float value);

    // currentWeight from startWeight towards endWeight by blendValue, when the two ends match in size.
    void InterpolateWeights();
    // The per-bone weight of a node index, or blendValue where none applies.
    float WeightOf(int nodeIndex) const;

    // A deque, so the nodes AddNode and GetNode hand out stay where they are when more are added.
    std::deque<BlendNode> NodeLayer;
    float blendValue = 0.0f;
    const int layerId = 0;
    BlendWeight currentWeight;
    BlendWeight startWeight;
    BlendWeight endWeight;

    VESPER_ALLOCATION_FAMILY(BlendLayers, "struct BlendLayers");
};
