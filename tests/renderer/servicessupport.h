#pragma once

// A renderer on a hidden window working in a scratch folder, with small models written as QX
// files and objects that show them, for the tests of the renderer's services and the baker.

#include "renderer/drawingsupport.h"
#include "renderer/rendererfixture.h"
#include "renderer/renderertestaccess.h"
#include "support/scratchfolder.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "systems/graphics/qxformat.h"
#include "vesperengines/components/meshrenderer.h"
#include "systems/core/files/filehelpers.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The owner's fields the renderer's services read, set by hand.
struct MeshRendererTestAccess
{
    static Level*& LevelOf(GameObject& object) { return object.currentLevel; }
    static GameObjectType& TypeOf(GameObject& object) { return object.gameObjectType; }
};

namespace renderertest
{
// A level read from a file of that name, whose root carries the file's name as the loader asks by it.
struct FileLevel : Level
{
    explicit FileLevel(const std::string& path)
    {
        SetFullFilePath(path);
        root.SetName(FileNameOnly(path));
    }
};

// A vertex at p with the normal n and the texture coordinate uv.
inline Vertex MakeVertex(const Vec3D& p, const Vec3D& n, const Vec2D& uv = Vec2D(0.0f, 0.0f))
{
    Vertex v;
    v.position = p;
    v.normal = n;
    v.texCoords = uv;
    v.tangent = Vec3D(1.0f, 0.0f, 0.0f);
    return v;
}

// Writes a one-mesh model file of those vertices and triangles.
inline void WriteMeshModel(const std::string& path, const std::vector<Vertex>& vertices,
                           const std::vector<unsigned>& indices)
{
    NodeHierarchy root;
    root.m_meshes.resize(1);
    root.m_meshes[0].m_vertices = vertices;
    root.m_meshes[0].m_indices = indices;
    const std::filesystem::path file(path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << EncodeQX(file.stem().string(), false, false, root, {{}}, {}, {});
}

// A box from low to high whose top face (+y) is laid over the whole texture space, both windings.
inline void WriteBoxModel(const std::string& path, const Vec3D& low, const Vec3D& high)
{
    const Vec3D up(0.0f, 1.0f, 0.0f);
    std::vector<Vertex> vertices = {
        MakeVertex(Vec3D(low.x, high.y, low.z), up, Vec2D(0.0f, 0.0f)),
        MakeVertex(Vec3D(high.x, high.y, low.z), up, Vec2D(1.0f, 0.0f)),
        MakeVertex(Vec3D(high.x, high.y, high.z), up, Vec2D(1.0f, 1.0f)),
        MakeVertex(Vec3D(low.x, high.y, high.z), up, Vec2D(0.0f, 1.0f)),
        // The lower corners only shape the bounds.
        MakeVertex(Vec3D(low.x, low.y, low.z), -up),
        MakeVertex(Vec3D(high.x, low.y, high.z), -up),
    };
    WriteMeshModel(path, vertices, {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3, 4, 5, 4});
}

class ServicesTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        scratch.emplace();
        std::filesystem::create_directories("data/bakedmap");
        StdoutCapture quiet;
        engine = GraphicEngine::GetGraphicEngine();
        quiet.Take();
    }

    void TearDown() override
    {
        // Their wake undone first, so no mesh keeps a set of a freed renderer.
        for (auto& object : objects)
            while (!object->GetAllComponents().empty())
                object->RemoveComponent(object->GetAllComponents().back());
        objects.clear();
        models.clear();
        if (engine)
            engine->m_ModelMap.clear();
        AssetEngine::UnloadAll();
        scratch.reset();
        RendererTest::TearDown();
    }

    // Loads the model file and registers it under its path.
    Model& LoadModel(const std::string& path)
    {
        models.push_back(std::make_unique<Model>());
        Model& model = *models.back();
        StdoutCapture quiet;
        EXPECT_TRUE(model.LoadModelData(path)) << path;
        quiet.Take();
        model.SetAssetPath(path);
        engine->m_ModelMap[path] = &model;
        return model;
    }

    // An object of the level with a Transform at position and a renderer of the model.
    GameObject& Object(const std::string& modelPath, const Vec3D& position, const std::string& name = "Thing")
    {
        objects.push_back(std::unique_ptr<GameObject>(AllocationFamilyAccess::Allocate<GameObject>()));
        GameObject& object = *objects.back();
        MeshRendererTestAccess::LevelOf(object) = &level;
        object.SetName(name);
        object.AddComponent<Transform>()->SetWorldPosition(position);
        MeshRenderer prototype;
        prototype.GetModelName() = modelPath;
        object.AddComponent(prototype);
        object.GetMeshRenderer()->MeshRendererUpdate(false);
        return object;
    }

    std::optional<ScratchFolder> scratch;
    GraphicEngine* engine = nullptr;
    FileLevel level{"data/levels/Room.vpl"};
    std::vector<std::unique_ptr<Model>> models;
    // After the models, so the objects leave their models first.
    std::list<std::unique_ptr<GameObject>> objects;
};
} // namespace renderertest
