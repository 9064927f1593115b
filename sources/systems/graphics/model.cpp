/*
 * Holds a tree of nodes with meshes, together with bones and animations; copies and frees it,
 * registers renderers as instances of its meshes, and turns an animation time into bone matrices.
 * m_tmpMeshHolder points at the meshes inside the tree, so it has to be rebuilt or cleared when
 * the tree is replaced. For playback, GetFirstAnimation sizes the bone array, then UpdateAnimation
 * converts seconds to ticks and walks the tree from its root. The two blending walks follow the
 * same path but mix two times or two animations.
 */
#include "systems/graphics/model.h"

#include "systems/graphics/graphicengine.h"

#include "systems/graphics/keyframesampler.h"
#include "systems/graphics/qxformat.h"
#include "vesperengines/components/meshrenderer.h"

#include <algorithm>
#include <cmath>

// [SECTION] Copies and destruction

Model::Model(const Model& other) : Asset(other)
{
    CopyData(other);
}

Model& Model::operator=(const Model& other)
{
    if (this == &other)
        return *this;
    // Has to come before CopyData, which sets m_metaId to 0 and replaces the tree without deleting
    // the GL objects behind them.
    ClearModelData();
    Asset::operator=(other);
    CopyData(other);
    return *this;
}

void Model::CopyData(const Model& other)
{
    m_name = other.m_name;
    m_dir = other.m_dir;
    m_gotAnim = other.m_gotAnim;
    m_gotBone = other.m_gotBone;
    m_ModelLoaded = other.m_ModelLoaded;
    m_gotLight = other.m_gotLight;
    // Renderers stay registered with the source model; the copy starts without instances.
    m_modelCompVec.clear();
    m_vertMin = other.m_vertMin;
    m_vertMax = other.m_vertMax;
    m_centroid = other.m_centroid;
    for (int k = 0; k < 3; ++k)
    {
        m_VertexMin[k] = Vertex();
        m_VertexMax[k] = Vertex();
    }
    m_GlobalInverseTransform = other.m_GlobalInverseTransform;
    m_normalizeMtx = other.m_normalizeMtx;
    m_boneInfoVec = other.m_boneInfoVec;
    m_animVec = other.m_animVec;
    // The thumbnail texture still belongs to the source. Sharing its name would let both models
    // delete it.
    m_metaId = 0;
    nodeCount = 0;
    m_nodeHierarchy = NodeHierarchy();
    m_tmpMeshHolder.clear();
    DeepCopyModel(m_nodeHierarchy, other.m_nodeHierarchy);
}

Model::~Model()
{
    // Deletes GL objects, so a context has to be current if the model still holds any.
    ClearModelData();
    // The renderer walks its registry at unload: a freed model must not stay listed.
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        std::erase_if(renderer->m_ModelMap, [this](const auto& entry) { return entry.second == this; });
}

// Appends copies of the meshes and children of src to dst. Each mesh gets GL objects of its own
// through AdhocInit, so either model can be freed without touching the other, and the instance
// lists in m_MatInst are not taken over. Mesh pointers are recorded in the order CollectMeshes
// would give.
void Model::DeepCopyModel(NodeHierarchy& dst, const NodeHierarchy& src)
{
    // Reserved first, so the recorded mesh pointers stay valid.
    dst.m_meshes.reserve(dst.m_meshes.size() + src.m_meshes.size());
    for (const Mesh& source : src.m_meshes)
    {
        Mesh mesh;
        mesh.mID = source.mID;
        mesh.m_vertices = source.m_vertices;
        mesh.m_indices = source.m_indices;
        mesh.m_textures = source.m_textures;
        mesh.m_faceMesh = source.m_faceMesh;
        mesh.AdhocInit();
        dst.m_meshes.push_back(std::move(mesh));
        m_tmpMeshHolder.push_back(&dst.m_meshes.back());
    }
    dst.m_nodeIndexRef = src.m_nodeIndexRef;
    dst.m_transform = src.m_transform;
    // Growth during the loop would move child nodes whose mesh pointers are already recorded, so
    // the space is set aside first here too.
    if (dst.m_children.capacity() < dst.m_children.size() + src.m_children.size())
        dst.m_children.reserve(dst.m_children.size() + src.m_children.size());
    for (const NodeHierarchy& child : src.m_children)
    {
        dst.m_children.emplace_back();
        DeepCopyModel(dst.m_children.back(), child);
    }
}

// Frees the GL objects and mesh-owned material lists of a node and everything below it. Pointers
// in m_tmpMeshHolder dangle afterwards, which is why ClearModelData clears that list next. Lists
// not flagged isMeshOwner are only forgotten.
void Model::ClearNode(NodeHierarchy& node)
{
    for (Mesh& mesh : node.m_meshes)
    {
        mesh.MeshClearBuffer();
        // Material lists still owned by the mesh go with it.
        for (TexShader* instance : mesh.m_MatInst)
            if (instance->isMeshOwner)
                delete instance;
        mesh.m_MatInst.clear();
    }
    node.m_meshes.clear();
    for (NodeHierarchy& child : node.m_children)
        ClearNode(child);
    node.m_children.clear();
}

void Model::ClearModelData()
{
    ClearNode(m_nodeHierarchy);
    m_tmpMeshHolder.clear();
    m_boneInfoVec.clear();
    for (Animation& animation : m_animVec)
        animation.m_channels.clear();
    m_animVec.clear();
    DeleteThumbnail();
}

void Model::ClearAllMeshInstance()
{
    // Empties only the renderer list; the m_MatInst lists of the meshes are not touched here.
    m_modelCompVec.clear();
}

void Model::AfterFilePathChanged() {}

void Model::OnUnload() {}

bool Model::LoadFbxDebug(std::string)
{
    return true;
}

// Lists a node's own meshes before those of its children. The pointers lead into the nodes'
// vectors, so they hold only while no mesh or node is added or removed.
void Model::CollectMeshes()
{
    m_tmpMeshHolder.clear();
    auto collect = [this](auto& self, NodeHierarchy& node) -> void {
        for (Mesh& mesh : node.m_meshes)
            m_tmpMeshHolder.push_back(&mesh);
        for (NodeHierarchy& child : node.m_children)
            self(self, child);
    };
    collect(collect, m_nodeHierarchy);
}

void Model::ResetBounds()
{
    // The box starts inside out, so the first vertex compared sets both ends: x = 3 is below 1e9
    // and above -1e9. Without vertices the minimum stays above the maximum.
    m_vertMin = Vec3D(1e9f, 1e9f, 1e9f);
    m_vertMax = Vec3D(-1e9f, -1e9f, -1e9f);
    m_centroid = Vec3D();
    for (int k = 0; k < 3; ++k)
    {
        m_VertexMin[k] = Vertex();
        m_VertexMax[k] = Vertex();
    }
    nodeCount = 0;
}

// Moves the tree, animations and bones out of data, which the caller should not read again.
// ClearNode is not called for the tree being replaced, so a model that already holds meshes needs
// ClearModelData first.
void Model::TakeParsedData(QXModelData& data)
{
    m_gotAnim = data.gotAnim;
    m_gotBone = data.gotBone;
    m_nodeHierarchy = std::move(data.root);
    // Runs after the move, so that the pointers lead into this model's own tree.
    CollectMeshes();
    m_animVec = std::move(data.animations);
    m_boneInfoVec = std::move(data.bones);
    m_vertMin = data.vertMin;
    m_vertMax = data.vertMax;
    m_centroid = data.centroid;
    for (int k = 0; k < 3; ++k)
    {
        m_VertexMin[k] = data.vertexMin[k];
        m_VertexMax[k] = data.vertexMax[k];
    }
    nodeCount = data.nodeCount;
}

// [SECTION] Instances

unsigned int Model::AddInstance(MeshRenderer* renderer)
{
    // A renderer is an instance at most once, whichever path registers it again.
    const auto listed = std::find(m_modelCompVec.begin(), m_modelCompVec.end(), renderer);
    // Returning here also keeps the meshes from getting a second instance, which would draw the
    // renderer twice.
    if (listed != m_modelCompVec.end())
        return static_cast<unsigned int>(listed - m_modelCompVec.begin());
    m_modelCompVec.push_back(renderer);
    for (Mesh* mesh : m_tmpMeshHolder)
        mesh->AddInstance(renderer);
    // The index is the position at this moment: RemoveInstance erases from the list, and later
    // renderers then move down by one.
    return static_cast<unsigned int>(m_modelCompVec.size() - 1);
}

void Model::RemoveInstance(MeshRenderer* renderer)
{
    for (Mesh* mesh : m_tmpMeshHolder)
        mesh->RemoveInstance(renderer);
    auto found = std::find(m_modelCompVec.begin(), m_modelCompVec.end(), renderer);
    if (found != m_modelCompVec.end())
        m_modelCompVec.erase(found);
}

void Model::ModelUpdate()
{
    // The list must not change during the loop, so the called update may not add or remove
    // instances of this model.
    for (MeshRenderer* renderer : m_modelCompVec)
        renderer->MeshRendererUpdate(false);
}

void Model::ModelPostUpdate()
{
    for (MeshRenderer* renderer : m_modelCompVec)
        renderer->MeshRendererPostUpdate(false);
}

// [SECTION] Playback

Animation* Model::GetFirstAnimation(Animation*& out, std::vector<Mtx44>& bones)
{
    if (m_animVec.empty())
        return nullptr;
    // The pointer leads into m_animVec and dies when the animations are cleared or replaced.
    // Without animations, out and bones stay as they were.
    out = &m_animVec.front();
    // One matrix per bone, because the walks skip a bone index beyond the end of this array.
    bones.assign(m_boneInfoVec.size(), Mtx44());
    return out;
}

bool Model::UpdateAnimation(Animation* anim, double& time, std::vector<Mtx44>& bones)
{
    if (!m_gotAnim || !anim)
        return false;
    const Mtx44 parent = m_nodeHierarchy.m_transform;
    bool result = true;
    // Time is in seconds and the length in ticks: 50 ticks at 25 per second last 2 seconds. At 2.1
    // the time restarts at 0 and the result is false, though the first pose is still written.
    if (time > anim->m_durationTicks / anim->m_tps)
    {
        time = 0.0;
        result = false;
    }
    double ticks = 0.0;
    // fmod by a zero, negative or non-finite length (or of a non-finite time) gives NaN poses.
    if (anim->m_durationTicks > 0.0 && std::isfinite(anim->m_durationTicks))
    {
        // With the same animation, 1.5 seconds give tick 37.5. Exactly 2.0 is not past the end,
        // but fmod(50, 50) wraps it to tick 0.
        ticks = std::fmod(anim->m_tps * time, anim->m_durationTicks);
        if (!std::isfinite(ticks))
            ticks = 0.0;
    }
    RecursiveAnimate(ticks, anim, m_nodeHierarchy, parent, bones);
    return result;
}

namespace
{
// local = (T * R) * (S * extra), each factor starting from the identity.
Mtx44 ComposeLocal(const Mtx44& translation, const Mtx44& rotation, const Mtx44& scale, const Mtx44& extra)
{
    return (translation * rotation) * (scale * extra);
}

const AnimationChannel* ChannelOf(const Animation* anim, int node)
{
    // Without an animation, or without a channel for the node, callers get null and the node keeps
    // its own m_transform.
    if (!anim)
        return nullptr;
    auto found = anim->m_channels.find(node);
    return found == anim->m_channels.end() ? nullptr : &found->second;
}
} // namespace

// Computes each node's global matrix from its parent's and passes it down, so parents are finished
// before their children. A channel's sampled matrix replaces m_transform and is not multiplied
// onto it.
void Model::RecursiveAnimate(double ticks, const Animation* anim, NodeHierarchy& node, const Mtx44& parent,
                             std::vector<Mtx44>& bones)
{
    Mtx44 local = node.m_transform;
    int bone = -1;
    if (const AnimationChannel* channel = ChannelOf(anim, node.m_nodeIndexRef))
    {
        Mtx44 scale, rotation, translation;
        SampleScaleToMatrix(scale, *channel, ticks);
        SampleRotationToMatrix(rotation, *channel, ticks);
        SamplePositionToMatrix(translation, *channel, ticks);
        local = ComposeLocal(translation, rotation, scale, node.m_extraTransform);
        bone = channel->m_boneAssoc;
    }
    const Mtx44 global = parent * local;
    // Both arrays are checked because the caller supplies bones. An index of -1 or one out of
    // range writes nothing, but the children are still visited.
    if (bone >= 0 && static_cast<std::size_t>(bone) < bones.size() &&
        static_cast<std::size_t>(bone) < m_boneInfoVec.size())
        bones[bone] = m_GlobalInverseTransform * global * m_boneInfoVec[bone];
    for (NodeHierarchy& child : node.m_children)
        RecursiveAnimate(ticks, anim, child, global, bones);
}

// The same walk as RecursiveAnimate, with each channel blended between two times of one animation.
void Model::RecursiveAnimateInterpolate(const Animation* anim, NodeHierarchy& node, double ticks1, double ticks2,
                                        double factor, const Mtx44& parent, std::vector<Mtx44>& bones)
{
    Mtx44 local = node.m_transform;
    int bone = -1;
    if (const AnimationChannel* channel = ChannelOf(anim, node.m_nodeIndexRef))
    {
        Mtx44 scale, rotation, translation;
        BlendScaleToMatrix(scale, *channel, ticks1, ticks2, factor);
        BlendRotationToMatrix(rotation, *channel, ticks1, ticks2, factor);
        BlendPositionToMatrix(translation, *channel, ticks1, ticks2, factor);
        local = ComposeLocal(translation, rotation, scale, node.m_extraTransform);
        bone = channel->m_boneAssoc;
    }
    const Mtx44 global = parent * local;
    if (bone >= 0 && static_cast<std::size_t>(bone) < bones.size() &&
        static_cast<std::size_t>(bone) < m_boneInfoVec.size())
        bones[bone] = m_GlobalInverseTransform * global * m_boneInfoVec[bone];
    for (NodeHierarchy& child : node.m_children)
        RecursiveAnimateInterpolate(anim, child, ticks1, ticks2, factor, global, bones);
}

namespace
{
// The cross-fade's key of a list at ticks: the key at the pair index, used as it stands.
template<typename Key, typename Value>
Value FadeKey(const std::vector<Key>& keys, double ticks, const Value& fallback)
{
    if (keys.empty())
        return fallback;
    // A single key forms no pair, so it is returned without asking for an index.
    if (keys.size() == 1)
        return keys[0].value;
    return keys[KeyPairIndex(ticks, keys.size())].value;
}

template<typename Key, typename Value>
Value FirstKey(const std::vector<Key>& keys, const Value& fallback)
{
    return keys.empty() ? fallback : keys[0].value;
}

Vec3D Mix(const Vec3D& a, const Vec3D& b, double factor)
{
    // Factor 0 gives a and 1 gives b: from 2 to 6 at 0.25 the result is 2 + 4 * 0.25 = 3.
    const float f = static_cast<float>(factor);
    return Vec3D(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f);
}
} // namespace

// Fades from the pose of one animation at ticks to the first keys of another, so the target's own
// time plays no part. A node is blended only if both animations have a channel for it; otherwise
// it keeps m_transform and its entry in bones is left as it was.
void Model::RecursiveAnimateTransition(double factor, double ticks, const Animation* from, const Animation* to,
                                       NodeHierarchy& node, const Mtx44& parent, std::vector<Mtx44>& bones)
{
    Mtx44 local = node.m_transform;
    int bone = -1;
    const AnimationChannel* target = ChannelOf(to, node.m_nodeIndexRef);
    const AnimationChannel* source = ChannelOf(from, node.m_nodeIndexRef);
    if (target && source)
    {
        const Vec3D zero, one(1.0f, 1.0f, 1.0f);
        const Quaternion4D identity;
        // A channel without scale keys counts as scale 1; a zero here would collapse the node and
        // everything below it.
        const Vec3D scaleValue = Mix(FadeKey(source->m_scaleKeys, ticks, one), FirstKey(target->m_scaleKeys, one), factor);
        const Vec3D positionValue =
            Mix(FadeKey(source->m_posKeys, ticks, zero), FirstKey(target->m_posKeys, zero), factor);
        Mtx44 scale, rotation, translation;
        mtx44Scale(scale, scaleValue);
        QuaternionNlerp(rotation, FadeKey(source->m_rotKeys, ticks, identity), FirstKey(target->m_rotKeys, identity),
                        factor);
        mtx44Translate(translation, positionValue);
        local = ComposeLocal(translation, rotation, scale, node.m_extraTransform);
        bone = target->m_boneAssoc;
    }
    const Mtx44 global = parent * local;
    if (bone >= 0 && static_cast<std::size_t>(bone) < bones.size() &&
        static_cast<std::size_t>(bone) < m_boneInfoVec.size())
        bones[bone] = m_GlobalInverseTransform * global * m_boneInfoVec[bone];
    for (NodeHierarchy& child : node.m_children)
        RecursiveAnimateTransition(factor, ticks, from, to, child, global, bones);
}
