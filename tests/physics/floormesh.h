#pragma once

#include "physicsfixture.h"

#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/meshcollider.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace physicstest
{
// A square floor of two triangles in the x-z plane at y = 0, ten units wide, face normals up.
inline void AddFloorMesh(Model& model, float y = 0.0f)
{
    Mesh& mesh = model.GetRootNode().m_meshes.emplace_back();
    for (const Vec3D& p : {Vec3D(-5.0f, y, -5.0f), Vec3D(5.0f, y, -5.0f), Vec3D(5.0f, y, 5.0f), Vec3D(-5.0f, y, 5.0f)})
    {
        Vertex vertex;
        vertex.position = p;
        mesh.m_vertices.push_back(vertex);
    }
    for (const auto& indices : {std::vector<unsigned>{0, 1, 2}, std::vector<unsigned>{0, 2, 3}})
    {
        Meshfaces face;
        std::copy(indices.begin(), indices.end(), face.mInd);
        face.mNormal = Vec4D(0.0f, 1.0f, 0.0f, 0.0f);
        mesh.m_faceMesh.push_back(face);
    }
}
// The physics test with the floor of two triangles as a model, for mesh colliders.
class MeshFloorTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        floorModel = std::make_unique<Model>();
        floorModel->SetAssetPath("models/floor.qx");
        AddFloorMesh(*floorModel);
        floorModel->CollectMeshes();
    }

    void TearDown() override
    {
        PhysicsTest::TearDown();
        floorModel.reset();
    }

    MeshCollider* MeshOf(GameObject* object, Model* model)
    {
        MeshCollider prototype;
        prototype.model = model;
        return static_cast<MeshCollider*>(object->AddComponent(prototype));
    }

    MeshCollider* MeshFloor()
    {
        return MeshOf(Object("floor", Vec3D(0.0f, 0.0f, 0.0f)), floorModel.get());
    }

    std::unique_ptr<Model> floorModel;
};
} // namespace physicstest
