#pragma once

#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

#include <map>

class MeshRenderer;
class Rigidbody3D;
struct NodeHierarchy;

// Bends the two headband ribbons of the character model with the wind and the body's motion.
// The simulation runs in the plug-in; the program keeps the state and the node-tree helpers the
// plug-in calls: finding a node by index and saving and restoring the nodes' extra transforms.
class AvennaHeadbandSimulator : public Behaviour
{
public:
    AvennaHeadbandSimulator() = default;

    // The plug-in's, guarded.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The first node of node's subtree, in pre-order, whose index is index; null when none is.
    NodeHierarchy* findNode(NodeHierarchy& node, int index);
    // Saves the extra transform of node and of every node below it, by node index.
    void storeOriginalTransforms(NodeHierarchy& node);
    // Writes the saved matrices back into node and every node below it; a node without an entry
    // keeps its matrix.
    void revertToOriginalTransforms(NodeHierarchy& node);

    float timer = 0.0f;
    // Node indices of the two chains' roots in the model's node tree.
    int rootNodeIndex = 0;
    int rootNodeIndex2 = 0;
    Vec3D windDirection;
    // The body whose motion drags the chains; not owned.
    Rigidbody3D* characterBody = nullptr;
    float jointRotationMag = 1.0f;
    float jointRotationFreq = 1.0f;
    float jointTranslateMag = 1.0f;
    float jointTranslateFreq = 1.0f;
    // Degrees.
    float maxBaseVertRotation = 65.0f;
    float baseVertRotationLerpSpeed = 0.25f;
    // The chains' roots inside the model's node tree, found again by the plug-in's wake; the
    // model owns them.
    NodeHierarchy* headbandRoot = nullptr;
    NodeHierarchy* headband2Root = nullptr;
    // One saved matrix per node index: nodes that share an index share an entry.
    std::map<int, Mtx44> originalTransforms;
    // The model's renderer; not owned.
    MeshRenderer* meshRenderer = nullptr;
    Vec3D lastWindDirection;
    Vec3D lastBodyVelocity;
    Vec3D lastRotationAngles;
    Vec3D lastRootTranslation;

    VESPER_GAMEPLAY_COMPONENT(AvennaHeadbandSimulator, "class AvennaHeadbandSimulator");
};
