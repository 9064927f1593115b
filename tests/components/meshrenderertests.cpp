/*
 * Drives a MeshRenderer on the fixture's engine and model and checks both ends of the link between
 * them: what the renderer answers, and what the model's instance list and the meshes' m_MatInst
 * hold. The two must agree, because a mesh draws through pointers into the renderer's material
 * sets. Some refusals are judged by the exact text printed to stdout.
 */
#include "components/meshrendererfixture.h"

#include "systems/core/debug/debug.h"
#include "systems/graphics/animationcontroller.h"

#include <memory>
#include <string>
#include <vector>

using namespace meshrenderertest;

namespace
{
// blend doubles as a marker by which the sort and lookup tests recognise a layer.
Materials Layer(TEXTURE_TYPE type, float blend)
{
    Materials material;
    material.type = type;
    material.blend = blend;
    return material;
}

// [SECTION] Wake

TEST_F(MeshRendererTest, ASecondRendererOnOneObjectIsRefusedAndTheFirstStays)
{
    GameObject& owner = Object();
    MeshRenderer* first = owner.AddComponent<MeshRenderer>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MeshRendererTestAccess::RendererOf(owner), first);
    EXPECT_EQ(owner.AddComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(MeshRendererTestAccess::RendererOf(owner), first);
    EXPECT_EQ(owner.GetAllComponents().size(), 1u);
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_NE(Debug::logList.front()->text.find("No Multiple MeshRenderer"), std::string::npos);
    owner.RemoveComponent(first);
    EXPECT_EQ(MeshRendererTestAccess::RendererOf(owner), nullptr);
}

TEST_F(MeshRendererTest, IdsComeFromTheSharedCounterAndSurviveAnotherWake)
{
    // Read before either renderer wakes, so the test holds whatever ids were used up earlier. With
    // next at 12, the two renderers get 12 and 13 and the counter ends at 14, since the waking
    // copy draws none.
    const unsigned next = MeshRenderer::GetGlobalIndex();
    MeshRenderer* a = Renderer();
    MeshRenderer* b = Renderer();
    EXPECT_EQ(a->GetID(), next);
    EXPECT_EQ(b->GetID(), next + 1);
    // A copy keeps its source's id when it wakes.
    MeshRenderer* copy = static_cast<MeshRenderer*>(Object().AddComponent(*a));
    EXPECT_EQ(copy->GetID(), a->GetID());
    EXPECT_EQ(MeshRenderer::GetGlobalIndex(), next + 2);
}

TEST_F(MeshRendererTest, AnArchetypeObjectGetsAnIdButNoInstanceAndKeepsItsPendingMaterials)
{
    MeshRenderer prototype;
    prototype.GetModelName() = modelPath;
    MeshRenderer* renderer = static_cast<MeshRenderer*>(Object(false).AddComponent(prototype));
    ASSERT_NE(renderer, nullptr);
    // The wake hands out an id but does not turn the name into a model here: GetModel stays null
    // although modelPath is a known model.
    EXPECT_NE(renderer->GetID(), 0u);
    EXPECT_TRUE(model.GetInstances().empty());
    EXPECT_EQ(renderer->GetModel(), nullptr);
}

TEST_F(MeshRendererTest, WakingInALevelMakesTheRendererAnInstanceOnce)
{
    MeshRenderer* renderer = Renderer();
    EXPECT_EQ(renderer->GetModel(), &model);
    ASSERT_EQ(model.GetInstances().size(), 1u);
    // Registering again by any path lists it once.
    EXPECT_EQ(model.AddInstance(renderer), 0u);
    renderer->UpdateModel();
    EXPECT_EQ(model.GetInstances().size(), 1u);
    for (const Mesh* mesh : model.GetMeshes())
        EXPECT_EQ(Entries(*mesh, renderer), 1);
    // Removal has to undo both registrations, in the model's instance list and in each mesh; an
    // entry left behind would point at a renderer that is gone.
    renderer->GetGameObject()->RemoveComponent(renderer);
    EXPECT_TRUE(model.GetInstances().empty());
    EXPECT_TRUE(model.GetMeshes()[0]->m_MatInst.empty());
}

// [SECTION] Models

TEST_F(MeshRendererTest, SetModelKeepsEverythingWithoutForceAndRebuildsWithIt)
{
    MeshRenderer* renderer = Renderer();
    renderer->CreateTextureShader(1);
    renderer->AddMaterials(1, Layer(_DIFFUSE, 0.5f));
    // Both calls pass the path already set, so force alone makes the difference between keeping
    // the set with its one layer and dropping it.
    renderer->SetModel(modelPath, false);
    ASSERT_NE(renderer->GetTextureShader(1), nullptr);
    EXPECT_EQ(renderer->GetTextureShader(1)->texVec.size(), 1u);

    renderer->SetModel(modelPath, true);
    EXPECT_EQ(renderer->GetTextureShader(1), nullptr);
    EXPECT_EQ(model.GetInstances().size(), 1u);
    for (const Mesh* mesh : model.GetMeshes())
    {
        ASSERT_EQ(Entries(*mesh, renderer), 1);
        EXPECT_TRUE(mesh->m_MatInst[0]->isMeshOwner);
    }
}

TEST_F(MeshRendererTest, AnUnknownModelNameLeavesTheModelButKeepsTheNameAndAnEmptyNameClears)
{
    MeshRenderer* renderer = Renderer();
    // A name that is not found still detaches the old model, so the meshes lose their entries for
    // this renderer.
    renderer->SetModel("models/Missing.qx", false);
    EXPECT_EQ(renderer->GetModel(), nullptr);
    EXPECT_EQ(renderer->GetModelName(), "models/Missing.qx");
    EXPECT_TRUE(model.GetInstances().empty());
    EXPECT_TRUE(model.GetMeshes()[0]->m_MatInst.empty());
    renderer->SetModel("", false);
    EXPECT_EQ(renderer->GetModelName(), "");
}

TEST_F(MeshRendererTest, SetBasicModelRefusesAValueThatIsNoMeshType)
{
    MeshRenderer* renderer = Renderer();
    StdoutCapture output;
    renderer->SetBasicModel(static_cast<MESHTYPE>(7));
    EXPECT_EQ(output.Take(), "[ERROR] - Wrong MESHTYPE 7\n");
    EXPECT_EQ(renderer->GetModel(), &model);
}

// [SECTION] Material sets

struct AddCase
{
    const char* name;
    bool withModel;
    int createFor;
    int addTo;
    const char* message;
    // Layers in the set of addTo afterwards; 0 also stands for no set at all.
    std::size_t layers;
};

TEST_F(MeshRendererTest, AddMaterialsReportsEachRefusal)
{
    // In the third row mesh 7 and its set are both missing, and both messages are expected: the
    // failed mesh lookup does not end the call. Without a model the call stops after one message.
    const AddCase cases[] = {
        {"no model", false, 0, 0, "[ERROR]: - No models selected in the mesh renderer\n", 0},
        {"no set", true, 0, 1, "[ERROR]: - TexShader not created, cannot be found \n", 0},
        {"outside the meshes, no set", true, 0, 7, "[ERROR]: - Mesh not found\n[ERROR]: - TexShader not created, cannot be found \n", 0},
        {"added", true, 1, 1, "", 1},
    };
    for (const AddCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeshRenderer* renderer = Renderer(c.withModel ? modelPath : "");
        renderer->CreateTextureShader(c.createFor);
        // Capturing starts only here, so anything CreateTextureShader prints stays out of the
        // comparison.
        StdoutCapture output;
        renderer->AddMaterials(c.addTo, Layer(_DIFFUSE, 1.0f));
        EXPECT_EQ(output.Take(), c.message);
        const TexShader* set = renderer->GetTextureShader(c.addTo);
        EXPECT_EQ(set != nullptr ? set->texVec.size() : 0u, c.layers);
    }
}

TEST_F(MeshRendererTest, LayersSortByTypeKeepingTheOrderOfEqualTypes)
{
    MeshRenderer* renderer = Renderer();
    renderer->CreateTextureShader(0);
    // Added first yet expected at index 2, so the type decides and not the order of calls. The two
    // diffuse layers differ only in blend, and 1 before 2 shows that the sort is stable.
    renderer->AddMaterials(0, Layer(_SPECULAR, 9.0f));
    renderer->AddMaterials(0, Layer(_DIFFUSE, 1.0f));
    renderer->AddMaterials(0, Layer(_DIFFUSE, 2.0f));
    const std::vector<Materials>& layers = renderer->GetTextureShader(0)->texVec;
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].blend, 1.0f);
    EXPECT_EQ(layers[1].blend, 2.0f);
    EXPECT_EQ(layers[2].type, _SPECULAR);
    // The mesh draws from the renderer's own set.
    EXPECT_EQ(model.GetMeshes()[0]->m_MatInst[0], renderer->GetTextureShader(0));
}

TEST_F(MeshRendererTest, SetsAreFoundByMeshIdOrByPosition)
{
    Model gaps;
    // The mesh ids 5 and 2 differ from the positions 0 and 1, which tells the lookups apart:
    // GetTextureShader takes a mesh id, GetMaterialVec a position.
    MakeModel(gaps, "data/models/Gaps.qx", {5, 2});
    engine->m_ModelMap["data/models/Gaps.qx"] = &gaps;
    MeshRenderer* renderer = Renderer("data/models/Gaps.qx");
    renderer->CreateTextureShader(5);
    renderer->CreateTextureShader(2);
    renderer->CreateTextureShader(5);
    renderer->CreateTextureShader(3);
    // Four calls leave two sets: the second 5 finds its set already there, and 3 is the id of no
    // mesh.
    ASSERT_EQ(renderer->GetMaterialSets().size(), 2u);
    renderer->AddMaterials(5, Layer(_DIFFUSE, 5.0f));
    EXPECT_EQ(renderer->GetMaterialVec(0), &renderer->GetTextureShader(5)->texVec);
    EXPECT_EQ(renderer->GetMaterialVec(1), &renderer->GetTextureShader(2)->texVec);
    EXPECT_EQ(renderer->GetMaterialVec(5), nullptr);
    EXPECT_EQ(renderer->GetMaterialVec(-1), nullptr);
    EXPECT_EQ(renderer->GetMaterial(0, 0)->blend, 5.0f);
    EXPECT_EQ(renderer->GetMaterialConst(0, 1), nullptr);
    EXPECT_EQ(renderer->GetMaterialConst(2, 0), nullptr);
    // Each mesh draws from its own set after the second append moved the first.
    EXPECT_EQ(gaps.GetMeshes()[0]->m_MatInst[0], renderer->GetTextureShader(5));
    EXPECT_EQ(gaps.GetMeshes()[1]->m_MatInst[0], renderer->GetTextureShader(2));
    renderer->GetGameObject()->RemoveComponent(renderer);
}

TEST_F(MeshRendererTest, AfterDeleteAllMaterialsTheMeshesHoldEmptySetsOfTheirOwn)
{
    MeshRenderer* renderer = Renderer();
    renderer->CreateTextureShader(0);
    renderer->AddMaterials(0, Layer(_DIFFUSE, 1.0f));
    // Until now the mesh held a pointer to the renderer's own set. Emptying the sets must give the
    // mesh a replacement, or that pointer would dangle.
    renderer->DeleteAllMaterials();
    EXPECT_TRUE(renderer->GetMaterialSets().empty());
    const TexShader* set = model.GetMeshes()[0]->m_MatInst[0];
    // Read as a draw would: AddressSanitizer catches a set that was freed.
    EXPECT_TRUE(set->texVec.empty());
    EXPECT_TRUE(set->isMeshOwner);
    EXPECT_EQ(set->meshRend, renderer);
}

TEST_F(MeshRendererTest, ACopyOwnsItsSetsAndTracks)
{
    MeshRenderer* renderer = Renderer();
    renderer->CreateTextureShader(0);
    renderer->AddMaterials(0, Layer(_DIFFUSE, 1.0f));
    auto copy = std::make_unique<MeshRenderer>(*renderer);
    ASSERT_EQ(copy->GetMaterialSets().size(), 1u);
    // Copied as it stands, the back pointer would name the source, so it has to be set to the
    // copy. The set belongs to the copy and not to a mesh, hence isMeshOwner is false.
    EXPECT_EQ(copy->GetMaterialSets()[0].sdr.meshRend, copy.get());
    EXPECT_FALSE(copy->GetMaterialSets()[0].sdr.isMeshOwner);
    EXPECT_EQ(copy->GetModel(), &model);
    EXPECT_EQ(copy->GetID(), renderer->GetID());
    // Copying registers nothing.
    EXPECT_EQ(model.GetInstances().size(), 1u);
}

// [SECTION] Light maps

TEST_F(MeshRendererTest, ATagIsKeptAndAnUntaggedMeshAnswersZero)
{
    MeshRenderer* renderer = Renderer();
    renderer->SetLightMapTag(2, 7);
    // The first tag wins: 9 does not replace 7.
    renderer->SetLightMapTag(2, 9);
    EXPECT_EQ(renderer->GetLightMapTags().at(2), 7);
    EXPECT_EQ(renderer->GetLightMap(3), 0);
    // Asking for mesh 3 above stored a 0 for it; without that entry, at would throw.
    EXPECT_EQ(renderer->GetLightMapTags().at(3), 0);
    renderer->LoadLightMap();
    EXPECT_TRUE(renderer->HasLightMaps());
    renderer->DestroyLightMap();
    EXPECT_FALSE(renderer->HasLightMaps());
    EXPECT_TRUE(renderer->GetLightMapTags().empty());
}
} // namespace
