/*
 * Keeps one blend weight per node index of a model: InitHeirarchy rebuilds the table at zero, and
 * SetAllWeight changes just the entries present.
 */
#include "systems/graphics/blendweight.h"

#include "systems/graphics/model.h"

void BlendWeight::SetWeight(float weight, int node)
{
    BoneTreeWeight[node] = weight;
}

void BlendWeight::InitHeirarchy(const Model* model)
{
    BoneTreeWeight.clear();
    if (!model)
        return;
    for (int node = 0; node < model->GetNodeCount(); ++node)
        BoneTreeWeight.emplace(node, 0.0f);
}

void BlendWeight::SetAllWeight(float weight)
{
    for (auto& entry : BoneTreeWeight)
        entry.second = weight;
}
