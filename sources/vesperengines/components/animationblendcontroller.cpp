/*
 * Poses a skinned model by blending animation layers. The stateTree lists the states in play from
 * oldest to newest, each naming a layer of layerMap by id. Update interpolates the layer weights,
 * samples each node's tick and walks the model's node tree, writing bone matrices into the mesh
 * renderer; PostUpdate then advances the clip times and drops states that a finished transition
 * has replaced. SetMeshRenderer has to supply the renderer before layers are added, because it
 * empties layerMap.
 */
#include "vesperengines/components/animationblendcontroller.h"

#include "systems/core/math/quaternion4d.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/animation.h"
#include "systems/graphics/keyframesampler.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <cmath>

namespace
{
// Returns null both without an animation and for a node the animation does not move; callers then
// keep the node's own m_transform.
const AnimationChannel* ChannelOf(const Animation* animation, int node)
{
    if (animation == nullptr)
        return nullptr;
    const auto found = animation->m_channels.find(node);
    return found == animation->m_channels.end() ? nullptr : &found->second;
}

// The scale, rotation and position of one node.
struct Pose
{
    Vec3D scale;
    Quaternion4D rotation;
    Vec3D position;
};

// a alone, or a and b (each at its own tick) mixed by w.
Pose SamplePair(const AnimationChannel& channel, const BlendNode& a, const BlendNode* b, float w)
{
    if (b == nullptr)
        return {SampleScale(channel, a.animTime), SampleRotation(channel, a.animTime),
                SamplePosition(channel, a.animTime)};
    return {BlendScale(channel, a.animTime, b->animTime, w), BlendRotation(channel, a.animTime, b->animTime, w),
            BlendPosition(channel, a.animTime, b->animTime, w)};
}

// Linear and not clamped: from 2 to 6 with t = 0.25 gives 3, while a t above 1 runs past the
// target.
Vec3D Towards(const Vec3D& from, const Vec3D& to, float t)
{
    return Vec3D(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
}

// T(P) * M(R) * D(S) * extra.
Mtx44 ComposeLocal(const Pose& pose, const Mtx44& extra)
{
    Mtx44 translation, scale;
    mtx44Translate(translation, pose.position);
    mtx44Scale(scale, pose.scale);
    return translation * Mtx44(pose.rotation.ToMat3()) * scale * extra;
}

Vec3D Origin(const Mtx44& m)
{
    // The translation is the last entry of the first three rows, with the sixteen values stored
    // row by row.
    return Vec3D(m[3], m[7], m[11]);
}

void FrameTimes(double& dt, double& scale)
{
    // These values remain when there is no engine, so a step computed from them is zero and clips
    // stand still.
    dt = 0.0;
    scale = 1.0;
    if (GameEngine::gameEngine != nullptr)
    {
        dt = static_cast<double>(GameEngine::gameEngine->time.deltaTime);
        scale = static_cast<double>(GameEngine::gameEngine->time.timeScale);
    }
}
} // namespace

// [SECTION] Lifecycle

void AnimationBlendController::VirtualOnAwake()
{
    if (GameObject* owner = GetGameObject())
        if (MeshRenderer* renderer = owner->GetComponent<MeshRenderer>())
            renderer->mBlendController = this;
    // Ids are handed out from 0 again after each awake.
    nextLayerId = 0;
    if (debugSkeletonPoints.capacity() < 400)
        debugSkeletonPoints.reserve(400);
}

void AnimationBlendController::VirtualOnDestroy()
{
    GameObject* owner = GetGameObject();
    MeshRenderer* renderer = owner != nullptr ? owner->GetComponent<MeshRenderer>() : nullptr;
    // Cleared only if it still points here, so a controller that has since taken over the renderer
    // stays attached.
    if (renderer != nullptr && renderer->mBlendController == this)
        renderer->mBlendController = nullptr;
    // A renderer posed from another object must not keep calling a controller that is gone.
    if (meshRend != nullptr && MeshRenderer::IsLive(meshRend) && meshRend->mBlendController == this)
        meshRend->mBlendController = nullptr;
}

// [SECTION] Building the states

BlendLayers* AnimationBlendController::AddLayers()
{
    const int id = nextLayerId++;
    // An id already in the map keeps its layer untouched, and that layer is what the caller gets.
    return &layerMap.try_emplace(id, id).first->second;
}

BlendLayers* AnimationBlendController::GetLayers(int id)
{
    if (id < 0 || static_cast<std::size_t>(id) >= layerMap.size())
        return nullptr;
    return &layerMap[id];
}

void AnimationBlendController::SetMeshRenderer(MeshRenderer* renderer)
{
    if (renderer != nullptr)
    {
        meshRend = renderer;
        renderer->m_AnimController.clear();
        // The track pointers pointed into the list just emptied.
        renderer->CurrentAnimControllerSet = nullptr;
        renderer->mPlayingTrack = nullptr;
    }
    // Layer pointers obtained earlier dangle after this and have to be fetched again.
    layerMap.clear();
}

bool AnimationBlendController::SetStartState(int id, const double& speed)
{
    if (layerMap.find(id) == layerMap.end())
        return false;
    // Appends to the states already there instead of replacing them; SnapTo is the call that
    // starts from an empty list.
    stateTree.emplace_back(id, 0.0, speed, false);
    return true;
}

// Needs a state already in place, so SetStartState or SnapTo comes first. A target that is already
// the newest state is refused, which keeps repeated calls from restarting the same transition each
// frame.
bool AnimationBlendController::TransitTo(int id, const double& speed, bool forward)
{
    const auto layer = layerMap.find(id);
    if (layer == layerMap.end() || stateTree.empty() || stateTree.back().id == id)
        return false;
    stateTree.emplace_back(id, 0.0, speed, false);
    for (BlendNode& node : layer->second.NodeLayer)
    {
        // Backward play begins at the clip's end because PostUpdate then subtracts the time step.
        node.time = forward ? node.animCtrl.startAnimation : node.animCtrl.endAnimation;
        node.forward = forward;
    }
    return true;
}

// The result tells whether the clips were rewound, not whether the state changed: with rewind
// false the old states are still replaced, and false is returned.
bool AnimationBlendController::SnapTo(int id, const double& speed, bool rewind)
{
    const auto layer = layerMap.find(id);
    if (layer == layerMap.end())
        return false;
    stateTree.clear();
    stateTree.emplace_back(id, 0.0, speed, false);
    if (!rewind)
        return false;
    for (BlendNode& node : layer->second.NodeLayer)
        node.time = node.animCtrl.startAnimation;
    return true;
}

bool AnimationBlendController::OnTrasitionFinish()
{
    return transitionFinished;
}

void AnimationBlendController::SetTransitSpeed(float)
{
}

// The points come in pairs, parent origin then node origin. They exist only between an Update with
// debug drawing requested and the following PostUpdate, which empties the list.
std::vector<Vec3D> AnimationBlendController::GetDebugSkeletonVec()
{
    return debugSkeletonPoints;
}

void AnimationBlendController::DebugDraw()
{
    // Only raises a flag for the next tree walk. PostUpdate lowers it again, so drawing has to be
    // requested anew for each frame.
    drawDebugSkeleton = true;
}

// [SECTION] Per frame

BlendLayers* AnimationBlendController::LayerOf(int id)
{
    // A layer that exists is used whatever the count; a missing one is looked up as GetLayers does.
    const auto found = layerMap.find(id);
    return found != layerMap.end() ? &found->second : GetLayers(id);
}

BlendLayers* AnimationBlendController::LayerWithNodes(int id)
{
    BlendLayers* layer = LayerOf(id);
    // An empty layer counts as missing, which lets callers read NodeLayer[0] without a check of
    // their own.
    return layer != nullptr && !layer->NodeLayer.empty() ? layer : nullptr;
}

// Requires meshRend to be set, which Update has checked. Without an active animation the node
// keeps its previous tick.
void AnimationBlendController::SampleTime(BlendNode& node) const
{
    const Animation* animation = meshRend->mActiveAni;
    if (animation == nullptr)
        return;
    // A zero or broken length would give NaN ticks.
    double ticks = 0.0;
    if (animation->m_durationTicks > 0.0 && std::isfinite(animation->m_durationTicks))
    {
        // Wraps the time into the clip: 2.5 seconds at 24 ticks per second is 60 ticks, which in a
        // clip of 48 ticks becomes 12. The remainder keeps the sign of the time, so a negative
        // time gives a negative tick.
        ticks = std::fmod(node.time * animation->m_tps, animation->m_durationTicks);
        if (!std::isfinite(ticks))
            ticks = 0.0;
    }
    node.animTime = ticks;
}

void AnimationBlendController::Update()
{
    // The tree walk dereferences the renderer and its model without checking them again, so this
    // guard has to stay ahead of it.
    if (stateTree.empty() || meshRend == nullptr || meshRend->mModel == nullptr || layerMap.empty())
        return;
    // Every state is sampled before the walk begins, since RecursiveEvaluation reads the ticks and
    // weights of all of them at each node.
    for (const TransitionTree& state : stateTree)
    {
        BlendLayers* layer = LayerWithNodes(state.id);
        if (layer == nullptr)
            continue;
        layer->InterpolateWeights();
        for (BlendNode& node : layer->NodeLayer)
        {
            node.NodeUpdate();
            SampleTime(node);
        }
    }
    Model& model = *meshRend->mModel;
    Mtx44 parent = model.GetRootNode().m_transform;
    const unsigned long long boneCount = meshRend->mFinalTrans.size();
    RecursiveEvaluation(model.GetRootNode(), parent, boneCount);
}

// Folds the states into one pose, oldest first: the first sample is taken whole and each later one
// pulls the result towards itself by its transitDT. Positions 0, 10 and 20 with factors 0.5 and
// 0.25 for the later two give 5 and then 8.75. The order of stateTree therefore matters. Children
// receive the product of parent and local matrix, so a change to one node carries down its whole
// branch.
void AnimationBlendController::RecursiveEvaluation(NodeHierarchy& node, Mtx44& parent, const unsigned long long& boneCount)
{
    Mtx44 local = node.m_transform;
    // Stays -1 for a node without a channel; WriteBone ignores it, yet the node's matrix still
    // reaches its children.
    int bone = -1;
    if (const AnimationChannel* channel = ChannelOf(meshRend->mActiveAni, node.m_nodeIndexRef))
    {
        bone = channel->m_boneAssoc;
        bool first = true;
        Pose pose;
        for (const TransitionTree& state : stateTree)
        {
            // A state whose layer holds no node adds nothing to the pose.
            BlendLayers* layer = LayerWithNodes(state.id);
            if (layer == nullptr)
                continue;
            const BlendNode& a = layer->NodeLayer[0];
            // Only the first two nodes of a layer take part, and the second only while it is
            // active; otherwise the first is sampled alone and the weight has no effect.
            const BlendNode* b = layer->NodeLayer.size() >= 2 && layer->NodeLayer[1].active ? &layer->NodeLayer[1]
                                                                                             : nullptr;
            const Pose sample = SamplePair(*channel, a, b, layer->WeightOf(node.m_nodeIndexRef));
            if (first)
            {
                pose = sample;
                first = false;
                continue;
            }
            // When the newest state's factor reaches 1, PostUpdate removes the older states, so on
            // the next walk that state comes first and is used whole.
            const float t = static_cast<float>(state.transitDT);
            pose.scale = Towards(pose.scale, sample.scale, t);
            pose.position = Towards(pose.position, sample.position, t);
            pose.rotation = QuaternionNlerp(pose.rotation, sample.rotation, state.transitDT);
        }
        if (!first)
            local = ComposeLocal(pose, node.m_extraTransform);
    }
    if (drawDebugSkeleton)
    {
        const GameObject* owner = GetGameObject();
        const Mtx44 world = owner != nullptr && owner->GetTransform() != nullptr
                                ? owner->GetTransform()->getTransformMatrix()
                                : Mtx44();
        const Vec3D from = Origin(world * parent);
        const Vec3D to = Origin(world * parent * local);
        debugSkeletonPoints.push_back(from);
        debugSkeletonPoints.push_back(to);
        if (meshRend->RenderSkeleton)
            LineData::DrawLine(from, to, Vec4D(1.0f, 1.0f, 0.3f, 1.0f));
    }
    Mtx44 global = parent * local;
    WriteBone(bone, global, boneCount);
    for (NodeHierarchy& child : node.m_children)
        RecursiveEvaluation(child, global, boneCount);
}

// Bones outside the count are dropped silently. mFinalTrans gets the skinning matrix, in which the
// bone offset acts on a vertex first, then the node's matrix, then the global inverse; mBoneTrans
// keeps the node's matrix alone.
void AnimationBlendController::WriteBone(int bone, const Mtx44& global, std::uint64_t boneCount)
{
    if (bone < 0 || static_cast<std::uint64_t>(bone) >= boneCount)
        return;
    Model& model = *meshRend->mModel;
    const std::size_t index = static_cast<std::size_t>(bone);
    const std::vector<Mtx44>& offsets = model.GetBoneOffsets();
    // The lists may be shorter than the count a caller passed.
    if (index < meshRend->mFinalTrans.size() && index < offsets.size())
        meshRend->mFinalTrans[index] = model.GetGlobalInverseTransform() * global * offsets[index];
    if (index < meshRend->mBoneTrans.size())
        meshRend->mBoneTrans[index] = global;
}

// Blends two given nodes without looking at stateTree. Their animTime must already be set, as
// nothing here calls SampleTime. A null b means a plays alone.
void AnimationBlendController::RecursiveBlend(BlendNode* a, BlendNode* b, NodeHierarchy& node, Mtx44& parent,
                                              const unsigned long long& boneCount, BlendWeight* weight)
{
    if (a == nullptr || meshRend == nullptr || meshRend->mModel == nullptr)
        return;
    Mtx44 local = node.m_transform;
    int bone = -1;
    if (const AnimationChannel* channel = ChannelOf(meshRend->mActiveAni, node.m_nodeIndexRef))
    {
        bone = channel->m_boneAssoc;
        // The uniform weight is the fallback: with 0.5 here and 0.8 stored for this node in the
        // map, 0.8 is used unless a is marked as uniform.
        float w = a->Weight_Uniform;
        if (weight != nullptr && !a->HasUniformWeight)
        {
            const auto found = weight->BoneTreeWeight.find(node.m_nodeIndexRef);
            if (found != weight->BoneTreeWeight.end())
                w = found->second;
        }
        local = ComposeLocal(SamplePair(*channel, *a, b, w), node.m_extraTransform);
    }
    Mtx44 global = parent * local;
    WriteBone(bone, global, boneCount);
    for (NodeHierarchy& child : node.m_children)
        RecursiveBlend(a, b, child, global, boneCount, weight);
}

void AnimationBlendController::RecursiveBlendTransition(BlendNode* a1, BlendNode* a2, BlendNode*, BlendNode*,
                                                        NodeHierarchy& node, Mtx44& parent,
                                                        const unsigned long long& boneCount, BlendWeight* weight1,
                                                        BlendWeight*)
{
    // The second pair takes no part in the pose: no factor mixes it in.
    RecursiveBlend(a1, a2, node, parent, boneCount, weight1);
}

void AnimationBlendController::PostUpdate()
{
    if (stateTree.empty() || layerMap.empty())
        return;
    double dt = 0.0;
    double scale = 1.0;
    FrameTimes(dt, scale);
    float completed = 0.0f;
    // The list is a member reused between calls; indices left from the last frame would erase the
    // wrong states.
    statesToRemove.clear();
    // Runs from newest to oldest because the newest state's progress, set in the first pass,
    // decides whether the older ones go.
    for (std::size_t k = stateTree.size(); k-- > 0;)
    {
        TransitionTree& state = stateTree[k];
        if (BlendLayers* layer = LayerOf(state.id))
            for (BlendNode& node : layer->NodeLayer)
            {
                // A delta of 0.02, a scale of 0.5 and a speed of 2 move the clip by 0.02; an
                // inactive node moves by 0.
                const double step = scale * (dt * node.animSpeed) * (node.active ? 1.0 : 0.0);
                node.time += node.forward ? step : -step;
            }
        if (k == stateTree.size() - 1)
        {
            // timeScale is not applied here, unlike for the clip step. With a delta of 0.02 and a
            // speed of 4, each call adds 0.08, so the thirteenth call passes 1.
            state.transitDT += dt * state.transitSpeed;
            completed = static_cast<float>(state.transitDT);
        }
        else
        {
            state.timesUp = completed >= 1.0f;
            if (state.timesUp)
                statesToRemove.push_back(k);
        }
    }
    // Highest index first, so the states left keep their order.
    for (std::size_t k : statesToRemove)
        stateTree.erase(stateTree.begin() + static_cast<std::ptrdiff_t>(k));
    debugSkeletonPoints.clear();
    drawDebugSkeleton = false;
}
