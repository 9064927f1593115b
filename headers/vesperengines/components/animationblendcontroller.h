#pragma once

#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/component.h"
#include "vesperengines/components/blendlayers.h"
#include "vesperengines/components/transitiontree.h"

#include <cstdint>
#include <map>
#include <vector>

class MeshRenderer;

// The blend state of an animation layer: not blending, playing its current node, or in a
// transition between two nodes.
enum class AnimationBlendState : std::int32_t
{
    NOBLEND = 0,
    CURRENT = 1,
    TRANSITION = 2,
};
VESPER_ENUM_NAME(AnimationBlendState);
struct NodeHierarchy;

// Poses the skeleton of the mesh renderer on its object from layered clips, with timed
// cross-fades between states. The renderer calls Update before drawing and PostUpdate after.
class AnimationBlendController : public Component
{
public:
    AnimationBlendController() = default;
    // Copies the layers and states deeply; meshRend is copied as a pointer.
    AnimationBlendController(const AnimationBlendController&) = default;
    AnimationBlendController(AnimationBlendController&&) = default;
    AnimationBlendController& operator=(const AnimationBlendController&) = default;
    AnimationBlendController& operator=(AnimationBlendController&&) = default;
    ~AnimationBlendController() override = default;

    // [SECTION] Building the states
    // Makes the layer of id nextLayerId (unless it exists) and moves nextLayerId on.
    BlendLayers* AddLayers();
    // Null for an id outside [0, number of layers); a missing key gets an empty layer.
    BlendLayers* GetLayers(int id);
    // Poses renderer from now on (empties its tracks); every layer goes in any case.
    void SetMeshRenderer(MeshRenderer* renderer);
    bool SetStartState(int id, const double& speed);
    // Starts a transition into layer id; the clocks of its nodes restart at the end they run from.
    bool TransitTo(int id, const double& speed, bool forward);
    // Replaces every state by layer id at once; true only when rewind restarted its clocks.
    bool SnapTo(int id, const double& speed, bool rewind);
    // Kept for gameplay code; nothing sets the flag it returns.
    bool OnTrasitionFinish();
    // Kept for gameplay code; has no effect.
    void SetTransitSpeed(float speed);

    // [SECTION] Per frame
    // Writes the pose from the current clocks and transition progress.
    void Update();
    // Advances the clocks and the newest transition, dropping the states it completed over.
    void PostUpdate();
    // The main evaluator: the live states mixed per bone into the renderer's bone lists.
    void RecursiveEvaluation(NodeHierarchy& node, Mtx44& parent, const unsigned long long& boneCount);
    // Evaluates the pair a, b (b may be null) mixed by weight's entries or a's uniform weight.
    void RecursiveBlend(BlendNode* a, BlendNode* b, NodeHierarchy& node, Mtx44& parent,
                        const unsigned long long& boneCount, BlendWeight* weight);
    // Poses from the pair a1, a2 only; b1, b2 and weight2 do not change the pose.
    void RecursiveBlendTransition(BlendNode* a1, BlendNode* a2, BlendNode* b1, BlendNode* b2, NodeHierarchy& node,
                                  Mtx44& parent, const unsigned long long& boneCount, BlendWeight* weight1,
                                  BlendWeight* weight2);
    std::vector<Vec3D> GetDebugSkeletonVec();
    // The next Update records the joints for the renderer's skeleton drawing.
    void DebugDraw() override;

    // [SECTION] What the tests and the renderer read
    MeshRenderer* GetMeshRenderer() const { return meshRend; }
    const std::vector<TransitionTree>& GetStates() const { return stateTree; }
    std::size_t GetLayerCount() const { return layerMap.size(); }

private:
    friend class MeshRenderer;
    friend struct SceneTypeRegistration;

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    // The layer of a state's id.
    BlendLayers* LayerOf(int id);
    // The layer of a state, or null when the state's layer holds no node.
    BlendLayers* LayerWithNodes(int id);
    // The clip time in ticks of the renderer's active animation.
    void SampleTime(BlendNode& node) const;
    // The skinning and model-space matrices of one bone, when it is below the count.
    void WriteBone(int bone, const Mtx44& global, std::uint64_t boneCount);

    MeshRenderer* meshRend = nullptr;
    std::map<int, BlendLayers> layerMap;
    int nextLayerId = 0;
    bool transitionFinished = false;
    // Oldest first; the newest is the state being transited into.
    std::vector<TransitionTree> stateTree;
    bool drawDebugSkeleton = false;

    // Joint positions of the last evaluation that drew the skeleton, shared by every controller.
    static std::vector<Vec3D> debugSkeletonPoints;
    // State indices PostUpdate removes; one list for every controller, emptied but never shrunk.
    static std::vector<std::size_t> statesToRemove;

    VESPER_ALLOCATION_FAMILY(AnimationBlendController, "class AnimationBlendController");
};
