#pragma once

#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/graphics/animation.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/vertex.h"
#include "vesperengines/asset.h"

#include <string>
#include <vector>

class Light;
class MeshRenderer;
class Shader;
struct QXModelData;

// A node of a model's tree, holding its meshes and children by value.
struct NodeHierarchy
{
    // Key of the node's animation channel.
    int m_nodeIndexRef = 0;
    Mtx44 m_transform;
    // Multiplied on the right of the animated transform of a node that has a channel.
    Mtx44 m_extraTransform;
    std::vector<Mesh> m_meshes;
    std::vector<NodeHierarchy> m_children;

    VESPER_TYPE_NAME_IN_CLASS(NodeHierarchy, "struct NodeHierarchy");
};

// Registered for the tools; the model keeps its offsets as plain matrices.
struct BoneInfo
{
    Mtx44 mOffset;

    VESPER_TYPE_NAME_IN_CLASS(BoneInfo, "struct BoneInfo");
};

// The renderer's form of one model file: the node tree with its meshes, bone offsets,
// animations, the mesh renderers that show it, its bounds and a thumbnail.
class Model : public Asset
{
public:
    Model() = default;
    // Takes the data and rebuilds the node tree with GPU buffers of its own; no instances, no
    // thumbnail, nodeCount 0.
    Model(const Model& other);
    Model(Model&&) = delete;
    Model& operator=(const Model& other);
    Model& operator=(Model&&) = delete;
    ~Model() override;

    // [SECTION] Registered operations
    // Appends copies of src's meshes (with new GPU buffers) and children to dst.
    void DeepCopyModel(NodeHierarchy& dst, const NodeHierarchy& src);
    // Reads a QX file; false when already loaded, unreadable, damaged or not a QX file.
    bool LoadModelData(const std::string& path);
    bool LoadFbxDebug(std::string path);
    // Releases meshes, node tree contents, bones, animations and the thumbnail.
    void ClearModelData();
    // Empties the instance list; the meshes' lists stay.
    void ClearAllMeshInstance();
    void AfterFilePathChanged() override;
    // Reads the asset's file and registers the model with the renderer when there is one.
    bool OnLoad() override;
    void OnUnload() override;
    // Clears the model and reads m_dir + "/" + name + ".qx".
    void ReloadModel(const char* name);
    // Returns the new instance's index.
    unsigned int AddInstance(MeshRenderer* renderer);
    void RemoveInstance(MeshRenderer* renderer);
    void setGotAnim(bool flag) { m_gotAnim = flag; }
    unsigned int GetAnimationSize() const { return static_cast<unsigned int>(m_animVec.size()); }
    // Writes m_gotLight as given (no inversion).
    void setNoLight(bool flag) { m_gotLight = flag; }
    bool getNoLight() const { return m_gotLight; }
    void ModelUpdate();
    void ModelPostUpdate();
    void ModelApplyCulling(const Light* light);

    // [SECTION] Draws and playback
    void RenderPrepass(const Shader& shader, const Light* light);
    void RenderAsAssets(const Shader& shader, const Mtx44& modelMtx, bool anim);
    // The first animation (null without one) with bones sized to the bone count, all identity.
    Animation* GetFirstAnimation(Animation*& out, std::vector<Mtx44>& bones);
    // Evaluates anim at time seconds; false when it ran past its end (time becomes 0) or cannot play.
    bool UpdateAnimation(Animation* anim, double& time, std::vector<Mtx44>& bones);
    void RecursiveAnimate(double ticks, const Animation* anim, NodeHierarchy& node, const Mtx44& parent,
                          std::vector<Mtx44>& bones);
    void RecursiveAnimateInterpolate(const Animation* anim, NodeHierarchy& node, double ticks1, double ticks2,
                                     double factor, const Mtx44& parent, std::vector<Mtx44>& bones);
    // Cross-fade of a subtree from `from` at ticks to the first keys of `to`.
    void RecursiveAnimateTransition(double factor, double ticks, const Animation* from, const Animation* to,
                                    NodeHierarchy& node, const Mtx44& parent, std::vector<Mtx44>& bones);

    // [SECTION] Data (the readers, writer, import and tools)
    const std::string& GetName() const { return m_name; }
    const std::string& GetDirectory() const { return m_dir; }
    bool GetGotAnim() const { return m_gotAnim; }
    bool GetGotBone() const { return m_gotBone; }
    void SetGotBone(bool flag) { m_gotBone = flag; }
    bool IsModelLoaded() const { return m_ModelLoaded; }
    const std::vector<MeshRenderer*>& GetInstances() const { return m_modelCompVec; }
    const Vec3D& GetVertMin() const { return m_vertMin; }
    const Vec3D& GetVertMax() const { return m_vertMax; }
    const Vec3D& GetCentroid() const { return m_centroid; }
    const Vertex* GetVertexMin() const { return m_VertexMin; }
    const Vertex* GetVertexMax() const { return m_VertexMax; }
    const std::vector<Mesh*>& GetMeshes() const { return m_tmpMeshHolder; }
    Mtx44& GetGlobalInverseTransform() { return m_GlobalInverseTransform; }
    const Mtx44& GetGlobalInverseTransform() const { return m_GlobalInverseTransform; }
    NodeHierarchy& GetRootNode() { return m_nodeHierarchy; }
    const NodeHierarchy& GetRootNode() const { return m_nodeHierarchy; }
    std::vector<Mtx44>& GetBoneOffsets() { return m_boneInfoVec; }
    const std::vector<Mtx44>& GetBoneOffsets() const { return m_boneInfoVec; }
    std::vector<Animation>& GetAnimations() { return m_animVec; }
    const std::vector<Animation>& GetAnimations() const { return m_animVec; }
    unsigned int GetMetaId() const { return m_metaId; }
    int GetNodeCount() const { return nodeCount; }
    // The path the model is written under by the QX writer (the import's model name).
    void SetAssetPath(const std::string& path) { SetFullFilePath(path); }
    // Rebuilds m_tmpMeshHolder from the node tree (after it is complete).
    void CollectMeshes();

private:
    friend struct ModelTypeRegistration;
    friend struct RendererTestAccess;

    // Copies the parsed data of a QX file into the emptied model (no GL, no textures).
    void TakeParsedData(QXModelData& data);
    // The load stage: textures, face normals, mesh ids, GL buffers and the thumbnail.
    void FinishLoad(const QXModelData& data);
    void ClearNode(NodeHierarchy& node);
    // Deletes the thumbnail texture, when there is one.
    void DeleteThumbnail();
    void ResetBounds();
    void CopyData(const Model& other);

    std::string m_name;
    std::string m_dir;
    bool m_gotAnim = false;
    bool m_gotBone = false;
    // A second read is refused.
    bool m_ModelLoaded = false;
    // Casts shadows, is culled per light and draws lit.
    bool m_gotLight = false;
    std::vector<MeshRenderer*> m_modelCompVec;
    Vec3D m_vertMin{1e9f, 1e9f, 1e9f};
    Vec3D m_vertMax{-1e9f, -1e9f, -1e9f};
    Vec3D m_centroid;
    // Every mesh of the node tree, node before children; points into the tree.
    std::vector<Mesh*> m_tmpMeshHolder;
    Vertex m_VertexMin[3];
    Vertex m_VertexMax[3];
    Mtx44 m_GlobalInverseTransform;
    Mtx44 m_normalizeMtx;
    NodeHierarchy m_nodeHierarchy;
    std::vector<Mtx44> m_boneInfoVec;
    std::vector<Animation> m_animVec;
    // GL name of the thumbnail texture.
    unsigned int m_metaId = 0;
    int nodeCount = 0;

    VESPER_ALLOCATION_FAMILY(Model, "class Model");
};
