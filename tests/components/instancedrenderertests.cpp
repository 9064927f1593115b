/*
 * Takes an instanced renderer and the volumes that feed it through saving, loading, copying and
 * class registration. The fixture puts one model and four textures into the renderer's registries,
 * so stored paths can be resolved to known addresses without asset files. A volume points to its
 * renderer and the renderer keeps a list of its volumes, and the graphics engine in turn lists the
 * renderers; the tests check that these links are rebuilt after a load and neither doubled nor
 * copied. The last test pins the registered member and function names, whose order it compares
 * too.
 */
#include "componentfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/debug/debug.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/instancedrenderer.h"
#include "vesperengines/components/instancevolume.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/sceneservices.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using namespace componenttest;

const char* const modelPath = "data/models/Grass.qx";

class InstancedRendererTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        SceneServices::Install(&EngineSceneServices::Instance());
        // In memory: the registry knows the model by its path, its name is only the file's stem.
        grass.SetAssetPath(modelPath);
        // An empty mesh gives the model something to collect; it has to be in the root node before
        // CollectMeshes() runs.
        grass.GetRootNode().m_meshes.emplace_back();
        grass.CollectMeshes();
        // Registered under the full path, the same string that is expected in the saved level. A
        // lookup by the stem "Grass" would not find it.
        Renderer().m_ModelMap[modelPath] = &grass;
        const char* paths[4] = {"data/textures/grassAlpha.dds", "data/textures/grass.dds",
                                "data/textures/grassGlow.dds", "data/textures/noise.dds"};
        for (int i = 0; i < 4; ++i)
        {
            // The path must be set before the texture is added, so that it is already known by the
            // name under which the tests look for it.
            textures[i].SetFilePath(paths[i]);
            Renderer().AddTexture(&textures[i]);
        }
    }

    void TearDown() override
    {
        // Both registries hold addresses of this fixture's own model and textures. They are
        // emptied first, so the clean-up that follows does not come across objects it does not
        // own.
        Renderer().m_ModelMap.clear();
        Renderer().m_globalTLoaded.clear();
        game.reset();
        SceneServices::Install(nullptr);
        AssetEngine::UnloadAll();
        ComponentTest::TearDown();
    }

    static GameObject* NewObject(const std::string& name)
    {
        // Returned as a bare pointer and not placed in any level. The caller must pass it on or
        // delete it: the save test puts it into a level's root list, the archetype test deletes
        // it.
        auto* object = new GameObject();
        object->SetName(name);
        object->AddComponent<Transform>();
        return object;
    }

    int Listed(const InstancedRenderer* renderer)
    {
        const auto& list = Renderer().m_instancedRendererComp;
        // Counts instead of merely searching, so that a renderer registered twice gives 2 and
        // fails where a search would still succeed.
        return static_cast<int>(std::count(list.begin(), list.end(), renderer));
    }

    ScratchFolder folder;
    Model grass;
    Texture textures[4];
};

TEST_F(InstancedRendererTest, ModelTexturesSettingsAndVolumesSurviveSaveAndReload)
{
    Level* meadow = Level::CreateDefault("Meadow");
    GameObject* field = NewObject("Field");
    GameObject* player = NewObject("Player");
    InstancedRenderer prototype;
    prototype.SetModel(&grass);
    prototype.alpha = &textures[0];
    prototype.diffuse = &textures[1];
    prototype.emissive = &textures[2];
    prototype.dissolve = &textures[3];
    prototype.upVector = Vec3D(0.0f, 0.0f, 1.0f);
    prototype.windIntensity = 2.5f;
    prototype.showBackfaces = false;
    prototype.SetCollidingBody(player);
    // AddComponent() makes the field's own component from the prototype and returns it. From here
    // on the test must use this pointer, as the prototype on the stack is not part of the level.
    auto* renderer = static_cast<InstancedRenderer*>(field->AddComponent(prototype));
    // A capacity as a damaged or hostile file might hold it.
    renderer->SetMaxCount(5000000000ull);
    InstanceVolume volume;
    // Points to the component inside the field, so the link stays within the saved level and can
    // be found again on loading.
    volume.renderer = renderer;
    volume.snapToGeometry = false;
    volume.count = 7;
    field->AddComponent(volume);
    meadow->GetRootGameObjectList().push_back(field);
    meadow->GetRootGameObjectList().push_back(player);

    std::filesystem::create_directories("data/levels");
    const bool saved = Serializer::saveLevelToFile(meadow, "data/levels/Meadow.vpl");
    // Deleted before the load, so the objects found by name later come from the file. The result
    // is asserted only afterwards, because a failing ASSERT leaves the test at once and would skip
    // this line.
    delete meadow;
    ASSERT_TRUE(saved);
    std::stringstream text;
    text << std::ifstream("data/levels/Meadow.vpl").rdbuf();
    EXPECT_NE(text.str().find(std::string("modelName=\"") + modelPath + "\""), std::string::npos);

    // Asks for the level; the change itself is carried out by UpdateLevelChange(), so the objects
    // can be looked up only after that call.
    LevelManager::LoadLevel("data/levels/Meadow.vpl");
    ASSERT_TRUE(game->UpdateLevelChange());
    GameObject* readField = GameObject::Find("Field");
    GameObject* readPlayer = GameObject::Find("Player");
    ASSERT_TRUE(readField && readPlayer);
    auto* read = readField->GetComponent<InstancedRenderer>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetModel(), &grass);
    // Compares addresses, not paths: the stored name must lead back to the texture already
    // registered, and a second copy loaded under the same path would fail.
    EXPECT_EQ(read->alpha, &textures[0]);
    EXPECT_EQ(read->diffuse, &textures[1]);
    EXPECT_EQ(read->emissive, &textures[2]);
    EXPECT_EQ(read->dissolve, &textures[3]);
    EXPECT_EQ(read->upVector, Vec3D(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(read->windIntensity, 2.5f);
    EXPECT_FALSE(read->showBackfaces);
    // The colliding body is a different object in the level, so this link must lead to the newly
    // read player and not to the deleted one.
    EXPECT_EQ(read->GetCollidingBody(), readPlayer);
    EXPECT_EQ(read->GetMaxCount(), 1000000ull);
    EXPECT_EQ(Listed(read), 1);

    auto* readVolume = readField->GetComponent<InstanceVolume>();
    ASSERT_NE(readVolume, nullptr);
    EXPECT_EQ(readVolume->renderer, read);
    // The volume must appear exactly once in the renderer's list, even though both components are
    // read from the file and linked again.
    EXPECT_EQ(read->GetVolumes(), std::vector<InstanceVolume*>{readVolume});
    // Matches the count of 7 set before saving, so the instances are generated as part of loading
    // without a further call.
    EXPECT_EQ(readVolume->GetInstances().size(), 7u);
}

TEST_F(InstancedRendererTest, StoredTextureNamesOutsideTheDataFolderAreRefused)
{
    GameObject* field = Object("field");
    auto* renderer = static_cast<InstancedRenderer*>(field->AddComponent(InstancedRenderer()));
    DataObject element;
    // Four names cover four outcomes: one climbs out with "..", one is absolute, one is a
    // registered texture, and one is relative but matches nothing.
    element.set("alpha", "../../etc/passwd");
    element.set("diffuse", "/tmp/grass.dds");
    element.set("emissive", "data/textures/grassGlow.dds");
    element.set("dissolve", "textures/missing.dds");
    static_cast<PrimoraClass*>(renderer)->onUnserialize(element);
    EXPECT_EQ(renderer->alpha, nullptr);
    EXPECT_EQ(renderer->diffuse, nullptr);
    EXPECT_EQ(renderer->emissive, &textures[2]);
    EXPECT_EQ(renderer->dissolve, nullptr);
    int refusals = 0;
    // The log may hold entries from elsewhere, so the type and the function name are both matched.
    // Each match adds 1, as true converts to 1.
    for (const Debug* entry : Debug::logList)
        refusals += entry->type == Debug::Error && entry->functionName == "InstancedRenderer::onUnserialize";
    // Three pointers end up null but only two names are refused: the missing texture is simply not
    // found and must not be reported as a refusal.
    EXPECT_EQ(refusals, 2);
}

TEST_F(InstancedRendererTest, ARendererIsListedOnceAndCopiesTakeNoVolumes)
{
    GameObject* field = Object("field");
    InstancedRenderer prototype;
    prototype.SetMaxCount(77);
    auto* renderer = static_cast<InstancedRenderer*>(field->AddComponent(prototype));
    EXPECT_EQ(Listed(renderer), 1);
    // AddComponent() has already listed the renderer, so a second awake must recognise it and
    // leave the count at 1.
    Call(renderer, "VirtualOnAwake");
    EXPECT_EQ(Listed(renderer), 1);

    InstanceVolume volume;
    volume.renderer = renderer;
    Object("grass")->AddComponent(volume);
    ASSERT_EQ(renderer->GetVolumes().size(), 1u);
    // The volumes still point to the original renderer, so a copied list would name volumes that
    // do not belong to the copy. Plain settings such as the capacity of 77 are carried over.
    InstancedRenderer copy(*renderer);
    EXPECT_TRUE(copy.GetVolumes().empty());
    EXPECT_EQ(copy.GetMaxCount(), 77u);
    // In OpenGL 0 names no vertex array, so the copy begins without one and cannot share or
    // release the original's.
    EXPECT_EQ(copy.GetVertexArray(), 0u);

    // An archetype's renderer stays out of the list.
    GameObject* prototypeObject = NewObject("prototype");
    auto* inArchetype = static_cast<InstancedRenderer*>(prototypeObject->AddComponent(InstancedRenderer()));
    EXPECT_EQ(Listed(inArchetype), 0);
    delete prototypeObject;

    field->RemoveComponent(renderer);
    // The stack copy is still alive here, so an empty list also shows that copying a renderer does
    // not register it.
    EXPECT_EQ(Renderer().m_instancedRendererComp.size(), 0u);
}
} // namespace

namespace
{
// "name" for a saved member, "(name)" for one that is only shown, "[name]" for a hidden, unsaved one.
std::vector<std::string> MemberTable(const ClassData& cls)
{
    std::vector<std::string> table;
    for (const ClassMemberVarData* member : cls.variables)
    {
        // The saved flag is tested first, so a member that is saved but hidden looks the same as a
        // visible one. That is why minY gets a separate check further down.
        if (member->serialize)
            table.push_back(member->name);
        else
            table.push_back((member->showInEditor ? "(" : "[") + member->name + (member->showInEditor ? ")" : "]"));
    }
    return table;
}

std::vector<std::string> FunctionNames(const ClassData& cls)
{
    std::vector<std::string> names;
    for (const ClassMemberFunctionData* function : cls.functions)
        names.push_back(function->name);
    return names;
}

TEST_F(InstancedRendererTest, BothClassesAndTheInstanceRecordsAreRegisteredInOrder)
{
    using Strings = std::vector<std::string>;
    // An unregistered type gives a null pointer, which the ASSERT below catches before any of the
    // results is used.
    auto classOf = [this](const std::type_info& type) {
        return static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(type));
    };
    const ClassData* volume = classOf(typeid(InstanceVolume));
    const ClassData* renderer = classOf(typeid(InstancedRenderer));
    const ClassData* record = classOf(typeid(MeshInstance));
    ASSERT_TRUE(volume && renderer && record && classOf(typeid(InstanceTransform)));
    EXPECT_EQ(volume->name, "class InstanceVolume");
    // The vectors are compared element by element, so moving a registration fails just as adding
    // or dropping one does. A deliberate change to the class must be repeated here.
    EXPECT_EQ(MemberTable(*volume),
              (Strings{"renderer", "snapToGeometry", "count", "minColor", "maxColor", "minEmissiveColor",
                       "maxEmissiveColor", "minScale", "maxScale", "minRotation", "maxRotation", "minOffset",
                       "maxOffset", "overrideNormalVector", "overrideNormal", "overrideNormalVariance",
                       "ignoreCollisionLayers", "discardCollisionLayers", "[instances]", "[instanceTransforms]"}));
    EXPECT_EQ(FunctionNames(*volume),
              (Strings{"VirtualOnAwake", "VirtualOnDestroy", "DebugDraw", "allocateInstances", "genInstanceScale",
                       "genInstanceRot", "genInstanceColor", "genInstanceEmissiveColor", "genRotFromNorm"}));
    EXPECT_EQ(MemberTable(*renderer),
              (Strings{"upVector", "collidingBody", "collidingDistanceThreshold", "pushbackDistance", "showBackfaces",
                       "maxCount", "uniformSwaying", "windIntensity", "windFreq", "maxDissolveDistance",
                       "minDissolveDistance", "minY", "(diffuse)", "(emissive)", "(alpha)", "(dissolve)", "(model)",
                       "[instanceVolumes]"}));
    EXPECT_FALSE(renderer->FindVariable("minY")->showInEditor);
    EXPECT_EQ(FunctionNames(*renderer),
              (Strings{"VirtualOnAwake", "VirtualOnDestroy", "Render", "onSerialize", "onUnserialize", "assignVolume",
                       "removeVolume", "reload", "updateVolume", "load"}));
    // Fixed numbers pin the memory layout of a record: 16 bytes before the emissive colour, 16 for
    // it, then 64 from the transform to the end, 96 in all. A member added or reordered would move
    // them.
    EXPECT_EQ(record->FindVariable("emissiveColor")->offset, 16u);
    EXPECT_EQ(record->FindVariable("transform")->offset, 32u);
    EXPECT_EQ(record->size, 96u);
}
} // namespace
