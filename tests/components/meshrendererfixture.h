#pragma once

// A renderer without GL holding one in-memory model, and objects of a level (or of no level)
// that carry mesh renderers.

#include "support/stdoutcapture.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <list>
#include <string>

// The owner's fields the mesh renderer reads, set by hand.
struct MeshRendererTestAccess
{
    static Level*& LevelOf(GameObject& object) { return object.currentLevel; }
    static MeshRenderer* RendererOf(const GameObject& object) { return object.renderer; }
};

namespace meshrenderertest
{
using testsupport::StdoutCapture;

inline const char* const modelPath = "data/models/Pair.qx";

class MeshRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StdoutCapture quiet;
        engine = GraphicEngine::GetGraphicEngine();
        quiet.Take();
        MakeModel(model, modelPath, {0, 1});
        engine->m_ModelMap[modelPath] = &model;
    }

    void TearDown() override
    {
        // Destroyed with their wake undone, so no mesh keeps a set of a freed renderer.
        for (GameObject& object : objects)
            while (!object.GetAllComponents().empty())
                object.RemoveComponent(object.GetAllComponents().back());
        objects.clear();
        engine->m_ModelMap.clear();
        AssetEngine::UnloadAll();
        GraphicEngine::Shutdown();
    }

    // A model under path with one mesh per id, no GL buffers.
    static void MakeModel(Model& target, const std::string& path, std::initializer_list<int> meshIds)
    {
        target.SetAssetPath(path);
        for (int id : meshIds)
        {
            target.GetRootNode().m_meshes.emplace_back();
            target.GetRootNode().m_meshes.back().mID = id;
        }
        target.CollectMeshes();
    }

    GameObject& Object(bool inLevel = true)
    {
        objects.emplace_back();
        if (inLevel)
            MeshRendererTestAccess::LevelOf(objects.back()) = &level;
        return objects.back();
    }

    // A renderer of an object of the level, woken with the model's name.
    MeshRenderer* Renderer(const std::string& name = modelPath)
    {
        MeshRenderer prototype;
        prototype.GetModelName() = name;
        return static_cast<MeshRenderer*>(Object().AddComponent(prototype));
    }

    // How many of the mesh's sets serve renderer.
    static int Entries(const Mesh& mesh, const MeshRenderer* renderer)
    {
        int count = 0;
        for (const TexShader* set : mesh.m_MatInst)
            count += set->meshRend == renderer;
        return count;
    }

    GraphicEngine* engine = nullptr;
    Level level;
    Model model;
    // After the model, so the objects go first.
    std::list<GameObject> objects;
};
} // namespace meshrenderertest
