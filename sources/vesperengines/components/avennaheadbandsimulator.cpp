/*
 * Searches a model's node tree and saves and restores the extra transforms of its nodes, while the
 * hooks go to the plug-in's slots. The saved matrices live in originalTransforms, keyed by node
 * index, so storing has to come before any change that is to be undone.
 */
#include "vesperengines/components/avennaheadbandsimulator.h"

#include "systems/engines/dllstubs.h"
#include "systems/graphics/model.h"

// [SECTION] Node-tree helpers

NodeHierarchy* AvennaHeadbandSimulator::findNode(NodeHierarchy& node, int index)
{
    // Depth first, so the earliest match in pre-order wins. The pointer leads into the tree itself
    // and holds only while the children lists stay unchanged.
    if (node.m_nodeIndexRef == index)
        return &node;
    for (NodeHierarchy& child : node.m_children)
        if (NodeHierarchy* found = findNode(child, index))
            return found;
    return nullptr;
}

void AvennaHeadbandSimulator::storeOriginalTransforms(NodeHierarchy& node)
{
    // Pre-order, so of nodes sharing an index the later one's matrix is the one kept.
    originalTransforms[node.m_nodeIndexRef] = node.m_extraTransform;
    for (NodeHierarchy& child : node.m_children)
        storeOriginalTransforms(child);
}

void AvennaHeadbandSimulator::revertToOriginalTransforms(NodeHierarchy& node)
{
    const auto saved = originalTransforms.find(node.m_nodeIndexRef);
    // A node that was never stored keeps its current matrix, and nodes sharing an index all
    // receive the one matrix kept for it.
    if (saved != originalTransforms.end())
        node.m_extraTransform = saved->second;
    for (NodeHierarchy& child : node.m_children)
        revertToOriginalTransforms(child);
}

// [SECTION] Hooks: the plug-in's slots

void AvennaHeadbandSimulator::Awake()
{
    DLLStub<dllslot::AvennaHeadbandSimulator_Awake>::Call(this);
}

void AvennaHeadbandSimulator::Update()
{
    DLLStub<dllslot::AvennaHeadbandSimulator_Update>::Call(this);
}

void AvennaHeadbandSimulator::OnDestroy()
{
    DLLStub<dllslot::AvennaHeadbandSimulator_OnDestroy>::Call(this);
}
