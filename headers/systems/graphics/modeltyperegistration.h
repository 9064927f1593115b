#pragma once

struct RegistrationRun;

// The class blocks of the model types: vertices, faces and edges, materials, meshes with their
// instance buffers, node trees, bones, models and the animation blend records.
// Each registers one class in the order of its list (registrationlist.h).
struct ModelTypeRegistration
{
    static void RegisterAnimationController(RegistrationRun& run);
    static void RegisterBlendNode(RegistrationRun& run);
    static void RegisterBlendWeight(RegistrationRun& run);
    static void RegisterBoneInfo(RegistrationRun& run);
    static void RegisterEdge(RegistrationRun& run);
    static void RegisterMaterials(RegistrationRun& run);
    static void RegisterMesh(RegistrationRun& run);
    static void RegisterMeshBufferContainer(RegistrationRun& run);
    static void RegisterMeshInstanceBuffer(RegistrationRun& run);
    static void RegisterMeshfaces(RegistrationRun& run);
    static void RegisterModel(RegistrationRun& run);
    static void RegisterMtxInstance(RegistrationRun& run);
    static void RegisterNodeHierarchy(RegistrationRun& run);
    static void RegisterTexShader(RegistrationRun& run);
    static void RegisterVertex(RegistrationRun& run);
    static void Register_NodeMtxPair(RegistrationRun& run);
};
