#pragma once

#include "systems/core/math/mtx33.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"
#include "systems/core/reflection/typename.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/vertex.h"

#include <vector>

class GameObject;
class Light;
class MeshRenderer;
class Shader;

// The node matrix that the shadow pass hands to the skinning shader in place of bone matrices.
struct _NodeMtxPair
{
    Mtx44 mtx;
    bool hasBone = false;

    VESPER_TYPE_NAME_IN_CLASS(_NodeMtxPair, "struct _NodeMtxPair");
};

// The matrices an instanced draw takes per instance: the model matrix and its normal matrix.
struct MtxInstance
{
    Mtx44 _modelMtx;
    Mtx33 _normMtx;

    VESPER_TYPE_NAME_IN_CLASS(MtxInstance, "struct MtxInstance");
};

struct MeshBufferContainer;

// One drawable piece of a model: its vertex and index lists, their GL objects, its default
// materials, its triangles and one material list per mesh renderer that draws it.
class Mesh
{
public:
    // [SECTION] Draws (GL context current)
    // Geometry-pass draw of every listed instance (m_MatInst when null).
    void Render(const Shader& shader, const std::vector<TexShader*>* instances) const;
    // Shadow-pass draw; an empty casters list lets every instance cast.
    void RenderPrepass(const Shader& shader, const Light* light, const std::vector<GameObject*>& casters,
                       const std::vector<TexShader*>* instances) const;
    // One draw with the mesh's own textures, for thumbnails.
    void RenderAsAssets(const Shader& shader);
    void CheckFrustum();
    void MeshApplyCulling(const Light* light);
    // Deletes the GL objects (their names stay) and empties m_textures.
    void MeshClearBuffer();
    void SetTexture(const Materials& material);

    // [SECTION] Instances
    void AddInstance(MeshRenderer* renderer);
    // A renderer that is not listed changes nothing but the order.
    void RemoveInstance(MeshRenderer* renderer);
    // Creates and fills the vertex array and its two buffers.
    void AdhocInit();
    // The first materials of the shorter list agree in texture and kind; true when one is empty.
    bool CheckMaterialList(const TexShader* a, const TexShader* b);
    void _HelperPopulateData(MeshBufferContainer& out, const TexShader* instance);
    // index must be below the lists' length.
    void _HelperUpdateData(MeshBufferContainer& out, const TexShader* instance, const unsigned int& index);

    // Index within its model, in file order; also the key of the renderer's light maps.
    int mID = 0;
    std::vector<TexShader*> m_MatInst;
    std::vector<_NodeMtxPair> m_mtxInst;
    std::vector<Vertex> m_vertices;
    std::vector<unsigned int> m_indices;
    std::vector<Materials> m_textures;
    std::vector<Meshfaces> m_faceMesh;
    unsigned int m_vao = 0;
    unsigned int m_vbo = 0;
    unsigned int m_ebo = 0;

    // Sorts each instance's materials by kind, then the instances by material count; both stable.
    void SortInstances();

private:
    friend struct ModelTypeRegistration;
    bool isSameTextureSet(const std::vector<Materials>* a, const std::vector<Materials>* b) const;

    VESPER_TYPE_NAME_IN_CLASS(Mesh, "class Mesh");
};

// Per-instance values of one instanced draw, one entry per TexShader.
struct MeshBufferContainer
{
    // Empties every list except hasMaterial.
    void ClearAll();

    std::vector<bool> hasMaterial;
    std::vector<Mtx33> nrmVec;
    std::vector<Mtx44> modMtxVec;
    std::vector<Vec3D> ambientVec;
    std::vector<float> shinVec;
    std::vector<float> emissVec;
    std::vector<float> normBVec;
    std::vector<float> dissVec;
    std::vector<Vec3D> dissEColVec;
    std::vector<int> dissECntVec;
    std::vector<float> blend1Vec;
    std::vector<float> blend2Vec;
    std::vector<float> objIDVec;
    std::vector<Vec4D> colModVec;
    std::vector<Vec2D> tileVec;

    VESPER_TYPE_NAME_IN_CLASS(MeshBufferContainer, "struct MeshBufferContainer");
};

// The instance buffers of one mesh: up to 70 model matrices and 70 normal matrices per draw.
struct MeshInstanceBuffer
{
    unsigned int fbo = 0;
    unsigned int fbo2 = 0;

    // Returns at once when fbo is set and fbo2 is not; otherwise (re)creates both.
    void SetupFbo(const Mesh& mesh);

    VESPER_TYPE_NAME_IN_CLASS(MeshInstanceBuffer, "struct MeshInstanceBuffer");
};

// The process-wide counter that numbers meshes as the QX reader and the import make them.
extern int meshIdCounter;

// The texture cache and the draws' uniform locations are process-wide; a new GL context (or the
// renderer's shut-down) must forget them.
void ResetMeshDrawCaches();
