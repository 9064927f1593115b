/*
 * Describes the graphics types to the reflection registrar, one function per class, by chaining a
 * call for each base, method or field that is to be known by name. Each function opens its chain
 * on the run it is given and shares nothing else with the others. The name strings are plain text
 * beside the member pointers: renaming a member breaks the build here, but its string stays as it
 * was until changed by hand. Private and NotSaved are given member by member.
 */
#include "systems/graphics/modeltyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/graphics/animation.h"
#include "systems/graphics/animationcontroller.h"
#include "systems/graphics/blendnode.h"
#include "systems/graphics/blendweight.h"
#include "systems/graphics/light.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/shader.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"

using namespace RegistrationMarks;

// These four fields carry no mark, unlike the variables of BlendNode, which are all NotSaved.
void ModelTypeRegistration::RegisterAnimationController(RegistrationRun& run)
{
    RegisterClass<AnimationController>(run)
        .Variable(&AnimationController::animationName, "animationName")
        .Variable(&AnimationController::startAnimation, "startAnimation")
        .Variable(&AnimationController::endAnimation, "endAnimation")
        .Variable(&AnimationController::loop, "loop");
}

void ModelTypeRegistration::RegisterBlendNode(RegistrationRun& run)
{
    // Methods are passed as template arguments, so each is fixed at compile time, while fields are
    // ordinary arguments. NotSaved belongs to the one Variable call it is written in and does not
    // carry on down the chain: a new field that must not be saved needs its own mark.
    RegisterClass<BlendNode>(run)
        .Function<&BlendNode::NodeUpdate>("NodeUpdate")
        .Function<&BlendNode::GetAnimationFrame>("GetAnimationFrame")
        .Function<&BlendNode::Jump>("Jump")
        .Variable(&BlendNode::animCtrl, "animCtrl", NotSaved)
        .Variable(&BlendNode::time, "time", NotSaved)
        .Variable(&BlendNode::animTime, "animTime", NotSaved)
        .Variable(&BlendNode::animSpeed, "animSpeed", NotSaved)
        .Variable(&BlendNode::Weight_Uniform, "Weight_Uniform", NotSaved)
        .Variable(&BlendNode::active, "active", NotSaved)
        .Variable(&BlendNode::forward, "forward", NotSaved)
        .Variable(&BlendNode::HasUniformWeight, "HasUniformWeight", NotSaved)
        .Variable(&BlendNode::PlayedFinish, "PlayedFinish", NotSaved);
}

void ModelTypeRegistration::RegisterBlendWeight(RegistrationRun& run)
{
    RegisterClass<BlendWeight>(run)
        .Variable(&BlendWeight::BoneTreeWeight, "BoneTreeWeight", NotSaved)
        .Function<&BlendWeight::SetWeight>("SetWeight")
        .Function<&BlendWeight::InitHeirarchy>("InitHeirarchy")
        .Function<&BlendWeight::SetAllWeight>("SetAllWeight");
}

void ModelTypeRegistration::RegisterBoneInfo(RegistrationRun& run)
{
    RegisterClass<BoneInfo>(run)
        .Variable(&BoneInfo::mOffset, "mOffset");
}

void ModelTypeRegistration::RegisterEdge(RegistrationRun& run)
{
    RegisterClass<Edge>(run)
        .Variable(&Edge::s, "s")
        .Variable(&Edge::e, "e");
}

// The importer and the model loader set only image, type and shininess; the other six fields keep
// what a new Materials starts with. image is a pointer, and records naming the same file can share
// one Texture, so a change made to the texture through one record shows in the others.
void ModelTypeRegistration::RegisterMaterials(RegistrationRun& run)
{
    RegisterClass<Materials>(run)
        .Variable(&Materials::image, "image")
        .Variable(&Materials::type, "type")
        .Variable(&Materials::shininess, "shininess")
        .Variable(&Materials::emission, "emission")
        .Variable(&Materials::normalBlending, "normalBlending")
        .Variable(&Materials::blend, "blend")
        .Variable(&Materials::dissolve, "dissolve")
        .Variable(&Materials::dissolveEdgeCount, "dissolveEdgeCount")
        .Variable(&Materials::dissolveEdgeColor, "dissolveEdgeColor");
}

// mID restarts at 0 for each file loaded, so two models can both have a mesh 0: it tells meshes
// apart only within one model. The importer and the loader call AdhocInit last, once the vertices,
// faces and textures are filled in.
void ModelTypeRegistration::RegisterMesh(RegistrationRun& run)
{
    // m_indices and m_faceMesh describe the same triangles. In an import, face i has its corners
    // at m_indices[3i] to m_indices[3i + 2], so face 2 uses entries 6, 7 and 8. Changing one list
    // alone breaks that match.
    RegisterClass<Mesh>(run)
        .Function<&Mesh::isSameTextureSet>("isSameTextureSet", Private)
        .Function<&Mesh::Render>("Render")
        .Function<&Mesh::RenderPrepass>("RenderPrepass")
        .Function<&Mesh::RenderAsAssets>("RenderAsAssets")
        .Function<&Mesh::CheckFrustum>("CheckFrustum")
        .Function<&Mesh::MeshApplyCulling>("MeshApplyCulling")
        .Function<&Mesh::MeshClearBuffer>("MeshClearBuffer")
        .Function<&Mesh::SetTexture>("SetTexture")
        .Function<&Mesh::AddInstance>("AddInstance")
        .Function<&Mesh::RemoveInstance>("RemoveInstance")
        .Function<&Mesh::AdhocInit>("AdhocInit")
        .Function<&Mesh::CheckMaterialList>("CheckMaterialList")
        .Function<&Mesh::_HelperPopulateData>("_HelperPopulateData")
        .Function<&Mesh::_HelperUpdateData>("_HelperUpdateData")
        .Variable(&Mesh::mID, "mID")
        .Variable(&Mesh::m_MatInst, "m_MatInst")
        .Variable(&Mesh::m_mtxInst, "m_mtxInst")
        .Variable(&Mesh::m_vertices, "m_vertices")
        .Variable(&Mesh::m_indices, "m_indices")
        .Variable(&Mesh::m_textures, "m_textures")
        .Variable(&Mesh::m_faceMesh, "m_faceMesh")
        .Variable(&Mesh::m_vao, "m_vao")
        .Variable(&Mesh::m_vbo, "m_vbo")
        .Variable(&Mesh::m_ebo, "m_ebo");
}

void ModelTypeRegistration::RegisterMeshBufferContainer(RegistrationRun& run)
{
    // Nothing here checks the list against the struct: a field added to MeshBufferContainer stays
    // out of this chain until a line is written for it.
    RegisterClass<MeshBufferContainer>(run)
        .Function<&MeshBufferContainer::ClearAll>("ClearAll")
        .Variable(&MeshBufferContainer::hasMaterial, "hasMaterial")
        .Variable(&MeshBufferContainer::nrmVec, "nrmVec")
        .Variable(&MeshBufferContainer::modMtxVec, "modMtxVec")
        .Variable(&MeshBufferContainer::ambientVec, "ambientVec")
        .Variable(&MeshBufferContainer::shinVec, "shinVec")
        .Variable(&MeshBufferContainer::emissVec, "emissVec")
        .Variable(&MeshBufferContainer::normBVec, "normBVec")
        .Variable(&MeshBufferContainer::dissVec, "dissVec")
        .Variable(&MeshBufferContainer::dissEColVec, "dissEColVec")
        .Variable(&MeshBufferContainer::dissECntVec, "dissECntVec")
        .Variable(&MeshBufferContainer::blend1Vec, "blend1Vec")
        .Variable(&MeshBufferContainer::blend2Vec, "blend2Vec")
        .Variable(&MeshBufferContainer::objIDVec, "objIDVec")
        .Variable(&MeshBufferContainer::colModVec, "colModVec")
        .Variable(&MeshBufferContainer::tileVec, "tileVec");
}

void ModelTypeRegistration::RegisterMeshInstanceBuffer(RegistrationRun& run)
{
    RegisterClass<MeshInstanceBuffer>(run)
        .Variable(&MeshInstanceBuffer::fbo, "fbo")
        .Variable(&MeshInstanceBuffer::fbo2, "fbo2")
        .Function<&MeshInstanceBuffer::SetupFbo>("SetupFbo");
}

// mNormal is derived from the corners that mInd names: the normalised cross product of p1 - p0 and
// p2 - p0, with w = 0. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1,0), and swapping the last two
// flips the sign. Loading a model computes it again, so a value stored in the file does not
// survive.
void ModelTypeRegistration::RegisterMeshfaces(RegistrationRun& run)
{
    RegisterClass<Meshfaces>(run)
        .Variable(&Meshfaces::mInd, "mInd")
        .Variable(&Meshfaces::mNormal, "mNormal");
}

// Some of these fields steer other methods. LoadModelData returns false while m_ModelLoaded is
// true, which is why ReloadModel clears it first. RenderPrepass and ModelApplyCulling do nothing
// while m_gotLight is false.
void ModelTypeRegistration::RegisterModel(RegistrationRun& run)
{
    // The Private mark does not open access. Each member pointer is formed here under the usual
    // C++ rules, so a member that is private in Model can be listed only if Model grants this code
    // friendship.
    RegisterClass<Model>(run)
        .Base<Asset>()
        .Function<&Model::DeepCopyModel>("DeepCopyModel")
        .Function<&Model::LoadModelData>("LoadModelData")
        .Function<&Model::LoadFbxDebug>("LoadFbxDebug")
        .Function<&Model::ClearModelData>("ClearModelData")
        .Function<&Model::ClearAllMeshInstance>("ClearAllMeshInstance")
        .Function<&Model::AfterFilePathChanged>("AfterFilePathChanged")
        .Function<&Model::OnLoad>("OnLoad")
        .Function<&Model::OnUnload>("OnUnload")
        .Function<&Model::ReloadModel>("ReloadModel")
        .Function<&Model::AddInstance>("AddInstance")
        .Function<&Model::RemoveInstance>("RemoveInstance")
        .Function<&Model::setGotAnim>("setGotAnim")
        .Function<&Model::GetAnimationSize>("GetAnimationSize")
        .Function<&Model::setNoLight>("setNoLight")
        .Function<&Model::getNoLight>("getNoLight")
        .Function<&Model::ModelUpdate>("ModelUpdate")
        .Function<&Model::ModelPostUpdate>("ModelPostUpdate")
        .Function<&Model::ModelApplyCulling>("ModelApplyCulling")
        .Variable(&Model::m_name, "m_name", Private)
        .Variable(&Model::m_dir, "m_dir", Private)
        .Variable(&Model::m_gotAnim, "m_gotAnim", Private)
        .Variable(&Model::m_gotBone, "m_gotBone", Private)
        .Variable(&Model::m_ModelLoaded, "m_ModelLoaded", Private)
        .Variable(&Model::m_gotLight, "m_gotLight", Private)
        .Variable(&Model::m_modelCompVec, "m_modelCompVec", Private)
        .Variable(&Model::m_vertMin, "m_vertMin", Private)
        .Variable(&Model::m_vertMax, "m_vertMax", Private)
        .Variable(&Model::m_centroid, "m_centroid", Private)
        .Variable(&Model::m_tmpMeshHolder, "m_tmpMeshHolder", Private)
        .Variable(&Model::m_VertexMin, "m_VertexMin", Private)
        .Variable(&Model::m_VertexMax, "m_VertexMax", Private)
        .Variable(&Model::m_GlobalInverseTransform, "m_GlobalInverseTransform", Private)
        .Variable(&Model::m_normalizeMtx, "m_normalizeMtx", Private)
        .Variable(&Model::m_nodeHierarchy, "m_nodeHierarchy", Private)
        .Variable(&Model::m_boneInfoVec, "m_boneInfoVec", Private)
        .Variable(&Model::m_animVec, "m_animVec", Private)
        .Variable(&Model::m_metaId, "m_metaId", Private)
        .Variable(&Model::nodeCount, "nodeCount", Private);
}

void ModelTypeRegistration::RegisterMtxInstance(RegistrationRun& run)
{
    RegisterClass<MtxInstance>(run)
        .Variable(&MtxInstance::_modelMtx, "_modelMtx")
        .Variable(&MtxInstance::_normMtx, "_normMtx");
}

// Children are held by value, and the importer builds each one in place inside m_children. Growing
// that list later can move the nodes and leave pointers to them dangling.
void ModelTypeRegistration::RegisterNodeHierarchy(RegistrationRun& run)
{
    // The importer numbers nodes depth first, parent before children: a root with children A and
    // B, where A has a child C, gives root 0, A 1, C 2, B 3. Animation channels are keyed by this
    // number, so renumbering nodes detaches their animation.
    RegisterClass<NodeHierarchy>(run)
        .Variable(&NodeHierarchy::m_nodeIndexRef, "m_nodeIndexRef")
        .Variable(&NodeHierarchy::m_transform, "m_transform")
        .Variable(&NodeHierarchy::m_extraTransform, "m_extraTransform")
        .Variable(&NodeHierarchy::m_meshes, "m_meshes")
        .Variable(&NodeHierarchy::m_children, "m_children");
}

void ModelTypeRegistration::RegisterTexShader(RegistrationRun& run)
{
    RegisterClass<TexShader>(run)
        .Variable(&TexShader::meshRend, "meshRend")
        .Variable(&TexShader::texVec, "texVec")
        .Variable(&TexShader::isMeshOwner, "isMeshOwner");
}

// AddData takes a bone index and a weight, and the importer calls it once for each weight a bone
// puts on the vertex. The index is the bone's place in the model's offset list.
void ModelTypeRegistration::RegisterVertex(RegistrationRun& run)
{
    // An imported vertex has one tangent, taken from the last triangle that uses it: shared by
    // faces 0 and 5, it keeps that of face 5.
    RegisterClass<Vertex>(run)
        .Variable(&Vertex::position, "position")
        .Variable(&Vertex::normal, "normal")
        .Variable(&Vertex::texCoords, "texCoords")
        .Variable(&Vertex::tangent, "tangent")
        .Variable(&Vertex::m_boneId, "m_boneId")
        .Variable(&Vertex::m_weight, "m_weight")
        .Function<&Vertex::AddData>("AddData");
}

void ModelTypeRegistration::Register_NodeMtxPair(RegistrationRun& run)
{
    // As for the other classes, only the type is given: RegisterClass gets no name string, unlike
    // the members below it.
    RegisterClass<_NodeMtxPair>(run)
        .Variable(&_NodeMtxPair::mtx, "mtx")
        .Variable(&_NodeMtxPair::hasBone, "hasBone");
}
