/*
 * Checks how the renderer singleton registers named models, sky boxes and imported textures, and
 * how a level carries the renderer's settings. A typical test makes the engine in a scratch
 * folder, puts there just the files it wants, calls the engine, and then compares returned
 * pointers, the public maps and the captured stdout text. Paths are relative to the current
 * folder, so a file can be removed between two calls to prove that the second one does not read
 * it. The engine and the asset registry outlive a single call, so tests must undo what they leave
 * in that shared state before the next one starts.
 */
#include "renderer/imagetestsupport.h"

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/levelrenderersettings.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/cubemap.h"
#include "systems/graphics/importimage.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "vesperengines/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace imagetest;
using renderertest::RendererTest;
using renderertest::StdoutCapture;
namespace fs = std::filesystem;

// The same relative path is the key GetCube registers under, so loading by this name and asking
// for the primitive reach one entry.
const std::string cubePath = "data/primitives/Cube.qx";

// Copies a shipped file of the game's data set into the scratch folder, at the same path.
void CopyShipped(const std::string& path)
{
    // copy_file does not create folders, so the parent must exist first. The target is relative,
    // which means the scratch folder has to be the current one when this is called.
    fs::create_directories(fs::path(path).parent_path());
    fs::copy_file(fs::path(VESPER_SOURCE_DIR) / path, path, fs::copy_options::overwrite_existing);
}

// The renderer set up in a scratch folder: the folder holds no sky box, so none is loaded.
class RegistryTest : public GlImageTest
{
protected:
    void SetUp() override
    {
        GlImageTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for
        // here. Otherwise the engine would be created although the base fixture had given up.
        if (IsSkipped())
            return;
        StdoutCapture quiet;
        renderer = GraphicEngine::GetGraphicEngine();
    }

    void TearDown() override
    {
        // The asset registry is static state, so it is emptied here, before the base tear down, or
        // assets loaded by one test would still be held in the next.
        AssetEngine::UnloadAll();
        GlImageTest::TearDown();
    }

    // Stays null when the test is skipped. It points at the singleton, so the fixture does not
    // delete it.
    GraphicEngine* renderer = nullptr;
};

// [SECTION] Models

TEST_F(RegistryTest, LoadModelRegistersTheFileOnceAndAFailedReadRegistersNothing)
{
    CopyShipped(cubePath);
    StdoutCapture output;
    Model* cube = renderer->LoadModel(cubePath.c_str());
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(renderer->GetModel(cubePath.c_str()), cube);
    EXPECT_FALSE(cube->GetMeshes().empty());
    EXPECT_EQ(cube->GetFilePath(), cubePath);

    // A registered name is not read again, even when its file has gone.
    fs::remove(cubePath);
    EXPECT_EQ(renderer->LoadModel(cubePath.c_str()), cube);
    // The capture began before the first load, so the exact match also proves that a successful
    // load prints nothing.
    EXPECT_EQ(output.Take(), "Error: Model name Existed\n");

    // An unreadable file used to leave an empty model registered under its name.
    for (const std::string bad : {std::string("data/missing.qx"), std::string("data/notamodel.qx")})
    {
        // The two names fail in different ways: missing.qx has no file at all, while notamodel.qx
        // exists but holds plain text.
        SCOPED_TRACE(bad);
        ScratchFolder::Write("data/notamodel.qx", "plain text");
        StdoutCapture failure;
        EXPECT_EQ(renderer->LoadModel(bad.c_str()), nullptr);
        EXPECT_NE(failure.Take().find(bad), std::string::npos);
        EXPECT_EQ(renderer->GetModel(bad.c_str()), nullptr);
        // The one entry is the cube from above, so neither failure added a name.
        EXPECT_EQ(renderer->GetModelSize(), 1u);
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RegistryTest, RemoveModelClearsAndForgetsButKeepsTheObject)
{
    CopyShipped(cubePath);
    StdoutCapture quiet;
    Model* cube = renderer->LoadModel(cubePath.c_str());
    ASSERT_NE(cube, nullptr);
    // Removing an unknown name must leave the registered models alone, so the count stays at 1.
    renderer->RemoveModel("data/not-registered.qx");
    EXPECT_EQ(renderer->GetModelSize(), 1u);
    renderer->RemoveModel(cubePath.c_str());
    EXPECT_EQ(renderer->GetModel(cubePath.c_str()), nullptr);
    // Still allocated: a mesh renderer may hold it (AddressSanitizer watches this read).
    EXPECT_TRUE(cube->GetMeshes().empty());
    EXPECT_EQ(cube->GetFilePath(), cubePath);
    // The name can be loaded again, as a new model.
    Model* again = renderer->LoadModel(cubePath.c_str());
    ASSERT_NE(again, nullptr);
    // The comparison means something only because the first object is still allocated. Had it been
    // freed, the new model could have been given the same address.
    EXPECT_NE(again, cube);
}

TEST_F(RegistryTest, PrimitivesLoadOnceAndAreTriedAgainUntilTheyLoad)
{
    // The lambdas below need a local to capture, since a data member cannot be named in a capture
    // list.
    GraphicEngine& engine = *renderer;
    struct Case
    {
        const char* path;
        std::function<Model*()> get;
    } cases[] = {
        {"data/primitives/Cube.qx", [&engine] { return engine.GetCube(); }},
        {"data/primitives/Sphere.qx", [&engine] { return engine.GetSphere(); }},
        {"data/primitives/Plane.qx", [&engine] { return engine.GetPlane(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        StdoutCapture output;
        // No file yet: nothing is registered and the next call tries again.
        EXPECT_EQ(c.get(), nullptr);
        // The whole path is looked for in the message, which shows that each getter tries its own
        // file.
        EXPECT_NE(output.Take().find(std::string(c.path) + " cannot be open"), std::string::npos);
        CopyShipped(c.path);
        Model* model = c.get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(engine.GetModel(c.path), model);
        // Loaded once: a later call reads nothing, so the file is no longer needed.
        fs::remove(c.path);
        StdoutCapture second;
        EXPECT_EQ(c.get(), model);
        // Empty output shows that no read was tried: with the file gone, an attempt would have
        // printed the message checked above.
        EXPECT_EQ(second.Take(), "");
    }
    // One entry for each primitive; the failed first attempts added none.
    EXPECT_EQ(renderer->GetModelSize(), 3u);
}

TEST_F(RegistryTest, ValidateNamesTheMissingSideOrComparesTheTwoModels)
{
    CopyShipped(cubePath);
    CopyShipped("data/primitives/Plane.qx");
    StdoutCapture quiet;
    ASSERT_NE(renderer->GetCube(), nullptr);
    ASSERT_NE(renderer->GetPlane(), nullptr);
    // Drops the text of the two loads, so that the loop starts with nothing pending.
    quiet.Take();
    struct Case
    {
        // The left name is looked up first, so with both names unknown only lmodel is reported. A
        // model compared with itself must succeed, and cube against plane must fail.
        const char* left;
        const char* right;
        const char* printed;
    } cases[] = {
        {"data/gone.qx", cubePath.c_str(), "[ERROR]: Validate fail: lmodel not found\n"},
        {"data/gone.qx", "data/gone.qx", "[ERROR]: Validate fail: lmodel not found\n"},
        {cubePath.c_str(), "data/gone.qx", "[ERROR]: Validate fail: rmodel not found\n"},
        {cubePath.c_str(), cubePath.c_str(), "Validate successful\n"},
        {cubePath.c_str(), "data/primitives/Plane.qx", "Validate failed\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.left) + " / " + c.right);
        StdoutCapture output;
        renderer->_ValidateModel(c.left, c.right);
        EXPECT_NE(output.Take().find(c.printed), std::string::npos);
    }
}

TEST_F(RegistryTest, TheEditorsImportEntryHandsItsStringsToTheImport)
{
    StdoutCapture missing;
    renderer->LoadFBXModel("rig", "art/rig/missing.fbx", "data/model/rig");
    // rfind with position 0 can match only at the start, so this is a test for the prefix; the
    // rest of the message is left open.
    EXPECT_EQ(missing.Take().rfind("Model import fail: ", 0), 0u);
    EXPECT_FALSE(fs::exists("data/model/rig"));

    // The name reaches the import too: a registered one is refused by it.
    Model registered;
    // A bare local is enough here, because only the presence of the name matters to the refusal.
    renderer->m_ModelMap["rig"] = &registered;
    StdoutCapture refused;
    renderer->LoadFBXModel("rig", "art/rig/missing.fbx", "data/model/rig");
    // The source file is still missing, yet the message is about the name, so the name is checked
    // before the file is reported.
    EXPECT_EQ(refused.Take(), "[ERROR]: FBX load fail, the model has already been loaded\n");
    // The map must not keep a pointer to a local once the test body ends, so it is emptied while
    // the model is still alive.
    renderer->m_ModelMap.clear();
}

// A plain TEST, so no fixture sets up a window or context. The engine object can still be created,
// but both the model and the sky box must be turned down without leaving an entry or an active
// pointer.
TEST(RegistryWithoutContextTest, ModelsNeedTheContextAndNothingIsRegisteredWithoutIt)
{
    StdoutCapture output;
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    output.Take();
    StdoutCapture refused;
    EXPECT_EQ(renderer->GetCube(), nullptr);
    EXPECT_EQ(refused.Take(), "[ERROR]: No OpenGL context for the model data/primitives/Cube.qx\n");
    EXPECT_EQ(renderer->GetModelSize(), 0u);
    StdoutCapture sky;
    renderer->LoadCubemap("night", "data/none.file");
    EXPECT_EQ(renderer->m_activeCubemap, nullptr);
    sky.Take();
    // No fixture tears the singleton down here, and the level test further on asserts that no
    // renderer exists when it starts.
    GraphicEngine::Shutdown();
}

// [SECTION] Textures from files

TEST_F(RegistryTest, AnImportedImageIsSavedBelowCustomTexturesUnderAFreeName)
{
    // The save does not create this folder; the next test shows the load failing once it is
    // removed.
    fs::create_directories("data/customTextures");
    const std::vector<unsigned char> pixels = PatternPixels(8, 4, 3);
    WritePng("data/source/rock.png", 8, 4, 3, pixels);
    WritePng("data/source/stone", 8, 4, 3, pixels);
    Texture placeholder;

    // The number in the stored name is the count of matching names, not the highest suffix plus
    // one. In the third case rock.png, rock_1.png and rock_7.png match, rock is shorter than
    // rock.png, and pebble_1.png has another stem: three matches give rock_3.png. With no match
    // the file becomes rock.dds, while a numbered name keeps the source's extension.
    struct Case
    {
        const char* source;
        std::vector<std::string> registered;
        const char* stored;
    } cases[] = {
        {"data/source/rock.png", {}, "rock.dds"},
        // Registered names count when they are at least as long and their part before the last
        // "_" is the file name or its stem.
        {"data/source/rock.png", {"rock.png"}, "rock_1.png"},
        {"data/source/rock.png", {"rock.png", "rock_1.png", "rock_7.png", "rock", "pebble_1.png"}, "rock_3.png"},
        // Without an extension there is none to keep.
        {"data/source/stone", {"stone"}, "stone_1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // Names from the previous case would be counted too, so each case starts with an empty
        // map.
        renderer->m_globalTLoaded.clear();
        for (const std::string& name : c.registered)
            renderer->m_globalTLoaded[name] = &placeholder;
        StdoutCapture output;
        Texture* texture = renderer->AddTextureFromFile(c.source);
        output.Take();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetFilePath(), std::string("data/customTextures/") + c.stored);
        EXPECT_EQ(texture->width, 8);
        EXPECT_EQ(texture->height, 4);
        // Loading registers nothing; the caller does that with AddTexture.
        EXPECT_EQ(renderer->GetTextureSize(), c.registered.size());
    }
    // The import lists are shared globals, and the import has to leave them empty or its records
    // would be mixed with those of the next one.
    EXPECT_TRUE(importImages.empty());
    EXPECT_TRUE(importNames.empty());
    // The entries point at the local placeholder, so they have to go before it does.
    renderer->m_globalTLoaded.clear();
}

TEST_F(RegistryTest, TheImageJustReadIsSavedAndFailuresGiveNull)
{
    fs::create_directories("data/customTextures");
    WritePng("data/source/moss.png", 4, 4, 3, PatternPixels(4, 4, 3, 5));
    // A record an earlier import left behind.
    ImportImage stale;
    stale.width = 2;
    stale.height = 2;
    stale.channels = 3;
    stale.name = "stale.png";
    // The three lists run in parallel, so the stale record gets an entry in each of them.
    importImages.push_back(std::move(stale));
    importNames.push_back("stale.png");
    importTextures.push_back(nullptr);
    StdoutCapture quiet;
    Texture* moss = renderer->AddTextureFromFile("data/source/moss.png");
    quiet.Take();
    ASSERT_NE(moss, nullptr);
    // The stale record is 2 pixels wide and moss is 4, so a width of 4 tells that the image just
    // read was saved and not the first one in the list.
    EXPECT_EQ(moss->width, 4);
    EXPECT_TRUE(importImages.empty() && importNames.empty() && importTextures.empty());

    StdoutCapture missing;
    EXPECT_EQ(renderer->AddTextureFromFile("data/source/nothing.png"), nullptr);
    EXPECT_NE(missing.Take().find("[ERROR]: Filename: nothing.png"), std::string::npos);

    // Without the folder the save cannot land, and the load after it says so.
    fs::remove_all("data/customTextures");
    StdoutCapture unsaved;
    EXPECT_EQ(renderer->AddTextureFromFile("data/source/moss.png"), nullptr);
    EXPECT_NE(unsaved.Take().find("[ERROR]: Texture cannnot be loaded after serializing, tex is nullptr\n"),
              std::string::npos);
}

// [SECTION] Sky boxes

class SkyRegistryTest : public RegistryTest
{
protected:
    // A face list at list naming six size x size faces of its own below folder.
    static void WriteSky(const std::string& folder, int seed)
    {
        // The list holds one face path per line, relative to the current folder.
        std::string list;
        for (int face = 0; face < 6; ++face)
        {
            const std::string path = folder + "/face" + std::to_string(face) + ".png";
            // The face number is added to the seed, so the six faces of a sky use different seeds.
            // The tests pass 0 and 10, which gives 0 to 5 and 10 to 15 with no overlap between two
            // skies.
            WritePng(path, 4, 4, 3, PatternPixels(4, 4, 3, seed + face));
            list += path + "\n";
        }
        ScratchFolder::Write(folder + "/list.file", list);
    }

    // Loads name from folder's list, quietly.
    void Load(const std::string& name, const std::string& folder)
    {
        StdoutCapture quiet;
        renderer->LoadCubemap(name.c_str(), (folder + "/list.file").c_str());
    }
};

TEST_F(SkyRegistryTest, LoadingMakesTheSkyActiveOnceAndAFailedLoadKeepsTheActiveOne)
{
    EXPECT_TRUE(renderer->m_cmVec.empty());
    EXPECT_EQ(renderer->m_activeCubemap, nullptr);
    WriteSky("data/day", 0);
    WriteSky("data/dusk", 10);
    Load("day", "data/day");
    ASSERT_EQ(renderer->m_cmVec.count("day"), 1u);
    // The active pointer points straight at the map's entry, so an entry must keep its address
    // while other skies are added. This pointer is compared again after dusk has been loaded.
    Cubemap* day = &renderer->m_cmVec.at("day");
    EXPECT_EQ(renderer->m_activeCubemap, day);
    EXPECT_TRUE(day->loaded);
    EXPECT_TRUE(IsTexture(day->texID));
    Load("dusk", "data/dusk");
    Cubemap* dusk = &renderer->m_cmVec.at("dusk");
    EXPECT_EQ(renderer->m_activeCubemap, dusk);
    EXPECT_EQ(renderer->m_activeCubemap, &renderer->m_cmVec.at("dusk"));

    // A known name is made active without reading its list again.
    fs::remove_all("data/day");
    Load("day", "data/day");
    EXPECT_EQ(renderer->m_activeCubemap, day);
    EXPECT_EQ(renderer->m_cmVec.size(), 2u);

    StdoutCapture output;
    renderer->LoadCubemap("night", "data/none/list.file");
    // The failure must come before anything is changed: no entry for night is left, and day,
    // active from the call before, stays so.
    EXPECT_EQ(output.Take(), "[ERROR]: - The file data/none/list.file could not be open!\n");
    EXPECT_EQ(renderer->m_cmVec.count("night"), 0u);
    EXPECT_EQ(renderer->m_activeCubemap, day);

    renderer->SetActiveCubemap("dusk");
    EXPECT_EQ(renderer->m_activeCubemap, dusk);
    // An unknown name is ignored and does not clear the active sky.
    renderer->SetActiveCubemap("night");
    EXPECT_EQ(renderer->m_activeCubemap, dusk);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// All sky boxes draw with one shared cube, which must live as long as at least one of them is
// loaded, whereas each texture belongs to its own sky.
TEST_F(SkyRegistryTest, UnloadingDeletesOnlyThatTextureAndTheSharedCubeGoesWithTheLast)
{
    WriteSky("data/day", 0);
    WriteSky("data/dusk", 10);
    Load("day", "data/day");
    Load("dusk", "data/dusk");
    // The ids are copied out now because unloading erases the entries that hold them.
    const unsigned int dayTexture = renderer->m_cmVec.at("day").texID;
    const unsigned int duskTexture = renderer->m_cmVec.at("dusk").texID;
    ASSERT_TRUE(Cubemap::HasGeometry());
    const unsigned int cube = Cubemap::GeometryVertexArray();

    renderer->UnloadCubemap("night");
    EXPECT_EQ(renderer->m_cmVec.size(), 2u);
    EXPECT_TRUE(IsTexture(dayTexture) && IsTexture(duskTexture));

    // Unloading one sky used to delete the cube the other still draws with.
    renderer->UnloadCubemap("day");
    EXPECT_EQ(renderer->m_cmVec.count("day"), 0u);
    EXPECT_FALSE(IsTexture(dayTexture));
    EXPECT_TRUE(IsTexture(duskTexture));
    ASSERT_TRUE(Cubemap::HasGeometry());
    // The same vertex array id shows that the cube was kept, not deleted and built again.
    EXPECT_EQ(Cubemap::GeometryVertexArray(), cube);
    EXPECT_TRUE(glIsVertexArray(cube));
    EXPECT_EQ(renderer->m_activeCubemap, &renderer->m_cmVec.at("dusk"));

    // Unloading the active sky leaves none active instead of a pointer to the erased entry.
    renderer->UnloadCubemap("dusk");
    EXPECT_EQ(renderer->m_activeCubemap, nullptr);
    EXPECT_FALSE(IsTexture(duskTexture));
    EXPECT_FALSE(Cubemap::HasGeometry());

    // Loading after the last sky has gone must build the shared cube anew.
    Load("day", "data/day");
    EXPECT_TRUE(Cubemap::HasGeometry());
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SkyRegistryTest, UnloadDeletesEverySkyAndLeavesNoneActive)
{
    WriteSky("data/day", 0);
    WriteSky("data/dusk", 10);
    Load("day", "data/day");
    Load("dusk", "data/dusk");
    // Unload empties the map, so the ids are gathered first to ask OpenGL about them afterwards.
    std::vector<unsigned int> textures;
    for (const auto& [name, cubemap] : renderer->m_cmVec)
        textures.push_back(cubemap.texID);
    renderer->Unload();
    EXPECT_TRUE(renderer->m_cmVec.empty());
    EXPECT_EQ(renderer->m_activeCubemap, nullptr);
    for (unsigned int texture : textures)
        EXPECT_FALSE(IsTexture(texture));
    EXPECT_FALSE(Cubemap::HasGeometry());
}

// Uses the base fixture, because RegistryTest would already have made the engine in a folder
// without a sky list.
TEST_F(RendererTest, TheSetUpLoadsTheShippedNightSkyAsTheActiveOne)
{
    const fs::path previous = fs::current_path();
    // The engine opens its files relative to the current folder while it is being created, so the
    // source folder is current just for that call and is then put back.
    fs::current_path(VESPER_SOURCE_DIR);
    StdoutCapture output;
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    fs::current_path(previous);
    // This is the prefix of the message printed when a face list cannot be opened, so its absence
    // means the list was found.
    EXPECT_EQ(output.Take().find("[ERROR]: - "), std::string::npos);
    ASSERT_EQ(renderer->m_cmVec.count("test"), 1u);
    EXPECT_EQ(renderer->m_activeCubemap, &renderer->m_cmVec.at("test"));
    EXPECT_TRUE(IsTexture(renderer->m_activeCubemap->texID));
}

// [SECTION] A level's renderer settings

const DataObject* ChildNamed(const DataObject& element, const std::string& name)
{
    // Gives the first direct child of that name, or null; deeper levels are not searched. The
    // element keeps ownership of the child.
    for (const DataObject* child : element.getChildren())
        if (child->name == name)
            return child;
    return nullptr;
}

// A level element as written, its renderer element given gamma and a model list of paths.
DataObject LevelWith(const std::string& gamma, const std::vector<std::string>& models)
{
    // Starting from a real serialized level keeps the rest of the tree in the shape the reader
    // expects, and only the renderer element is changed.
    Level level;
    DataObject tree;
    EXPECT_TRUE(Serializer::serializeLevel(&level, tree, nullptr));
    // Casting const away is allowed because tree itself is a non-const local; ChildNamed merely
    // hands out const pointers.
    DataObject* renderer = const_cast<DataObject*>(ChildNamed(tree, "GraphicEngine"));
    renderer->set("m_gamma", gamma);
    if (!models.empty())
    {
        DataObject& list = renderer->createChild();
        list.name = "m_ModelMap";
        // The keys are positions: a cube and a sphere path become "0" and "1". With no models the
        // list element is left out altogether.
        for (std::size_t i = 0; i < models.size(); ++i)
            list.set(std::to_string(i), models[i]);
    }
    return tree;
}

TEST(LevelRendererElementTest, ReadingOrWritingALevelNeverCreatesTheRenderer)
{
    VesperEngine engine;
    engine.rttiSys().Initialize();
    ASSERT_EQ(GraphicEngine::GetExisting(), nullptr);
    // The tree names a model on purpose, so the reader has a reason to reach for the renderer and
    // must still not create it.
    const DataObject tree = LevelWith("2.200000", {"data/primitives/Cube.qx"});
    Level read;
    EXPECT_TRUE(Serializer::unserializeLevel(&read, tree, nullptr, nullptr));
    EXPECT_EQ(GraphicEngine::GetExisting(), nullptr);
    // The stand-in keeps the gamma, so a level read and written again without a renderer keeps it.
    EXPECT_FLOAT_EQ(LevelRendererSettings::Get().GetGamma(), 2.2f);
    DataObject written;
    EXPECT_TRUE(Serializer::serializeLevel(&read, written, nullptr));
    EXPECT_EQ(GraphicEngine::GetExisting(), nullptr);
    EXPECT_EQ(ChildNamed(written, "GraphicEngine")->get("m_gamma", ""), "2.200000");
    LevelRendererSettings::Get().SetGamma(2.5f);
}

TEST_F(RegistryTest, ALevelCarriesTheRenderersGammaAndLoadsTheModelsItNames)
{
    engine->rttiSys().Initialize();
    CopyShipped(cubePath);
    CopyShipped("data/primitives/Sphere.qx");
    StdoutCapture quiet;
    Model* sphere = renderer->LoadModel("data/primitives/Sphere.qx");
    ASSERT_NE(sphere, nullptr);
    // With its file gone the sphere cannot be read again, so it can only come out of the level
    // unharmed if the registered model is kept.
    fs::remove("data/primitives/Sphere.qx");

    const DataObject tree = LevelWith("2.200000", {cubePath, "data/primitives/Sphere.qx"});
    Level read;
    EXPECT_TRUE(Serializer::unserializeLevel(&read, tree, nullptr, nullptr));
    quiet.Take();
    EXPECT_FLOAT_EQ(renderer->m_gamma, 2.2f);
    // The new model comes through the asset registry; the known one is left as it is.
    Model* cube = renderer->GetModel(cubePath.c_str());
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube, AssetEngine::Load<Model>(cubePath));
    EXPECT_EQ(renderer->GetModel("data/primitives/Sphere.qx"), sphere);
    EXPECT_EQ(renderer->GetModelSize(), 2u);

    // Differs from the 2.2 that was read, so the written "1.800000" must come from the live
    // renderer and not from the level's earlier text.
    renderer->m_gamma = 1.8f;
    DataObject written;
    EXPECT_TRUE(Serializer::serializeLevel(&read, written, nullptr));
    const DataObject* element = ChildNamed(written, "GraphicEngine");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->get("m_gamma", ""), "1.800000");
    // Only the gamma and an empty program list are written.
    ASSERT_EQ(element->getChildren().size(), 1u);
    EXPECT_EQ(element->getChildren()[0]->name, "m_shaderMap");

    // Without the renderer the stand-in answers again.
    GraphicEngine::Shutdown();
    EXPECT_FLOAT_EQ(LevelRendererSettings::Get().GetGamma(), 2.5f);
}

// [SECTION] Registration

TEST(GraphicEngineRegistrationTest, TheRegistryFunctionsAndTheSkyBoxesAreRegisteredInTheirPlaces)
{
    VesperEngine engine;
    // The type lookup below finds the class only after the reflection system has been initialized.
    engine.rttiSys().Initialize();
    auto* cls = static_cast<ClassData*>(engine.rttiSys().FindType("class GraphicEngine"));
    ASSERT_NE(cls, nullptr);
    std::vector<std::string> functions;
    for (const ClassMemberFunctionData* function : cls->GetAllFunctions())
        functions.push_back(function->name);
    // Gives the position of a function in registration order. A missing name records a failure and
    // yields the end position, so the loop goes on and reports the other pairs too.
    const auto at = [&](const char* name) {
        const auto found = std::find(functions.begin(), functions.end(), name);
        EXPECT_NE(found, functions.end()) << name;
        return found - functions.begin();
    };
    const char* order[] = {"LoadModel",   "RemoveModel",   "GetModel",         "LoadFBXModel",       "_ValidateModel",
                           "GetCube",     "GetSphere",     "GetPlane",         "AddCustomShader",    "GetActiveCam",
                           "LoadCubemap", "UnloadCubemap", "SetActiveCubemap", "AddLight",           "GetHasShadows",
                           "AddTextureFromFile", "AddTexture"};
    // Compares neighbours in the list only, which is enough to fix the whole order. Other
    // functions may be registered in between.
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i - 1] << " before " << order[i];

    std::vector<std::string> variables;
    for (const ClassMemberVarData* variable : cls->GetAllVariables())
        variables.push_back(variable->name);
    const auto sky = std::find(variables.begin(), variables.end(), "m_cmVec");
    ASSERT_NE(sky, variables.end());
    // Unlike the functions, the variables are checked for direct neighbours: nothing may be
    // registered between these three.
    EXPECT_EQ(*(sky - 1), "m_customShaderMap");
    EXPECT_EQ(*(sky + 1), "m_LightMaps");
    const ClassMemberVarData* member = cls->FindVariable("m_cmVec");
    EXPECT_TRUE(member->serialize);
    // Only a part of the type name is looked for, since the member is a map and its full name
    // holds more than the value type.
    EXPECT_NE(member->type->name.find("class Cubemap"), std::string::npos);
}
} // namespace
