#pragma once

#include "systems/core/memory/allocationfamily.h"

#include <map>

class Model;

// A blend weight per skeleton node index.
struct BlendWeight
{
    BlendWeight() = default;
    BlendWeight(const BlendWeight&) = default;
    BlendWeight(BlendWeight&&) = default;
    BlendWeight& operator=(const BlendWeight&) = default;
    BlendWeight& operator=(BlendWeight&&) = default;
    virtual ~BlendWeight() = default;

    // Inserts the node when absent.
    void SetWeight(float weight, int node);
    // Every node index 0 .. nodeCount - 1 of the model at weight 0; a null model leaves the map empty.
    void InitHeirarchy(const Model* model);
    // Changes the entries already present; adds none.
    void SetAllWeight(float weight);

    std::map<int, float> BoneTreeWeight;

    VESPER_ALLOCATION_FAMILY(BlendWeight, "struct BlendWeight");
};
