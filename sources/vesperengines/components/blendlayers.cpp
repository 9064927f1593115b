/*
 * Keeps the clip nodes of one layer together with the weights that mix them. Interpolate sets the
 * blend value, InterpolateWeights turns it into a weight for each model node, and WeightOf reads
 * the result, so they have to run in that order.
 */
#include "vesperengines/components/blendlayers.h"

BlendLayers& BlendLayers::operator=(const BlendLayers& other)
{
    NodeLayer = other.NodeLayer;
    blendValue = other.blendValue;
    currentWeight = other.currentWeight;
    startWeight = other.startWeight;
    endWeight = other.endWeight;
    return *this;
}

BlendLayers& BlendLayers::operator=(BlendLayers&& other)
{
    NodeLayer = std::move(other.NodeLayer);
    blendValue = other.blendValue;
    currentWeight = std::move(other.currentWeight);
    startWeight = std::move(other.startWeight);
    endWeight = std::move(other.endWeight);
    return *this;
}

// The pointer leads into NodeLayer and must not be held across changes to that list. A null clip
// still adds a node, left at its defaults.
BlendNode* BlendLayers::AddNode(AnimationController* clip)
{
    BlendNode& node = NodeLayer.emplace_back();
    if (clip != nullptr)
    {
        node.animCtrl.animationName = clip->animationName;
        node.animCtrl.startAnimation = clip->startAnimation;
        node.animCtrl.endAnimation = clip->endAnimation;
        node.animCtrl.loop = clip->loop;
        node.time = clip->startAnimation;
    }
    return &node;
}

BlendNode* BlendLayers::GetNode(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= NodeLayer.size())
        return nullptr;
    return &NodeLayer[static_cast<std::size_t>(index)];
}

void BlendLayers::Interpolate(float value)
{
    blendValue = value;
}

void BlendLayers::InterpolateWeights()
{
    std::map<int, float>& start = startWeight.BoneTreeWeight;
    std::map<int, float>& end = endWeight.BoneTreeWeight;
    // Without matching start and end maps the current weights stay as they were.
    if (start.size() != end.size() || start.empty())
        return;
    // A key missing from either end enters it at 0, as the lookup of a weight map does.
    for (auto& [node, weight] : currentWeight.BoneTreeWeight)
    {
        const float from = start[node];
        const float to = end[node];
        // From 0.2 to 0.6 with a blend value of 0.25 gives 0.3; values outside 0 to 1 are not
        // clamped.
        weight = from + (to - from) * blendValue;
    }
}

// A uniform first node overrides the per-node weights, and a node without an entry falls back to
// the same blend value.
float BlendLayers::WeightOf(int nodeIndex) const
{
    if (!NodeLayer.empty() && NodeLayer.front().HasUniformWeight)
        return blendValue;
    const auto found = currentWeight.BoneTreeWeight.find(nodeIndex);
    return found != currentWeight.BoneTreeWeight.end() ? found->second : blendValue;
}
